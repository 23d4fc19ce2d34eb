/*
 * Works out from the stored level progress whether the second mission set is open, afresh at each
 * enabling, so progress made since the last showing is picked up.
 */
#include "menus/TrelmModes.h"

#include "platform/core/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/store/StoreService.h"
#include "state/ContentService.h"
#include "state/StoredKeys.h"

namespace trelm {

void TrelmModes::declare(Declare<TrelmModes>& d) {
    d.field("mode2", &TrelmModes::mode2);
    d.field("tickImg", &TrelmModes::tickImg);
    d.field("lockImg", &TrelmModes::lockImg);
    d.op("Unlocked", &TrelmModes::Unlocked);
    d.op("OnSelectMode", &TrelmModes::OnSelectMode);
}

void TrelmModes::onEnable() { Unlocked(); }

void TrelmModes::Unlocked() {
    // The second set opens as the level data says (once past the first set's last level).
    const GameContent& content = engine().service<ContentService>().content();
    // The size test comes first, so content with a single set reads as locked instead of indexing
    // past the end.
    const bool open = content.sets.size() > 1 &&
                      content.sets[1].open(engine().service<StoreService>().store().getInt(keys::LevelLock));
    mode2->setInteractable(open);
    tickImg->setActive(open);
    lockImg->setActive(!open);
}

// Any n other than 1 is reported as the second set.
void TrelmModes::OnSelectMode(int n) {
    engine().service<Analytics>().event(n == 1 ? "Select_Mission1" : "Select_Mission2");
}

}
