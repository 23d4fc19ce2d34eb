#include <gtest/gtest.h>

#include "effects/fpsDisplay.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace trelm::test {
namespace {

// A screen of any size that draws nothing, so the labels of each frame can be read.
class ScreenOf : public NullBackend {
public:
    ScreenOf(int w, int h) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }

private:
    int w_, h_;
};

class FpsDisplayTest : public World {
protected:
    fpsDisplay& readout() {
        fpsDisplay* f = nullptr;
        load([&](Scene& s) { f = &s.create("Readout").addComponent<fpsDisplay>(); });
        return *f;
    }
    // The reference is to the latest frame's label, so tests call this again after running frames.
    const Gui::Label& shown() {
        const auto& labels = engine.service<Renderer>().labels();
        EXPECT_EQ(labels.size(), 1u);
        // Static, so the returned reference outlives the call when there is no label; the check
        // above has then already failed the test.
        static const Gui::Label none;
        return labels.empty() ? none : labels.front();
    }
};

TEST(FpsDisplayText, ReadsMillisecondsToATenthAndWholeFramesASecond) {
    // 1.5 s a frame is 0.67 frames a second, which rounds to 1; 0.25 ms rounds up to 0.3.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {1.0f / 60, "16.7 ms (60 fps)"},
        {0.02f, "20.0 ms (50 fps)"},
        {0.00025f, "0.3 ms (4000 fps)"},
        {1.5f, "1500.0 ms (1 fps)"},
        {2.0f, "2000.0 ms (1 fps)"},         // half a frame a second rounds away from zero
        {0, "0.0 ms (\u221E fps)"},             // nothing measured yet, or frozen long enough
    };
    for (const auto& c : cases) EXPECT_EQ(fpsDisplay::text(c.seconds), c.text) << c.seconds;
}

TEST_F(FpsDisplayTest, MovesATenthOfTheWayToEachFrameAndStartsFromNothing) {
    readout();
    frames(1, 0.010);
    EXPECT_EQ(shown().text, "1.0 ms (1000 fps)") << "one step from 0: a tenth of the time, ten times the rate";
    frames(200, 0.010);
    EXPECT_EQ(shown().text, "10.0 ms (100 fps)");
    // From a settled 10 ms towards 20 ms: 10 + 1.0 = 11.0, then 11.0 + 0.9 = 11.9, then 11.9 +
    // 0.81 = 12.71, shown as 12.7.
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        frames(1, 0.020);
        seen.push_back(shown().text.substr(0, 4));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"11.0", "11.9", "12.7"}));
    frames(200, 0.020);
    EXPECT_EQ(shown().text, "20.0 ms (50 fps)");
    // Frozen time: the frames take no game time, so the average falls towards 0.
    engine.time().setTimeScale(0);
    frames(1000, 0.020);
    // Just the time is compared, since the rate grows without limit as the average nears 0.
    EXPECT_EQ(shown().text.substr(0, 6), "0.0 ms");
}

TEST_F(FpsDisplayTest, DrawsALineOfSmallWhiteTextInTheBottomLeftCorner) {
    engine.service<Renderer>().setBackend(std::make_unique<ScreenOf>(1920, 1080));
    readout();
    frames(1);
    const Gui::Label& l = shown();
    EXPECT_EQ(l.style.fontSize, 24);
    EXPECT_EQ(l.style.color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(l.style.alignment, GuiAnchor::UpperLeft);
    EXPECT_EQ(l.rect.x, 6);
    EXPECT_EQ(l.rect.height, 32) << "one line of its font";
    EXPECT_EQ(l.rect.y + l.rect.height, 1080 - 6) << "down in the corner";
    EXPECT_EQ(l.rect.width, 24 * 11);
    // A small screen keeps it readable, still in its corner.
    engine.service<Renderer>().setBackend(std::make_unique<ScreenOf>(640, 359));
    frames(1);
    EXPECT_EQ(shown().style.fontSize, 11);
    EXPECT_EQ(shown().rect.y + shown().rect.height, 359 - 2);
}

}
}
