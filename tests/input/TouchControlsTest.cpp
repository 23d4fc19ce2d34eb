#include "input/TouchControls.h"

#include <cmath>

#include "input/TouchLayout.h"
#include "platform/packages/joystick/VirtualButton.h"
#include "platform/packages/joystick/VirtualJoystick.h"
#include "platform/store/StoreService.h"
#include "platform/ui/CanvasGroup.h"
#include "state/StoredKeys.h"
#include "support/World.h"

namespace trelm::test {
namespace {

TEST(TouchLayout, ThePlanningDensityIsTheDisplaysWhenBelievableElseThatOfTheSmallestPhone) {
    struct Case {
        float reported;
        Vec2 screen;
        float ppi;
    } cases[] = {
        {400, {2340, 1080}, 400},
        {96, {1280, 720}, 96},
        // Nothing said, or nothing a touched screen has: the screen as a 62 mm high phone.
        {0, {2340, 1080}, 1080 / (62 / 25.4f)},
        {NAN, {1280, 720}, 720 / (62 / 25.4f)},
        {10, {720, 1280}, 720 / (62 / 25.4f)},  // held upright: the short side still decides
        {5000, {640, 360}, 360 / (62 / 25.4f)},
        {0, {0, 0}, 1 / (62 / 25.4f)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(touch::planningPpi(c.reported, c.screen), c.ppi, 0.01f) << c.reported << " " << c.screen.x;
    EXPECT_NEAR(touch::thumbPixels(400), 141.73f, 0.01f);
}

TEST(TouchLayout, ASetGrowsToAThumbButNoFurtherThanTheRoomThereIs) {
    const touch::SetExtent set{124, 334, 324};  // the bus's buttons: 124 across, in 334 and up 324
    struct Case {
        const char* what;
        float setting, thumb, pixelsPerUnit;
        Vec2 canvas;
        float scale;
    } cases[] = {
        {"large enough as laid out", 1, 141.7f, 1.656f, {1413, 652}, 1},
        {"the player's size", 1.25f, 141.7f, 1.656f, {1413, 652}, 1.25f},
        {"smaller, where a thumb still fits", 0.75f, 141.7f, 1.656f, {1413, 652}, 0.75f},
        {"smaller, but not under a thumb", 0.75f, 141.7f, 1.2f, {1413, 652}, 141.7f / (124 * 1.2f)},
        {"a dense small screen raises it", 1, 141.7f, 1, {1280, 720}, 141.7f / 124},
        {"no room upwards for more", 1.5f, 100, 1, {1280, 560}, 400.0f / 324},
        {"no room across for more", 1.5f, 100, 1, {800, 2000}, 0.45f * 800 / 334},
        {"an unreadable setting is the usual size", NAN, 10, 1, {1280, 720}, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(touch::setScale(c.setting, set, c.thumb, c.pixelsPerUnit, c.canvas, 160), c.scale, 1e-3f) << c.what;
}

// The level's driving controls as its screen lays them out: a stick in the bottom-left corner and
// two hold buttons in the bottom-right one, on a canvas that scales the 1280x720 layout to the
// screen, with the controls' script on the canvas.
class TouchControlsTest : public World {
protected:
    void build(Vec2 screen) {
        load([&](Scene& s) {
            GameObject& root = canvas(s, screen, "ControlsCanvas");
            Canvas& c = *root.getComponent<Canvas>();
            c.setReferenceResolution({1280, 720});
            c.setMatchWidthOrHeight(0.5f);
            GameObject& set = s.create("Bike", &root);
            set.addComponent<RectTransform>().stretch();
            box(s, set, "Stick", {0, 0}, {40, 40}, {230, 230}).addComponent<VirtualJoystick>().setRadius(80);
            box(s, set, "Fire1", {1, 0}, {-190, 50}, {124, 124}).addComponent<VirtualButton>();
            box(s, set, "Handbrake", {1, 0}, {-40, 40}, {124, 124}).addComponent<VirtualButton>().setButton("Handbrake");
            controls = &root.addComponent<TouchControls>();
            controls->sets.push_back(&set);
            controls->topRowUnits = 270;  // the minimap's lower edge, as in the level
        });
        input().setTouch(0, {1, 1}, TouchPhase::Began);  // a touch player: the controls show
        input().setTouch(0, {1, 1}, TouchPhase::Ended);
        frames(2);
    }
    UiRect rect(const char* name) { return engine.find(std::string("ControlsCanvas/Bike/") + name)->getComponent<RectTransform>()->screenRect(); }
    Vec2 centre(const char* name) {
        const UiRect r = rect(name);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    SettingsStore& settings() { return engine.service<StoreService>().store(); }

    TouchControls* controls = nullptr;
};

bool overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(TouchControlsTest, EveryControlIsAThumbWideOnAPhoneAtEverySizeAndSideAndStaysOnScreenApart) {
    const char* names[] = {"Stick", "Fire1", "Handbrake"};
    struct Screen {
        Vec2 pixels;
        float ppi;
    } screens[] = {{{2340, 1080}, 400}, {{2400, 1080}, 400}, {{1280, 720}, 400}, {{1024, 768}, 264}, {{3200, 1440}, 515}};
    for (const Screen& sc : screens) {
        build(sc.pixels);
        ui().setPixelsPerInch(sc.ppi);
        const float thumb = touch::thumbPixels(sc.ppi);
        for (float size : {0.75f, 1.0f, 1.5f})
            for (int side : {0, 1}) {
                SCOPED_TRACE(testing::Message() << sc.pixels.x << "x" << sc.pixels.y << " size " << size << " side " << side);
                settings().setFloat(keys::TouchControlsSize, size);
                settings().setInt(keys::TouchStickSide, side);
                frames(1);
                for (const char* n : names) {
                    const UiRect r = rect(n);
                    EXPECT_GE(std::min(r.width, r.height), thumb - 0.01f) << n;
                    EXPECT_GE(r.x, 0) << n;
                    EXPECT_GE(r.y, 0) << n;
                    EXPECT_LE(r.x + r.width, sc.pixels.x) << n;
                    EXPECT_LE(r.y + r.height, sc.pixels.y) << n;
                }
                // Nothing climbs into the top row (the display and the minimap).
                for (const char* n : names) EXPECT_GE(rect(n).y, 270 * ui().canvases()[0]->scaleFactor() - 0.01f) << n;
                EXPECT_FALSE(overlap(rect("Stick"), rect("Fire1")));
                EXPECT_FALSE(overlap(rect("Fire1"), rect("Handbrake")));
                // The stick on the side asked for, the buttons across from it.
                EXPECT_EQ(centre("Stick").x > sc.pixels.x / 2, side == 1);
                EXPECT_EQ(centre("Fire1").x > sc.pixels.x / 2, side == 0);
            }
    }
}

TEST_F(TouchControlsTest, TheStoredSizeGrowsTheControlsAndAMovedStickStillSteersFromItsNewPlace) {
    build({1280, 720});
    ui().setPixelsPerInch(400);
    const UiRect usual = rect("Fire1");
    EXPECT_FLOAT_EQ(controls->scale(), 1);
    settings().setFloat(keys::TouchControlsSize, 1.5f);
    settings().setInt(keys::TouchStickSide, 1);
    frames(1);
    EXPECT_NEAR(rect("Fire1").width, usual.width * 1.5f, 0.01f);
    EXPECT_FLOAT_EQ(controls->scale(), 1.5f);
    // Full right on the stick where it is now, as far as its grown radius reaches.
    const Vec2 at = centre("Stick");
    const float reach = 80 * 1.5f * ui().canvases()[0]->scaleFactor();
    input().setTouch(1, at, TouchPhase::Began);
    frames(1);
    input().setTouch(1, at + Vec2(reach, 0), TouchPhase::Moved);
    input().setTouch(2, centre("Fire1"), TouchPhase::Began);
    frames(1);
    EXPECT_NEAR(input().getAxis("Horizontal"), 1, 1e-3f);
    EXPECT_TRUE(input().getButton("Fire1"));
    // A store edited by hand to nonsense is held to the setting's range.
    settings().setFloat(keys::TouchControlsSize, 40);
    frames(1);
    EXPECT_FLOAT_EQ(controls->scale(), keys::TouchControlsSize.max);
}

TEST_F(TouchControlsTest, AButtonEveryoneSeesReachesOutToAThumbForAFingerOnly) {
    build({2340, 1080});
    ui().setPixelsPerInch(400);
    // A mode-bar button, 136 by 60 units (99 pixels high here), at the top of the screen.
    GameObject& root = *engine.find("ControlsCanvas");
    GameObject& mode = box(engine.activeScene(), root, "Mode", {0.5f, 1}, {0, -26}, {136, 60});
    mode.addComponent<VirtualButton>();
    GameObject& reach = engine.activeScene().create("Reach", &mode);
    RectTransform& r = RectTransform::of(reach);
    r.stretch();
    reach.addComponent<Image>().setColor({0, 0, 0, 0});
    controls->reaches.push_back(&r);
    settings().setFloat(keys::TouchControlsSize, 1.25f);  // lays the controls out again
    frames(1);
    const UiRect drawn = mode.getComponent<RectTransform>()->screenRect();
    const UiRect reached = r.screenRect();
    EXPECT_NEAR(reached.height, touch::thumbPixels(400), 0.01f);
    EXPECT_NEAR(reached.width, drawn.width, 0.01f) << "wide enough already";
    // A finger just under the drawn button presses it.
    const Vec2 under{drawn.x + drawn.width / 2, drawn.y + drawn.height + 10};
    input().setTouch(3, under, TouchPhase::Began);
    frames(1);
    EXPECT_TRUE(input().getButton("Fire1"));
    input().setTouch(3, under, TouchPhase::Ended);
    frames(1);
    // A mouse player's click there meets the street, as the drawn button shows.
    input().setKey("w", true);
    input().setKey("w", false);
    frames(1);
    ui().pointerDownAt(under);
    frames(1);
    EXPECT_FALSE(input().getButton("Fire1"));
    ui().pointerUpAt(under);
}

}
}
