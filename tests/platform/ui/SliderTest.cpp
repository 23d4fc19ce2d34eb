#include "platform/ui/Slider.h"

#include <cmath>

#include "support/World.h"

namespace trelm::test {
namespace {

class SliderTest : public World {
protected:
    // A 400-wide slider across the centre of the screen (x 440..840), 0..10, with a fill.
    void SetUp() override {
        load([&](Scene& s) {
            GameObject& root = canvas(s);
            GameObject& o = centred(s, root, "Volume", {400, 40});
            GameObject& fill = s.create("Fill", &o);
            fill.addComponent<RectTransform>();
            target = &s.create("Game").addComponent<UiProbe>();
            slider = &o.addComponent<Slider>();
            slider->setMaxValue(10);
            slider->setFillRect(fill.getComponent<RectTransform>());
            slider->addBinding(OpBinding::toScript(*target, "Volume"));
            slider->addListener([this](float v) { heard.push_back(v); });
        });
        journal().clear();
        heard.clear();
    }
    Slider* slider = nullptr;
    UiProbe* target = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, ListenersRunOnlyWhenTheValueReallyChanges) {
    slider->setValue(4);
    slider->setValue(4);
    slider->setValue(25);  // clamps to 10
    slider->setValue(10);
    slider->setValue(-3);  // clamps to 0
    slider->setValueWithoutNotify(7);
    slider->setValue(7);
    EXPECT_EQ(heard, (std::vector<float>{4, 10, 0}));
    EXPECT_EQ(journal(), (std::vector<std::string>{"Game:Volume 4.00", "Game:Volume 10.0", "Game:Volume 0.00"}));
    EXPECT_EQ(slider->value(), 7);
}

TEST_F(SliderTest, BoundsAndWholeNumbersKeepTheValueInside) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    const Case cases[] = {
        {0, 10, false, 3.3f, 3.3f}, {0, 10, true, 3.3f, 3}, {0, 10, true, 3.6f, 4}, {-5, 5, false, -9, -5},
        {2, 8, false, 1, 2},        {0, 10, false, NAN, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.min << ".." << k.max << " whole " << k.whole << " set " << k.set);
        slider->setMinValue(k.min);
        slider->setMaxValue(k.max);
        slider->setWholeNumbers(k.whole);
        slider->setValue(k.set);
        EXPECT_FLOAT_EQ(slider->value(), k.expected);
    }
    // Raising the minimum past the value drags it along and says so.
    slider->setMinValue(0);
    slider->setMaxValue(10);
    slider->setValue(1);
    heard.clear();
    slider->setMinValue(6);
    EXPECT_EQ(heard, (std::vector<float>{6}));
}

TEST_F(SliderTest, KeyStepsLandOnTheMarksOfTheStepAndStopAtTheEnds) {
    struct Case {
        float min, max, step;
        bool whole;
        float from;
        int steps;
        float expected;
    };
    const Case cases[] = {
        {0, 10, 0, false, 4, 1, 5},         // no step set: a tenth of the range
        {0, 1, 0.1f, false, 1, -1, 0.9f},   // the top end down one
        {0, 1, 0.1f, false, 0.7f, 1, 0.8f},  // a mark but for rounding counts as that mark
        {0, 1, 0.1f, false, 0.37f, 1, 0.4f},  // from between two marks, the next one that way
        {0, 1, 0.1f, false, 0.37f, -1, 0.3f},
        {0.25f, 2, 0.25f, false, 1, 1, 1.25f},  // marks count from the lower end
        {0.25f, 2, 0.25f, false, 0.3f, -1, 0.25f},
        {0, 1, 0.1f, false, 0.95f, 3, 1},    // clamped at the top
        {0, 1, 0.1f, false, 0.05f, -3, 0},   // and at the bottom
        {0, 5, 0.3f, true, 2, 1, 3},         // whole numbers step at least one
        {10, 0, 2, false, 4, 1, 6},          // a range given high to low steps the same way
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.min << ".." << k.max << " step " << k.step << " from " << k.from
                                        << " by " << k.steps);
        slider->setWholeNumbers(false);
        slider->setMinValue(k.min);
        slider->setMaxValue(k.max);
        slider->setWholeNumbers(k.whole);
        slider->setKeyStep(k.step);
        slider->setValueWithoutNotify(k.from);
        heard.clear();
        slider->stepBy(k.steps);
        EXPECT_NEAR(slider->value(), k.expected, 1e-5f);
        EXPECT_EQ(heard.size(), 1u);
    }
    // At the end already: nothing moves, so nothing is heard.
    slider->setMinValue(0);
    slider->setMaxValue(1);
    slider->setValueWithoutNotify(1);
    heard.clear();
    slider->stepBy(1);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SliderTest, PressAndDragSetTheValueAndMoveTheFill) {
    ui().pointerDownAt({540, 360});  // a quarter of the way along
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    ui().dragAt({540, 360}, {200, 30});  // leaving the track sideways still follows x
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    ui().dragAt({740, 390}, {500, 0});  // past the end
    EXPECT_FLOAT_EQ(slider->value(), 10);
    ui().pointerUpAt({1240, 390});
    EXPECT_EQ(heard, (std::vector<float>{2.5f, 7.5f, 10}));
    EXPECT_FLOAT_EQ(engine.find("Canvas/Volume/Fill")->getComponent<RectTransform>()->anchorMax().x, 1.0f);
    slider->setValue(5);
    EXPECT_FLOAT_EQ(engine.find("Canvas/Volume/Fill")->getComponent<RectTransform>()->anchorMax().x, 0.5f);

    heard.clear();
    slider->setInteractable(false);
    ui().pointerDownAt({440, 360});
    ui().dragAt({440, 360}, {100, 0});
    ui().pointerUpAt({540, 360});
    EXPECT_TRUE(heard.empty());
}

TEST_F(SliderTest, VerticalAndReversedDirections) {
    slider->gameObject().getComponent<RectTransform>()->setSizeDelta({40, 400});  // y 160..560
    struct Case {
        SliderDirection direction;
        Vec2 at;
        float expected;
    };
    const Case cases[] = {
        {SliderDirection::BottomToTop, {640, 460}, 2.5f},
        {SliderDirection::TopToBottom, {640, 460}, 7.5f},
    };
    for (const Case& k : cases) {
        slider->setDirection(k.direction);
        ui().clickAt(k.at);
        EXPECT_FLOAT_EQ(slider->value(), k.expected);
    }
    slider->gameObject().getComponent<RectTransform>()->setSizeDelta({400, 40});
    slider->setDirection(SliderDirection::RightToLeft);
    ui().clickAt({540, 360});
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    EXPECT_FLOAT_EQ(engine.find("Canvas/Volume/Fill")->getComponent<RectTransform>()->anchorMin().x, 0.25f);
}

}
}
