/*
 * Builds small scenes and checks what rays and sphere overlaps report about them: which collider,
 * how far off, with what normal and in what order. Tests place objects and colliders, then query
 * the world, mostly without a simulation step in between, so queries must see colliders as they
 * were just set. Expected numbers come from plain geometry: a default box or sphere reaches 0.5 m
 * from its centre.
 */
#include "platform/physics/PhysicsWorld.h"

#include <cmath>

#include "support/World.h"

namespace trelm::test {
namespace {

class PhysicsQueriesTest : public World {};

TEST_F(PhysicsQueriesTest, RaycastReturnsTheNearestHit) {
    GameObject& far = object("Far", Vec3(0, 0, 10));
    far.addComponent<BoxCollider>();
    GameObject& near = object("Near", Vec3(0.2f, 0, 5));
    near.addComponent<SphereCollider>();

    // The direction has length 2, yet the distance must come out in world units: 5 minus the
    // radius 0.5 is 4.5. Far was created first, so creation order cannot pass for nearness.
    auto hit = world().raycast(Vec3(0.2f, 0, 0), Vec3(0, 0, 2));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &near);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);

    EXPECT_FALSE(world().raycast(Vec3(0.2f, 0, 0), Vec3(0, 0, 1), 4.0f)) << "beyond maxDistance";
    EXPECT_FALSE(world().raycast(Vec3(0.2f, 0, 0), Vec3(0, 0, -1))) << "behind the origin";
    EXPECT_FALSE(world().raycast(Vec3(0.2f, 0, 0), Vec3(0.0f))) << "no direction";

    // Hits come sorted by distance; Far's front face is at 10 - 0.5 = 9.5.
    auto all = world().raycastAll(Vec3(0.2f, 0, 0), Vec3(0, 0, 1));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(&all[0].collider->gameObject(), &near);
    EXPECT_EQ(&all[1].collider->gameObject(), &far);
    EXPECT_NEAR(all[1].distance, 9.5f, 1e-3f);
}

TEST_F(PhysicsQueriesTest, TriggersAreHitOnlyWhenAsked) {
    triggerBox("Zone", Vec3(0, 0, 3));
    GameObject& wall = object("Wall", Vec3(0, 0, 8));
    wall.addComponent<BoxCollider>();
    EXPECT_EQ(world().raycast(Vec3(0.0f), Vec3(0, 0, 1))->collider->name(), "Zone");
    // The range of 100 only fills the place before the trigger argument; the wall's face at 7.5 is
    // well within it.
    EXPECT_EQ(world().raycast(Vec3(0.0f), Vec3(0, 0, 1), 100.0f, QueryTriggers::Ignore)->collider->name(), "Wall");
    EXPECT_EQ(world().overlapSphere(Vec3(0, 0, 3), 0.5f).size(), 1u);
    EXPECT_EQ(world().overlapSphere(Vec3(0, 0, 3), 0.5f, QueryTriggers::Ignore).size(), 0u);
}

TEST_F(PhysicsQueriesTest, RaycastNamesTheChildColliderOfACompound) {
    GameObject& root = object("Root", Vec3(0, 5, 0));
    GameObject& left = object("Left", Vec3(-2, 5, 0), &root);
    left.addComponent<BoxCollider>();
    GameObject& right = object("Right", Vec3(2, 5, 0), &root);
    right.addComponent<BoxCollider>();
    root.addComponent<Rigidbody>().setUseGravity(false);
    // Comes down on Right alone, which spans x 1.5 to 2.5 with its top at 5.5, hence 4.5 from y =
    // 10. The hit names the child's collider, but the rigidbody is the root's.
    auto hit = world().raycast(Vec3(2, 10, 0), Vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &right);
    EXPECT_EQ(hit->rigidbody, root.getComponent<Rigidbody>());
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

TEST_F(PhysicsQueriesTest, OverlapSphereListsEachColliderInCreationOrder) {
    // Created in the order B (two colliders), A, C; C is out of reach.
    GameObject& b = object("B", Vec3(1, 0, 0));
    b.addComponent<SphereCollider>().setRadius(0.3f);
    b.addComponent<BoxCollider>().setSize(Vec3(0.4f));
    GameObject& a = ball("A", Vec3(-1, 0, 0));
    body(a).setUseGravity(false);
    GameObject& c = object("C", Vec3(9, 0, 0));
    c.addComponent<SphereCollider>();

    // Adds the type to the name because B carries two colliders that share one name.
    const auto names = [&](Vec3 centre) {
        std::vector<std::string> out;
        for (Collider* col : world().overlapSphere(centre, 2.0f)) out.push_back(col->name() + ":" + col->typeInfo().name());
        return out;
    };
    const std::vector<std::string> expected{"B:SphereCollider", "B:BoxCollider", "A:SphereCollider"};
    EXPECT_EQ(names(Vec3(0.0f)), expected);
    // Moving things about changes nothing in the order.
    a.transform().setPosition(Vec3(0.5f, 0.5f, 0));
    // A and B have now swapped sides, so an order based on position would change here.
    b.transform().setPosition(Vec3(-0.5f, -0.5f, 0));
    EXPECT_EQ(names(Vec3(0.0f)), expected);
    EXPECT_EQ(names(Vec3(9, 0, 0)), std::vector<std::string>{"C:SphereCollider"});
    EXPECT_TRUE(world().overlapSphere(Vec3(0, 50, 0), 1.0f).empty());
}

TEST_F(PhysicsQueriesTest, OverlapSphereOnAMeshFloorTouchesOnlyNearTheSurface) {
    groundMesh();
    // The sphere's lowest point is 0.4 - 0.5 = -0.1, through the floor; from 0.6 it is 0.1 and
    // clears it.
    EXPECT_EQ(world().overlapSphere(Vec3(3, 0.4f, 3), 0.5f).size(), 1u);
    EXPECT_EQ(world().overlapSphere(Vec3(3, 0.6f, 3), 0.5f).size(), 0u);
}

TEST_F(PhysicsQueriesTest, QueriesSeeFallenBodiesWhereTheyAreNow) {
    groundBox();
    GameObject& b = ball("Ball", Vec3(0, 4, 0));
    steps(10);
    // Read after the steps, so the ray is compared with the ball's current height, not the 4 m it
    // started from.
    const float y = b.transform().position().y;
    auto hit = world().raycast(Vec3(0, 10, 0), Vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &b);
    EXPECT_NEAR(hit->point.y, y + 0.5f, 1e-3f);
}

TEST_F(PhysicsQueriesTest, RaysFindTheSurfacesOfLargeAndRoundShapesExactly) {
    // A street and a pavement hundreds of metres long: Bullet's own answer misses their tops by
    // up to a decimetre, enough to make anything standing on a ray shake.
    object("Street", Vec3(0, -1, 0)).addComponent<BoxCollider>().setSize(Vec3(400, 2, 400));
    object("Pavement", Vec3(12, 0.075f, 0)).addComponent<BoxCollider>().setSize(Vec3(12, 0.15f, 156));
    // The pavement covers x 6 to 18, so x = -3.1 sees only the street, top -1 + 1 = 0. At x = 9.3
    // the pavement's top, 0.15, comes first, 0.45 below the start at 0.6.
    for (float z = -70.0f; z <= 70.0f; z += 0.37f) {
        auto street = world().raycast(Vec3(-3.1f, 1, z), Vec3(0, -1, 0));
        auto pavement = world().raycast(Vec3(9.3f, 0.6f, z), Vec3(0, -1, 0));
        ASSERT_TRUE(street && pavement);
        ASSERT_NEAR(street->point.y, 0.0f, 1e-4f) << "at z " << z;
        ASSERT_NEAR(pavement->point.y, 0.15f, 1e-4f) << "at z " << z;
        ASSERT_NEAR(pavement->distance, 0.45f, 1e-4f);
        ASSERT_NEAR(pavement->normal.y, 1.0f, 1e-5f);
    }
    // A turned box, a sphere, a lying capsule, and a sphere that is one part of a body.
    GameObject& ramp = object("Ramp", Vec3(40, 0, 0));
    ramp.transform().setEulerAngles(Vec3(0, 0, 30));
    ramp.addComponent<BoxCollider>().setSize(Vec3(30, 1, 30));
    GameObject& ball = object("Ball", Vec3(-40, 2, 0));
    ball.addComponent<SphereCollider>().setRadius(2.0f);
    GameObject& drum = object("Drum", Vec3(-80, 0, 0));
    auto& capsule = drum.addComponent<CapsuleCollider>();
    capsule.setDirection(2);
    capsule.setRadius(3.0f);
    // The height includes the rounded ends: half of 40 less the radius 3 leaves the straight part
    // ending at z = 17. At z = 19.5 the ray is 2.5 into the cap, where the surface is at sqrt(9 -
    // 6.25), about 1.66.
    capsule.setHeight(40.0f);
    GameObject& cart = crate("Cart", Vec3(80, 0.5f, 0), Vec3(2, 1, 2));
    body(cart).setIsKinematic(true);
    GameObject& dome = object("Dome", Vec3(0.0f), &cart);
    // Local to the cart, whose centre is at 0.5, so the dome's centre is at 1.5 and it rises above
    // the cart's top.
    dome.transform().setLocalPosition(Vec3(0, 1, 0));
    dome.addComponent<SphereCollider>().setRadius(0.8f);

    // Six metres along the ramp its middle plane is at 6 tan 30°, about 3.46; half the thickness
    // measured straight up adds 0.5 / cos 30°, about 0.58.
    const float tan30 = std::tan(glm::radians(30.0f));
    struct Probe {
        Vec3 from;
        const char* name;
        float y;
    } probes[] = {
        {Vec3(40 + 6, 20, 3), "Ramp", 6 * tan30 + 0.5f / std::cos(glm::radians(30.0f))},
        {Vec3(-40 + 1.2f, 20, 0), "Ball", 2 + std::sqrt(4.0f - 1.44f)},
        {Vec3(-80 + 0.5f, 20, 15), "Drum", std::sqrt(9.0f - 0.25f)},
        {Vec3(-80, 20, 19.5f), "Drum", std::sqrt(9.0f - 2.5f * 2.5f)},  // over the rounded end
        {Vec3(80 + 0.3f, 20, 0.2f), "Dome", 1.5f + std::sqrt(0.64f - 0.13f)},
    };
    for (const Probe& p : probes) {
        auto hit = world().raycast(p.from, Vec3(0, -1, 0));
        ASSERT_TRUE(hit) << p.name;
        EXPECT_EQ(hit->collider->gameObject().name(), p.name);
        EXPECT_NEAR(hit->point.y, p.y, 1e-4f) << p.name;
        EXPECT_NEAR(glm::length(hit->normal), 1.0f, 1e-5f);
        // An upward normal shows that the ray met the outside of the top, not the underside.
        EXPECT_GT(hit->normal.y, 0.0f);
    }
}

}
}
