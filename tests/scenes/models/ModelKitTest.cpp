/*
 * Checks generated models for validity, naming, proportions, pivots, colours and vertex cost. Many
 * of the tests walk one shared catalogue, built on first use, and choose models by name prefix, so
 * a model's name decides which rules apply to it. Small helpers sort the names into groups and
 * measure single parts, while tests that need particular arguments build models of their own. Part
 * bounds are measured from the part's pivot and model bounds from the model's origin, and the
 * wheel and limb checks depend on that difference.
 */
#include "scenes/models/ModelKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "MeshChecks.h"
#include "platform/core/Log.h"
#include "scenes/models/MaterialSlot.h"

namespace trelm {
namespace {

// The static local is filled on the first call and then lives until the program ends, so the tests
// can keep references and pointers into it without generating the models again.
const std::vector<Model>& catalogue() {
    static const std::vector<Model> all = ModelKit::catalogue();
    return all;
}

// Searches linearly and returns a reference into the shared catalogue. An unknown name records a
// failure without stopping the test, and the static empty model gives the caller something that
// outlives the call.
const Model& named(const std::string& name) {
    for (const Model& m : catalogue())
        if (m.name() == name) return m;
    ADD_FAILURE() << "no model " << name;
    static const Model none;
    return none;
}

// Searching backwards from position 0 can match only at the very start, so a long name is not
// scanned for the prefix further in.
bool startsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Looks anywhere in the name, so a name like "bus.wreck" would count as a wreck and, by its
// prefix, as a vehicle too.
bool isWreck(const Model& m) {
    return m.name().find(".wreck") != std::string::npos;
}

// "robot" has no trailing dot because the plain name "robot" must match as well as "robot.enemy".
// Wrecks are not excluded, so one with a vehicle prefix must also meet the vertex budget and the
// origin checks.
bool isVehicle(const Model& m) {
    for (const char* p : {"bus.", "flyingbus.", "robot", "enemycar.", "jet.", "traffic."})
        if (startsWith(m.name(), p)) return true;
    return false;
}

// Wrecks go out first: their parts are all expected on the Wreck slot, so a search by the Tyre or
// Wheel slot would find nothing. Robots and jets are left out by the shorter prefix list.
bool hasWheels(const Model& m) {
    if (isWreck(m)) return false;
    for (const char* p : {"bus.", "flyingbus.", "enemycar.", "traffic."})
        if (startsWith(m.name(), p)) return true;
    return false;
}

// Rec. 709 weights, which add up to 1: white gives 1 and pure green 0.7152. Alpha is ignored.
float luminance(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Uses raw mesh positions and does not add the part's position. A result of y from -2 to 0 means
// the part hangs 2 m below its pivot; add the position to get heights in the model.
Aabb partBounds(const ModelPart& p) {
    Aabb b;
    for (const MeshVertex& v : p.mesh.vertices) b.expand(v.position);
    return b;
}

TEST(ModelKitTest, EveryModelIsValidUniquelyNamedAndUsesKnownSlots) {
    // A material slot that is new to the models has to be listed here too, or the parts using it
    // fail as being on an unknown slot.
    const std::set<std::string> slots{MaterialSlot::Body,  MaterialSlot::Tyre,     MaterialSlot::Wheel,
                                      MaterialSlot::Glass, MaterialSlot::Sticker,  MaterialSlot::Light,
                                      MaterialSlot::Metal, MaterialSlot::Wreck,    MaterialSlot::Road,
                                      MaterialSlot::Marking, MaterialSlot::Concrete, MaterialSlot::Wall,
                                      MaterialSlot::Roof,  MaterialSlot::Bark,     MaterialSlot::Foliage,
                                      MaterialSlot::Water};
    std::set<std::string> names;
    for (const Model& m : catalogue()) {
        SCOPED_TRACE(m.name());
        // insert() reports false in second when the name is already in the set, which catches
        // duplicates without a separate lookup.
        EXPECT_TRUE(names.insert(m.name()).second) << "duplicate name";
        EXPECT_TRUE(test::modelIsValid(m));
        std::set<std::string> partNames;
        for (const ModelPart& p : m.parts()) {
            EXPECT_TRUE(partNames.insert(p.name).second) << "duplicate part " << p.name;
            EXPECT_TRUE(slots.count(p.material)) << p.name << " on unknown slot " << p.material;
            EXPECT_GT(p.color.a, 0.0f) << p.name << " is invisible";
            // Parts that follow nothing are finished here; the remaining checks concern a follower
            // and its leader.
            if (p.follows.empty()) continue;
            // A follower shares its leader's pivot, so copying the leader's pose moves them together.
            const ModelPart* leader = m.find(p.follows);
            // Fatal because the next line dereferences the leader. It leaves the whole test, so
            // later models go unchecked until this is mended.
            ASSERT_NE(leader, nullptr) << p.name << " follows missing " << p.follows;
            EXPECT_EQ(leader->position, p.position) << p.name;
        }
    }
}

// Both limits are strict: a vehicle with exactly 2000 vertices fails, and so does a building with
// 200.
TEST(ModelKitTest, VehiclesAndBuildingsStayWithinTheirVertexBudgets) {
    for (const Model& m : catalogue()) {
        SCOPED_TRACE(m.name());
        if (isVehicle(m)) {
            EXPECT_LT(m.vertexCount(), 2000u);
        }
        if (startsWith(m.name(), "building.")) {
            EXPECT_LT(m.vertexCount(), 200u);
        }
    }
    // Goes beyond the catalogue with 4 styles, 5 heights and 3 square footprints, 60 buildings in
    // all. One floor and MaxFloors are the ends of the height range, and 3 m is the width that a
    // too small building is clamped to.
    for (BuildingStyle style : {BuildingStyle::Office, BuildingStyle::Apartment, BuildingStyle::Shop, BuildingStyle::Tower})
        for (int floors : {1, 7, 8, 15, BuildingModels::MaxFloors})
            for (float side : {3.0f, 18.0f, 40.0f}) {
                const Model b = ModelKit::building(side, side, floors, style);
                EXPECT_LT(b.vertexCount(), 200u) << b.name() << " " << floors << " floors, " << side << " m";
            }
}

TEST(ModelKitTest, ModelsHaveThePartsTheGameLooksFor) {
    const std::vector<std::string> shell{"Body", "Chassis", "Glass", "Stickers", "Lights"};
    const std::vector<std::string> limbs{"Body", "Head", "ArmL", "ArmR", "LegL", "LegR", "Pelvis", "Eyes"};
    struct Need {
        std::string prefix;
        std::vector<std::string> parts;
    };
    // Rows add up when several prefixes match: "robot.enemy" meets both robot rows and so needs
    // the eight limbs and also "Spikes". The parts listed are a minimum, and extra parts are
    // accepted.
    const std::vector<Need> needs{
        {"bus.", shell},
        {"flyingbus.", {"Body", "Chassis", "Glass", "Stickers", "Wings", "JetPodL", "JetPodR", "ThrusterL", "ThrusterR", "Tail"}},
        {"robot", limbs},
        {"robot.enemy", {"Spikes"}},
        {"enemycar.", {"Body", "Chassis", "Glass", "Stickers", "Lights", "Armor"}},
        {"traffic.", shell},
        {"jet.", {"Body", "Wings", "Tail", "Glass", "Lights"}},
        {"building.", {"Body", "Glass", "Roof"}},
        {"city.road", {"Road", "Markings"}},
        {"city.crossing", {"Road", "Markings"}},
        {"city.tree.", {"Trunk", "Canopy"}},
        {"city.lamp", {"Pole", "Lamp"}},
        {"city.parking", {"Ground", "Markings"}},
        {"city.target", {"Post", "Rings", "Face"}},
        {"city.water", {"Water"}},
        {"city.pavement", {"Pavement"}},
    };
    for (const Model& m : catalogue()) {
        // Wrecks lose their glass, lights and stickers, so the part lists of intact models cannot
        // apply to them.
        if (isWreck(m)) continue;
        SCOPED_TRACE(m.name());
        bool covered = false;
        for (const Need& need : needs) {
            if (!startsWith(m.name(), need.prefix)) continue;
            // There is no break after a match, which lets the more specific rows add their parts.
            // A model that matches no row fails below, so a new family of models needs a row of
            // its own.
            covered = true;
            for (const std::string& part : need.parts) EXPECT_NE(m.find(part), nullptr) << "missing " << part;
        }
        EXPECT_TRUE(covered) << "no expectation for this model";
    }
    EXPECT_EQ(named("bus.city").find("Body")->material, MaterialSlot::Body);
    EXPECT_EQ(named("bus.city").find("Stickers")->material, MaterialSlot::Sticker);
}

// Each tyre must have a wheel with the same tag and the same pivot, so that both can turn about
// one axle.
TEST(ModelKitTest, WheelsAndTyresArePairedSeparatePartsPivotingOnTheAxle) {
    for (const Model& m : catalogue()) {
        if (!hasWheels(m)) continue;
        SCOPED_TRACE(m.name());
        const auto tyres = m.partsWithMaterial(MaterialSlot::Tyre);
        const auto wheels = m.partsWithMaterial(MaterialSlot::Wheel);
        EXPECT_TRUE(tyres.size() == 4 || tyres.size() == 6) << tyres.size() << " tyres";
        // With equal counts and a wheel found for each uniquely named tyre, no wheel can be left
        // over without a tyre.
        ASSERT_EQ(wheels.size(), tyres.size());
        for (const ModelPart* tyre : tyres) {
            ASSERT_TRUE(startsWith(tyre->name, "Tyre_")) << tyre->name;
            // Drops the four letters of "Tyre" and keeps the underscore: "Tyre_FL" gives "_FL",
            // which leads to "Wheel_FL".
            const std::string tag = tyre->name.substr(4);
            const ModelPart* wheel = m.find("Wheel" + tag);
            ASSERT_NE(wheel, nullptr) << "no wheel for " << tyre->name;
            EXPECT_EQ(wheel->material, MaterialSlot::Wheel);
            EXPECT_EQ(wheel->position, tyre->position);
            // Spinning about the part origin only works if the mesh is centred on it.
            const Aabb local = partBounds(*tyre);
            EXPECT_LT(glm::length(local.center()), 1e-3f) << tyre->name;
            // Pivot height minus half the tyre's height is its lowest point. A tyre 1 m high needs
            // its pivot at y 0.5, give or take 2 cm.
            EXPECT_NEAR(tyre->position.y - local.size().y * 0.5f, 0.0f, 0.02f) << tyre->name << " floats";
            // Height is the diameter and x the tread width, so a tyre 1 m high must be less than
            // 0.5 m wide. With the axle along Z, x would measure the diameter too and the check
            // would fail.
            EXPECT_GT(local.size().y, 2.0f * local.size().x) << tyre->name << " axle is not along X";
        }
        // Facing +Z, right is +X (the engine shows +X on the right of a camera facing +Z).
        const ModelPart* fl = m.find("Tyre_FL");
        const ModelPart* rl = m.find("Tyre_RL");
        ASSERT_TRUE(fl && rl);
        // Front must lie towards +Z and left towards -X; a model generated back to front or
        // mirrored fails here even if its size is right.
        EXPECT_GT(fl->position.z, rl->position.z);
        EXPECT_LT(fl->position.x, 0.0f);
        EXPECT_GT(m.find("Tyre_FR")->position.x, 0.0f);
    }
}

TEST(ModelKitTest, SizesFollowTheConventions) {
    struct Size {
        std::string name;
        Vec3 expected;  // a negative entry is not checked
        // A fraction of the expected size, not metres: 0.08 on a length of 10 m accepts 9.2 to
        // 10.8 m.
        float tolerance;
    };
    const std::vector<Size> sizes{
        {"bus.city", {2.5f, 3.0f, 10.0f}, 0.08f},
        {"bus.school", {2.5f, 3.0f, 10.0f}, 0.08f},
        {"bus.coach", {2.5f, 3.0f, 10.0f}, 0.08f},
        {"flyingbus.city", {-1, -1, 10.0f}, 0.08f},
        {"traffic.hatchback", {1.8f, 1.5f, 4.2f}, 0.1f},
        {"traffic.sedan", {1.8f, 1.5f, 4.2f}, 0.1f},
        {"traffic.van", {1.9f, 2.0f, 4.9f}, 0.1f},
        {"enemycar.interceptor", {2.0f, 1.4f, 4.8f}, 0.1f},
        {"enemycar.rammer", {2.1f, 1.8f, 5.2f}, 0.1f},
        {"jet.fighter", {10.0f, -1, 10.0f}, 0.05f},
        {"jet.interceptor", {10.0f, -1, 10.0f}, 0.05f},
        {"robot", {-1, 6.0f, -1}, 0.08f},
        {"robot.enemy", {-1, 6.0f, -1}, 0.1f},
        {"city.road", {12.0f, -1, 12.0f}, 0.001f},
        {"city.crossing", {12.0f, -1, 12.0f}, 0.001f},
        {"city.water", {12.0f, -1, 12.0f}, 0.001f},
        {"city.lamp", {-1, 6.0f, -1}, 0.02f},
        {"city.parking", {2.8f, -1, 5.6f}, 0.001f},
    };
    for (const Size& s : sizes) {
        SCOPED_TRACE(s.name);
        const Aabb box = named(s.name).bounds();
        for (int axis = 0; axis < 3; ++axis) {
            // Skips the axes marked -1. Without this the tolerance would come out negative as
            // well, and no size could pass.
            if (s.expected[axis] <= 0.0f) continue;
            EXPECT_NEAR(box.size()[axis], s.expected[axis], s.expected[axis] * s.tolerance) << "axis " << axis;
        }
    }
    for (const Model& m : catalogue()) {
        if (!isVehicle(m)) continue;
        SCOPED_TRACE(m.name());
        // Origin on the ground, centred on the footprint.
        const Aabb box = m.bounds();
        // The height is held to 2 cm so that a vehicle placed at ground level neither floats nor
        // sinks. The centre has more room, most of it along the length, where noses and tails need
        // not balance.
        EXPECT_NEAR(box.min.y, 0.0f, 0.02f);
        EXPECT_NEAR(box.center().x, 0.0f, 0.1f);
        EXPECT_NEAR(box.center().z, 0.0f, 0.4f);
    }
    // These three heights fit together: the road surface lies at about 0, water stays below it,
    // and the pavement stands one kerb height above.
    EXPECT_NEAR(named("city.road").bounds().max.y, 0.0f, 0.02f);
    EXPECT_LT(named("city.water").bounds().max.y, 0.0f);
    EXPECT_NEAR(named("city.pavement").bounds().max.y, CityModels::KerbHeight, 1e-4f);
}

TEST(ModelKitTest, BusVariantsAreDistinct) {
    const std::vector<const Model*> buses{&named("bus.city"), &named("bus.school"), &named("bus.coach")};
    // Starting j at i + 1 compares each pair once and no bus with itself: three buses give three
    // pairs.
    for (std::size_t i = 0; i < buses.size(); ++i)
        for (std::size_t j = i + 1; j < buses.size(); ++j) {
            SCOPED_TRACE(buses[i]->name() + " vs " + buses[j]->name());
            EXPECT_NE(buses[i]->vertexCount(), buses[j]->vertexCount());
            EXPECT_FALSE(buses[i]->find("Body")->color == buses[j]->find("Body")->color);
            // Adds the distance between the upper corners of the bounds to the difference in body
            // volume, so either one can prove that the shapes differ. Two buses with equal bounds
            // still pass if their bodies enclose volumes more than 0.05 apart.
            EXPECT_GT(glm::distance(buses[i]->bounds().max, buses[j]->bounds().max) +
                          std::abs(test::signedVolume(buses[i]->find("Body")->mesh) -
                                   test::signedVolume(buses[j]->find("Body")->mesh)),
                      0.05f);
        }
    // Six tyres mean a third axle on the coach, against two on the city bus.
    EXPECT_EQ(named("bus.coach").partsWithMaterial(MaterialSlot::Tyre).size(), 6u);
    EXPECT_EQ(named("bus.city").partsWithMaterial(MaterialSlot::Tyre).size(), 4u);
}

TEST(ModelKitTest, FlyingBusIsTheBusWithAWideWingedSilhouette) {
    for (BusVariant v : {BusVariant::City, BusVariant::School, BusVariant::Coach}) {
        const Model ground = ModelKit::bus(v);
        const Model air = ModelKit::flyingBus(v);
        SCOPED_TRACE(air.name());
        // Every part of the ground bus must be found by name on the flying one, so code that looks
        // up bus parts works on both.
        for (const ModelPart& p : ground.parts()) EXPECT_NE(air.find(p.name), nullptr) << p.name;
        // For a ground bus 2.5 m wide the wings must span more than 7.5 m.
        EXPECT_GT(air.bounds().size().x, 3.0f * ground.bounds().size().x);
        EXPECT_GT(air.bounds().max.y, ground.bounds().max.y + 0.5f);  // tail fin
        EXPECT_EQ(air.find("ThrusterL")->follows, "JetPodL");
    }
}

TEST(ModelKitTest, RobotLimbsHangFromTheirJointsAndMirror) {
    for (const char* name : {"robot", "robot.enemy"}) {
        const Model& m = named(name);
        SCOPED_TRACE(name);
        for (const char* side : {"L", "R"}) {
            const ModelPart* arm = m.find(std::string("Arm") + side);
            const ModelPart* leg = m.find(std::string("Leg") + side);
            ASSERT_TRUE(arm && leg);
            // Both boxes are relative to the joint: y 0 is the shoulder for the arm and the hip
            // for the leg, and negative values lie below it.
            const Aabb a = partBounds(*arm), l = partBounds(*leg);
            EXPECT_LT(a.min.y, -2.0f);                          // the arm hangs below the shoulder
            EXPECT_LT(a.max.y, 1.5f);
            EXPECT_LE(l.max.y, 0.01f);                          // the hip is the top of the leg
            EXPECT_NEAR(leg->position.y + l.min.y, 0.0f, 0.01f);  // and the foot is on the ground
            EXPECT_GT(arm->position.y, leg->position.y + 1.0f);
        }
        const ModelPart* left = m.find("ArmL");
        const ModelPart* right = m.find("ArmR");
        EXPECT_LT(left->position.x, 0.0f);
        // Mirrored limbs need mirrored pivots and mirrored meshes. The next check compares the
        // edges facing the body: if the left arm's mesh ends at x 0.3, the right arm's must begin
        // at -0.3.
        EXPECT_NEAR(right->position.x, -left->position.x, 1e-5f);
        EXPECT_NEAR(partBounds(*right).min.x, -partBounds(*left).max.x, 1e-4f);
        EXPECT_EQ(m.find("Eyes")->follows, "Head");
    }
    // The enemy robot must look darker than the player's kind, while the plain robot must have
    // exactly the city bus's body colour.
    EXPECT_LT(luminance(named("robot.enemy").find("Body")->color), luminance(named("robot").find("Body")->color));
    EXPECT_EQ(named("robot").find("Body")->color, named("bus.city").find("Body")->color);
}

TEST(ModelKitTest, CarVariantsDifferAndTrafficTakesItsPaint) {
    EXPECT_NE(named("enemycar.interceptor").vertexCount(), named("enemycar.rammer").vertexCount());
    const std::vector<Color>& colors = ModelKit::trafficColors();
    // Fatal because colors[3] is read below and needs at least four entries.
    ASSERT_GE(colors.size(), 4u);
    for (std::size_t i = 0; i < colors.size(); ++i)
        for (std::size_t j = i + 1; j < colors.size(); ++j) EXPECT_FALSE(colors[i] == colors[j]);
    // A set drops equal values, so three entries at the end prove that no two variants have
    // exactly the same length.
    std::set<float> lengths;
    for (TrafficCarVariant v : {TrafficCarVariant::Hatchback, TrafficCarVariant::Sedan, TrafficCarVariant::Van}) {
        const Model car = ModelKit::trafficCar(v, colors[3]);
        EXPECT_EQ(car.find("Body")->color, colors[3]);
        lengths.insert(car.bounds().size().z);
    }
    EXPECT_EQ(lengths.size(), 3u);
    // Stricter than the size table, which alone would allow a van of 1.8 m beside a sedan of 1.65
    // m.
    EXPECT_GT(named("traffic.van").bounds().size().y, named("traffic.sedan").bounds().size().y + 0.3f);
    // Enemies are darker than any traffic paint.
    for (const char* enemy : {"enemycar.interceptor", "enemycar.rammer"})
        for (Color c : colors) EXPECT_LT(luminance(named(enemy).find("Body")->color), luminance(c)) << enemy;
}

TEST(ModelKitTest, WrecksAreDarkFlattenedAndSeeded) {
    struct Case {
        WreckKind kind;
        Model source;
    };
    // Pairs each wreck kind with the intact model it is measured against. If a wreck is generated
    // from another variant, its entry here must change with it, or the size and triangle
    // comparisons lose their meaning.
    const std::vector<Case> cases{
        {WreckKind::Bus, ModelKit::bus()},
        {WreckKind::Car, ModelKit::trafficCar(TrafficCarVariant::Sedan, ModelKit::trafficColors()[0])},
        {WreckKind::Van, ModelKit::trafficCar(TrafficCarVariant::Van, ModelKit::trafficColors()[0])},
        {WreckKind::EnemyCar, ModelKit::enemyCar()},
        {WreckKind::Jet, ModelKit::enemyJet()},
    };
    for (const Case& c : cases) {
        const Model wreck = ModelKit::wreck(c.kind);
        SCOPED_TRACE(wreck.name());
        EXPECT_TRUE(test::modelIsValid(wreck));
        ASSERT_NE(wreck.find("Body"), nullptr);
        for (const ModelPart& p : wreck.parts()) {
            EXPECT_EQ(p.material, MaterialSlot::Wreck);
            for (const MeshVertex& v : p.mesh.vertices) {
                // Multiplies the part's tint by the vertex colour, as either alone may be bright.
                // A tint of 0.5 grey over a vertex of 0.6 grey gives 0.3 and passes. Alpha plays
                // no part in luminance, hence the fixed 1.
                const Color seen{p.color.r * v.color.r, p.color.g * v.color.g, p.color.b * v.color.b, 1};
                ASSERT_LT(luminance(seen), 0.35f);
            }
        }
        const Vec3 before = c.source.bounds().size(), after = wreck.bounds().size();
        // A bus 3 m high must end up below 2.1 m, while its length of 10 m may change by 1.5 m
        // either way: crushed from above but still filling its old footprint.
        EXPECT_LT(after.y, 0.7f * before.y);
        EXPECT_NEAR(after.x, before.x, 0.15f * before.x);
        EXPECT_NEAR(after.z, before.z, 0.15f * before.z);
        EXPECT_NEAR(wreck.bounds().min.y, 0.0f, 1e-4f);
        // Glass, lights and decals burn away; the rest keeps its triangles (minus any crushed flat).
        std::size_t survivors = 0;
        for (const ModelPart& p : c.source.parts())
            if (p.material != MaterialSlot::Glass && p.material != MaterialSlot::Light && p.material != MaterialSlot::Sticker)
                survivors += p.mesh.indices.size() / 3;
        EXPECT_LE(wreck.triangleCount(), survivors);
        // Multiplying before dividing matters in whole numbers, since 9 / 10 alone is 0. With 1005
        // surviving triangles the bound is 904, so at least 905 must remain.
        EXPECT_GT(wreck.triangleCount(), survivors * 9 / 10);
        EXPECT_LT(wreck.vertexCount(), 2000u);
    }
    const Model bus = ModelKit::bus();
    // Two wrecks share seed 7 and must match exactly; seed 8 must give the same total number of
    // vertices but a different shape.
    const Model a = ModelKit::wreckOf(bus, 7), b = ModelKit::wreckOf(bus, 7), other = ModelKit::wreckOf(bus, 8);
    ASSERT_EQ(a.vertexCount(), other.vertexCount());
    // same falls to false at the first mismatch and stays there, while differs needs only one
    // moved vertex. Positions are compared exactly, because the same seed must repeat the same
    // result to the last bit.
    bool same = true, differs = false;
    for (std::size_t i = 0; i < a.find("Body")->mesh.vertices.size(); ++i) {
        same = same && a.find("Body")->mesh.vertices[i].position == b.find("Body")->mesh.vertices[i].position;
        differs = differs || a.find("Body")->mesh.vertices[i].position != other.find("Body")->mesh.vertices[i].position;
    }
    EXPECT_TRUE(same);
    EXPECT_TRUE(differs);
}

TEST(ModelKitTest, BuildingsMatchTheirFootprintAndFloors) {
    struct Case {
        float width, depth;
        int floors;
        BuildingStyle style;
    };
    // Covers wide, deep and square footprints, a single floor, and a tower of 40 floors on only 3
    // by 3 m.
    const std::vector<Case> cases{{16, 14, 12, BuildingStyle::Office}, {14, 12, 6, BuildingStyle::Apartment},
                                  {9, 16, 9, BuildingStyle::Apartment}, {12, 10, 1, BuildingStyle::Shop},
                                  {12, 10, 3, BuildingStyle::Shop},     {18, 18, 24, BuildingStyle::Tower},
                                  {3, 3, 40, BuildingStyle::Tower}};
    for (const Case& c : cases) {
        const Model b = ModelKit::building(c.width, c.depth, c.floors, c.style);
        SCOPED_TRACE(b.name() + " " + std::to_string(c.floors));
        EXPECT_TRUE(test::modelIsValid(b));
        // The walls alone must end at floors times FloorHeight. Whatever stands on the roof is
        // measured apart, through the bounds of the whole model, and may add less than 8 m.
        const float wallTop = static_cast<float>(c.floors) * BuildingModels::FloorHeight;
        const Aabb body = partBounds(*b.find("Body"));
        EXPECT_NEAR(body.size().x, c.width, 1e-3f);
        EXPECT_NEAR(body.size().z, c.depth, 1e-3f);
        EXPECT_NEAR(body.max.y, wallTop, 1e-3f);
        EXPECT_NEAR(body.min.y, 0.0f, 1e-4f);
        EXPECT_NEAR(body.center().x, 0.0f, 1e-3f);
        EXPECT_NEAR(body.center().z, 0.0f, 1e-3f);
        const Aabb all = b.bounds();
        EXPECT_LT(all.max.y, wallTop + 8.0f);
        EXPECT_LT(all.size().x, c.width + 1.5f);
        EXPECT_LT(all.size().z, c.depth + 2.6f);  // a shop awning reaches over the pavement
        // Wall texture repeats once per floor, so the top of the wall is v = floors.
        float topV = 0.0f;
        // Only faces that are closer to upright than level count as wall. Roof faces point up,
        // with a normal y near 1, and their texture coordinates say nothing about floors. A
        // building of 12 floors must reach v = 12.
        for (const MeshVertex& v : b.find("Body")->mesh.vertices)
            if (std::abs(v.normal.y) < 0.5f) topV = std::max(topV, v.uv.y);
        EXPECT_NEAR(topV, static_cast<float>(c.floors), 1e-3f);
    }
    // Building twice from equal arguments must give the same colour, so the choice may depend on
    // the arguments but not on chance or on earlier calls.
    EXPECT_EQ(ModelKit::building(14, 12, 6, BuildingStyle::Apartment).find("Body")->color,
              ModelKit::building(14, 12, 6, BuildingStyle::Apartment).find("Body")->color);
}

TEST(ModelKitTest, BadBuildingSizesAreClampedWithAWarning) {
    Log log(false);
    // Width, depth and floors are all bad here, yet the call may warn only once: two calls give a
    // count of 2.
    const Model tiny = ModelKit::building(0.0f, -4.0f, 0, BuildingStyle::Office, log);
    // A NaN compares false with everything, so a plain "too small" test would let it through. The
    // validity check below, which demands finite data, would then fail.
    const Model tall = ModelKit::building(std::nanf(""), 10.0f, 500, BuildingStyle::Tower, log);
    EXPECT_EQ(log.count("clamping building"), 2u);
    EXPECT_TRUE(test::modelIsValid(tiny));
    EXPECT_TRUE(test::modelIsValid(tall));
    // A width of 0 becomes 3 m and zero floors become one.
    EXPECT_NEAR(partBounds(*tiny.find("Body")).size().x, 3.0f, 1e-3f);
    EXPECT_NEAR(partBounds(*tiny.find("Body")).max.y, BuildingModels::FloorHeight, 1e-3f);
    EXPECT_LT(tall.bounds().max.y, BuildingModels::MaxFloors * BuildingModels::FloorHeight + 8.0f);
}

}
}
