/*
 * Returns spans over static arrays, which stay valid after the call; a constant added to Actions
 * must be listed here too.
 */
#include "platform/input/Actions.h"

namespace trelm {

std::span<const char* const> Actions::axes() {
    static constexpr const char* names[] = {Horizontal, Vertical, MouseX, MouseY, MouseScrollWheel};
    return names;
}

std::span<const char* const> Actions::buttons() {
    static constexpr const char* names[] = {Fire1, Fire2, C, Forward, Handbrake, Run, Jump};
    return names;
}

}
