/*
 * Checks that colliders find their Rigidbody through the hierarchy, take on scale and rotation,
 * and join or leave a body as objects are switched, given another parent or cloned. Scenes are
 * built with the helpers of World, then read back through transforms, callbacks or world()
 * queries. Several queries follow a change with no step between, so the change has to show in the
 * query itself. The expected numbers rest on default shapes: a box of side 1, a sphere of radius
 * 0.5 and a capsule 2 long with radius 0.5.
 */
#include "platform/physics/Collider.h"

#include "support/World.h"

namespace trelm::test {
namespace {

class ColliderTest : public World {
protected:
    // A rigidbody root with two unit boxes on children one unit either side along x.
    GameObject& dumbbell(Vec3 position) {
        GameObject& root = object("Dumbbell", position);
        for (float x : {-1.0f, 1.0f}) {
            GameObject& end = object(x < 0 ? "Left" : "Right", position + Vec3(x, 0, 0), &root);
            end.addComponent<BoxCollider>();
        }
        // Added last, so the body has to pick up colliders that already exist on the children; the
        // root has none of its own.
        root.addComponent<Rigidbody>();
        return root;
    }
};

TEST_F(ColliderTest, ChildCollidersFormOneCompoundBody) {
    groundBox();
    GameObject& root = dumbbell(Vec3(0, 3, 0));
    auto& log = root.addComponent<ContactLog>();
    Collider* left = root.child(0).getComponent<Collider>();
    Collider* right = root.child(1).getComponent<Collider>();
    EXPECT_EQ(left->attachedRigidbody(), &body(root));
    EXPECT_EQ(right->attachedRigidbody(), &body(root));
    steps(150);
    EXPECT_EQ(world().bodyCount(), 1u);
    EXPECT_NEAR(root.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(root.child(1).transform().position().x - root.child(0).transform().position().x, 2.0f, 1e-3f)
        << "the children move as one piece";
    // Both ends land; the root's script hears each, naming which of its colliders touched.
    ASSERT_EQ(log.hits.size(), 2u);
    EXPECT_NE(log.hits[0].self, log.hits[1].self);
    for (const auto& h : log.hits) {
        EXPECT_TRUE(h.self == left || h.self == right);
        EXPECT_EQ(h.other, "Ground");
    }
    EXPECT_NEAR(body(root).centerOfMass().x, 0.0f, 1e-5f);
}

TEST_F(ColliderTest, AutomaticCentreOfMassWeighsTheColliders) {
    GameObject& root = object("Root", Vec3(0, 10, 0));
    root.addComponent<BoxCollider>();
    GameObject& heavy = object("Heavy", Vec3(3, 10, 0), &root);
    heavy.addComponent<BoxCollider>().setSize(Vec3(2.0f));  // eight times the volume
    Rigidbody& rb = root.addComponent<Rigidbody>();
    // Volumes 1 at x = 0 and 8 at x = 3 give (1 * 0 + 8 * 3) / 9, about 2.67.
    EXPECT_NEAR(rb.centerOfMass().x, 3.0f * 8.0f / 9.0f, 1e-4f);
    // A centre set by hand replaces the computed one until it is reset. The root is at x = 0, so
    // its local x and world x agree.
    rb.setCenterOfMass(Vec3(1, 0, 0));
    EXPECT_NEAR(rb.worldCenterOfMass().x, 1.0f, 1e-5f);
    rb.resetCenterOfMass();
    EXPECT_NEAR(rb.worldCenterOfMass().x, 3.0f * 8.0f / 9.0f, 1e-4f);
}

// One scaled shape dropped on the ground: restHeight is where its centre should settle, which
// equals its scaled half height.
struct ScaleCase {
    const char* name;
    Vec3 parentScale;
    ShapeKind shape;
    float restHeight;
};

class WorldScaleTest : public ColliderTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(WorldScaleTest, ParentScaleReachesTheShape) {
    const ScaleCase& c = GetParam();
    groundBox();
    GameObject& parent = object("Scaler", Vec3(0.0f));
    parent.transform().setLocalScale(c.parentScale);
    GameObject& o = object("Body", Vec3(0, 6, 0), &parent);
    if (c.shape == ShapeKind::Sphere) o.addComponent<SphereCollider>();
    else if (c.shape == ShapeKind::Capsule) o.addComponent<CapsuleCollider>().setDirection(0);
    else o.addComponent<BoxCollider>();
    o.addComponent<Rigidbody>();
    steps(200);
    EXPECT_NEAR(o.transform().position().y, c.restHeight, 0.03f);
}

// The sphere takes the largest axis, 0.5 * 3 = 1.5, even though y is 1. The capsule lies along x,
// so its thickness comes from the y scale: 0.5 * 2 = 1. The names become test name suffixes and
// must be unique, letters and digits only.
INSTANTIATE_TEST_SUITE_P(Shapes, WorldScaleTest,
                         ::testing::Values(ScaleCase{"SphereTwice", Vec3(2.0f), ShapeKind::Sphere, 1.0f},
                                           ScaleCase{"SphereUsesLargestAxis", Vec3(1, 1, 3), ShapeKind::Sphere, 1.5f},
                                           ScaleCase{"BoxTall", Vec3(1, 3, 1), ShapeKind::Box, 1.5f},
                                           ScaleCase{"CapsuleThick", Vec3(1, 2, 1), ShapeKind::Capsule, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColliderTest, RescalingAStaticColliderAtRunTimeResizesIt) {
    GameObject& wall = object("Wall", Vec3(0, 0, 10));
    wall.addComponent<BoxCollider>();
    EXPECT_NEAR(world().raycast(Vec3(0.0f), Vec3(0, 0, 1))->distance, 9.5f, 1e-3f);
    // The near face moves from 10 - 0.5 to 10 - 2.5. No step runs before the next ray, so the
    // query must already see the new scale.
    wall.transform().setLocalScale(Vec3(1, 1, 5));
    EXPECT_NEAR(world().raycast(Vec3(0.0f), Vec3(0, 0, 1))->distance, 7.5f, 1e-3f);
}

TEST_F(ColliderTest, DisabledRigidbodyLeavesItsCollidersStatic) {
    GameObject& b = ball("Ball", Vec3(0, 5, 0));
    Collider* c = b.getComponent<Collider>();
    // The ball is already falling when its body is disabled, so standing still afterwards means it
    // was really stopped.
    steps(5);
    body(b).setEnabled(false);
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    const Vec3 at = b.transform().position();
    steps(20);
    EXPECT_EQ(b.transform().position(), at);
    auto hit = world().raycast(at + Vec3(0, 5, 0), Vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, c);
    EXPECT_EQ(hit->rigidbody, nullptr);
}

TEST_F(ColliderTest, DeactivatedChildColliderLeavesTheBody) {
    GameObject& root = dumbbell(Vec3(0, 20, 0));
    steps(2);
    // The 0.1 m probe sits at one box's centre and cannot reach the other, 2 m away; each switch
    // must show without a step.
    root.child(1).setActive(false);
    EXPECT_EQ(world().overlapSphere(root.child(1).transform().position(), 0.1f).size(), 0u);
    EXPECT_EQ(world().overlapSphere(root.child(0).transform().position(), 0.1f).size(), 1u);
    root.child(1).setActive(true);
    EXPECT_EQ(world().overlapSphere(root.child(1).transform().position(), 0.1f).size(), 1u);
}

TEST_F(ColliderTest, ReparentedColliderJoinsOrLeavesABody) {
    GameObject& plane = ball("Plane", Vec3(0, 10, 0));
    body(plane).setUseGravity(false);
    GameObject& wing = object("Wing", Vec3(2, 10, 0));
    auto& box = wing.addComponent<BoxCollider>();
    steps(1);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    // Taking a parent keeps the world position: the wing stays 2 m out and then rides along, 10
    // steps at 5 m/s being 1 m, from 10 to 9.
    wing.setParent(&plane);
    body(plane).setVelocity(Vec3(0, -5, 0));
    steps(10);
    EXPECT_EQ(box.attachedRigidbody(), &body(plane));
    EXPECT_NEAR(wing.transform().position().y, 9.0f, 1e-3f);
    auto hit = world().raycast(Vec3(2, 20, 0), Vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &box);
    EXPECT_NEAR(hit->point.y, 9.5f, 1e-3f);

    wing.setParent(nullptr);
    steps(10);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_NEAR(wing.transform().position().y, 9.0f, 1e-3f) << "static again, it stays behind";
    EXPECT_LT(plane.transform().position().y, 8.5f);
}

TEST_F(ColliderTest, BoundsFollowRotationAndScale) {
    GameObject& box = object("Box", Vec3(1, 2, 3));
    box.transform().setEulerAngles(Vec3(0, 45, 0));
    auto& bc = box.addComponent<BoxCollider>();
    bc.setSize(Vec3(2.0f));
    const Bounds b = bc.bounds();
    EXPECT_NEAR(b.center.x, 1.0f, 1e-5f);
    // A square of half side 1 turned by 45 degrees reaches cos 45 + sin 45 = 1.414 along x; the
    // turn is about y, so the height is unchanged.
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(b.extents.y, 1.0f, 1e-4f);

    GameObject& s = object("Sphere", Vec3(0.0f));
    s.transform().setLocalScale(Vec3(1, 4, 1));
    auto& sc = s.addComponent<SphereCollider>();
    sc.setCenter(Vec3(0, 1, 0));
    // The offset is scaled along its own axis, 1 * 4, while the radius takes the largest axis, 0.5
    // * 4 = 2.
    EXPECT_NEAR(sc.bounds().center.y, 4.0f, 1e-5f);
    EXPECT_NEAR(sc.bounds().extents.x, 2.0f, 1e-5f);

    GameObject& c = object("Capsule", Vec3(0.0f));
    auto& cc = c.addComponent<CapsuleCollider>();
    cc.setDirection(2);
    EXPECT_NEAR(cc.bounds().extents.z, 1.0f, 1e-5f);
    EXPECT_NEAR(cc.bounds().extents.x, 0.5f, 1e-5f);
}

TEST_F(ColliderTest, EmptyMeshCollidesWithNothing) {
    GameObject& g = object("Nothing", Vec3(0.0f));
    g.addComponent<MeshCollider>();
    GameObject& b = ball("Ball", Vec3(0, 1, 0));
    // Falling freely for 0.6 s covers about 1.8 m, enough to pass through y = 0 from 1.
    steps(30);
    EXPECT_LT(b.transform().position().y, 0.0f);
}

TEST_F(ColliderTest, ClonedBodyIsAnIndependentBody) {
    groundBox();
    GameObject& original = crate("Crate", Vec3(0, 0.5f, 0));
    body(original).setMass(3.0f);
    steps(5);
    GameObject& copy = engine.instantiate(original, Vec3(5, 4, 0), Quat(1, 0, 0, 0));
    EXPECT_FLOAT_EQ(body(copy).mass(), 3.0f);
    // The clone copies the mass but gets a collider with its own sequence number.
    EXPECT_NE(copy.getComponent<Collider>()->sequence(), original.getComponent<Collider>()->sequence());
    steps(100);
    EXPECT_NEAR(copy.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(copy.transform().position().x, 5.0f, 0.02f);
    EXPECT_EQ(world().bodyCount(), 2u);
}

}
}
