/*
 * Builds enemy and traffic cars from a table of proportions. A shape is turned into skirts, hull,
 * glass cabin, roof and chassis by shared code, after which the chosen variant adds its own
 * armour, stripes and lamps to the same set of builders. Assembly comes last because it empties
 * those builders into named model parts and then adds the wheels. Sizes are in metres, with the
 * front toward +Z.
 */
#include "scenes/models/CarModels.h"

#include <string>

#include "scenes/models/MaterialSlot.h"
#include "scenes/models/MeshBuilder.h"
#include "scenes/models/Palette.h"
#include "scenes/models/VehicleParts.h"

namespace trelm {
namespace {

// Proportions of a car; the code below turns them into skirts, hull, glass cabin and roof.
struct CarShape {
    // The shapes below are filled by position, so inserting or reordering a field silently shifts
    // the numbers after it in each of them.
    float width, length;
    std::vector<float> axles;
    float wheelRadius, wheelWidth, halfTrack;
    float skirtBottom, hullTop;
    float hullTopInset;               // how much shorter the hull's top is than its bottom (sloped ends)
    float cabinZ, cabinBottomLength, cabinTopLength, cabinTopShift, cabinTopWidth, cabinHeight;
    float roofThickness;
};

// One builder per model part. Armor may stay empty, in which case the car gets no such part.
struct CarShell {
    MeshBuilder body, chassis, glass, stickers, lights, armor;
};

float wheelTop(const CarShape& s) {
    return s.wheelRadius * 2.0f - 0.04f;
}

// Shared car body: arch-cut skirts, a hull over the wheels, a glass cabin capped with a painted roof.
void buildBody(const CarShape& s, CarShell& c) {
    const float top = wheelTop(s);
    const float hl = s.length * 0.5f;
    // The arches are 10 cm larger than the tyre radius all round, and the skirts end at the height
    // where the hull begins.
    VehicleParts::skirts(c.body, s.width, -hl, hl, s.skirtBottom, top, s.axles, s.wheelRadius + 0.1f);
    // The inset is shared between both ends: a 4.6 m car with an inset of 0.9 has a 3.7 m hull
    // top, so nose and tail each slope in by 0.45 m.
    c.body.taperedBox({0, top, 0}, {s.width, s.length}, {s.width - 0.08f, s.length - s.hullTopInset},
                      s.hullTop - top);
    const float cabinBottomWidth = s.width - 0.14f;
    // The cabin stands on the hull, 7 cm inside each flank at its base. The last argument moves
    // its top edge alone along z, which gives the windscreen and rear window different slopes.
    c.glass.taperedBox({0, s.hullTop, s.cabinZ}, {cabinBottomWidth, s.cabinBottomLength},
                       {s.cabinTopWidth, s.cabinTopLength}, s.cabinHeight, s.cabinTopShift);
    const float roofY = s.hullTop + s.cabinHeight;
    // The roof is centred on the cabin's shifted top, not on its base: for the interceptor z =
    // -0.45 - 0.2 = -0.65. Its lower edge overhangs the glass by 3 cm on every side.
    c.body.taperedBox({0, roofY, s.cabinZ + s.cabinTopShift}, {s.cabinTopWidth + 0.06f, s.cabinTopLength + 0.06f},
                      {s.cabinTopWidth - 0.04f, s.cabinTopLength - 0.1f}, s.roofThickness);

    c.chassis.box({0, s.skirtBottom + 0.12f, 0}, {s.width - 0.35f, 0.3f, s.length - 0.4f});
    // Bumpers are 0.14 deep and centred 2 cm inside the ends, so they stand out by 5 cm.
    for (float end : {1.0f, -1.0f}) c.chassis.box({0, s.skirtBottom + 0.1f, end * (hl - 0.02f)}, {s.width + 0.02f, 0.2f, 0.14f});
}

void headAndTailLights(const CarShape& s, CarShell& c, Color head, float y, float lampWidth) {
    const float hl = s.length * 0.5f;
    // Keeps the lamp's outer edge 8 cm inside the flank whatever its width. For the interceptor
    // 1.0 - 0.21 - 0.08 = 0.71, so the lamp covers x = 0.50 to 0.92.
    const float x = s.width * 0.5f - lampWidth * 0.5f - 0.08f;
    for (float side : {1.0f, -1.0f}) {
        // Front and rear lamps share one builder, so the colour has to be set again on each pass.
        c.lights.setColor(head);
        c.lights.box({side * x, y, hl}, {lampWidth, 0.12f, 0.06f});
        c.lights.setColor(Palette::TailLight);
        c.lights.box({side * x, y, -hl}, {lampWidth, 0.14f, 0.06f});
    }
}

// Drains the shell's builders, so a shell can be assembled once and needs all its details
// beforehand. Lights are white as a part because their colours were set on the builder.
Model assemble(std::string name, const CarShape& s, CarShell& c, Color paint, Color sticker) {
    Model m(std::move(name));
    m.addPart("Body", MaterialSlot::Body, paint, c.body.take());
    m.addPart("Chassis", MaterialSlot::Metal, Palette::Chassis, c.chassis.take());
    m.addPart("Glass", MaterialSlot::Glass, Palette::Glass, c.glass.take());
    m.addPart("Stickers", MaterialSlot::Sticker, sticker, c.stickers.take());
    m.addPart("Lights", MaterialSlot::Light, Palette::White, c.lights.take());
    if (!c.armor.mesh().vertices.empty()) m.addPart("Armor", MaterialSlot::Metal, Palette::Metal, c.armor.take());
    VehicleParts::addAxles(m, s.axles, s.halfTrack, s.wheelRadius, s.wheelWidth);
    return m;
}

// Thin strip along both flanks at height y.
void sideStripe(const CarShape& s, MeshBuilder& b, float y, float height, float z0, float z1) {
    for (float side : {1.0f, -1.0f})
        b.box({side * (s.width * 0.5f + 0.005f), y, (z0 + z1) * 0.5f}, {0.03f, height, z1 - z0});
}

// Low and wide: the roof ends at 0.98 + 0.3 + 0.05 = 1.33 m.
Model interceptor() {
    const CarShape s{2.0f, 4.6f, {1.5f, -1.45f}, 0.38f, 0.32f, 0.86f, 0.26f, 0.98f, 0.9f,
                     -0.45f, 1.9f, 1.0f, -0.2f, 1.2f, 0.3f, 0.05f};
    CarShell c;
    buildBody(s, c);
    // Rear wing on two struts: the shape players learn to run from.
    c.body.box({0.55f, 1.12f, -2.05f}, {0.08f, 0.3f, 0.2f});
    c.body.box({-0.55f, 1.12f, -2.05f}, {0.08f, 0.3f, 0.2f});
    c.body.wedge({0, 1.31f, -2.1f}, {1.95f, 0.08f, 0.5f});
    c.armor.box({0, 0.32f, 2.38f}, {2.1f, 0.1f, 0.3f});   // front splitter
    // The scoop rests on the hull top at 0.98. Shifting its top back by 0.2 gives a long front
    // slope, z = 1.65 to 1.2, and a steep back, 0.75 to 0.8.
    c.armor.taperedBox({0, 0.98f, 1.2f}, {0.6f, 0.9f}, {0.4f, 0.4f}, 0.14f, -0.2f);  // hood scoop
    for (float side : {1.0f, -1.0f}) {
        // Lays the upright cylinder along z. Centred at -2.32 with a length of 0.3, it reaches z =
        // -2.47, past the tail at -2.3.
        c.armor.setTransform({side * 0.7f, 0.34f, -2.32f}, glm::angleAxis(glm::radians(-90.0f), Vec3(1, 0, 0)));
        c.armor.cylinder(Vec3(0.0f), 0.07f, 0.3f, 6);
    }
    c.armor.resetTransform();
    for (float x : {0.28f, -0.28f}) c.stickers.box({x, 0.99f, 0.35f}, {0.16f, 0.03f, 3.4f});
    sideStripe(s, c.stickers, 0.62f, 0.08f, -2.0f, 2.0f);
    headAndTailLights(s, c, Palette::EnemyRed, 0.85f, 0.42f);
    return assemble("enemycar.interceptor", s, c, Palette::EnemyPaint, Palette::EnemyRed);
}

// Taller than the interceptor, with larger wheels and a shorter hull slope. Its plough starts at
// the nose, z = 2.3, and is 2.24 m wide against the car's 2.1 m.
Model rammer() {
    const CarShape s{2.1f, 4.6f, {1.45f, -1.45f}, 0.46f, 0.36f, 0.85f, 0.34f, 1.12f, 0.3f,
                     -0.3f, 2.0f, 1.5f, -0.05f, 1.6f, 0.45f, 0.06f};
    CarShell c;
    buildBody(s, c);
    // Ram plough: a sloped steel blade wider than the car, with teeth.
    c.armor.hexahedron({Vec3(-1.12f, 0.25f, 2.3f), Vec3(1.12f, 0.25f, 2.3f), Vec3(1.12f, 0.25f, 2.8f),
                        Vec3(-1.12f, 0.25f, 2.8f), Vec3(-1.12f, 1.05f, 2.3f), Vec3(1.12f, 1.05f, 2.3f),
                        Vec3(1.12f, 1.05f, 2.5f), Vec3(-1.12f, 1.05f, 2.5f)});
    const Quat forward = glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0));
    for (float x : {-0.7f, 0.0f, 0.7f}) {
        // The quarter turn about X points the cones forward. Their tips reach z = 2.72 + 0.35 =
        // 3.07, the foremost point of the car.
        c.armor.setTransform({x, 0.55f, 2.72f}, forward);
        c.armor.cone(Vec3(0.0f), 0.12f, 0.35f, 6);
    }
    // Without this the mount below would be placed and turned relative to the last tooth.
    c.armor.resetTransform();
    c.armor.box({0, 1.72f, -0.3f}, {1.4f, 0.06f, 0.3f});  // light-bar mount
    c.lights.setColor(Palette::EnemyRed);
    // The two halves cover 0.05 to 0.65 on either side of the middle, leaving a 10 cm gap between
    // the colours.
    c.lights.box({0.35f, 1.8f, -0.3f}, {0.6f, 0.12f, 0.22f});
    c.lights.setColor(Palette::Amber);
    c.lights.box({-0.35f, 1.8f, -0.3f}, {0.6f, 0.12f, 0.22f});
    sideStripe(s, c.stickers, 0.85f, 0.16f, -2.1f, 2.1f);
    headAndTailLights(s, c, Palette::Amber, 1.0f, 0.3f);
    return assemble("enemycar.rammer", s, c, Palette::EnemyOlive, Palette::Amber);
}

// Sedan is the fallback after the switch. The van's cabin centre lies at z = 1.15, well forward,
// to leave room for the cargo box that trafficCar adds.
CarShape trafficShape(TrafficCarVariant v) {
    switch (v) {
        case TrafficCarVariant::Hatchback:
            return {1.75f, 3.9f, {1.25f, -1.2f}, 0.32f, 0.22f, 0.74f, 0.22f, 0.9f, 0.3f,
                    -0.3f, 2.4f, 1.6f, -0.3f, 1.3f, 0.52f, 0.06f};
        case TrafficCarVariant::Van:
            return {1.95f, 4.9f, {1.6f, -1.65f}, 0.36f, 0.26f, 0.82f, 0.24f, 1.0f, 0.25f,
                    1.15f, 1.3f, 0.7f, -0.25f, 1.75f, 0.92f, 0.08f};
        case TrafficCarVariant::Sedan: break;
    }
    return {1.8f, 4.5f, {1.45f, -1.4f}, 0.33f, 0.22f, 0.77f, 0.22f, 0.88f, 0.25f,
            -0.2f, 2.3f, 1.3f, -0.1f, 1.35f, 0.5f, 0.06f};
}

}

// Tests for Rammer alone, the same split enemyCar uses, so a new enemy variant needs changes in
// both.
const char* CarModels::variantName(EnemyCarVariant variant) {
    return variant == EnemyCarVariant::Rammer ? "rammer" : "interceptor";
}

const char* CarModels::variantName(TrafficCarVariant variant) {
    switch (variant) {
        case TrafficCarVariant::Hatchback: return "hatchback";
        case TrafficCarVariant::Van: return "van";
        case TrafficCarVariant::Sedan: break;
    }
    return "sedan";
}

Model CarModels::enemyCar(EnemyCarVariant variant) {
    return variant == EnemyCarVariant::Rammer ? rammer() : interceptor();
}

// The paint colours the Body part; the trim stays a light grey shade of white for all variants.
Model CarModels::trafficCar(TrafficCarVariant variant, Color paint) {
    const CarShape s = trafficShape(variant);
    CarShell c;
    buildBody(s, c);
    if (variant == TrafficCarVariant::Van) {
        // The cargo box behind the cab is painted, not glass: that is what makes it a van.
        const float back = -s.length * 0.5f, front = s.cabinZ - s.cabinBottomLength * 0.5f + 0.05f;
        // Level with the roof's upper face: 1.0 + 0.92 + 0.08 = 2.0.
        const float top = s.hullTop + s.cabinHeight + s.roofThickness;
        c.body.bevelBox({0, (s.hullTop + top) * 0.5f, (back + front) * 0.5f}, {s.width - 0.04f, top - s.hullTop, front - back},
                        0.06f);
        sideStripe(s, c.stickers, 1.35f, 0.3f, -2.2f, 0.2f);
    } else {
        // Stops 0.3 m short of both ends, so it follows the length of the hatchback and the sedan.
        sideStripe(s, c.stickers, 0.8f, 0.04f, -s.length * 0.5f + 0.3f, s.length * 0.5f - 0.3f);
    }
    headAndTailLights(s, c, Palette::HeadLight, s.hullTop - 0.14f, 0.34f);
    return assemble(std::string("traffic.") + variantName(variant), s, c, paint, Palette::shade(Palette::White, 0.85f));
}

const std::vector<Color>& CarModels::trafficColors() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<Color> colors{
        Palette::rgb(0.95f, 0.30f, 0.20f), Palette::rgb(0.20f, 0.55f, 0.95f), Palette::rgb(0.98f, 0.85f, 0.20f),
        Palette::rgb(0.30f, 0.80f, 0.40f), Palette::rgb(0.95f, 0.95f, 0.95f), Palette::rgb(0.60f, 0.35f, 0.85f),
        Palette::rgb(1.00f, 0.55f, 0.15f), Palette::rgb(0.25f, 0.80f, 0.85f),
    };
    return colors;
}

}
