#include "platform/physics/PhysicsWorld.h"

#include "PhysicsFixture.h"

namespace trelm::test {
namespace {

class PhysicsQueriesTest : public PhysicsFixture {};

TEST_F(PhysicsQueriesTest, RaycastReturnsTheNearestHit) {
    GameObject& far = object("Far", Vec3(0, 0, 10));
    far.addComponent<BoxCollider>();
    GameObject& near = object("Near", Vec3(0.2f, 0, 5));
    near.addComponent<SphereCollider>();

    auto hit = world().raycast(Vec3(0.2f, 0, 0), Vec3(0, 0, 2));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &near);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);

    EXPECT_FALSE(world().raycast(Vec3(0.2f, 0, 0), Vec3(0, 0, 1), 4.0f)) << "beyond maxDistance";
    EXPECT_FALSE(world().raycast(Vec3(0.2f, 0, 0), Vec3(0, 0, -1))) << "behind the origin";
    EXPECT_FALSE(world().raycast(Vec3(0.2f, 0, 0), Vec3(0.0f))) << "no direction";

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

    const auto names = [&](Vec3 centre) {
        std::vector<std::string> out;
        for (Collider* col : world().overlapSphere(centre, 2.0f)) out.push_back(col->name() + ":" + col->typeInfo().name());
        return out;
    };
    const std::vector<std::string> expected{"B:SphereCollider", "B:BoxCollider", "A:SphereCollider"};
    EXPECT_EQ(names(Vec3(0.0f)), expected);
    // Moving things about changes nothing in the order.
    a.transform().setPosition(Vec3(0.5f, 0.5f, 0));
    b.transform().setPosition(Vec3(-0.5f, -0.5f, 0));
    EXPECT_EQ(names(Vec3(0.0f)), expected);
    EXPECT_EQ(names(Vec3(9, 0, 0)), std::vector<std::string>{"C:SphereCollider"});
    EXPECT_TRUE(world().overlapSphere(Vec3(0, 50, 0), 1.0f).empty());
}

TEST_F(PhysicsQueriesTest, OverlapSphereOnAMeshFloorTouchesOnlyNearTheSurface) {
    groundMesh();
    EXPECT_EQ(world().overlapSphere(Vec3(3, 0.4f, 3), 0.5f).size(), 1u);
    EXPECT_EQ(world().overlapSphere(Vec3(3, 0.6f, 3), 0.5f).size(), 0u);
}

TEST_F(PhysicsQueriesTest, QueriesSeeFallenBodiesWhereTheyAreNow) {
    groundBox();
    GameObject& b = ball("Ball", Vec3(0, 4, 0));
    steps(10);
    const float y = b.transform().position().y;
    auto hit = world().raycast(Vec3(0, 10, 0), Vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &b);
    EXPECT_NEAR(hit->point.y, y + 0.5f, 1e-3f);
}

}
}
