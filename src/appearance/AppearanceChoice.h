#pragma once
// What a stored appearance choice shows. Choice n (counted from 1) picks entry n - 1; 0 means
// nothing was chosen. A choice that picks nothing it could (0 where a colour is needed, or past
// the end) shows the default, the first entry, and warns once naming the key, so a hand-edited
// or stale store never leaves a model without a look.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/CheckedList.h"
#include "platform/core/Log.h"

namespace trelm {

class GameObject;

namespace appearance {

// Whether `choice` picks an entry of a list of `count`.
inline bool picks(int choice, std::size_t count) {
    return choice >= 1 && static_cast<std::size_t>(choice) <= count;
}

// The warning for a choice that picks nothing: "CarColor2 holds 9, past the 8 body colours:
// showing the first".
std::string unusable(std::string_view key, int choice, std::size_t count, std::string_view what,
                     std::string_view instead);

// Entry `choice` - 1 of `palette`, or its first entry (with the warning) when the choice picks
// none. An empty palette is a content error.
template <class T>
const T& pick(const CheckedList<T>& palette, int choice, std::string_view key, std::string_view what, LogTarget log) {
    if (picks(choice, palette.size())) return palette[static_cast<std::size_t>(choice - 1)];
    if (!palette.empty()) log.warning(unusable(key, choice, palette.size(), what, "showing the first"));
    return palette[0];
}

// Shows child `choice` - 1 of `holder` (a sticker or a custom-car variant); 0 shows none. A
// choice past the children shows none too, with the warning. Others are left as they are.
void showChild(GameObject& holder, int choice, std::string_view key, std::string_view what, LogTarget log);

}
}
