#pragma once
// Reading stored numbers the game cannot trust: a hand-edited or damaged store may hold any int,
// and a level or vehicle out of range would leave the player in a scene they cannot leave.
#include <string_view>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoredKey.h"

namespace trelm {

// The value under `key`, clamped to `lowest`..`highest`. A value outside is replaced in the store
// by the nearest one inside, with one warning naming the key, so later readers find it sound.
int readClamped(SettingsStore& store, const StoredKey<int>& key, int lowest, int highest, LogTarget log);

// `balance` + `amount`, held at the largest and smallest int instead of wrapping round.
int addCoins(int balance, int amount);

}
