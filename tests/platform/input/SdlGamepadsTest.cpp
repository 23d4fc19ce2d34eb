/*
 * Checks that SdlGamepads turns SDL controller events into the inputs the default map names, from
 * plugging a pad in to pulling it out. The fixture's helpers change a virtual pad and then call
 * pump(), which passes the queued events on and latches Input. A test can therefore read the
 * result as soon as a helper returns.
 */
#include "platform/input/SdlGamepads.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"

namespace trelm {
namespace {

// Pads made by SDL itself (virtual joysticks), plugged in and out while the events are pumped
// through SdlGamepads as the window does.
class SdlGamepadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pads = std::make_unique<SdlGamepads>(log);
    }
    void TearDown() override {
        for (auto& [index, joystick] : plugged) SDL_JoystickClose(joystick);
        pads.reset();
    }

    Log log{false};

    // Plugs a pad in; returns its slot for unplug/press.
    int plug() {
        // Attaching yields a device index, which can change when other pads come or go. The
        // instance ID stays with the pad, so it is stored beside the handle for unplug() to search
        // by.
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* j = SDL_JoystickOpen(index);
        plugged.emplace_back(SDL_JoystickInstanceID(j), j);
        pump();
        // A slot is a position in plugged. It keeps its meaning because unplug() clears the handle
        // but does not erase the entry.
        return static_cast<int>(plugged.size()) - 1;
    }
    void unplug(int slot) {
        auto& [id, j] = plugged[static_cast<std::size_t>(slot)];
        // Detaching goes by device index, which shifts as pads come and go.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                // Closes and clears the handle before the device is detached. The loop then stops,
                // since the indices it walks over have shifted.
                SDL_JoystickClose(j);
                j = nullptr;
                SDL_JoystickDetachVirtual(i);
                break;
            }
        pump();
    }
    void button(int slot, SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(plugged[static_cast<std::size_t>(slot)].second, b, down ? 1 : 0);
        pump();
    }
    void axis(int slot, SDL_GameControllerAxis a, int value) {
        SDL_JoystickSetVirtualAxis(plugged[static_cast<std::size_t>(slot)].second, a, static_cast<Sint16>(value));
        pump();
    }
    void pump() {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) pads->handle(e, in);
        // Latches once however many events were queued, so each helper call counts as one frame
        // and a down or up reading lasts until the next call.
        in.latch();
    }

    Engine engine;
    Input& in = engine.service<Input>();
    std::unique_ptr<SdlGamepads> pads;
    std::vector<std::pair<SDL_JoystickID, SDL_Joystick*>> plugged;
};

// SDL reports a stick pushed up as negative, so -32768 on LEFTY reads as Vertical 1. With both
// triggers fully pulled, 1 - 1 gives 0.
TEST_F(SdlGamepadsTest, APadPluggedInDrivesTheNamedInputs) {
    const int pad = plug();
    ASSERT_EQ(pads->count(), 1);
    EXPECT_EQ(log.count("game controller connected"), 1u);
    button(pad, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(in.getButtonDown("Fire1"));
    EXPECT_TRUE(in.getKey(Gamepad::kA));
    // Stick up reads as Vertical up; the right trigger adds to it, up to 1.
    axis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 1);
    axis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
    axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 1);
    axis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 0);
    axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 2000);  // inside the dead zone
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0);
    axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 1);
    button(pad, SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_TRUE(in.getKeyDown("escape"));
    button(pad, SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_TRUE(in.getButtonUp("Fire1"));
}

TEST_F(SdlGamepadsTest, PullingAPadOutLetsGoOfWhatItHeld) {
    const int first = plug();
    const int second = plug();
    ASSERT_EQ(pads->count(), 2);
    button(first, SDL_CONTROLLER_BUTTON_B, true);
    axis(second, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    button(second, SDL_CONTROLLER_BUTTON_B, true);
    // Two pads on one button: it is down while either holds it.
    button(second, SDL_CONTROLLER_BUTTON_B, false);
    EXPECT_TRUE(in.getButton("Fire2"));
    EXPECT_FALSE(in.getButtonUp("Fire2"));
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), -1);

    // The second pad leaves with its stick still fully to the left and no event that centres it,
    // so the removal itself has to bring the axis back to 0.
    unplug(second);
    EXPECT_EQ(pads->count(), 1);
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0);
    EXPECT_TRUE(in.getButton("Fire2"));
    unplug(first);
    EXPECT_EQ(pads->count(), 0);
    EXPECT_FALSE(in.getButton("Fire2"));
    EXPECT_EQ(log.count("game controller disconnected"), 2u);

    // And a pad plugged in again works as before.
    const int again = plug();
    button(again, SDL_CONTROLLER_BUTTON_Y, true);
    EXPECT_TRUE(in.getButtonDown("C"));
}

// handle() returns whether it claims the event. A key press is refused; a controller button is
// claimed even from an unknown pad, but it must not press anything.
TEST_F(SdlGamepadsTest, OtherEventsAreLeftToTheWindow) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    EXPECT_FALSE(pads->handle(e, in));
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = 12345;  // no such pad
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    EXPECT_TRUE(pads->handle(e, in));
    in.latch();
    EXPECT_FALSE(in.getButton("Fire1"));
}

}
}
