#include "scenes/ConsentScene.h"

#include "platform/i18n/Marker.h"
#include "menus/ConsentScreen.h"
#include "platform/core/Engine.h"
#include "platform/store/StoreService.h"
#include "scenes/MenuWidgets.h"
#include "scenes/ModelSpawner.h"
#include "scenes/Showroom.h"

namespace trelm {

void buildConsentScene(Scene& scene) {
    // With the question answered the screen moves on after its first frame: drawing a room for
    // that one frame would flash it before the menu.
    if (ConsentScreen::answered(scene.engine().service<StoreService>().store())) {
        scene.create("Startup").addComponent<ConsentScreen>();
        return;
    }
    ShowroomShot shot;
    shot.lookAt = {0, 1.8f, 0};
    GameObject& podium = Showroom::build(scene, shot);
    ModelSpawner spawner;
    Showroom::chosenBus(scene, spawner, podium);

    using namespace menu;
    GameObject& root = screen(scene, "Startup");
    title(scene, root, "Title", {0.5f, 1}, {0, -40}, {900, 110}, "TRELM");

    GameObject& question = layer(scene, root, "Question");
    backdrop(scene, question, "Backdrop", 0.35f);
    GameObject& box = panel(scene, question, "Panel", {0.5f, 0.5f}, {0, -40}, {800, 400});
    title(scene, box, "Heading", {0.5f, 1}, {0, -26}, {740, 56}, N_("Before you play"), size::Heading, colour::Ink);
    Text& body = label(scene, box, "Body", {0.5f, 1}, {0, -96}, {700, 150},
                       N_("May Trelm keep anonymous play statistics, such as the levels you finish, to make the "
                          "game better? They never hold your name, and the game plays the same either way."),
                       size::Body, colour::Soft);
    body.setAlignment(TextAlign::Center, TextVAlign::Top);

    auto& consent = root.addComponent<ConsentScreen>();
    consent.panel = question;
    Button& accept = button(scene, box, "Accept", N_("Accept"), {0.5f, 0}, {-150, 40}, {260, 76}, colour::Play);
    accept.addBinding(OpBinding::toScript(consent, "Accept"));
    Button& decline = button(scene, box, "Decline", N_("Decline"), {0.5f, 0}, {150, 40}, {260, 76}, colour::Quiet);
    decline.addBinding(OpBinding::toScript(consent, "Decline"));
    root.requireComponent<FocusScope>().firstSelected = accept;
    // Hidden until the screen knows there is no answer yet, so a later run never flashes it.
    question.setActive(false);
}

}
