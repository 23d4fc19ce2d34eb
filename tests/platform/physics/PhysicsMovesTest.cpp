// Moves made by scripts reach the simulation by the next step or query, whichever part of the
// hierarchy they are made on, and pairs carry on or start over as their colliders come and go.
#include "platform/physics/PhysicsWorld.h"

#include "support/World.h"

namespace trelm::test {
namespace {

class PhysicsMovesTest : public World {
protected:
    // Whether a ray straight down at (x, z) hits `o`'s collider first.
    bool hitFromAbove(float x, float z, const GameObject& o) {
        const auto hit = world().raycast(Vec3(x, 50, z), Vec3(0, -1, 0));
        return hit && &hit->collider->gameObject() == &o;
    }
};

struct AncestorMove {
    const char* name;
    std::function<void(GameObject& grandparent, GameObject& parent, GameObject& other)> move;
    Vec3 expected;  // where the wall's centre ends up
};

class AncestorMoveTest : public PhysicsMovesTest, public ::testing::WithParamInterface<AncestorMove> {};

// Grandparent at the origin, parent at (0, 0, 10), the wall at the parent's origin.
TEST_P(AncestorMoveTest, StaticColliderFollowsAMoveAnywhereAboveIt) {
    GameObject& grandparent = object("Grandparent");
    GameObject& parent = object("Parent", Vec3(0, 0, 10), &grandparent);
    GameObject& wall = object("Wall", Vec3(0, 0, 10), &parent);
    wall.addComponent<BoxCollider>();
    GameObject& other = object("Other", Vec3(-20, 0, 0));
    steps(1);
    ASSERT_TRUE(hitFromAbove(0, 10, wall));
    GetParam().move(grandparent, parent, other);
    steps(1);
    EXPECT_FALSE(hitFromAbove(0, 10, wall)) << "gone from where it was";
    EXPECT_TRUE(hitFromAbove(GetParam().expected.x, GetParam().expected.z, wall));
}

INSTANTIATE_TEST_SUITE_P(
    Moves, AncestorMoveTest,
    ::testing::Values(AncestorMove{"GrandparentMoved", [](GameObject& g, GameObject&, GameObject&) { g.transform().setPosition({7, 0, 0}); },
                                   Vec3(7, 0, 10)},
                      AncestorMove{"GrandparentTurned",
                                   [](GameObject& g, GameObject&, GameObject&) { g.transform().setEulerAngles({0, 90, 0}); },
                                   Vec3(10, 0, 0)},
                      AncestorMove{"ParentMovedWorldPoseAtOnce",
                                   [](GameObject&, GameObject& p, GameObject&) {
                                       p.transform().setPositionAndRotation({0, 0, -5}, Quat(1, 0, 0, 0));
                                   },
                                   Vec3(0, 0, -5)},
                      AncestorMove{"ParentReparentedKeepingLocals",
                                   [](GameObject&, GameObject& p, GameObject& o) { p.setParent(&o, false); },
                                   Vec3(-20, 0, 10)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsMovesTest, PartMovedWithinItsBodyMovesWithIt) {
    GameObject& carrier = object("Carrier");
    carrier.addComponent<Rigidbody>().setIsKinematic(true);
    GameObject& part = object("Part", Vec3(0, 0, 5), &carrier);
    part.addComponent<BoxCollider>();
    steps(1);
    ASSERT_TRUE(hitFromAbove(0, 5, part));

    part.transform().setLocalPosition({0, 0, 12});
    steps(1);
    EXPECT_FALSE(hitFromAbove(0, 5, part));
    EXPECT_TRUE(hitFromAbove(0, 12, part)) << "a move below the body reshapes it";

    carrier.transform().setPosition({6, 0, 0});
    steps(1);
    EXPECT_TRUE(hitFromAbove(6, 12, part)) << "and the body's own move still carries the part";
}

TEST_F(PhysicsMovesTest, KinematicBodyRidesOnAMovingBody) {
    // The simulation moves the carrier; its kinematic rider is moved by that, as a script would.
    GameObject& carrier = ball("Carrier", Vec3(0.0f));
    body(carrier).setUseGravity(false);
    body(carrier).setVelocity({2, 0, 0});
    GameObject& rider = object("Rider", Vec3(0, 2, 0), &carrier);
    rider.addComponent<BoxCollider>().setSize(Vec3(0.5f));
    rider.addComponent<Rigidbody>().setIsKinematic(true);
    steps(25);
    const float x = carrier.transform().position().x;
    ASSERT_NEAR(x, 1.0f, 0.05f);
    EXPECT_TRUE(hitFromAbove(x, 0, rider));
    EXPECT_FALSE(hitFromAbove(0, 0, rider)) << "left behind where it started";
}

TEST_F(PhysicsMovesTest, ManyVisitorsOfOneZoneEachHearOncePerStep) {
    // The zone is made first, so every pair has it on the same side: a long run of pairs that
    // must each carry on by itself.
    GameObject& zone = triggerBox("Zone", Vec3(0.0f), Vec3(20.0f));
    ContactLog& log = zone.addComponent<ContactLog>();
    std::vector<GameObject*> visitors;
    for (int i = 0; i < 12; ++i) {
        GameObject& v = crate("V" + std::to_string(i), Vec3(static_cast<float>(i) - 6.0f, 0, 0), Vec3(0.5f));
        body(v).setIsKinematic(true);
        visitors.push_back(&v);
    }
    steps(5);
    for (GameObject* v : visitors) {
        EXPECT_EQ(log.count("enter " + v->name()), 1u);
        EXPECT_EQ(log.count("stay " + v->name()), 4u);
    }
    for (std::size_t i = 0; i < visitors.size(); i += 2) visitors[i]->transform().setPosition({50, 0, 0});
    GameObject& late = crate("Late", Vec3(0, 3, 0), Vec3(0.5f));
    body(late).setIsKinematic(true);
    steps(2);
    for (std::size_t i = 0; i < visitors.size(); ++i) {
        const std::string& n = visitors[i]->name();
        EXPECT_EQ(log.count("exit " + n), i % 2 == 0 ? 1u : 0u) << n;
        EXPECT_EQ(log.count("stay " + n), i % 2 == 0 ? 4u : 6u) << n;
    }
    EXPECT_EQ(log.count("enter Late"), 1u);
    EXPECT_EQ(log.count("stay Late"), 1u);
}

TEST_F(PhysicsMovesTest, ColliderReplacedInTheSameFrameStartsItsPairOver) {
    GameObject& zone = triggerBox("Zone", Vec3(0.0f), Vec3(4.0f));
    ContactLog& log = zone.addComponent<ContactLog>();
    GameObject& first = crate("First", Vec3(0.0f), Vec3(0.5f));
    body(first).setIsKinematic(true);
    steps(3);
    ASSERT_EQ(log.count("enter First"), 1u);
    // Out and a newcomer in at the same spot before the next step: it takes over the old one's
    // bookkeeping, never its pair.
    first.getComponent<Collider>()->setEnabled(false);
    GameObject& second = crate("Second", Vec3(0.0f), Vec3(0.5f));
    body(second).setIsKinematic(true);
    steps(2);
    EXPECT_EQ(log.count("exit First"), 1u);
    EXPECT_EQ(log.count("enter Second"), 1u);
    EXPECT_EQ(log.count("stay Second"), 1u);
    EXPECT_EQ(log.count("stay First"), 2u) << "nothing more of the one that left";
}

TEST_F(PhysicsMovesTest, AMoveWaitingForTheStepGoesWithItsCollider) {
    GameObject& wall = object("Wall", Vec3(0, 0, 0));
    wall.addComponent<BoxCollider>();
    GameObject& post = object("Post", Vec3(5, 0, 0));
    post.addComponent<BoxCollider>();
    steps(1);
    // Moved, then gone before any step saw the move.
    wall.transform().setPosition({0, 0, 8});
    wall.getComponent<Collider>()->setEnabled(false);
    post.transform().setPosition({5, 0, 8});
    engine.destroy(post);
    steps(1);
    EXPECT_FALSE(world().raycast(Vec3(0, 50, 8), Vec3(0, -1, 0)));
    EXPECT_FALSE(world().raycast(Vec3(5, 50, 8), Vec3(0, -1, 0)));
    // Back on, it stands where it was last put.
    wall.getComponent<Collider>()->setEnabled(true);
    EXPECT_TRUE(hitFromAbove(0, 8, wall));
    EXPECT_EQ(world().colliderCount(), 1u);
}

}
}
