/*
 * Keeps one integer per key slot in the settings store, with CustomKeys as the switch that says
 * whether those integers count. Saving writes the slots and then sets the switch, loading checks
 * the switch before it reads a slot, and resetting clears only the switch, so the old numbers stay
 * stored.
 */
#include "effects/KeyBindingStore.h"

#include "platform/store/SettingsStore.h"
#include "state/StoredKeys.h"

namespace trelm {

KeyBindings KeyBindingStore::load(const SettingsStore& store, LogTarget log) {
    if (store.getInt(keys::CustomKeys) != 1) return KeyBindings::defaults();
    const KeyBindings defaults = KeyBindings::defaults();
    // Start from empty slots, so a control read for a later row cannot be refused because its
    // default sits in an earlier one.
    KeyBindings out = defaults;
    for (int r = 0; r < KeyBindings::rowCount(); ++r)
        for (int s = 0; s < KeyBindings::kSlots; ++s) out.clear(r, s);
    for (int r = 0; r < KeyBindings::rowCount(); ++r)
        for (int s = 0; s < KeyBindings::kSlots; ++s) {
            // Fixed slots are never saved, so no number is read for them.
            if (KeyBindings::fixed(r, s)) continue;
            const std::string key = keys::keyBinding(r, s);
            // The slot's own default is the fallback when no number is stored.
            const int code = store.getInt(key, KeyBindings::code(defaults.at(r, s)));
            // Zero means an empty slot, which is valid, so it stays cleared without a warning.
            if (code == 0) continue;
            const std::string control = KeyBindings::control(code);
            const KeyBindings::Result result = out.bind(r, s, control);
            if (result.outcome != KeyBindings::Outcome::Bound)
                log.warning("keys: " + key + " = " + std::to_string(code) +
                            (control.empty() ? " names no key or button" : " (" + control + ") cannot be bound there") +
                            "; the slot is left empty");
        }
    return out;
}

void KeyBindingStore::save(SettingsStore& store, const KeyBindings& keys) {
    for (int r = 0; r < KeyBindings::rowCount(); ++r)
        for (int s = 0; s < KeyBindings::kSlots; ++s)
            if (!KeyBindings::fixed(r, s)) store.setInt(keys::keyBinding(r, s), KeyBindings::code(keys.at(r, s)));
    store.setInt(keys::CustomKeys, 1);
}

void KeyBindingStore::reset(SettingsStore& store) { store.setInt(keys::CustomKeys, 0); }

}
