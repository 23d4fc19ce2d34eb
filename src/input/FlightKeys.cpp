#include "input/FlightKeys.h"

#include "platform/core/Engine.h"
#include "platform/input/Actions.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/KeyMap.h"

#include <utility>

namespace trelm {

void FlightKeys::declare(Declare<FlightKeys>&) {}

void FlightKeys::addFlyingKeys(KeyMap& m, const KeyBindings& keys) {
    // Whatever keys the player drives with also fly the stick: the steering rows bank, the
    // throttle rows pitch.
    const std::pair<const char*, std::pair<const char*, float>> rows[] = {
        {"Horizontal-", {Actions::MouseX, -1}}, {"Horizontal+", {Actions::MouseX, 1}},
        {"Vertical-", {Actions::MouseY, -1}},   {"Vertical+", {Actions::MouseY, 1}}};
    for (const auto& [id, axis] : rows) {
        const int row = KeyBindings::rowOf(id);
        for (int slot = 0; slot < KeyBindings::kSlots; ++slot)
            if (const std::string& c = keys.at(row, slot); !c.empty()) m.bindAxis(c, axis.first, axis.second);
    }
    m.bindAnalog(Gamepad::kLeftX, Actions::MouseX, 1);
    m.bindAnalog(Gamepad::kLeftY, Actions::MouseY, 1);
}

// Keys held across the swap move over to the new bindings, so nothing sticks.
void FlightKeys::onEnable() { engine().service<Input>().setKeyMapLayer(&FlightKeys::addFlyingKeys); }

void FlightKeys::onDisable() { engine().service<Input>().setKeyMapLayer({}); }

}
