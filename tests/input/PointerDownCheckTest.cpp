/*
 * Checks a button that reports being held, can shrink while pressed, and returns a slider on the
 * same object to its middle on release. Each test builds its button in a new scene, sends pointer
 * events straight to the component, and reads the flag, the scale and the values the slider's
 * listener heard.
 */
#include "input/PointerDownCheck.h"

#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace trelm::test {
namespace {

class HoldButton : public World {
protected:
    // A button element scaled (1.2, 1.2, 1) in the scene, with a slider when asked.
    PointerDownCheck& button(bool pressState, bool withSlider, float sliderAt = 0.5f) {
        PointerDownCheck* out = nullptr;
        // A test may build several buttons, so values heard from an earlier one are dropped.
        heard.clear();
        load([&](Scene& s) {
            GameObject& o = s.create("Button");
            o.addComponent<RectTransform>();
            o.transform().setLocalScale(Vec3(1.2f, 1.2f, 1));
            if (withSlider) {
                slider = &o.addComponent<Slider>();
                // The starting value is set silently and before the listener is added, so heard
                // holds only changes made by the button.
                slider->setValueWithoutNotify(sliderAt);
                slider->addListener([this](float v) { heard.push_back(v); });
            }
            out = &o.addComponent<PointerDownCheck>();
            out->pressState = pressState;
        });
        frames(1);
        return *out;
    }
    Vec3 scale(const PointerDownCheck& b) { return b.gameObject().transform().localScale(); }

    Slider* slider = nullptr;
    std::vector<float> heard;
};

TEST_F(HoldButton, PressHoldsUntilReleaseAndShrinksOnlyWithPressState) {
    struct Case {
        bool pressState;
        // Release sets the scale to 1 and does not restore the 1.2 the button began with. Without
        // pressState the scale is never touched.
        Vec3 held, released;
    } cases[] = {{true, {0.9f, 0.9f, 1}, {1, 1, 1}}, {false, {1.2f, 1.2f, 1}, {1.2f, 1.2f, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressState);
        PointerDownCheck& b = button(c.pressState, true, 0.8f);
        b.onPointerDown({});
        EXPECT_TRUE(b.pressing);
        EXPECT_EQ(scale(b), c.held);
        b.onPointerUp({});
        EXPECT_FALSE(b.pressing);
        EXPECT_EQ(scale(b), c.released);
        // The slider goes back to its middle, telling its listeners.
        EXPECT_EQ(slider->value(), 0.5f);
        EXPECT_EQ(heard, std::vector<float>{0.5f});
    }
}

TEST_F(HoldButton, ASliderAlreadyInTheMiddleRaisesNoChange) {
    PointerDownCheck& b = button(false, true, 0.5f);
    b.onPointerDown({});
    // The reset writes 0.5 over 0.5, and the slider tells its listeners only about a real change.
    b.onPointerUp({});
    EXPECT_TRUE(heard.empty());
}

TEST_F(HoldButton, OnPressSetsTheFlagOnlyAndNoSliderIsNeeded) {
    PointerDownCheck& b = button(true, false);
    // The message is delivered by method name. Even with pressState on, this route leaves the
    // scale alone, unlike onPointerDown.
    ASSERT_TRUE(b.gameObject().sendMessage("OnPress", true));
    EXPECT_TRUE(b.pressing);
    EXPECT_EQ(scale(b), Vec3(1.2f, 1.2f, 1));
    b.OnPress(false);
    EXPECT_FALSE(b.pressing);
    b.onPointerDown({});
    b.onPointerUp({});  // no slider: nothing to reset
    EXPECT_EQ(logged("error"), 0u);
}

}
}
