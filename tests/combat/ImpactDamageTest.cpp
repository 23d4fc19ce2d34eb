// The flying bus's crash: scenery met faster than a landing costs health in step with the speed.
#include "combat/DamageManager.h"
#include "combat/ImpactDamage.h"
#include "support/World.h"

namespace trelm::test {
namespace {

class Impact : public World {
protected:
    // A 10 m long flying body heading along +Z at `speed` towards a wall (or a crate) ahead.
    void fly(float speed, const char* wallTag = "Scene") {
        load([&](Scene& s) {
            GameObject& wall = s.create("Wall");
            wall.setTag(wallTag);
            wall.transform().setPosition({0, 5, 30});
            wall.addComponent<BoxCollider>().setSize({40, 10, 2});
            bus = &s.create("FlyBus");
            bus->transform().setPosition({0, 5, 0});
            bus->addComponent<BoxCollider>().setSize({2.5f, 3, 10});
            auto& b = bus->addComponent<Rigidbody>();
            b.setMass(8000);
            b.setUseGravity(false);
            health = &bus->addComponent<DamageManager>();
            health->HP = 2000;
            crash = &bus->addComponent<ImpactDamage>();
        });
        body(*bus).setVelocity({0, 0, speed});
        Ref<DamageManager> alive = health;
        steps(200);
        // A body whose health ran out is replaced by its wreck and goes.
        hpLeft = alive ? alive->HP : 0;
    }
    GameObject* bus = nullptr;
    DamageManager* health = nullptr;
    ImpactDamage* crash = nullptr;
    int hpLeft = 0;
};

TEST_F(Impact, AWallTakesHealthInStepWithTheSpeedAndSparesALanding) {
    struct Case {
        float speed;
        int damage;  // (speed - 8) x 70, once
    };
    for (const Case& c : {Case{5, 0}, Case{8, 0}, Case{15, 490}, Case{25, 1190}}) {
        SCOPED_TRACE(c.speed);
        fly(c.speed);
        EXPECT_NEAR(2000 - hpLeft, c.damage, 30) << "one crash, at about the speed it met the wall";
    }
}

TEST_F(Impact, FullSpeedIntoAWallCanKillAndOtherTagsAreNoCrash) {
    fly(40);
    EXPECT_LE(hpLeft, 0);
    fly(40, "TrafficCar");
    EXPECT_EQ(hpLeft, 2000);
}

TEST_F(Impact, TheDamageGrowsWithTheSpeedOverTheSafeOne) {
    ImpactDamage d;
    EXPECT_EQ(d.damageFor(0), 0);
    EXPECT_EQ(d.damageFor(d.safeMetresPerSecond), 0);
    EXPECT_EQ(d.damageFor(d.safeMetresPerSecond + 10), static_cast<int>(10 * d.damagePerMetrePerSecond));
}

}
}
