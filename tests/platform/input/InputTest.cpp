/*
 * Checks how Input turns fed events into readings that stay fixed for a frame. Setters feed keys,
 * buttons, axes, pointer and touches; latch(), called directly or through runFrame(), makes them
 * visible to the getters. Buttons and axes keep their sources apart by name, so one source can let
 * go without disturbing another. Presses and releases that fall between two latches are spread
 * over frames, not lost.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Actions.h"

namespace trelm {
namespace {

// What a control reads on one frame: held, went down, went up.
struct Reading {
    bool held, down, up;
    friend bool operator==(const Reading&, const Reading&) = default;
};

// GoogleTest finds this operator through the argument's namespace and uses it to print a Reading
// when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Reading& r) {
    return os << "{held " << r.held << ", down " << r.down << ", up " << r.up << "}";
}

class InputTest : public ::testing::Test {
protected:
    Reading key(const char* name) const { return {in.getKey(name), in.getKeyDown(name), in.getKeyUp(name)}; }
    Reading button(const char* name) const {
        return {in.getButton(name), in.getButtonDown(name), in.getButtonUp(name)};
    }
    Reading mouse(int b) const { return {in.getMouseButton(b), in.getMouseButtonDown(b), in.getMouseButtonUp(b)}; }

    Engine engine;
    Input& in = engine.service<Input>();
};

constexpr Reading kIdle{false, false, false};
constexpr Reading kDown{true, true, false};
constexpr Reading kHeld{true, false, false};
constexpr Reading kUp{false, false, true};

// Press and release are both fed before the first frame. Code that looks once a frame still sees
// the tap, as down on the first frame and up on the second.
TEST_F(InputTest, ATapBetweenFramesReadsDownThenUp) {
    in.setKey("Space", true);  // any case folds to the lower-case name
    in.setKey("space", false);
    in.setButton("Jump", "driver", true);
    in.setButton("Jump", "driver", false);
    in.setPointerButton(1, true);
    in.setPointerButton(1, false);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(key("space"), kDown);
    EXPECT_EQ(button("Jump"), kDown);
    EXPECT_EQ(mouse(1), kDown);
    EXPECT_TRUE(in.anyKeyDown());
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(key("space"), kUp);
    EXPECT_EQ(button("Jump"), kUp);
    EXPECT_EQ(mouse(1), kUp);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(key("space"), kIdle);
    EXPECT_EQ(button("Jump"), kIdle);
}

TEST_F(InputTest, ReadingsStayPutUntilTheNextFrameLatches) {
    in.setKey("a", true);
    EXPECT_EQ(key("a"), kIdle);  // fed, not latched yet
    in.latch();
    EXPECT_EQ(key("a"), kDown);
    in.setKey("a", false);
    EXPECT_EQ(key("a"), kDown);
    in.latch();
    EXPECT_EQ(key("a"), kUp);
}

// Each step feeds one change and latches once. The second source joins without a new down, and the
// stick letting go changes nothing while "key space" holds. The up comes when the last source is
// released and lasts one frame.
TEST_F(InputTest, AButtonHeldBySeveralSourcesIsUpOnlyWhenAllLetGo) {
    const std::vector<std::function<void()>> feeds = {
        [&] { in.setButton("Fire1", "stick", true); },
        [&] { in.setButton("Fire1", "key space", true); },
        [&] { in.setButton("Fire1", "stick", false); },
        [&] { in.setButton("Fire1", "stick", false); },  // letting go twice changes nothing
        [&] { in.releaseSource("key space"); },
        [] {},
    };
    // Needs one entry for each feed, because the loop runs over feeds and uses the same index
    // here.
    const Reading expected[] = {kDown, kHeld, kHeld, kHeld, kUp, kIdle};
    for (std::size_t i = 0; i < feeds.size(); ++i) {
        SCOPED_TRACE(i);
        feeds[i]();
        in.latch();
        EXPECT_EQ(button("Fire1"), expected[i]);
    }
}

// The key ends up held, as it was before, so its final state alone would hide the second press.
// The release is read first and the new press one latch later.
TEST_F(InputTest, ReleaseThenPressBetweenFramesIsSpreadOverTwoFrames) {
    in.setKey("w", true);
    in.latch();
    in.setKey("w", false);
    in.setKey("w", true);
    in.latch();
    EXPECT_EQ(key("w"), kUp);
    in.latch();
    EXPECT_EQ(key("w"), kDown);
}

// Each source keeps its latest value until it is changed or released. 0.75 + 0.5 = 1.25 reads as
// 1, 0.75 - 0.25 reads as 0.5, and -0.25 is left once the stick is gone.
TEST_F(InputTest, AxesSumTheirSourcesClampedAndSourcesCanBeTakenBack) {
    in.setAxis("Horizontal", "stick", 0.75f);
    in.setAxis("Horizontal", "driver", 0.5f);
    in.latch();
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 1.0f);
    in.setAxis("Horizontal", "driver", -0.25f);
    in.latch();
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0.5f);
    in.releaseSource("stick");
    in.latch();
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), -0.25f);
    in.setAxis("Horizontal", "driver", -3);
    in.latch();
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(in.getAxis("Unknown"), 0.0f);
}

// From (100, 100) to (130, 80) the pointer moves by (30, -20) in one frame. The axes read a tenth
// of that with y turned round, so 3 and 2, and one scroll step reads 0.1.
TEST_F(InputTest, MouseAxesFollowThePointerMovementOfTheFrame) {
    in.setPointerPosition({100, 100});  // the first position is not a movement
    in.latch();
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 0);
    in.setPointerPosition({120, 90});
    in.setPointerPosition({130, 80});
    in.addScroll({0, 1});
    in.latch();
    EXPECT_EQ(in.mouseDelta(), Vec2(30, -20));
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), 2.0f);  // moving up the screen reads positive
    EXPECT_FLOAT_EQ(in.getAxis("Mouse ScrollWheel"), 0.1f);
    in.latch();
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 0);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse ScrollWheel"), 0);
    EXPECT_EQ(in.mousePosition(), Vec2(130, 80));
}

// The mouse button is still held when the finger lands, and the touch must count as a new press
// all the same, with its own position.
TEST_F(InputTest, PrimaryPointerDownComesFromTheMouseOrAFinger) {
    in.setPointerPosition({5, 6});
    in.setPointerButton(0, true);
    in.latch();
    EXPECT_TRUE(in.primaryPointerDown());
    EXPECT_EQ(in.primaryPointerPosition(), Vec2(5, 6));
    in.latch();
    EXPECT_FALSE(in.primaryPointerDown());
    in.setTouch(0, {300, 200}, TouchPhase::Began);
    in.latch();
    EXPECT_TRUE(in.primaryPointerDown());
    EXPECT_EQ(in.primaryPointerPosition(), Vec2(300, 200));
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverything) {
    in.setKey("d", true);
    in.setButton("Forward", "stick", true);
    in.setAxis("Vertical", "stick", 1);
    in.setPointerButton(0, true);
    in.setTouch(2, {1, 1}, TouchPhase::Began);
    in.latch();
    in.releaseAll();
    in.latch();
    EXPECT_EQ(key("d"), kUp);
    EXPECT_EQ(button("Forward"), kUp);
    EXPECT_EQ(mouse(0), kUp);
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 0);
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0);  // the key's binding let go with it
    // The cancelled finger is listed for one more frame so that its end can be seen. After the
    // next latch the list is empty, and asking for index 0 throws.
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Canceled);
    in.latch();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_THROW(in.getTouch(0), ContentError);
}

TEST_F(InputTest, AnUnknownNameWarnsOnceAndKnownNamesNeverWarn) {
    engine.log().setEcho(false);
    // Declared, bound or fed names are quiet even before anything holds them.
    in.setButton("Boost", "pad", false);
    EXPECT_FALSE(in.getButton(Actions::Fire1));
    EXPECT_FALSE(in.getButtonDown(Actions::Jump));
    EXPECT_FALSE(in.getButton("Boost"));
    EXPECT_FLOAT_EQ(in.getAxis(Actions::Vertical), 0);
    EXPECT_FLOAT_EQ(in.getAxis(Actions::MouseScrollWheel), 0);
    EXPECT_EQ(engine.log().count(LogLevel::Warning), 0u);

    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(in.getButtonDown("Fire 1"));
        EXPECT_FLOAT_EQ(in.getAxis("Vertcal"), 0);
        engine.runFrame(1.0 / 60);
    }
    EXPECT_EQ(engine.log().count("'Fire 1'"), 1u);
    EXPECT_EQ(engine.log().count("'Vertcal'"), 1u);
    EXPECT_EQ(engine.log().count(LogLevel::Warning), 2u);

    // A key map that binds a new name makes it known.
    KeyMap map = KeyMap::defaults();
    map.bindButton("q", "Horn");
    in.setKeyMap(std::move(map));
    EXPECT_FALSE(in.getButton("Horn"));
    EXPECT_EQ(engine.log().count("'Horn'"), 0u);
}

}
}
