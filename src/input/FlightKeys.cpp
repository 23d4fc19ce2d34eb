#include "input/FlightKeys.h"

#include "platform/core/Engine.h"
#include "platform/input/Actions.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/KeyMap.h"

namespace trelm {

void FlightKeys::declare(Declare<FlightKeys>&) {}

KeyMap FlightKeys::flyingMap() {
    KeyMap m = KeyMap::defaults();
    m.bindAxis("a", Actions::MouseX, -1);
    m.bindAxis("left", Actions::MouseX, -1);
    m.bindAxis("d", Actions::MouseX, 1);
    m.bindAxis("right", Actions::MouseX, 1);
    m.bindAxis("s", Actions::MouseY, -1);
    m.bindAxis("down", Actions::MouseY, -1);
    m.bindAxis("w", Actions::MouseY, 1);
    m.bindAxis("up", Actions::MouseY, 1);
    m.bindAnalog(Gamepad::kLeftX, Actions::MouseX, 1);
    m.bindAnalog(Gamepad::kLeftY, Actions::MouseY, 1);
    return m;
}

// Keys held across the swap move over to the new bindings, so nothing sticks.
void FlightKeys::onEnable() { engine().service<Input>().setKeyMap(flyingMap()); }

void FlightKeys::onDisable() { engine().service<Input>().setKeyMap(KeyMap::defaults()); }

}
