/*
 * Builds the city's ground tiles and street furniture from simple primitives. Each method fills
 * local MeshBuilders, one for each part, and hands every finished mesh through take() to a Model
 * along with its material slot and colour. Nothing is kept between calls, so the methods can run
 * in any order. Flat layers are separated only by small height steps: asphalt at 0, bay ground at
 * 0.005, road paint at 0.01 and bay paint at 0.015, so moving one means checking the others.
 */
#include "scenes/models/CityModels.h"

#include <algorithm>
#include <string>

#include "scenes/models/MaterialSlot.h"
#include "scenes/models/MeshBuilder.h"
#include "scenes/models/Palette.h"

namespace trelm {
namespace {

constexpr float kHalf = CityModels::TileSize * 0.5f;
// Paint lies a hair above the asphalt so it wins the depth test at a distance.
constexpr float kPaintY = 0.01f;

// The UV scale is the inverse of the tile size, so the texture spans the 12 m square exactly once
// and meets itself at the joins between tiles.
MeshData asphalt() {
    MeshBuilder b;
    b.setUvScale(Vec2(1.0f / CityModels::TileSize));
    b.plane(Vec3(0.0f), {CityModels::TileSize, CityModels::TileSize});
    return b.take();
}

// Replaces the centre's y with kPaintY, so callers can pass 0 there. The builder's transform still
// applies, which lets the crossing turn its stripes.
void stripe(MeshBuilder& b, Vec3 center, Vec2 size) {
    b.plane({center.x, kPaintY, center.z}, size);
}

}

const char* CityModels::variantName(TreeVariant variant) {
    return variant == TreeVariant::Pine ? "pine" : "round";
}

Model CityModels::roadStraight() {
    MeshBuilder paint;
    // Dashes repeat every 6 m, so tiles laid end to end keep the rhythm.
    paint.setColor(Palette::MarkingYellow);
    // Each dash is 3 m long, covering 1.5 to 4.5 m either side of the middle. That leaves 3 m in
    // the centre and 1.5 m at each end, which joins the next tile's 1.5 m into another 3 m gap.
    for (float z : {-3.0f, 3.0f}) stripe(paint, {0, 0, z}, {0.15f, 3.0f});
    paint.setColor(Palette::White);
    for (float x : {-5.2f, 5.2f}) stripe(paint, {x, 0, 0}, {0.15f, TileSize});
    Model m("city.road");
    m.addPart("Road", MaterialSlot::Road, Palette::Asphalt, asphalt());
    m.addPart("Markings", MaterialSlot::Marking, Palette::Marking, paint.take());
    return m;
}

Model CityModels::roadCrossing() {
    MeshBuilder paint;
    for (int side = 0; side < 4; ++side) {
        // The same ten stripes are laid near the +Z edge and turned a quarter each pass. They run
        // from 3.5 to 5.5 m out from the middle, stopping half a metre short of the tile's edge.
        paint.setTransform(Vec3(0.0f), glm::angleAxis(glm::radians(90.0f * static_cast<float>(side)), Vec3(0, 1, 0)));
        for (int i = 0; i < 10; ++i) stripe(paint, {-4.5f + static_cast<float>(i), 0, kHalf - 1.5f}, {0.5f, 2.0f});
    }
    Model m("city.crossing");
    m.addPart("Road", MaterialSlot::Road, Palette::Asphalt, asphalt());
    m.addPart("Markings", MaterialSlot::Marking, Palette::Marking, paint.take());
    return m;
}

Model CityModels::pavementBlock(float width, float depth) {
    const float kerb = 0.3f;
    // The smallest side is 0.7 m: two 0.3 m kerbs plus 0.1 m, so the slab between them never gets
    // a zero or negative size.
    const float w = std::max(width, 2.0f * kerb + 0.1f), d = std::max(depth, 2.0f * kerb + 0.1f);
    MeshBuilder b;
    b.setUvScale(Vec2(0.5f));  // 2 m paving slabs
    b.setColor(Palette::Kerb);
    for (float s : {1.0f, -1.0f}) {
        // This pair runs the full depth and the other pair fits between them, so the corners don't
        // overlap. For a 48 m block the second pair is 47.4 m long.
        b.box({s * (w - kerb) * 0.5f, KerbHeight * 0.5f, 0}, {kerb, KerbHeight, d});
        b.box({0, KerbHeight * 0.5f, s * (d - kerb) * 0.5f}, {w - 2.0f * kerb, KerbHeight, kerb});
    }
    b.setColor(Palette::White);
    // The slab stops a centimetre under the kerb top so the kerb line shows.
    b.box({0, (KerbHeight - 0.01f) * 0.5f, 0}, {w - 2.0f * kerb, KerbHeight - 0.01f, d - 2.0f * kerb});
    Model m("city.pavement");
    m.addPart("Pavement", MaterialSlot::Concrete, Palette::Pavement, b.take());
    return m;
}

Model CityModels::tree(TreeVariant variant) {
    MeshBuilder trunk, canopy;
    Model m(std::string("city.tree.") + variantName(variant));
    if (variant == TreeVariant::Pine) {
        trunk.cylinder({0, 0.8f, 0}, 0.2f, 1.6f, 6);
        // Each cone starts below the tip of the one beneath it (bases at 1.2, 2.6 and 3.8 m, tips
        // at 3.8, 4.8 and 5.6 m), so no gap shows. setColor affects only later primitives, so the
        // lowest cone keeps the builder's default white.
        canopy.cone({0, 1.2f, 0}, 1.6f, 2.6f, 8);
        canopy.setColor(Palette::shade(Palette::White, 0.9f));
        canopy.cone({0, 2.6f, 0}, 1.2f, 2.2f, 8);
        canopy.setColor(Palette::shade(Palette::White, 0.8f));
        canopy.cone({0, 3.8f, 0}, 0.8f, 1.8f, 8);
        m.addPart("Trunk", MaterialSlot::Bark, Palette::Bark, trunk.take());
        m.addPart("Canopy", MaterialSlot::Foliage, Palette::PineLeaves, canopy.take());
        return m;
    }
    trunk.cylinder({0, 1.3f, 0}, 0.22f, 2.6f, 5);
    // The crown spans 1.8 to 5.2 m and the trunk ends at 2.6 m, so the trunk's top is hidden
    // inside it.
    canopy.sphere({0, 3.5f, 0}, 1.7f, 6, 4);
    canopy.setColor(Palette::shade(Palette::White, 0.85f));
    canopy.sphere({0.8f, 3.0f, 0.5f}, 1.0f, 5, 3);
    m.addPart("Trunk", MaterialSlot::Bark, Palette::Bark, trunk.take());
    m.addPart("Canopy", MaterialSlot::Foliage, Palette::Leaves, canopy.take());
    return m;
}

Model CityModels::waterTile() {
    MeshBuilder b;
    b.setUvScale(Vec2(1.0f / TileSize));
    // WaterLevel is baked into the mesh, so a tile placed at y = 0 already shows its surface at
    // -0.35. The 3 by 3 grid gives cells of 4 m.
    b.plane({0, WaterLevel, 0}, {TileSize, TileSize}, 3, 3);
    Model m("city.water");
    m.addPart("Water", MaterialSlot::Water, Palette::Water, b.take());
    return m;
}

Model CityModels::parkingSpot() {
    const float w = 2.8f, l = 5.6f, line = 0.12f;
    MeshBuilder ground;
    ground.plane({0, 0.005f, 0}, {w, l});
    MeshBuilder paint;
    for (float s : {1.0f, -1.0f}) {
        paint.plane({s * (w - line) * 0.5f, 0.015f, 0}, {line, l});
        // The end lines are shortened by both side lines, to 2.56 m, so paint never overlaps at
        // the same height in the corners.
        paint.plane({0, 0.015f, s * (l - line) * 0.5f}, {w - 2.0f * line, line});
    }
    Model m("city.parking");
    m.addPart("Ground", MaterialSlot::Road, Palette::Asphalt, ground.take());
    m.addPart("Markings", MaterialSlot::Marking, Palette::Marking, paint.take());
    return m;
}

Model CityModels::streetLamp() {
    MeshBuilder pole;
    pole.cylinder({0, 0.25f, 0}, 0.18f, 0.5f, 6);
    pole.cylinder({0, 3.0f, 0}, 0.09f, 6.0f, 6);
    pole.box({0, 5.9f, 0.7f}, {0.08f, 0.08f, 1.4f});
    pole.box({0, 5.85f, 1.4f}, {0.35f, 0.14f, 0.6f});
    MeshBuilder lamp;
    // The head's underside is at 5.78 m and this strip spans 5.755 to 5.785 m, so it shows below
    // the head while its top stays sunk inside.
    lamp.box({0, 5.77f, 1.4f}, {0.28f, 0.03f, 0.5f});
    Model m("city.lamp");
    m.addPart("Pole", MaterialSlot::Metal, Palette::Chassis, pole.take());
    m.addPart("Lamp", MaterialSlot::Light, Palette::HeadLight, lamp.take());
    return m;
}

Model CityModels::practiceTarget() {
    MeshBuilder post;
    post.box({0, 0.9f, -0.08f}, {0.16f, 1.8f, 0.12f});
    post.box({0, 0.05f, -0.08f}, {0.7f, 0.1f, 0.5f});
    // Rings stand proud of each other by a few millimetres, so the depth test never has to pick.
    MeshBuilder red, white;
    // Cylinders stand along Y; a quarter turn about X points that axis, and so the flat cap,
    // towards +Z.
    const Quat faceZ = glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0));
    const float radii[] = {0.8f, 0.64f, 0.48f, 0.32f, 0.16f};
    for (int i = 0; i < 5; ++i) {
        // Red and white need separate builders because each becomes its own part. Even indices go
        // to red, so the outermost ring and the centre are both red.
        MeshBuilder& b = i % 2 == 0 ? red : white;
        b.setTransform(Vec3(0, 1.8f, 0.01f * static_cast<float>(i)), faceZ);
        b.cylinder(Vec3(0.0f), radii[i], 0.06f, 24);
    }
    Model m("city.target");
    m.addPart("Post", MaterialSlot::Bark, Palette::Bark, post.take());
    m.addPart("Rings", MaterialSlot::Body, Palette::EnemyRed, red.take());
    m.addPart("Face", MaterialSlot::Marking, Palette::White, white.take());
    return m;
}

}
