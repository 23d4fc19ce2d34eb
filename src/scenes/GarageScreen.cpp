#include "scenes/GarageScreen.h"

#include "platform/i18n/Marker.h"
#include "appearance/Garage.h"
#include "effects/BannerSpot.h"
#include "input/FreeLookViews.h"
#include "input/OnFreeLook.h"
#include "platform/packages/freelook/FreeLookKit.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/MenuWidgets.h"
#include "effects/Turntable.h"
#include "scenes/Showroom.h"

namespace trelm {
namespace {

// Compact enough that the panel, hung from the top, ends above DONE on a phone's short 19.5:9
// canvas (652 units high) as on the window's 720.
constexpr float kRowHeight = 84;
constexpr float kRowGap = 6;
constexpr Vec2 kPanelSize{460, 490};

// The rig looks the bus over from where the shop's camera stands, at the paint view. It looks at
// a point to the right of the bus, so the bus stands clear of the panel on the right, and high
// enough that the tyre view, looking up from below, keeps the camera over the floor.
GameObject& garageRig(Scene& scene) {
    GameObject& focus = scene.create("GarageFocus");
    focus.transform().setPosition({3.2f, 3.6f, 1.0f});
    GameObject& rigObject = scene.create("GarageRig");
    rigObject.transform().setPosition(focus.transform().position());
    rigObject.transform().setRotation(freelook::lookRotation(-18));
    GameObject& pivot = scene.create("Pivot", &rigObject);
    pivot.transform().setLocalRotation(freelook::tiltRotation(1.2f));
    GameObject& cam = scene.create("GarageCamera", &pivot);
    Camera& camera = cam.addComponent<Camera>();
    camera.fieldOfView = 46;
    camera.farClip = 400;
    camera.priority = 10;  // over the shop's camera while the garage is open
    auto& rig = rigObject.addComponent<FreeLookRig>();
    rig.target = focus;
    rig.pivot = pivot;
    rig.cameraObject = cam;
    rig.distance = 12;
    rig.minDistance = 7;
    rig.maxDistance = 18;
    rig.minTiltDeg = -20;  // the tyre view looks up at the wheels, at -15
    rig.maxTiltDeg = 40;
    // Looking up at the wheels from far back would take the camera under the floor, where the
    // podium's edge flickers against it: it stays a little over the podium's top instead.
    rig.keepAboveFloor = true;
    rig.floorHeightMetres = Showroom::kPodiumTop + 0.15f;
    rig.turnSharpness = 5;
    // Off until the first touch, or until a choice asks for a view.
    rig.setEnabled(false);
    cam.transform().setLocalPosition({0, 0, -rig.distance});
    rigObject.addComponent<OnFreeLook>();
    rigObject.addComponent<FreeLookViews>();
    rigObject.setActive(false);
    return rigObject;
}

struct Row {
    const char* name;
    const char* heading;
    const char* op;
    Ref<Text> Garage::*text;
    Ref<Image> Garage::*swatch;  // null: no swatch
};

}

Garage& buildGarage(Scene& scene, const GarageWiring& wiring) {
    using namespace menu;
    Garage& garage = scene.create("Garage").addComponent<Garage>();
    GameObject& rig = garageRig(scene);
    garage.rig = rig;
    garage.rigLook = Ref<FreeLookRig>(rig.requireComponent<FreeLookRig>());
    garage.vehicleModels = wiring.vehicleModels;
    garage.shopScreen = wiring.shopScreen;
    garage.turntable = wiring.turntable;
    garage.turntableSpin = Ref<Component>(wiring.turntable->requireComponent<Turntable>());

    GameObject& root = screen(scene, "GarageCanvas");
    root.requireComponent<Canvas>().setSortingOrder(1);
    garage.garageScreen = root;
    // The title holds the top-left corner and DONE the bottom right; the strip waits at the bottom
    // left while the garage is open.
    root.addComponent<BannerSpot>().position = kBannerBottomLeft;
    // Drags on the open view turn the rig; on the panel they do not.
    GameObject& view = layer(scene, root, "View");
    // Over the insets too: a press beside the notch must not reach the shop underneath.
    RectTransform::of(view).setCoversInsets(true);
    view.addComponent<Image>().setColor({0, 0, 0, 0});
    garage.rigLook->dragArea = Ref<RectTransform>(view.requireComponent<RectTransform>());

    title(scene, root, "Title", {0, 1}, {40, -28}, {500, 80}, N_("Garage"), 60, colour::Gold, TextAlign::Left);
    label(scene, root, "Hint", {0, 1}, {44, -100}, {560, 40}, N_("Drag to look around"), size::Body - 4, colour::Soft,
          TextAlign::Left);

    GameObject& box = panel(scene, root, "Choices", {1, 1}, {-30, -20}, kPanelSize);
    const Row rows[] = {
        {"Paint", N_("PAINT"), "Paint", &Garage::paintText, &Garage::paintSwatch},
        {"Sticker", N_("STICKER"), "Sticker", &Garage::stickerText, nullptr},
        {"StickerColour", N_("STICKER COLOUR"), "StickerPaint", &Garage::stickerColorText, &Garage::stickerSwatch},
        {"Tyres", N_("TYRES"), "Tyre", &Garage::tyreText, nullptr},
        {"TyreTint", N_("TYRE TINT"), "TyreTint", &Garage::tyreTintText, &Garage::tyreTintSwatch},
    };
    Button* firstNext = nullptr;
    float y = -24;
    for (const Row& r : rows) {
        GameObject& row = element(scene, box, r.name, {0.5f, 1}, {0, y}, {kPanelSize.x - 32, kRowHeight});
        label(scene, row, "Heading", {0, 1}, {12, -2}, {300, 30}, r.heading, size::Body - 6, colour::Soft,
              TextAlign::Left);
        Button& previous = button(scene, row, "Previous", "<", {0, 0}, {6, 4}, {64, 48}, colour::Action, 40);
        previous.addBinding(OpBinding::toScript(garage, r.op, -1));
        Button& next = button(scene, row, "Next", ">", {1, 0}, {-6, 4}, {64, 48}, colour::Action, 40);
        next.addBinding(OpBinding::toScript(garage, r.op, 1));
        if (!firstNext) firstNext = &next;
        const float textX = r.swatch ? 28 : 0;
        garage.*(r.text) = label(scene, row, "Value", {0.5f, 0}, {textX, 4}, {260, 48}, "", size::Body, colour::Ink);
        if (r.swatch) {
            GameObject& swatch = panel(scene, row, "Swatch", {0.5f, 0}, {-104, 10}, {40, 36}, {1, 1, 1, 1});
            swatch.requireComponent<Image>().setRaycastTarget(false);
            garage.*(r.swatch) = Ref<Image>(swatch.requireComponent<Image>());
        }
        y -= kRowHeight + kRowGap;
    }
    Button& done = button(scene, root, "Done", N_("DONE"), {1, 0}, {-30, 30}, {300, 90}, colour::Play, 42);
    done.addBinding(OpBinding::toScript(garage, "Close"));
    FocusScope& scope = root.requireComponent<FocusScope>();
    scope.firstSelected = Ref<Button>(*firstNext);
    scope.cancel = Ref<Button>(done);
    root.setActive(false);

    // Rides on the play button, which the shop shows only for an owned vehicle.
    Button& open = button(scene, *wiring.playButton, "Garage", N_("GARAGE"), {0, 0.5f}, {-240, 0}, {220, 96},
                          colour::Action, 38);
    open.addBinding(OpBinding::toScript(garage, "Open"));
    return garage;
}

}
