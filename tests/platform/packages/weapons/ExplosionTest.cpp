/*
 * Fires one explosive shot at a wall and checks both halves of the blast: the reports, then the
 * push. The hook records the blast centre and the centres of mass at the moment of the report. The
 * expected velocities are worked out from those records and compared with what the bodies have
 * after that same step.
 */
#include "platform/packages/weapons/Explosion.h"

#include "platform/packages/weapons/WeaponsFixture.h"

namespace trelm::test {
namespace {

class ExplosionTest : public WeaponsFixture {};

TEST_F(ExplosionTest, ABlastReportsEveryColliderInItsRadiusInOrderThenPushesTheBodiesUpAndAway) {
    GameObject& shot = shotTemplate("Bullet", 200.0f, 30);
    Projectile& settings = *shot.getComponent<Projectile>();
    settings.explosive = true;
    settings.explosionRadius = 8.0f;
    settings.explosionForce = 50000.0f;
    WeaponLauncher& gun = launcher(shot);
    gun.shotsPerSecond = 0.0f;

    // Made in this order, which is the order they are reported in, whatever their distance.
    wall("Post", Vec3(0, -3, 19), Vec3(0.5f, 2, 0.5f));
    // Its near side is at x = 2.5, clear of the shot flying along x = 0, so the blast alone can
    // move it.
    GameObject& crateA = crate("CrateA", Vec3(3, 0, 17), Vec3(1.0f), 10.0f);
    GameObject& twin = crate("Twin", Vec3(-3, 1, 18), Vec3(1.0f), 10.0f);
    twin.addComponent<BoxCollider>().setCenter(Vec3(0, 0.6f, 0));  // a second collider on the same object
    GameObject& away = crate("Away", Vec3(0, 0, 40), Vec3(1.0f), 10.0f);
    wall("Wall", Vec3(0, 0, 20), Vec3(4, 4, 1));
    for (GameObject* o : {&crateA, &twin, &away}) body(*o).setUseGravity(false);

    ASSERT_TRUE(gun.Fire());
    engine.runFrame(0.0);
    Vec3 centre(0.0f), aCentre(0.0f), twinCentre(0.0f);
    // This replaces the fixture's hook, so it has to fill the blast list itself. The positions are
    // taken here because the bodies have not been pushed yet; read after the step, they would
    // already have moved.
    hooks().explosionHit = [&](Projectile& p, Collider& c) {
        blasts.push_back({c.gameObject().name(), "", ownerName(p), p.damage, p.gameObject().transform().position()});
        centre = p.gameObject().transform().position();
        aCentre = body(crateA).worldCenterOfMass();
        twinCentre = body(twin).worldCenterOfMass();
    };
    // One step at a time, ending on the step of the blast, so the velocities read below hold a
    // single step's push.
    for (int i = 0; i < 20 && blasts.empty(); ++i) steps(1);

    std::vector<std::string> order;
    for (const Hit& b : blasts) order.push_back(b.object);
    EXPECT_EQ(order, (std::vector<std::string>{"Post", "CrateA", "Twin", "Twin", "Wall"}));
    EXPECT_TRUE(hits.empty()) << "an explosive shot deals no direct hit";
    for (const Hit& b : blasts) {
        EXPECT_EQ(b.damage, 30);
        EXPECT_EQ(b.shooter, "Gun");
    }
    EXPECT_NEAR(centre.z, 19.5f, 1e-3f) << "it went off on the wall's face";

    // The push is away from a centre 3 m lower, weakening to nothing at the radius, over one step.
    const auto expected = [&](Vec3 com, float timesPushed) {
        // For CrateA, 3 m aside and 2.5 m short of the centre, the distance is 3.9 m and the
        // falloff 0.51. With mass 10 and a step of 0.02 s that gives 50000 * 0.51 * 0.02 / 10,
        // about 51 m/s.
        const float falloff = 1.0f - glm::length(com - centre) / settings.explosionRadius;
        const Vec3 dir = glm::normalize(com - (centre - Vec3(0, kBlastUpwardsModifier, 0)));
        return dir * (settings.explosionForce * falloff * static_cast<float>(kStep) / 10.0f * timesPushed);
    };
    const Vec3 vA = body(crateA).velocity();
    const Vec3 wantA = expected(aCentre, 1.0f);
    EXPECT_LT(glm::length(vA - wantA), 0.02f * glm::length(wantA)) << "got " << vA.x << "," << vA.y << "," << vA.z;
    EXPECT_GT(vA.y, 0.5f * glm::length(vA)) << "level with the blast, it is still thrown upward";
    const Vec3 vTwin = body(twin).velocity();
    const Vec3 wantTwin = expected(twinCentre, 2.0f);
    EXPECT_LT(glm::length(vTwin - wantTwin), 0.02f * glm::length(wantTwin)) << "pushed once per collider";
    EXPECT_EQ(body(away).velocity(), Vec3(0.0f)) << "out of reach";
    steps(1);
    EXPECT_EQ(inFlight(), 0u);
}

}
}
