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

void ConsentScreen::start() {
    const int stored = engine().service<StoreService>().store().getInt(keys::Consent);
    // Anything but a known answer (none yet, or a value edited by hand) asks again.
    if (stored == keys::ConsentAccepted || stored == keys::ConsentDeclined) {
        apply(stored);
        return;
    }
    panel->setActive(true);
}

void ConsentScreen::Accept() { answer(keys::ConsentAccepted); }

void ConsentScreen::Decline() { answer(keys::ConsentDeclined); }

void ConsentScreen::answer(int consent) {
    engine().service<StoreService>().store().setInt(keys::Consent, consent);
    apply(consent);
}

void ConsentScreen::apply(int consent) {
    engine().service<Analytics>().setConsent(consent == keys::ConsentAccepted);
    engine().loadScene(engine().activeSceneIndex() + 1);
}

}
