#include "scenes/MainMenuScene.h"

#include "menus/HideAdIcons.h"
#include "menus/TrelmMenu.h"
#include "scenes/MenuWidgets.h"
#include "scenes/ModelSpawner.h"
#include "scenes/Showroom.h"

namespace trelm {
namespace {

// The outside pages the menu opens.
constexpr const char* kStorePage = "https://trelm.example/store";
constexpr const char* kOtherGames = "https://trelm.example/games";
constexpr const char* kPrivacyPolicy = "https://trelm.example/privacy";

constexpr Vec2 kLeft{0, 0.5f};
// How fast the presentation camera slides round the podium.
constexpr float kOrbitMetresPerSecond = 0.9f;
constexpr float kColumnX = 70;
constexpr float kColumnWidth = 380;

// The quit question: a dim layer and a box that grows in from nothing when it opens.
GameObject& exitPanel(Scene& scene, GameObject& root, TrelmMenu& menu) {
    using namespace menu;
    GameObject& panelRoot = layer(scene, root, "ExitPanel");
    backdrop(scene, panelRoot);
    GameObject& box = panel(scene, panelRoot, "Panel", {0.5f, 0.5f}, {0, 0}, {620, 320});
    title(scene, box, "Heading", {0.5f, 1}, {0, -26}, {560, 56}, "Leaving already?", size::Heading, colour::Ink);
    label(scene, box, "Body", {0.5f, 1}, {0, -96}, {560, 60}, "Do you want to quit Trelm?", size::Body, colour::Soft);
    Button& yes = button(scene, box, "Yes", "Yes, quit", {0.5f, 0}, {-150, 40}, {250, 76}, colour::Warn);
    yes.addBinding(OpBinding::toScript(menu, "Yes"));
    Button& no = button(scene, box, "No", "No, play on", {0.5f, 0}, {150, 40}, {250, 76}, colour::Play);
    no.addBinding(OpBinding::toScript(menu, "No"));
    FocusScope& scope = panelRoot.addComponent<FocusScope>();
    scope.firstSelected = no;
    scope.cancel = no;
    panelRoot.transform().setLocalScale(Vec3(0.0f));
    panelRoot.setActive(false);
    return panelRoot;
}

}

void buildMainMenuScene(Scene& scene) {
    ShowroomShot shot;
    shot.camera = {0, 4.2f, -21};
    shot.lookAt = {-4.6f, 1.6f, 0};
    shot.focus = {0, 1.6f, 0};
    shot.orbitSpeed = kOrbitMetresPerSecond;
    GameObject& podium = Showroom::build(scene, shot);
    ModelSpawner spawner;
    Showroom::chosenBus(scene, spawner, podium);

    using namespace menu;
    GameObject& root = screen(scene);
    Showroom::touchArea(scene, root);
    auto& menu = root.addComponent<TrelmMenu>();
    menu.rateUrl = kStorePage;
    menu.moreAppsUrl = kOtherGames;
    menu.privacyUrl = kPrivacyPolicy;

    title(scene, root, "Title", {0, 1}, {kColumnX, -70}, {640, 110}, "TRELM", 104, colour::Gold, TextAlign::Left);
    title(scene, root, "Tagline", {0, 1}, {kColumnX + 4, -176}, {640, 40}, "Drive it. Fly it. Fight as a robot.",
          size::Body + 2, colour::Ink, TextAlign::Left);

    const auto bind = [&](Button& b, const char* op) -> Button& {
        b.addBinding(OpBinding::toScript(menu, op));
        return b;
    };
    Button& play = bind(button(scene, root, "Play", "PLAY", kLeft, {kColumnX, 40}, {kColumnWidth, 100}, colour::Play, 46),
                        "Play");
    Button& daily = button(scene, root, "DailyReward", "Daily reward", kLeft, {kColumnX, -60}, {kColumnWidth, 70},
                           colour::Action);
    Button& settings = button(scene, root, "Settings", "Settings", kLeft, {kColumnX, -145}, {kColumnWidth, 70},
                              colour::Action);
    bind(button(scene, root, "RateUs", "Rate us", kLeft, {kColumnX, -228}, {184, 64}, colour::Quiet), "RateUs");
    Button& more = bind(button(scene, root, "MoreGames", "More games", kLeft, {kColumnX + 196, -228}, {184, 64},
                               colour::Quiet, 26),
                        "MoreApps");
    bind(button(scene, root, "Privacy", "Privacy", {1, 0}, {-40, 36}, {170, 56}, colour::Quiet, 24), "PrivacyButton");
    Button& exit = bind(button(scene, root, "Exit", "Exit", {1, 1}, {-40, -36}, {150, 60}, colour::Warn), "Exit");

    // Filled in by the settings and daily-reward builders; until then a heading and a way out.
    GameObject& settingsPanel = dialog(scene, root, "SettingsPanel", "Settings", {640, 420});
    GameObject& dailyPanel = dialog(scene, root, "DailyRewardPanel", "Daily reward", {640, 420});
    settings.addBinding(OpBinding::toObject(settingsPanel, "SetActive", true));
    daily.addBinding(OpBinding::toObject(dailyPanel, "SetActive", true));

    GameObject& quit = exitPanel(scene, root, menu);
    menu.exitPanel = quit;
    // The more-games icon advertises; it steps aside while a panel covers the menu.
    for (GameObject* p : {&settingsPanel, &dailyPanel, &quit})
        p->addComponent<HideAdIcons>().adIcons = {Ref<GameObject>(more.gameObject())};

    FocusScope& scope = root.requireComponent<FocusScope>();
    scope.firstSelected = play;
    scope.cancel = exit;
}

}
