/*
 * Exercises damage, healing and death on one character, and checks what gameplay hears about them.
 * A probe on the same object writes each hook call into a list, so comparing the whole list checks
 * the order of the calls, their number and the health seen in them. Death is reached through
 * damage, through the motor and through a direct notification. The later tests add physics for the
 * fall, then cloning and calls by name.
 */
#include "platform/packages/character/CharacterHealth.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/packages/character/CharacterFixture.h"
#include "platform/packages/character/CharacterHealthHooks.h"

namespace trelm::test {
namespace {

// Gameplay's side of the hooks: writes down what it heard, with the health it saw then.
class HookProbe : public Script<HookProbe>, public CharacterHealthHooks {
public:
    static constexpr const char* kTypeName = "HookProbe";
    // The word "dead" is added only if the flag is already set when the hook runs, so the expected
    // strings also check that health and flag change before gameplay is told.
    void onCharacterDeath(CharacterHealth& h) override {
        heard->push_back(name() + " death " + std::to_string(static_cast<int>(h.health)) + (h.dead() ? " dead" : ""));
    }
    void onFatalDamage(CharacterHealth& h) override {
        heard->push_back(name() + " fatal " + std::to_string(static_cast<int>(h.health)));
    }
    std::shared_ptr<std::vector<std::string>> heard = std::make_shared<std::vector<std::string>>();
};

class CharacterHealthTest : public CharacterFixture {
protected:
    // Members are initialised in the order they stand here, and each one uses an earlier one, so
    // reordering them would read an unset reference.
    GameObject& robot = character(Vec3(0.0f));
    CharacterHealth& hp = health(robot);
    HookProbe& hooks = robot.addComponent<HookProbe>();
    std::vector<std::string>& heard = *hooks.heard;
};

TEST_F(CharacterHealthTest, HitsScaleByTheMultiplierUntilTheFatalOne) {
    hp.maxHealth = 200;
    hp.health = 200;
    hp.damageMultiplier = 1.5f;
    // 40 * 1.5 takes 60 off 200, which leaves 140, or 0.7 of the maximum.
    hp.TakeDamage(40);
    EXPECT_FLOAT_EQ(hp.health, 140);
    EXPECT_FLOAT_EQ(hp.fraction(), 0.7f);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(motor(robot).dead());

    hp.TakeDamage(1000);
    EXPECT_FLOAT_EQ(hp.health, 0) << "clamped, not below zero";
    EXPECT_TRUE(hp.dead());
    EXPECT_TRUE(motor(robot).dead()) << "the motor was told to die";
    // The death notification's hook runs inside the damage step, before the fatal-damage hook.
    EXPECT_EQ(heard, (std::vector<std::string>{"Robot death 0 dead", "Robot fatal 0"}));

    // Tries all three ways to die once more; the count stays at the two entries from the fatal
    // hit.
    hp.TakeDamage(10);
    hp.NotifyDeath();
    motor(robot).Die();
    EXPECT_EQ(heard.size(), 2u) << "a dead character hears nothing more";
}

TEST_F(CharacterHealthTest, NothingHappensWhenDamageIsNotAcceptedOrHealthIsGone) {
    hp.acceptsDamage = false;
    hp.TakeDamage(500);
    EXPECT_FLOAT_EQ(hp.health, 100);

    hp.acceptsDamage = true;
    hp.health = 0;  // emptied by a script, not yet notified
    hp.TakeDamage(5);
    EXPECT_FLOAT_EQ(hp.health, 0);
    EXPECT_FALSE(hp.dead()) << "only a damage step that empties it kills";
    EXPECT_TRUE(heard.empty());

    // Healing through a negative hit never passes the maximum.
    hp.health = 90;
    // 90 + 50 would be 140, so the result is held at 100.
    hp.TakeDamage(-50);
    EXPECT_FLOAT_EQ(hp.health, 100);
}

TEST_F(CharacterHealthTest, DeathByTheMotorNotifiesOnceWithHealthZero) {
    hp.health = 64;
    motor(robot).Die();
    EXPECT_TRUE(hp.dead());
    EXPECT_FLOAT_EQ(hp.health, 0);
    hp.NotifyDeath();
    EXPECT_EQ(heard, (std::vector<std::string>{"Robot death 0 dead"})) << "no fatal-damage hook without damage";
}

TEST_F(CharacterHealthTest, AKilledCharacterStopsAndFallsOver) {
    groundBox();
    run(1.0f);
    motor(robot).setMoveDirection(Vec3(0, 0, 1));
    run(1.0f);
    // Without real speed before the hit, the check that it stops would prove nothing.
    ASSERT_GT(body(robot).velocity().z, 1.0f);
    hp.TakeDamage(100);
    const float z = robot.transform().position().z;
    run(3.0f);
    EXPECT_LT(robot.transform().position().z - z, 1.5f) << "it stops where it fell";
    const Vec3 up = robot.transform().up();
    // Below 0.5 the body leans more than 60 degrees from upright.
    EXPECT_LT(up.y, 0.5f) << "lying down, not standing";
    // A capsule lying flat has its centre one radius, 0.4 m, above the ground.
    EXPECT_GT(robot.transform().position().y, kRadius - 0.05f) << "on the ground, not in it";
    motor(robot).setMoveDirection(Vec3(1, 0, 0));
    motor(robot).Jump();
    const Vec3 lying = robot.transform().position();
    run(1.0f);
    EXPECT_LT(glm::length(robot.transform().position() - lying), 0.2f) << "a dead motor ignores input";
}

TEST_F(CharacterHealthTest, HooksAndSettingsComeAlongWhenTheCharacterIsCloned) {
    hp.maxHealth = 300;
    hp.health = 250;
    hp.damageMultiplier = 2;
    motor(robot).walkSpeed = 6.5f;
    GameObject& copy = engine.instantiate(robot, Vec3(5, 0, 0), Quat(1, 0, 0, 0));
    CharacterHealth& h = health(copy);
    EXPECT_FLOAT_EQ(h.maxHealth, 300);
    EXPECT_FLOAT_EQ(h.health, 250);
    EXPECT_FLOAT_EQ(h.damageMultiplier, 2);
    EXPECT_FLOAT_EQ(motor(copy).walkSpeed, 6.5f);

    auto copyHeard = copy.requireComponent<HookProbe>().heard;
    // Emptied first, so that the comparison sees only what the hit on the copy causes.
    copyHeard->clear();
    // 125 * 2 is exactly the 250 health copied, so this also shows that the copied multiplier is
    // in use.
    h.TakeDamage(125);
    EXPECT_EQ(*copyHeard, (std::vector<std::string>{"Robot(Clone) death 0 dead", "Robot(Clone) fatal 0"}));
    EXPECT_FALSE(hp.dead()) << "the original lives on";
}

TEST_F(CharacterHealthTest, DamageAndDeathCanBeCalledByName) {
    EXPECT_TRUE(hp.call("TakeDamage", Arg(30.0f)));
    EXPECT_FLOAT_EQ(hp.health, 70);
    // Kills with 70 health left, as a notification needs no damage before it.
    EXPECT_TRUE(hp.call("NotifyDeath"));
    EXPECT_TRUE(hp.dead());
}

}
}
