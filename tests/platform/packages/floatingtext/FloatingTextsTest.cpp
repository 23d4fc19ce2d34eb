/*
 * Checks floating texts from the call that shows them to the items the UI draws, in a scene with
 * one camera and one object to follow. Each test shows a text, runs frames and reads the draw list
 * back, comparing positions with the same projection function the maths tests cover. A text
 * belongs to a fixed pool on a layer in the current scene, so the tests also follow what happens
 * when the pool is full and when the scene is replaced. The last test covers the separate
 * component that moves and fades a cloned label.
 */
#include "platform/packages/floatingtext/FloatingTexts.h"

#include "platform/packages/floatingtext/FloatingLabel.h"
#include "platform/packages/floatingtext/RiseAndFade.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/World.h"

namespace trelm::test {
namespace {

// Gives each test a fresh scene and a known motion: 60 units of rise, one second of life, fading
// from halfway. `camera` and `enemy` point into that scene, so they must not be used after a test
// loads another one.
class FloatingTextsTest : public World {
protected:
    void SetUp() override {
        load([&](Scene& s) {
            camera = &s.create("Camera");
            camera->transform().setPosition({0, 5, -20});
            camera->addComponent<Camera>();
            enemy = &s.create("Enemy");
            enemy->transform().setPosition({0, 0, 10});
        });
        texts().style.motion = {60.0f, 1.0f, 0.5f};
    }
    FloatingTexts& texts() { return engine.service<FloatingTexts>(); }
    // Returns the texts in drawing order, so the last one is on top: the text itself, over its
    // outline copies.
    std::vector<UiText> drawnTexts() {
        std::vector<UiDrawItem> items;
        ui().buildDrawList(items);
        std::vector<UiText> out;
        for (const auto& i : items)
            if (auto* t = std::get_if<UiText>(&i.item)) out.push_back(*t);
        return out;
    }
    // Where the object's text is drawn on screen (the middle of the label's rectangle).
    static Vec2 centre(const UiText& t) { return {t.rect.x + t.rect.width * 0.5f, t.rect.y + t.rect.height * 0.5f}; }
    // The view angle, near clip and screen size are written out here and have to match the camera
    // and canvas in use. The result is unwrapped unchecked, so the point must be in front of the
    // camera.
    Vec2 projected(Vec3 p) {
        const Transform& t = camera->transform();
        return *worldToScreen({t.position(), t.rotation(), 60.0f, 0.3f, {1280, 720}}, p);
    }

    GameObject* camera = nullptr;
    GameObject* enemy = nullptr;
};

TEST_F(FloatingTextsTest, ATextOverAnObjectRisesFromItFadesAndIsGoneAfterItsLife) {
    texts().Initialize();
    texts().Show("37", *enemy);
    frames(1);
    std::vector<UiText> shown = drawnTexts();
    ASSERT_EQ(shown.size(), 9u) << "the text over its eight outline copies";
    // This refers into `shown`, so it must not be used after the list is replaced further down.
    const UiText& top = shown.back();
    EXPECT_EQ(top.text, "37");
    EXPECT_EQ(top.color, texts().style.color);
    const Vec2 start = projected(enemy->transform().position() + texts().style.worldOffset);
    EXPECT_NEAR(centre(top).x, start.x, 0.5f);
    EXPECT_LT(centre(top).y, start.y) << "already on its way up";
    // After one frame of 1/60 s the rise is 60 x (1 - (59/60) squared), about 2 pixels, so it has
    // started but is well under 5.
    EXPECT_GT(centre(top).y, start.y - 5.0f);

    // It follows the object as the object moves, and keeps rising over it.
    enemy->transform().setPosition({4, 0, 10});
    frames(29);
    shown = drawnTexts();
    const Vec2 over = projected(enemy->transform().position() + texts().style.worldOffset);
    EXPECT_NEAR(centre(shown.back()).x, over.x, 0.5f);
    // Thirty frames are half its life, and 60 x 0.75 = 45.
    EXPECT_NEAR(over.y - centre(shown.back()).y, 45.0f, 2.0f) << "three quarters of its rise at half its life";
    EXPECT_NEAR(shown.back().opacity, 1.0f, 0.05f);
    frames(15);
    // At 45 frames it is 0.75 s old, halfway through a fade that runs from 0.5 to 1.
    EXPECT_NEAR(drawnTexts().back().opacity, 0.5f, 0.05f);
    EXPECT_EQ(texts().showing(), 1);
    // This brings the total to 61 frames, one past the end of its second.
    frames(16);
    EXPECT_TRUE(drawnTexts().empty());
    EXPECT_EQ(texts().showing(), 0);
}

TEST_F(FloatingTextsTest, ATextOutlivesItsObjectAndHidesBehindTheCamera) {
    texts().Show("9", *enemy);
    frames(1);
    const Vec2 where = centre(drawnTexts().back());
    engine.destroy(*enemy);
    frames(1);
    ASSERT_FALSE(drawnTexts().empty());
    EXPECT_NEAR(centre(drawnTexts().back()).x, where.x, 0.5f) << "where it was when its object went";

    // Turned away from it, the camera shows nothing of it.
    camera->transform().setEulerAngles({0, 180, 0});
    frames(1);
    EXPECT_TRUE(drawnTexts().empty());
    // Being out of view only hides the text; it still holds its place in the pool until its life
    // ends.
    EXPECT_EQ(texts().showing(), 1);
}

TEST_F(FloatingTextsTest, ThePoolIsMadeOnceAndTheOldestMakesRoomForANewText) {
    texts().Initialize();
    GameObject& layer = *texts().layer();
    // Counted after the pool is made, so any object added later would show up as a difference.
    const std::size_t objects = engine.activeScene().objects().size();
    for (int i = 0; i < FloatingTexts::kPoolSize; ++i) {
        texts().ShowAt(std::to_string(i), {100.0f + i * 50.0f, 100.0f});
        // A frame between shows gives each text a different age, which makes "0" clearly the
        // oldest. The whole pool must be filled within one second, or the first texts would expire
        // before the count.
        frames(1);
    }
    EXPECT_EQ(texts().showing(), FloatingTexts::kPoolSize);
    texts().ShowAt("new", {640, 360});
    frames(1);
    EXPECT_EQ(texts().showing(), FloatingTexts::kPoolSize);
    EXPECT_EQ(engine.activeScene().objects().size(), objects) << "no object was made for it";
    EXPECT_EQ(layer.childCount(), static_cast<std::size_t>(FloatingTexts::kPoolSize));
    std::vector<std::string> words;
    for (const UiText& t : drawnTexts())
        if (t.color == texts().style.color) words.push_back(t.text);
    EXPECT_EQ(std::count(words.begin(), words.end(), "0"), 0) << "the oldest gave up its place";
    EXPECT_EQ(std::count(words.begin(), words.end(), "1"), 1);
    EXPECT_EQ(std::count(words.begin(), words.end(), "new"), 1);
}

TEST_F(FloatingTextsTest, ShowsAtACanvasPointInItsOwnLookAndComesBackAfterASceneLoad) {
    // Works on a copy of the shared style, so the larger look applies to this one text only.
    FloatingTextStyle big = texts().style;
    big.fontSize = 60;
    big.color = {0.2f, 1, 0.2f, 1};
    big.outlineWidth = 0;
    texts().ShowAt("+100", {640, 360}, big);
    frames(1);
    std::vector<UiText> shown = drawnTexts();
    ASSERT_EQ(shown.size(), 1u) << "no outline asked for";
    EXPECT_FLOAT_EQ(shown[0].fontSize, 60);
    EXPECT_NEAR(centre(shown[0]).x, 640, 0.5f);

    // A new scene takes the layer with it; the next show makes one in the new scene.
    load([](Scene&) {});
    // The old layer went with its scene, and the service must report none rather than hand out a
    // stale pointer.
    EXPECT_EQ(texts().layer(), nullptr);
    texts().ShowAt("again", {100, 100});
    frames(1);
    ASSERT_NE(texts().layer(), nullptr);
    EXPECT_EQ(drawnTexts().back().text, "again");
}

// The floating score of a kill: a template under the driving controls, cloned and switched on.
TEST_F(FloatingTextsTest, AFloatingScoreRisesFadesAndSwitchesItselfOffEachTimeItIsShown) {
    GameObject* controls = nullptr;
    GameObject* scoreText = nullptr;
    load([&](Scene& s) {
        controls = &canvas(s, {1280, 720}, "DrivingControls");
        scoreText = &s.create("ScoreText", controls);
        scoreText->addComponent<RectTransform>().place({0.5f, 0.5f}, {0, -100}, {300, 80});
        auto& label = scoreText->addComponent<FloatingLabel>();
        label.text = "+100";
        label.fontSize = 48;
        scoreText->addComponent<RiseAndFade>();
        scoreText->setActive(false);
    });
    GameObject& copy = engine.instantiate(*scoreText);
    // Passing false keeps the label's own placement under the new parent, which the check on (0,
    // -100) depends on.
    copy.setParent(controls, false);
    copy.setActive(true);
    const RiseAndFade& rise = copy.requireComponent<RiseAndFade>();
    RectTransform& rect = RectTransform::of(copy);
    EXPECT_EQ(rect.anchoredPosition(), Vec2(0, -100));
    frames(30);
    EXPECT_NEAR(rect.anchoredPosition().y, -100 + rise.riseUnits * 0.75f, 2.0f);
    EXPECT_EQ(drawnTexts().back().text, "+100");
    frames(18);
    // At 48 frames it is 0.8 s old; a fade over the last 0.6 s leaves 0.2 / 0.6, or about 0.33.
    EXPECT_NEAR(copy.getComponent<CanvasGroup>()->alpha(), 0.33f, 0.05f);
    frames(13);
    // The copy is switched off, not destroyed, so the same object can be shown again below.
    EXPECT_FALSE(copy.activeSelf()) << "switched off at the end of its second";
    EXPECT_TRUE(drawnTexts().empty());

    // Shown again, it starts over from its start point.
    copy.setActive(true);
    // Checked before any frame runs: switching the object on must itself restore the start
    // position and full alpha, or the label would begin where it last ended.
    EXPECT_EQ(rect.anchoredPosition(), Vec2(0, -100));
    EXPECT_FLOAT_EQ(copy.getComponent<CanvasGroup>()->alpha(), 1.0f);
    frames(1);
    EXPECT_GT(rect.anchoredPosition().y, -100.0f);
}

}
}
