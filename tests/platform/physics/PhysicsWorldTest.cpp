/*
 * Steps small scenes and checks how bodies fall, rest, sleep and wake, and how colliders follow
 * changes made to their objects. Two fixtures run one test body over a table of cases: shapes
 * landing on box or mesh ground, and ways of taking the ground away from a sleeping crate. The
 * other tests change gravity, poses, parents or activity between steps and look at the result
 * through transforms, velocities and rays. The last one compares whole runs, each in an engine of
 * its own.
 */
#include "platform/physics/PhysicsWorld.h"

#include <cstring>

#include "support/World.h"

namespace trelm::test {
namespace {

class PhysicsWorldTest : public World {};

// One row of the landing table. The rest height follows from the shape sizes set in the test, so
// changing a size there means changing it here.
struct RestCase {
    const char* name;
    bool meshGround;
    ShapeKind body;
    float restHeight;  // the body's centre once it rests on ground whose top is at y = 0
};

class LandingTest : public World, public ::testing::WithParamInterface<RestCase> {};

TEST_P(LandingTest, FallingBodyLandsAndRests) {
    const RestCase& c = GetParam();
    if (c.meshGround) groundMesh();
    else groundBox();
    GameObject& o = object("Body", Vec3(0.3f, 3.0f, -0.2f));
    switch (c.body) {
        case ShapeKind::Sphere: o.addComponent<SphereCollider>().setRadius(0.5f); break;
        case ShapeKind::Box: o.addComponent<BoxCollider>().setSize(Vec3(1.0f, 0.6f, 1.0f)); break;
        // Direction 0 lays the capsule along x, so it rests on its side with its centre one
        // radius, 0.5, above the ground.
        case ShapeKind::Capsule: o.addComponent<CapsuleCollider>().setDirection(0); break;
        case ShapeKind::Mesh: {
            // A unit cube's corners: under a body a mesh collides as its hull.
            MeshData cube;
            // Each bit of i picks the sign on one axis: i = 5 sets bits 0 and 2 and gives (0.5,
            // -0.5, 0.5). Corners alone are enough, since the hull needs no triangles.
            for (int i = 0; i < 8; ++i)
                cube.vertices.push_back({Vec3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f)});
            o.addComponent<MeshCollider>().setMesh(std::move(cube));
            break;
        }
    }
    Rigidbody& rb = o.addComponent<Rigidbody>();
    // Half a second of free fall is about 1.2 m, which takes the body from 3 m to below 2 m while
    // it is still in the air. The next 175 steps leave time to land and settle.
    steps(25);
    EXPECT_LT(o.transform().position().y, 2.0f) << "it falls";
    steps(175);
    EXPECT_NEAR(o.transform().position().y, c.restHeight, 0.03f);
    EXPECT_LT(glm::length(rb.velocity()), 0.05f);
    EXPECT_NEAR(o.transform().position().x, 0.3f, 0.05f);
}

// The last argument turns each row's name into part of the test's name, so names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Grounds, LandingTest,
                         ::testing::Values(RestCase{"SphereOnBox", false, ShapeKind::Sphere, 0.5f},
                                           RestCase{"BoxOnBox", false, ShapeKind::Box, 0.3f},
                                           RestCase{"CapsuleOnBox", false, ShapeKind::Capsule, 0.5f},
                                           RestCase{"SphereOnMesh", true, ShapeKind::Sphere, 0.5f},
                                           RestCase{"BoxOnMesh", true, ShapeKind::Box, 0.3f},
                                           RestCase{"HullOnBox", false, ShapeKind::Mesh, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorldTest, GravityIsSettableAndPerBody) {
    GameObject& falling = ball("Falling", Vec3(0, 100, 0));
    GameObject& floating = ball("Floating", Vec3(5, 100, 0));
    body(floating).setUseGravity(false);
    EXPECT_FLOAT_EQ(world().gravity().y, -9.81f);
    steps(25);
    // 25 steps make half a second, so the speed should be 4.905 m/s downwards; from 100 m nothing
    // is in the way.
    EXPECT_NEAR(body(falling).velocity().y, -9.81f * 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 100.0f);

    world().setGravity(Vec3(0, -20, 0));
    // Taking the difference leaves out the speed gained under the old gravity: ten steps at -20
    // add -4 m/s.
    const float before = body(falling).velocity().y;
    steps(10);
    EXPECT_NEAR(body(falling).velocity().y - before, -20.0f * 0.2f, 1e-3f);
}

TEST_F(PhysicsWorldTest, ScriptMovingAStaticColliderMovesIt) {
    GameObject& wall = object("Wall", Vec3(0, 0, 10));
    wall.addComponent<BoxCollider>();
    steps(1);
    wall.transform().setPosition(Vec3(0, 0, 4));
    // No step runs after the move, so the query itself must see the new pose: 4 - 0.5 = 3.5.
    auto hit = world().raycast(Vec3(0, 0, 0), Vec3(0, 0, 1));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);

    // A body resting on a platform falls once the platform is moved away, even asleep.
    GameObject& platform = groundBox(0.0f, Vec3(4, 1, 4));
    GameObject& b = ball("Ball", Vec3(0, 0.5f, 0));
    steps(200);
    // Without this the ball might still be awake, and its fall would not show that moving the
    // platform wakes it.
    ASSERT_TRUE(body(b).isSleeping());
    platform.transform().setPosition(Vec3(50, -0.5f, 0));
    steps(25);
    EXPECT_LT(b.transform().position().y, -0.5f);
}

TEST_F(PhysicsWorldTest, ReparentingAnAncestorWithoutKeepingItsPoseMovesTheCollider) {
    // Wall sits two levels down; the level in between changes parent and keeps its local values.
    GameObject& root = object("Root");
    GameObject& holder = object("Holder", Vec3(0.0f), &root);
    GameObject& wall = object("Wall", Vec3(0, 0, 10), &holder);
    wall.addComponent<BoxCollider>();
    GameObject& far = object("Far", Vec3(100, 0, 0));
    steps(1);
    ASSERT_TRUE(world().raycast(Vec3(0, 0, 0), Vec3(0, 0, 1)));
    // Passing false keeps Holder's local position of zero, so its world position becomes Far's and
    // Wall lands at (100, 0, 10). Wall's own transform is never set, so the change has to reach it
    // through its parent.
    holder.setParent(&far, false);
    steps(1);
    EXPECT_FALSE(world().raycast(Vec3(0, 0, 0), Vec3(0, 0, 1)));
    EXPECT_TRUE(world().raycast(Vec3(100, 0, 0), Vec3(0, 0, 1)));
}

TEST_F(PhysicsWorldTest, TeleportingADynamicBodyKeepsItsVelocity) {
    GameObject& b = ball("Ball", Vec3(0, 0, 0));
    body(b).setUseGravity(false);
    body(b).setVelocity(Vec3(2, 0, 0));
    steps(5);
    b.transform().setPosition(Vec3(0, 10, 0));
    steps(1);
    EXPECT_NEAR(b.transform().position().y, 10.0f, 1e-5f);
    // The teleport put x back to 0, so only the one step since then counts: 2 m/s for one kStep.
    EXPECT_NEAR(b.transform().position().x, 2.0f * kStep, 1e-4f);
    EXPECT_NEAR(body(b).velocity().x, 2.0f, 1e-4f);
}

// One way of taking the ground away. The engine is passed along because destroying an object goes
// through it.
struct SupportRemoval {
    const char* name;
    std::function<void(Engine&, GameObject&)> remove;
};

class SupportRemovalTest : public World, public ::testing::WithParamInterface<SupportRemoval> {};

// A body asleep on the ground must wake and fall whatever way the ground leaves.
TEST_P(SupportRemovalTest, SleepingBodyFallsWhenItsSupportGoes) {
    GameObject& ground = groundBox();
    GameObject& b = crate("Crate", Vec3(0, 0.5f, 0));
    steps(200);
    ASSERT_TRUE(body(b).isSleeping());
    // Nothing below may use ground again, because one of the cases destroys it.
    GetParam().remove(engine, ground);
    steps(25);
    EXPECT_LT(b.transform().position().y, -0.5f) << "half a second of free fall is 1.2 m";
    EXPECT_FALSE(body(b).isSleeping());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SupportRemovalTest,
    ::testing::Values(SupportRemoval{"Deactivated", [](Engine&, GameObject& g) { g.setActive(false); }},
                      SupportRemoval{"Destroyed", [](Engine& e, GameObject& g) { e.destroy(g); }},
                      SupportRemoval{"ColliderDisabled",
                                     [](Engine&, GameObject& g) { g.getComponent<BoxCollider>()->setEnabled(false); }},
                      SupportRemoval{"ShapeMoved", [](Engine&, GameObject& g) {
                                         // The object stays where it is; only its collider's local
                                         // centre moves, 100 m to the side.
                                         g.getComponent<BoxCollider>()->setCenter(Vec3(100, 0, 0));
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorldTest, ReactivatedColliderComesBack) {
    GameObject& ground = groundBox();
    ground.setActive(false);
    // Both this ray and the next are cast without a step, so switching the object off or on must
    // show in queries at once.
    EXPECT_FALSE(world().raycast(Vec3(0, 5, 0), Vec3(0, -1, 0)));
    ground.setActive(true);
    auto hit = world().raycast(Vec3(0, 5, 0), Vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &ground);
}

// Positions after a run, bit for bit.
std::vector<float> runScene(std::uint64_t seed) {
    // Each run has an engine of its own, so nothing carries over from an earlier run.
    Engine e;
    // Must come before the first draw, since the starting positions and angles below depend on it.
    e.random().setSeed(seed);
    GameObject& g = e.createObject("Ground");
    g.transform().setPosition(Vec3(0, -1, 0));
    g.addComponent<BoxCollider>().setSize(Vec3(30, 2, 30));
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 40; ++i) {
        GameObject& o = e.createObject("Body");
        o.transform().setPosition(Vec3(e.random().range(-3.0f, 3.0f), 1.0f + 0.8f * static_cast<float>(i),
                                       e.random().range(-3.0f, 3.0f)));
        o.transform().setEulerAngles(Vec3(e.random().range(0.0f, 90.0f), 0, 0));
        if (i % 2) o.addComponent<SphereCollider>().setRadius(0.4f);
        else o.addComponent<BoxCollider>().setSize(Vec3(0.7f));
        o.addComponent<Rigidbody>();
        bodies.push_back(&o);
    }
    for (int i = 0; i < 150; ++i) {
        // A push partway through puts an applied force under the comparison as well; the index is
        // fixed, so each run pushes the same body at the same frame.
        if (i == 20) bodies[3]->getComponent<Rigidbody>()->addExplosionForce(300, Vec3(0, 0, 0), 8, 1, ForceMode::Impulse);
        e.runFrame(kStep);
    }
    std::vector<float> out;
    for (GameObject* o : bodies) {
        const Vec3 p = o->transform().position();
        const Quat q = o->transform().rotation();
        // Seven floats per body, 280 for the forty, always in creation order so that two runs line
        // up.
        out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return out;
}

TEST_F(PhysicsWorldTest, SameSeedAndInputsGiveBitIdenticalRuns) {
    const std::vector<float> a = runScene(7);
    const std::vector<float> b = runScene(7);
    ASSERT_EQ(a.size(), b.size());
    // Compares bytes, so even 0.0 against -0.0 counts as a difference, which == would let pass.
    // The size check above keeps the read within both vectors.
    EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float)));
    EXPECT_NE(a, runScene(8)) << "the seed matters, so the comparison means something";
}

}
}
