#include "scenes/LevelSelectScene.h"

#include "menus/LoadingDots.h"
#include "menus/TrelmLevels.h"
#include "menus/TrelmModes.h"
#include "scenes/MenuWidgets.h"
#include "scenes/ModelSpawner.h"
#include "scenes/Showroom.h"

namespace trelm {
namespace {

constexpr int kLevelsPerSet = 10;
constexpr Vec2 kLevelButton{132, 132};

// One mission set's ten level buttons in two rows of five, each with its lock marker on top, and
// the way back to the set choice (`modes`, shown instead of `host`).
GameObject& setPanel(Scene& scene, GameObject& host, GameObject& modes, TrelmLevels& levels, int set) {
    using namespace menu;
    GameObject& page = layer(scene, host, "Set" + std::to_string(set));
    Button& back = button(scene, page, "Back", "Sets", {0, 1}, {40, -36}, {170, 64}, colour::Quiet);
    back.addBinding(OpBinding::switchPanels(modes, host));
    FocusScope& scope = page.addComponent<FocusScope>();
    scope.cancel = back;
    title(scene, page, "Heading", {0.5f, 1}, {0, -120}, {800, 60},
          "Mission set " + std::to_string(set) + ": levels " + std::to_string(set * 10 - 9) + " to " +
              std::to_string(set * 10),
          size::Heading, colour::Ink);
    for (int i = 0; i < kLevelsPerSet; ++i) {
        const int level = (set - 1) * kLevelsPerSet + i + 1;
        const Vec2 at{(static_cast<float>(i % 5) - 2.0f) * 160.0f, i < 5 ? 95.0f : -75.0f};
        Button& b = button(scene, page, "Level" + std::to_string(level), std::to_string(level), {0.5f, 0.5f},
                           at - Vec2(0, 20), kLevelButton, set == 1 ? colour::Action : colour::Warn, 48);
        b.addBinding(OpBinding::toScript(levels, "OnClick", level));
        // The lock sits over the face and lets the click through to the button, which ignores it.
        GameObject& lock = panel(scene, b.gameObject(), "Lock", {0.5f, 0.5f}, {0, 0}, kLevelButton,
                                 {0.03f, 0.04f, 0.08f, 0.72f});
        lock.requireComponent<Image>().setRaycastTarget(false);
        label(scene, lock, "Text", {0.5f, 0}, {0, 14}, {kLevelButton.x, 30}, "LOCKED", 20, colour::Gold);
        levels.locks.push_back(Ref<GameObject>(lock));
        if (i == 0) scope.firstSelected = b;
    }
    return page;
}

// A mission-set card: a big button with its name, its levels and, for the second, the lock or tick.
Button& setCard(Scene& scene, GameObject& parent, int set, Vec2 at, Color fill) {
    using namespace menu;
    Button& b = button(scene, parent, "Mode" + std::to_string(set), "", {0.5f, 0.5f}, at, {420, 280}, fill);
    title(scene, b.gameObject(), "Name", {0.5f, 1}, {0, -46}, {380, 60}, "Mission set " + std::to_string(set), 44,
          colour::Ink);
    label(scene, b.gameObject(), "Levels", {0.5f, 1}, {0, -116}, {380, 40},
          "Levels " + std::to_string(set * 10 - 9) + " to " + std::to_string(set * 10), size::Body, colour::Ink);
    return b;
}

}

void buildLevelSelectScene(Scene& scene) {
    ShowroomShot shot;
    shot.camera = {5, 7, -19};
    shot.lookAt = {1.5f, 0.6f, 0};
    GameObject& podium = Showroom::build(scene, shot);
    ModelSpawner spawner;
    Showroom::chosenBus(scene, spawner, podium);

    using namespace menu;
    GameObject& root = screen(scene);
    backdrop(scene, root, "Shade", 0.3f).requireComponent<Image>().setRaycastTarget(false);
    title(scene, root, "Title", {0.5f, 1}, {0, -28}, {800, 80}, "Choose a mission", 60);

    // The set choice; its back leaves the screen.
    GameObject& modes = layer(scene, root, "Modes");
    auto& sets = modes.addComponent<TrelmModes>();
    Button& back = button(scene, modes, "Back", "Back", {0, 1}, {40, -36}, {170, 64}, colour::Quiet);
    Button& mode1 = setCard(scene, modes, 1, {-240, -20}, colour::Action);
    Button& mode2 = setCard(scene, modes, 2, {240, -20}, colour::Warn);
    GameObject& tick = label(scene, mode2.gameObject(), "Tick", {0.5f, 0}, {0, 40}, {380, 44}, "Open", size::Body,
                             colour::Gold)
                           .gameObject();
    GameObject& lockNote = label(scene, mode2.gameObject(), "Lock", {0.5f, 0}, {0, 40}, {380, 44},
                                 "LOCKED: finish level 10", size::Body, colour::Gold)
                               .gameObject();
    sets.mode2 = mode2;
    sets.tickImg = tick;
    sets.lockImg = lockNote;

    // Both sets' levels, behind the set choice; the host carries the level script, so showing it
    // is what opens the levels.
    GameObject& host = layer(scene, root, "Levels");
    auto& levels = host.addComponent<TrelmLevels>();
    GameObject& set1 = setPanel(scene, host, modes, levels, 1);
    GameObject& set2 = setPanel(scene, host, modes, levels, 2);

    back.addBinding(OpBinding::toScript(levels, "GotoMenu"));
    const std::pair<Button*, int> cards[] = {{&mode1, 1}, {&mode2, 2}};
    for (const auto& [card, set] : cards) {
        card->addBinding(OpBinding::toScript(sets, "OnSelectMode", set));
        card->addBinding(OpBinding::toObject(set == 1 ? set1 : set2, "SetActive", true));
        card->addBinding(OpBinding::toObject(set == 1 ? set2 : set1, "SetActive", false));
        card->addBinding(OpBinding::switchPanels(host, modes));
    }

    // Over everything once a level is chosen: no buttons, so the keys have nothing to press.
    GameObject& loading = layer(scene, root, "Loading");
    backdrop(scene, loading, "Backdrop", 0.92f);
    title(scene, loading, "Heading", {0.5f, 0.5f}, {0, 90}, {600, 80}, "Loading", 56, colour::Ink);
    GameObject& dots = element(scene, loading, "Dots", {0.5f, 0.5f}, {0, 24}, {150, 36});
    for (int i = 0; i < 3; ++i) {
        GameObject& dot = panel(scene, dots, "Dot" + std::to_string(i + 1), {0.5f, 0.5f}, {(i - 1) * 50.0f, 0},
                                {30, 30}, colour::Gold);
        dot.setActive(i == 0);
    }
    dots.addComponent<LoadingDots>();
    Image& inner = bar(scene, loading, "Bar", {0.5f, 0.5f}, {0, -50}, {640, 30}, colour::Play, 0);
    inner.gameObject().setName("Inner");
    label(scene, loading, "Tip", {0.5f, 0.5f}, {0, -130}, {900, 40}, "Every enemy you destroy pays 100 coins.",
          size::Body, colour::Soft);
    loading.addComponent<FocusScope>();
    levels.loading = loading;
    levels.inner = inner;
    loading.setActive(false);

    set2.setActive(false);
    host.setActive(false);
    FocusScope& scope = root.requireComponent<FocusScope>();
    scope.firstSelected = mode1;
    scope.cancel = back;
}

}
