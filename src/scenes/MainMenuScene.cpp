#include "scenes/MainMenuScene.h"

#include "platform/i18n/Marker.h"
#include "menus/HideAdIcons.h"
#include "menus/TrelmMenu.h"
#include "scenes/DailyRewardPanel.h"
#include "scenes/MenuWidgets.h"
#include "scenes/ModelSpawner.h"
#include "scenes/MusicThemes.h"
#include "scenes/SettingsPanel.h"
#include "scenes/Showroom.h"

namespace trelm {
namespace {

constexpr Vec2 kLeft{0, 0.5f};
// How fast the presentation camera slides round the podium.
constexpr float kOrbitMetresPerSecond = 0.9f;
constexpr float kColumnX = 70;
constexpr float kColumnWidth = 380;
// The title starts below the top-left banner (16 to 76 units down the canvas, which the ads lay
// out on the same 1280 x 720 reference), with a little air between them.
constexpr float kTitleTop = 92;
// The buttons' column, from the middle of the screen: low enough that PLAY clears the tagline on
// a 21:9 phone, whose canvas is 628 units high, and high enough that the last row keeps clear
// of the bottom edge there.
constexpr float kColumnY = 22;
// The quit question sits left of centre, so the box banner that opens with it (300 units wide,
// 24 in from the right edge) stands beside it instead of over its buttons, even at the top of
// the panel's overshoot.
constexpr float kExitPanelX = -160;

// The quit question: a dim layer and a box that grows in from nothing when it opens.
GameObject& exitPanel(Scene& scene, GameObject& root, TrelmMenu& menu) {
    using namespace menu;
    GameObject& panelRoot = layer(scene, root, "ExitPanel");
    backdrop(scene, panelRoot);
    GameObject& box = panel(scene, panelRoot, "Panel", {0.5f, 0.5f}, {kExitPanelX, 0}, {620, 320});
    title(scene, box, "Heading", {0.5f, 1}, {0, -26}, {560, 56}, N_("Leaving already?"), size::Heading, colour::Ink);
    label(scene, box, "Body", {0.5f, 1}, {0, -96}, {560, 60}, N_("Do you want to quit Trelm?"), size::Body, colour::Soft);
    Button& yes = button(scene, box, "Yes", N_("Yes, quit"), {0.5f, 0}, {-150, 40}, {250, 76}, colour::Warn);
    yes.addBinding(OpBinding::toScript(menu, "Yes"));
    Button& no = button(scene, box, "No", N_("No, play on"), {0.5f, 0}, {150, 40}, {250, 76}, colour::Play);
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
    addMusic(scene, MusicTheme::Menu);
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

    title(scene, root, "Title", {0, 1}, {kColumnX, -kTitleTop}, {640, 104}, "TRELM", 100, colour::Gold, TextAlign::Left);
    title(scene, root, "Tagline", {0, 1}, {kColumnX + 4, -(kTitleTop + 106)}, {640, 40},
          N_("Drive it. Fly it. Fight as a robot."), size::Body + 2, colour::Ink, TextAlign::Left);

    const auto bind = [&](Button& b, const char* op) -> Button& {
        b.addBinding(OpBinding::toScript(menu, op));
        return b;
    };
    Button& play = bind(button(scene, root, "Play", N_("PLAY"), kLeft, {kColumnX, kColumnY}, {kColumnWidth, 100},
                               colour::Play, 46),
                        "Play");
    Button& daily = button(scene, root, "DailyReward", N_("Daily reward"), kLeft, {kColumnX, kColumnY - 100},
                           {kColumnWidth, 70}, colour::Action);
    Button& settings = button(scene, root, "Settings", N_("Settings"), kLeft, {kColumnX, kColumnY - 185},
                              {kColumnWidth, 70}, colour::Action);
    bind(button(scene, root, "RateUs", N_("Rate us"), kLeft, {kColumnX, kColumnY - 268}, {184, 64}, colour::Quiet),
         "RateUs");
    Button& more = bind(button(scene, root, "MoreGames", N_("More games"), kLeft, {kColumnX + 196, kColumnY - 268},
                               {184, 64}, colour::Quiet, 26),
                        "MoreApps");
    bind(button(scene, root, "Privacy", N_("Privacy"), {1, 0}, {-40, 36}, {170, 56}, colour::Quiet, 24), "PrivacyButton");
    Button& exit = bind(button(scene, root, "Exit", N_("Exit"), {1, 1}, {-40, -36}, {150, 60}, colour::Warn), "Exit");

    GameObject& settingsPanel = buildSettingsPanel(scene, root);
    GameObject& dailyPanel = buildDailyRewardPanel(scene, root);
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
