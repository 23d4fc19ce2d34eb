/*
 * Builds a bus as a handful of meshes in metres, with the front toward +Z and the ground at y = 0.
 * A variant picks a shell function, which fills separate builders for paint, chassis, glass, trim
 * and lamps and records where the axles and flank stickers go. The ground bus then turns those
 * builders into named parts and adds wheels and sticker spots. The flying form starts from that
 * finished model and adds wings, jet pods and a tail fin, so a change to a shell shows up in both
 * forms.
 */
#include "scenes/models/BusModels.h"

#include <string>
#include <vector>

#include "scenes/models/MaterialSlot.h"
#include "scenes/models/MeshBuilder.h"
#include "scenes/models/Palette.h"
#include "scenes/models/VehicleParts.h"

namespace trelm {
namespace {

constexpr float kHalfWidth = 1.25f;
constexpr float kWheelRadius = 0.5f;
constexpr float kWheelWidth = 0.32f;
constexpr float kHalfTrack = 1.05f;
// Half length of a wheel arch: the 0.5 m wheel radius plus 0.12 m of clearance, so it has to grow
// with the radius.
constexpr float kArchHalf = 0.62f;
// Side glass and decals stand just proud of the paint so they never fight it for depth.
constexpr float kSkin = 0.005f;

// Working state for one bus. Builders are split by material because each becomes its own model
// part, and the axle list feeds both the arch cut-outs and the wheels, which keeps the two
// aligned.
struct Shell {
    MeshBuilder body, chassis, glass, stickers, lights;
    std::vector<float> axles;
    Vec3 stickerCentre{0.0f};  // on the right flank; the left one mirrors it
    Vec2 stickerSize{3.2f, 0.9f};
};

// A sticker on each flank, the picture upright and reading left to right from outside, laid
// over the trim (which stands out to 0.03 m).
void addStickerSpots(Model& m, const Shell& s) {
    // Trim reaches at most x = 1.28 (the coach's slanted panels), so 1.29 leaves a centimetre
    // between it and the picture.
    const float x = kHalfWidth + 0.04f;
    for (float side : {1.0f, -1.0f}) {
        StickerSpot spot;
        spot.position = {side * x, s.stickerCentre.y, s.stickerCentre.z};
        // A turn of +90 degrees about Y takes +Z to +X and -90 takes it to -X, so the spot's +Z
        // side points away from the bus on both flanks.
        spot.rotation = glm::angleAxis(glm::radians(side * 90.0f), Vec3(0, 1, 0));
        spot.size = s.stickerSize;
        m.addStickerSpot(spot);
    }
}

// Bumpers and underbody for shells whose body fills the full 10 m. The bumpers reach z = 5.08, 8
// cm past the body. The school bus builds its own set because its cabin stops short of the nose.
void commonChassis(Shell& s, float bumperY) {
    s.chassis.box({0, bumperY, 4.98f}, {2.52f, 0.3f, 0.2f});
    s.chassis.box({0, bumperY, -4.98f}, {2.52f, 0.3f, 0.2f});
    // Dark underbody fills the wheel arches behind the tyres.
    s.chassis.box({0, 0.6f, 0}, {2.0f, 0.5f, 9.6f});
}

// Puts the same slab on both flanks, given as y and z ranges with the lower bound first, since the
// sizes are plain differences. The slab is centred 5 mm outside the paint, so 0.04 thick glass
// spans x = 1.235 to 1.275 and its inner face stays buried in the body.
void sideBox(MeshBuilder& b, float y0, float y1, float z0, float z1, float thickness) {
    for (float side : {1.0f, -1.0f})
        b.box({side * (kHalfWidth + kSkin), (y0 + y1) * 0.5f, (z0 + z1) * 0.5f}, {thickness, y1 - y0, z1 - z0});
}

// The colour stays set on the lights builder afterwards, so any lamp added later needs its own
// setColor.
void tailLights(Shell& s, float y) {
    s.lights.setColor(Palette::TailLight);
    for (float side : {1.0f, -1.0f}) s.lights.box({side * 0.95f, y, -5.0f}, {0.3f, 0.45f, 0.08f});
}

Shell cityShell() {
    Shell s;
    s.axles = {3.2f, -3.0f};
    s.stickerCentre = {0, 1.3f, -0.6f};
    s.body.bevelBox({0, 1.875f, 0}, {2.5f, 1.95f, 10.0f}, 0.12f);
    // The skirts end at y = 0.9, exactly where the body box starts (1.875 - 0.975), and carry the
    // arch cut-outs so the upper body can stay a plain box.
    VehicleParts::skirts(s.body, 2.5f, -5.0f, 5.0f, 0.35f, 0.9f, s.axles, kArchHalf);
    s.body.setColor(Palette::shade(Palette::White, 0.85f));
    s.body.bevelBox({0, 2.925f, -1.0f}, {1.6f, 0.15f, 3.0f}, 0.05f);  // roof air-con pod

    sideBox(s.glass, 1.65f, 2.6f, -4.4f, 3.7f, 0.04f);
    s.glass.box({0, 1.85f, 5.005f}, {2.2f, 1.5f, 0.04f});
    s.glass.box({0, 2.2f, -5.005f}, {2.0f, 0.7f, 0.04f});
    // The door covers z = 3.8 to 4.7, which is why the side glass and the trim both stop at 3.7.
    // It exists on the -X flank alone, so sideBox cannot be used.
    s.glass.box({-(kHalfWidth + 0.012f), 1.5f, 4.25f}, {0.04f, 2.2f, 0.9f});  // kerb-side door

    sideBox(s.stickers, 1.2f, 1.4f, -4.8f, 3.7f, 0.03f);
    s.stickers.box({0, 0.9f, 5.0f}, {2.3f, 0.12f, 0.04f});

    s.lights.setColor(Palette::HeadLight);
    for (float side : {1.0f, -1.0f}) s.lights.box({side * 0.85f, 0.75f, 5.0f}, {0.45f, 0.22f, 0.08f});
    s.lights.setColor(Palette::Amber);
    s.lights.box({0, 2.72f, 5.0f}, {1.6f, 0.2f, 0.06f});  // destination board
    tailLights(s, 0.85f);
    commonChassis(s, 0.45f);
    return s;
}

// The cabin box runs from z = -5.0 to 3.3 and the hood carries on from there to 5.0, so the
// windscreen, sign and amber lamps sit near z = 3.3 while the headlights stay at 5.0.
Shell schoolShell() {
    Shell s;
    s.axles = {4.0f, -2.6f};
    s.stickerCentre = {0, 1.42f, -1.2f};
    s.stickerSize = {3.0f, 0.8f};
    s.body.bevelBox({0, 1.9f, -0.85f}, {2.5f, 2.0f, 8.3f}, 0.25f);
    // Skirts stop with the cabin at 3.3. The front axle's arch would begin at 4.0 - 0.62 = 3.38,
    // so the front wheels stand open beside the hood.
    VehicleParts::skirts(s.body, 2.5f, -5.0f, 3.3f, 0.35f, 0.9f, s.axles, kArchHalf);
    s.body.bevelBox({0, 1.3f, 4.15f}, {2.2f, 0.7f, 1.7f}, 0.12f);  // the engine hood sets the silhouette

    s.glass.box({0, 2.2f, 3.305f}, {2.2f, 0.9f, 0.04f});
    s.glass.box({0, 2.2f, -5.005f}, {1.6f, 0.7f, 0.04f});
    // Six panes 0.9 m long at a 1.25 m pitch leave pillars of 0.35 m. The first covers z = -4.65
    // to -3.75 and the last 1.6 to 2.5, inside the cabin's length.
    for (int i = 0; i < 6; ++i) {
        const float z = -4.2f + 1.25f * static_cast<float>(i);
        sideBox(s.glass, 1.8f, 2.55f, z - 0.45f, z + 0.45f, 0.04f);
    }

    sideBox(s.stickers, 1.6f, 1.7f, -4.8f, 3.1f, 0.03f);
    sideBox(s.stickers, 1.15f, 1.25f, -4.8f, 3.1f, 0.03f);
    s.stickers.box({0, 2.72f, 3.31f}, {1.4f, 0.22f, 0.03f});

    s.lights.setColor(Palette::HeadLight);
    for (float side : {1.0f, -1.0f}) s.lights.box({side * 0.85f, 1.35f, 5.0f}, {0.3f, 0.25f, 0.06f});
    s.lights.setColor(Palette::Amber);
    for (float side : {1.0f, -1.0f}) s.lights.box({side * 0.95f, 2.72f, 3.33f}, {0.25f, 0.18f, 0.08f});
    tailLights(s, 0.95f);

    s.chassis.box({0, 1.25f, 5.0f}, {1.3f, 0.5f, 0.06f});     // grille
    s.chassis.box({0, 0.55f, 4.95f}, {2.45f, 0.28f, 0.25f});
    s.chassis.box({0, 0.75f, 4.15f}, {1.4f, 0.4f, 1.6f});     // engine block seen between the front wheels
    s.chassis.box({0, 0.45f, -4.98f}, {2.52f, 0.3f, 0.2f});
    s.chassis.box({0, 0.6f, -0.85f}, {2.0f, 0.5f, 8.0f});
    return s;
}

// The body box ends at z = 4.2 and a tapered nose fills the rest up to 5.0. The two rear axles are
// 1.1 m apart, which leaves 0.1 m between tyres 1 m across, while their arches overlap between z =
// -3.22 and -3.08.
Shell coachShell() {
    Shell s;
    s.axles = {3.5f, -2.6f, -3.7f};
    s.stickerCentre = {0, 1.2f, 0.9f};
    s.stickerSize = {3.2f, 0.85f};
    s.body.bevelBox({0, 2.05f, -0.4f}, {2.5f, 2.3f, 9.2f}, 0.15f);
    VehicleParts::skirts(s.body, 2.5f, -5.0f, 5.0f, 0.35f, 0.9f, s.axles, kArchHalf);
    // Raked nose: the windscreen leans back 0.55 m over its height.
    s.body.taperedBox({0, 0.9f, 4.6f}, {2.46f, 0.8f}, {2.3f, 0.25f}, 2.2f, -0.275f);

    sideBox(s.glass, 1.75f, 2.95f, -4.6f, 4.0f, 0.04f);
    // Normal of the raked nose, scaled to 3 cm. The face falls back 0.25 per metre of height, so
    // (0, 0.25, 1) is perpendicular to it.
    const Vec3 lean = glm::normalize(Vec3(0, 0.25f, 1.0f)) * 0.03f;
    // Depth of the nose's front face at height y: 5.0 at the base of 0.9 and 4.45 at the top of
    // 3.1. It repeats the slope of the tapered box above, so reshape both together or the
    // windscreen leaves the surface.
    auto noseZ = [](float y) { return 5.0f - (y - 0.9f) * 0.25f; };
    VehicleParts::panel(s.glass, {-1.05f, 1.35f, noseZ(1.35f)}, {1.05f, 1.35f, noseZ(1.35f)},
                        {1.05f, 2.95f, noseZ(2.95f)}, {-1.05f, 2.95f, noseZ(2.95f)}, lean);
    s.glass.box({0, 2.3f, -5.005f}, {2.1f, 1.0f, 0.04f});

    sideBox(s.stickers, 1.45f, 1.6f, -4.8f, 4.0f, 0.03f);
    for (float side : {1.0f, -1.0f}) {
        const float x = side * kHalfWidth;
        const Vec3 out(side * 0.03f, 0, 0);
        // A slanted band whose top edge sits 1.1 m further forward than its bottom edge. It ends
        // at z = -2.0, clear of the sticker spot, which begins at 0.9 - 1.6 = -0.7.
        VehicleParts::panel(s.stickers, {x, 0.95f, -4.7f}, {x, 0.95f, -3.1f}, {x, 1.4f, -2.0f}, {x, 1.4f, -3.6f}, out);
    }

    s.lights.setColor(Palette::HeadLight);
    for (float side : {1.0f, -1.0f}) s.lights.box({side * 0.85f, 0.72f, 5.0f}, {0.5f, 0.2f, 0.08f});
    tailLights(s, 1.1f);
    commonChassis(s, 0.45f);
    return s;
}

// City leaves the switch and shares the final return. With no default case, compilers can warn
// when a new variant is left out.
Color paintOf(BusVariant v) {
    switch (v) {
        case BusVariant::School: return Palette::SchoolYellow;
        case BusVariant::Coach: return Palette::CoachBlue;
        case BusVariant::City: break;
    }
    return Palette::BusRed;
}

Color stickerOf(BusVariant v) {
    return v == BusVariant::School ? Palette::Black : Palette::White;
}

// Expects a model from bus(), since it extends the existing Lights part. Wings and tail share the
// body paint so they read as one vehicle.
void addWings(Model& m, Color paint, float roofY) {
    MeshBuilder wings;
    for (float side : {1.0f, -1.0f}) {
        // The root lies 5 cm inside the flank, hiding the joint. From root to tip the wing narrows
        // from 3.2 m to 1.2 m and thins from 0.3 m to 0.12 m while sweeping back.
        const float root = side * 1.2f, tip = side * 4.6f;
        wings.hexahedron({Vec3(root, 1.45f, -2.6f), Vec3(root, 1.45f, 0.6f), Vec3(root, 1.75f, 0.6f),
                          Vec3(root, 1.75f, -2.6f), Vec3(tip, 1.55f, -3.4f), Vec3(tip, 1.55f, -2.2f),
                          Vec3(tip, 1.67f, -2.2f), Vec3(tip, 1.67f, -3.4f)});
    }
    m.addPart("Wings", MaterialSlot::Body, paint, wings.take());

    // Pods pivot on their own centres so the flight code can tilt them for hovering.
    const Quat alongZ = glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0));
    const Quat backwards = glm::angleAxis(glm::radians(-90.0f), Vec3(1, 0, 0));
    for (float side : {1.0f, -1.0f}) {
        const std::string tag = side > 0 ? "R" : "L";
        // The pod's radius of 0.45 brings its inner edge to x = 4.5, overlapping the wing tip at
        // 4.6. Its mesh is modelled around the origin and the pivot places it.
        const Vec3 pivot(side * 4.95f, 1.6f, -2.6f);
        MeshBuilder pod;
        pod.setTransform(Vec3(0.0f), alongZ);
        pod.cylinder(Vec3(0.0f), 0.45f, 2.8f, 10);
        pod.setColor(Palette::shade(Palette::White, 0.35f));
        pod.cylinder(Vec3(0, 1.45f, 0), 0.36f, 0.12f, 10);  // intake ring
        pod.setTransform(Vec3(0, 0, 1.4f), alongZ);
        pod.setColor(Palette::White);
        pod.cone(Vec3(0.0f), 0.3f, 0.45f, 10);
        m.addPart("JetPod" + tag, MaterialSlot::Metal, Palette::Metal, pod.take(), pivot);

        MeshBuilder flame;
        // The flame starts at the pod's rear end, z = -1.4, and points backwards. Sharing the
        // pod's pivot and naming it as parent keeps the flame on the nozzle when the pod tilts.
        flame.setTransform(Vec3(0, 0, -1.4f), backwards);
        flame.cone(Vec3(0.0f), 0.36f, 1.0f, 10);
        m.addPart("Thruster" + tag, MaterialSlot::Light, Palette::Thruster, flame.take(), pivot, "JetPod" + tag);
    }

    MeshBuilder tail;
    const float y0 = roofY - 0.05f, y1 = roofY + 1.1f;
    tail.hexahedron({Vec3(-0.08f, y0, -4.9f), Vec3(0.08f, y0, -4.9f), Vec3(0.08f, y0, -3.3f),
                     Vec3(-0.08f, y0, -3.3f), Vec3(-0.05f, y1, -5.15f), Vec3(0.05f, y1, -5.15f),
                     Vec3(0.05f, y1, -4.45f), Vec3(-0.05f, y1, -4.45f)});
    m.addPart("Tail", MaterialSlot::Body, paint, tail.take());

    // Wing-tip navigation lights: red to the left, green to the right.
    ModelPart* lights = m.find("Lights");
    // The lamps join the existing Lights mesh instead of forming another part. That mesh is moved
    // out here, so the part has no usable geometry until take() hands it back at the end.
    MeshBuilder nav(std::move(lights->mesh));
    nav.setColor(Palette::TailLight);
    nav.box({-4.45f, 1.61f, -3.45f}, {0.2f, 0.1f, 0.1f});
    nav.setColor(Palette::rgb(0.2f, 0.95f, 0.3f));
    nav.box({4.45f, 1.61f, -3.45f}, {0.2f, 0.1f, 0.1f});
    lights->mesh = nav.take();
}

}

const char* BusModels::variantName(BusVariant variant) {
    switch (variant) {
        case BusVariant::School: return "school";
        case BusVariant::Coach: return "coach";
        case BusVariant::City: break;
    }
    return "city";
}

Model BusModels::bus(BusVariant variant) {
    Shell s = variant == BusVariant::School ? schoolShell()
              : variant == BusVariant::Coach ? coachShell()
                                             : cityShell();
    Model m(std::string("bus.") + variantName(variant));
    // Paint hangs under the chassis and the trim under the paint: "Chassis/Body/Stickers".
    m.addPart("Body", MaterialSlot::Body, paintOf(variant), s.body.take()).parent = "Chassis";
    // Body already names this part as its parent although it is added later; the link is a name,
    // so the spelling must match.
    m.addPart("Chassis", MaterialSlot::Metal, Palette::Chassis, s.chassis.take());
    m.addPart("Glass", MaterialSlot::Glass, Palette::Glass, s.glass.take());
    m.addPart("Stickers", MaterialSlot::Sticker, stickerOf(variant), s.stickers.take()).parent = "Body";
    m.addPart("Lights", MaterialSlot::Light, Palette::White, s.lights.take());
    VehicleParts::addAxles(m, s.axles, kHalfTrack, kWheelRadius, kWheelWidth);
    addStickerSpots(m, s);
    return m;
}

// Works on a complete ground bus, so its parts, wheels and sticker spots carry over under the new
// name. The roof height is measured before any wing part is added.
Model BusModels::flyingBus(BusVariant variant) {
    Model m = bus(variant);
    m.setName(std::string("flyingbus.") + variantName(variant));
    addWings(m, paintOf(variant), m.bounds().max.y);
    return m;
}

}
