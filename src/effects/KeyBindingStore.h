#pragma once
// The player's keys in the settings store (keys::CustomKeys and the "Keys" slots): read back as
// they were saved, with anything a hand-edited store gets wrong dropped and logged, never fatal.
#include "platform/core/Log.h"
#include "platform/input/KeyBindings.h"

namespace trelm {

class SettingsStore;

struct KeyBindingStore {
    // The stored keys, or the defaults when none are stored. A slot whose number names no control,
    // or a control another slot already holds, is left empty and logged.
    static KeyBindings load(const SettingsStore& store, LogTarget log = {});
    // Stores every slot, so a later change of the defaults leaves the player's choice alone.
    static void save(SettingsStore& store, const KeyBindings& keys);
    // Back to the defaults: the stored slots are ignored from now on.
    static void reset(SettingsStore& store);
};

}
