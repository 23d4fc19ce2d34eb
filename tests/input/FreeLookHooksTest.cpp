/*
 * Checks two hooks that sit on a free-look camera rig. One turns flags raised in the shared state
 * into fixed look and tilt angles and lowers each flag it has used; the other switches the rig on
 * at a touch and logs the position. The tests raise flags or feed input, then run single frames to
 * see which frame acts.
 */
#include <gtest/gtest.h>

#include "input/FreeLookViews.h"
#include "input/OnFreeLook.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/packages/freelook/FreeLookKit.h"
#include "state/TrelmManager.h"

namespace trelm::test {
namespace {

// A rig that snaps to its angles, with the game's hooks on it.
class FreeLookHooks : public World {
protected:
    void SetUp() override {
        load([&](Scene& s) {
            GameObject& o = s.create("Rig");
            GameObject& p = s.create("Pivot", &o);
            GameObject& c = s.create("Camera", &p);
            rig = &o.addComponent<FreeLookRig>();
            rig->pivot = &p;
            rig->cameraObject = &c;
            // With no smoothing, the angles can be compared exactly after one frame.
            rig->turnSharpness = 0;
            // The narrow tilt range lets the -15 of the tyre view prove that a view is not clamped
            // to it.
            rig->minTiltDeg = -10;
            rig->maxTiltDeg = 10;
            o.addComponent<FreeLookViews>();
            o.addComponent<OnFreeLook>();
        });
    }
    TrelmManager& state() { return TrelmManager::Instance(engine); }

    FreeLookRig* rig = nullptr;
};

TEST_F(FreeLookHooks, EachFlagActsOnceAndTheTyreViewsWinTheirFrame) {
    // With all four flags up, the tyre pair is used in the first frame and the paint pair waits,
    // still raised, for the second. Handling both in one frame would let one view overwrite the
    // other.
    state().fromTyre = state().fromPaint = state().fromTyreRot = state().fromPaintRot = true;
    frames(1);
    EXPECT_FLOAT_EQ(rig->lookAngle(), 12);
    EXPECT_FLOAT_EQ(rig->tiltAngle(), -15) << "past the rig's own range";
    EXPECT_FALSE(state().fromTyre);
    EXPECT_FALSE(state().fromTyreRot);
    EXPECT_TRUE(state().fromPaint);
    EXPECT_TRUE(state().fromPaintRot);
    frames(1);
    EXPECT_FLOAT_EQ(rig->lookAngle(), -18);
    EXPECT_FLOAT_EQ(rig->tiltAngle(), 1.2f);
    EXPECT_FALSE(state().fromPaint);
    EXPECT_FALSE(state().fromPaintRot);
    frames(1);
    EXPECT_FLOAT_EQ(rig->lookAngle(), -18) << "nothing raised, nothing changes";
}

TEST_F(FreeLookHooks, FlagsWaitWhileTheRigIsOffOrTimeStandsStill) {
    rig->setEnabled(false);
    state().fromTyre = true;
    frames(2);
    EXPECT_TRUE(state().fromTyre);
    // The rig is on again but time is stopped, so each of the two conditions is shown to hold the
    // flag back by itself.
    rig->setEnabled(true);
    engine.time().setTimeScale(0);
    frames(2);
    EXPECT_TRUE(state().fromTyre);
    engine.time().setTimeScale(1);
    frames(1);
    EXPECT_FALSE(state().fromTyre);
    EXPECT_FLOAT_EQ(rig->lookAngle(), 12);
}

TEST_F(FreeLookHooks, TheFirstTouchSwitchesTheRigOnAndSaysWhere) {
    rig->setEnabled(false);
    // Frames without a touch must leave the rig off, so the later change can only come from the
    // finger.
    frames(2);
    EXPECT_FALSE(rig->enabled());
    Input& in = engine.service<Input>();
    in.setTouch(0, {700, 400}, TouchPhase::Began);
    frames(1);
    EXPECT_TRUE(rig->enabled());
    EXPECT_EQ(logged("In Touch"), 1u);
    EXPECT_EQ(logged("Touch Position : (700.0, 400.0)"), 1u);
    EXPECT_EQ(rig->gameObject().getComponent<OnFreeLook>()->firstTouch().fingerId, 0);
    in.setTouch(0, {720, 400}, TouchPhase::Moved);
    frames(1);
    EXPECT_EQ(logged("In Touch"), 1u) << "only when the finger comes down";
    // The finger is lifted first, so that the mouse press counts as a new touch coming down.
    in.setTouch(0, {720, 400}, TouchPhase::Ended);
    frames(1);
    // The mouse counts as a touch on the desktop.
    in.setPointerPosition({100, 50});
    in.setPointerButton(0, true);
    frames(1);
    EXPECT_EQ(logged("Touch Position : (100.0, 50.0)"), 1u);
}

}
}
