#include "scenes/LevelSelectScene.h"

#include "gameplay/TrelmPlay.h"
#include "platform/i18n/Marker.h"
#include "menus/LoadingDots.h"
#include "platform/core/Engine.h"
#include "menus/TrelmLevels.h"
#include "menus/TrelmModes.h"
#include "scenes/MenuWidgets.h"
#include "scenes/ModelSpawner.h"
#include "scenes/MusicThemes.h"
#include "scenes/Showroom.h"
#include "state/ContentService.h"

#include <algorithm>

namespace trelm {
namespace {

constexpr int kSets = 2;  // two tabs; the level data's sets
constexpr int kColumnsAtLeast = 5;
// Everything at the top starts below the top-left banner (16 to 76 units down).
constexpr float kTopRow = 92;
constexpr Vec2 kTabSize{400, 92};
constexpr float kTabsTop = 178;
constexpr Vec2 kLevelButton{124, 124};
constexpr float kLevelPitch = 156;
constexpr float kGridTop = 290;
// Close enough that both rows and the hint under them fit a 21:9 phone's 628 units of height.
constexpr float kRowPitch = 140;
constexpr float kHintBottom = 20;

// "Levels 1 to 10" on `text`, in the language shown.
Text& levelsText(Text& text, const MissionSet& set) {
    text.setFormat(N_("Levels %d to %d"), {set.firstLevel, set.lastLevel});
    return text;
}

// A set's tab: its name, a line under it, and the gold bar that marks the set shown below.
Button& setTab(Scene& scene, GameObject& parent, int set, const MissionSet& data, Color fill) {
    using namespace menu;
    const float x = (static_cast<float>(set) - 1.5f) * (kTabSize.x + 20);
    Button& b = button(scene, parent, "Mode" + std::to_string(set), "", {0.5f, 1}, {x, -kTabsTop}, kTabSize, fill);
    title(scene, b.gameObject(), "Name", {0.5f, 1}, {0, -8}, {kTabSize.x - 20, 44}, data.name, 34, colour::Ink);
    // A set named as the game names its own gets its number put where each language reads best.
    if (data.name == "Mission set " + std::to_string(set))
        for (const char* part : {"Name", "NameShadow"})
            b.gameObject().findChild(part)->requireComponent<Text>().setFormat(N_("Mission set %d"), {set});
    GameObject& mark = panel(scene, b.gameObject(), "Selected", {0.5f, 0}, {0, -14}, {kTabSize.x - 40, 8}, colour::Gold);
    mark.requireComponent<Image>().setRaycastTarget(false);
    mark.setActive(set == 1);
    return b;
}

// One set's level buttons in two rows (of five for ten levels), each with its lock marker on top.
GameObject& setPage(Scene& scene, GameObject& host, TrelmLevels& levels, int set, const MissionSet& data) {
    using namespace menu;
    GameObject& page = layer(scene, host, "Set" + std::to_string(set));
    const int columns = std::max(kColumnsAtLeast, (data.size() + 1) / 2);
    // A wide set closes its buttons up so both rows stay on the screen.
    const float pitch = std::min(kLevelPitch, 1200.0f / static_cast<float>(columns));
    for (int i = 0; i < data.size(); ++i) {
        const int level = data.firstLevel + i;
        const Vec2 at{(static_cast<float>(i % columns) - static_cast<float>(columns - 1) * 0.5f) * pitch,
                      -(kGridTop + (i < columns ? 0.0f : kRowPitch))};
        Button& b = button(scene, page, "Level" + std::to_string(level), std::to_string(level), {0.5f, 1}, at,
                           kLevelButton, set == 1 ? colour::Action : colour::Warn, 48);
        b.addBinding(OpBinding::toScript(levels, "OnClick", level));
        // The lock sits over the face and lets the click through to the button, which ignores it.
        GameObject& lock = panel(scene, b.gameObject(), "Lock", {0.5f, 0.5f}, {0, 0}, kLevelButton,
                                 {0.03f, 0.04f, 0.08f, 0.72f});
        lock.requireComponent<Image>().setRaycastTarget(false);
        // Low on the face, clear of the level's number showing dimly through the lock.
        label(scene, lock, "Text", {0.5f, 0}, {0, 5}, {kLevelButton.x, 30}, N_("LOCKED"), 20, colour::Gold);
        levels.locks.push_back(Ref<GameObject>(lock));
    }
    return page;
}

}

void buildLevelSelectScene(Scene& scene) {
    addMusic(scene, MusicTheme::Menu);
    ShowroomShot shot;
    shot.camera = {5, 7, -19};
    shot.lookAt = {1.5f, 0.6f, 0};
    GameObject& podium = Showroom::build(scene, shot);
    ModelSpawner spawner;
    Showroom::chosenBus(scene, spawner, podium);

    using namespace menu;
    GameObject& root = screen(scene);
    backdrop(scene, root, "Shade", 0.45f).requireComponent<Image>().setRaycastTarget(false);
    title(scene, root, "Title", {0.5f, 1}, {0, -(kTopRow - 4)}, {700, 72}, N_("Choose a mission"), 56);
    Button& back = button(scene, root, "Back", N_("Back"), {0, 1}, {40, -kTopRow}, {170, 64}, colour::Quiet);

    // The set tabs over the levels. The first set's levels show from the start, so the screen
    // opens ready to play; the second set's tab stays locked until level 10 is done.
    GameObject& modes = layer(scene, root, "Modes");
    auto& sets = modes.addComponent<TrelmModes>();
    const std::vector<MissionSet>& data = scene.engine().service<ContentService>().content().sets;
    Button& mode1 = setTab(scene, modes, 1, data[0], colour::Action);
    levelsText(label(scene, mode1.gameObject(), "Levels", {0.5f, 0}, {0, 10}, {kTabSize.x - 20, 32}, "", size::Body - 2,
                     colour::Soft),
               data[0]);
    Button& mode2 = setTab(scene, modes, 2, data[1], colour::Warn);
    GameObject& tick = levelsText(label(scene, mode2.gameObject(), "Tick", {0.5f, 0}, {0, 10}, {kTabSize.x - 20, 32},
                                        "", size::Body - 2, colour::Soft),
                                  data[1])
                           .gameObject();
    Text& lockText = label(scene, mode2.gameObject(), "Lock", {0.5f, 0}, {0, 10}, {kTabSize.x - 20, 32}, "",
                           size::Body - 2, colour::Gold);
    lockText.setFormat(N_("LOCKED: finish level %d"), {data[1].opensAfterLevel});
    GameObject& lockNote = lockText.gameObject();
    sets.mode2 = mode2;
    sets.tickImg = tick;
    sets.lockImg = lockNote;

    // Both sets' levels; the host carries the level script and is shown at load, so a fresh
    // install is seeded as the screen opens.
    GameObject& host = layer(scene, root, "Levels");
    auto& levels = host.addComponent<TrelmLevels>();
    GameObject* pages[kSets] = {&setPage(scene, host, levels, 1, data[0]), &setPage(scene, host, levels, 2, data[1])};
    label(scene, root, "Hint", {0.5f, 0}, {0, kHintBottom}, {1000, 40}, N_("Finish a level to open the next one."), size::Body,
          colour::Soft);

    back.addBinding(OpBinding::toScript(levels, "GotoMenu"));
    Button* tabs[kSets] = {&mode1, &mode2};
    for (int set = 1; set <= kSets; ++set) {
        Button& tab = *tabs[set - 1];
        const int other = kSets - set;  // the other set's index
        tab.addBinding(OpBinding::toScript(sets, "OnSelectMode", set));
        tab.addBinding(OpBinding::switchPanels(*pages[set - 1], *pages[other]));
        tab.addBinding(OpBinding::toObject(tab.gameObject().requireChild("Selected"), "SetActive", true));
        tab.addBinding(OpBinding::toObject(tabs[other]->gameObject().requireChild("Selected"), "SetActive", false));
    }

    // Over everything once a level is chosen: no buttons, so the keys have nothing to press.
    GameObject& loading = layer(scene, root, "Loading");
    backdrop(scene, loading, "Backdrop", 0.92f);
    title(scene, loading, "Heading", {0.5f, 0.5f}, {0, 90}, {600, 80}, N_("Loading"), 56, colour::Ink);
    GameObject& dots = element(scene, loading, "Dots", {0.5f, 0.5f}, {0, 24}, {150, 36});
    for (int i = 0; i < 3; ++i) {
        GameObject& dot = panel(scene, dots, "Dot" + std::to_string(i + 1), {0.5f, 0.5f}, {(i - 1) * 50.0f, 0},
                                {30, 30}, colour::Gold);
        dot.setActive(i == 0);
    }
    dots.addComponent<LoadingDots>();
    Image& inner = bar(scene, loading, "Bar", {0.5f, 0.5f}, {0, -50}, {640, 30}, colour::Play, 0);
    inner.gameObject().setName("Inner");
    label(scene, loading, "Tip", {0.5f, 0.5f}, {0, -130}, {900, 40}, "", size::Body, colour::Soft)
        .setFormat(N_("Every enemy you destroy pays %d coins."), {TrelmPlay::kCoinsPerKill});
    loading.addComponent<FocusScope>();
    levels.loading = loading;
    levels.inner = inner;
    loading.setActive(false);

    pages[1]->setActive(false);
    FocusScope& scope = root.requireComponent<FocusScope>();
    scope.firstSelected = pages[0]->requireChild("Level1").requireComponent<Button>();
    scope.cancel = back;
}

}
