/*
 * Words the warning for a stored choice that picks nothing, and switches on the one child that a
 * usable choice names.
 */
#include "appearance/AppearanceChoice.h"

#include "platform/core/GameObject.h"

namespace trelm::appearance {

std::string unusable(std::string_view key, int choice, std::size_t count, std::string_view what,
                     std::string_view instead) {
    std::string s(key);
    s += " holds " + std::to_string(choice);
    // With 8 entries, 9 reads "past the 8", while 0 or -2 reads "not one of the 8".
    s += choice >= 1 ? ", past the " : ", not one of the ";
    s += std::to_string(count) + " " + std::string(what) + ": " + std::string(instead);
    return s;
}

void showChild(GameObject& holder, int choice, std::string_view key, std::string_view what, LogTarget log) {
    if (choice == 0) return;
    if (!picks(choice, holder.childCount())) {
        log.warning(unusable(key, choice, holder.childCount(), what, "showing none"));
        return;
    }
    holder.child(static_cast<std::size_t>(choice - 1)).setActive(true);
}

}
