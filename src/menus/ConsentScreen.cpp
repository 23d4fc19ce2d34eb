/*
 * Asks for consent once and passes the answer on. A stored answer goes straight to apply, while a
 * button press goes through answer, which stores it first. Both paths end in apply, which sets the
 * analytics consent and loads the next scene.
 */
#include "menus/ConsentScreen.h"

#include "platform/core/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/store/StoreService.h"
#include "state/StoredKeys.h"

namespace trelm {

void ConsentScreen::declare(Declare<ConsentScreen>& d) {
    d.field("panel", &ConsentScreen::panel);
    d.op("Accept", &ConsentScreen::Accept);
    d.op("Decline", &ConsentScreen::Decline);
}

bool ConsentScreen::answered(const SettingsStore& store) {
    const int stored = store.getInt(keys::Consent);
    return stored == keys::ConsentAccepted || stored == keys::ConsentDeclined;
}

void ConsentScreen::start() {
    const SettingsStore& store = engine().service<StoreService>().store();
    // Anything but a known answer (none yet, or a value edited by hand) asks again.
    if (answered(store)) {
        // Analytics is told again on each run, from the stored value.
        apply(store.getInt(keys::Consent));
        return;
    }
    panel->setActive(true);
}

void ConsentScreen::Accept() { answer(keys::ConsentAccepted); }

void ConsentScreen::Decline() { answer(keys::ConsentDeclined); }

void ConsentScreen::answer(int consent) {
    // Stored before apply, which leaves this scene.
    engine().service<StoreService>().store().setInt(keys::Consent, consent);
    apply(consent);
}

void ConsentScreen::apply(int consent) {
    engine().service<Analytics>().setConsent(consent == keys::ConsentAccepted);
    engine().loadScene(engine().activeSceneIndex() + 1);
}

}
