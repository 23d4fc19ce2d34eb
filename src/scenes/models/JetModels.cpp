/*
 * Builds an enemy jet with its nose toward +Z and its wheels resting on y = 0. Every part has its
 * own MeshBuilder, and the finished meshes are moved into one Model at the end. The variant picks
 * the paint, the wing outline and the tail; the remaining shapes are shared, except that the
 * wingtip lights follow the chosen outline. Neighbouring solids mostly overlap a little instead of
 * being welded, so moving one can open a gap.
 */
#include "scenes/models/JetModels.h"

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "scenes/models/MaterialSlot.h"
#include "scenes/models/MeshBuilder.h"
#include "scenes/models/Palette.h"
#include "scenes/models/VehicleParts.h"

namespace trelm {
namespace {

constexpr float kSpineY = 1.25f;  // fuselage centre line
constexpr float kHalfSpan = 5.0f;

// Z positions of the trailing (back) and leading (front) edges at the root and the tip. Brace
// lists in enemyJet rely on this field order.
struct WingShape {
    float rootBack, rootFront, tipBack, tipFront;
};

// A wing (or stabiliser) from the root at x = rootX out to x = tipX; thinner at the tip.
void wing(MeshBuilder& b, float rootX, float tipX, float y, const WingShape& w, float thick) {
    // These are half thicknesses, so `thick` is the full thickness at the root and the tip gets 60
    // percent of it: 0.24 becomes 0.144.
    const float rt = thick * 0.5f, tt = thick * 0.3f;
    // The root's four corners come first, then the tip's in the same order, since hexahedron joins
    // corner i to i + 4. It also turns faces outward itself, so a negative tipX works for the
    // opposite wing.
    b.hexahedron({Vec3(rootX, y - rt, w.rootBack), Vec3(rootX, y - rt, w.rootFront), Vec3(rootX, y + rt, w.rootFront),
                  Vec3(rootX, y + rt, w.rootBack), Vec3(tipX, y - tt, w.tipBack), Vec3(tipX, y - tt, w.tipFront),
                  Vec3(tipX, y + tt, w.tipFront), Vec3(tipX, y + tt, w.tipBack)});
}

// A vertical fin standing on the spine; `lean` cants it outward (twin fins).
void fin(MeshBuilder& b, float x, float lean) {
    // The lean is applied before the shift to x. A positive angle about Z tips the fin toward -X,
    // so the fin on the +X side needs a negative lean to cant outward.
    b.setTransform(glm::translate(glm::mat4(1.0f), Vec3(x, 0, 0)) *
                   glm::mat4_cast(glm::angleAxis(glm::radians(lean), Vec3(0, 0, 1))));
    const float y0 = kSpineY + 0.4f, y1 = kSpineY + 1.75f;
    b.hexahedron({Vec3(-0.07f, y0, -4.2f), Vec3(0.07f, y0, -4.2f), Vec3(0.07f, y0, -2.4f), Vec3(-0.07f, y0, -2.4f),
                  Vec3(-0.04f, y1, -4.6f), Vec3(0.04f, y1, -4.6f), Vec3(0.04f, y1, -3.9f), Vec3(-0.04f, y1, -3.9f)});
    // Without this reset, the stabilisers added to the same builder would inherit the fin's
    // transform.
    b.resetTransform();
}

}

const char* JetModels::variantName(JetVariant variant) {
    return variant == JetVariant::Interceptor ? "interceptor" : "fighter";
}

Model JetModels::enemyJet(JetVariant variant) {
    const bool delta = variant == JetVariant::Interceptor;
    // Cylinders and cones are built along +Y. This turn points them toward +Z, and the next one
    // points them toward -Z.
    const Quat alongZ = glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0));
    const Quat backwards = glm::angleAxis(glm::radians(-90.0f), Vec3(1, 0, 0));
    const Color paint = delta ? Palette::rgb(0.30f, 0.30f, 0.34f) : Palette::JetGrey;

    MeshBuilder body;
    body.bevelBox({0, kSpineY, -0.5f}, {1.3f, 1.0f, 7.0f}, 0.15f);
    // The nose starts at z = 3, where the body box ends (centre -0.5 plus half of 7), and narrows
    // to a blunt tip at z = 5.
    body.hexahedron({Vec3(-0.6f, kSpineY - 0.45f, 3.0f), Vec3(0.6f, kSpineY - 0.45f, 3.0f),
                     Vec3(0.6f, kSpineY + 0.45f, 3.0f), Vec3(-0.6f, kSpineY + 0.45f, 3.0f),
                     Vec3(-0.08f, kSpineY - 0.2f, 5.0f), Vec3(0.08f, kSpineY - 0.2f, 5.0f),
                     Vec3(0.08f, kSpineY - 0.05f, 5.0f), Vec3(-0.08f, kSpineY - 0.05f, 5.0f)});

    MeshBuilder wings;
    // The delta has a straight trailing edge at -3.8 and shrinks from a 6 m root to a 0.6 m tip.
    // The other wing goes from 4.2 m to 1 m with both edges swept back.
    const WingShape main = delta ? WingShape{-3.8f, 2.2f, -3.8f, -3.2f} : WingShape{-3.0f, 1.2f, -3.6f, -2.6f};
    for (float side : {1.0f, -1.0f}) wing(wings, side * 0.6f, side * kHalfSpan, kSpineY - 0.15f, main, 0.24f);

    MeshBuilder tail;
    if (delta) {
        fin(tail, 0.45f, -18.0f);
        fin(tail, -0.45f, 18.0f);
    } else {
        fin(tail, 0.0f, 0.0f);
        for (float side : {1.0f, -1.0f})
            wing(tail, side * 0.5f, side * 2.0f, kSpineY + 0.1f, {-4.4f, -3.3f, -4.7f, -4.2f}, 0.12f);
    }

    MeshBuilder glass;
    // The canopy starts 5 cm below the body's top at kSpineY + 0.5, so no gap shows under it.
    glass.taperedBox({0, kSpineY + 0.45f, 2.0f}, {0.8f, 2.4f}, {0.5f, 1.2f}, 0.45f, -0.1f);

    MeshBuilder intakes;
    for (float side : {1.0f, -1.0f}) intakes.box({side * 0.78f, kSpineY - 0.15f, 0.8f}, {0.35f, 0.6f, 1.8f});
    intakes.setTransform({0, kSpineY, -4.3f}, alongZ);
    // The nozzle spans z from -4.6 to -4.0 and so meets the rear end of the body.
    intakes.cylinder(Vec3(0.0f), 0.45f, 0.6f, 10);  // exhaust nozzle
    intakes.resetTransform();

    MeshBuilder missiles;
    for (float side : {1.0f, -1.0f}) {
        for (Vec3 at : {Vec3(2.0f, 0.86f, -1.2f), Vec3(3.3f, 0.9f, -2.1f)}) {
            // `at` is a copy, so flipping its x does not affect the list used for the other side.
            at.x *= side;
            missiles.setTransform(at, alongZ);
            missiles.cylinder(Vec3(0.0f), 0.11f, 1.8f, 6);
            // The cone's base sits 0.9 m ahead of the missile's centre, which is the front end of
            // the 1.8 m cylinder.
            missiles.setTransform(at + Vec3(0, 0, 0.9f), alongZ);
            missiles.cone(Vec3(0.0f), 0.11f, 0.3f, 6);
        }
    }

    MeshBuilder gear;
    for (Vec3 at : {Vec3(0, 0.42f, 2.9f), Vec3(1.1f, 0.42f, -1.0f), Vec3(-1.1f, 0.42f, -1.0f)}) {
        gear.box(at, {0.1f, 0.84f, 0.1f});
        // The dark shade is for the wheel only; white is restored below so the next strut does not
        // come out dark.
        gear.setColor(Palette::shade(Palette::White, 0.2f));
        gear.box({at.x, 0.12f, at.z}, {0.22f, 0.24f, 0.4f});
        gear.setColor(Palette::White);
    }

    MeshBuilder stickers;
    for (float side : {1.0f, -1.0f}) {
        // Red arrowhead on each wing top reads as "enemy" from above.
        const float y = kSpineY - 0.15f + 0.09f;
        const float x = side * 3.2f;
        // The last two corners coincide, so the outline is a triangle, 0.9 m wide at the back with
        // its tip 1 m further forward. It fits inside both wing outlines.
        VehicleParts::panel(stickers, {x - 0.45f, y, -2.9f}, {x + 0.45f, y, -2.9f}, {x, y, -1.9f}, {x, y, -1.9f},
                            {0, 0.02f, 0});
    }
    stickers.box({0, kSpineY + 0.52f, -1.4f}, {0.5f, 0.04f, 1.6f});

    MeshBuilder lights;
    lights.setColor(Palette::Amber);
    // The flame starts at the nozzle's rear end and tapers backward to z = -5.3.
    lights.setTransform({0, kSpineY, -4.6f}, backwards);
    lights.cone(Vec3(0.0f), 0.38f, 0.7f, 10);
    lights.resetTransform();
    lights.setColor(Palette::TailLight);
    // Facing +Z with +Y up, +X is the left wing, so green goes on the right, as on real aircraft.
    // Using main.tipBack keeps both lights on the tip for either wing outline.
    lights.box({kHalfSpan - 0.1f, kSpineY - 0.15f, main.tipBack + 0.2f}, {0.16f, 0.12f, 0.16f});
    lights.setColor(Palette::rgb(0.2f, 0.95f, 0.3f));
    lights.box({-kHalfSpan + 0.1f, kSpineY - 0.15f, main.tipBack + 0.2f}, {0.16f, 0.12f, 0.16f});

    Model m(std::string("jet.") + variantName(variant));
    m.addPart("Body", MaterialSlot::Body, paint, body.take());
    m.addPart("Wings", MaterialSlot::Body, paint, wings.take());
    m.addPart("Tail", MaterialSlot::Body, paint, tail.take());
    m.addPart("Glass", MaterialSlot::Glass, Palette::rgb(0.55f, 0.20f, 0.12f), glass.take());
    m.addPart("Intakes", MaterialSlot::Metal, Palette::Chassis, intakes.take());
    m.addPart("Missiles", MaterialSlot::Metal, Palette::Metal, missiles.take());
    m.addPart("Gear", MaterialSlot::Metal, Palette::Chassis, gear.take());
    m.addPart("Stickers", MaterialSlot::Sticker, Palette::EnemyRed, stickers.take());
    m.addPart("Lights", MaterialSlot::Light, Palette::White, lights.take());
    return m;
}

}
