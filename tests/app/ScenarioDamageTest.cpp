/*
 * Scenario text with damage commands is parsed and then run against a small scene built in code,
 * and the exit status and printed text are compared. Health is read back through the scenario's
 * own expect lines, so the command, the health components and the death hook are tested together.
 * Status 0 means that the checks held, 1 that a well-formed line failed while running, and 2 that
 * the text was refused by the parser.
 */
#include <gtest/gtest.h>

#include "app/Game.h"
#include "app/Scenario.h"
#include "combat/DamageManager.h"
#include "combat/FlightOnDead.h"
#include "platform/core/Log.h"
#include "platform/packages/character/CharacterHealth.h"

namespace trelm {
namespace {

// A death hook that says who the killer was.
class KillerNote : public ComponentType<KillerNote, FlightOnDead> {
public:
    static constexpr const char* kTypeName = "KillerNote";
    // This log line is how the scenario learns of the death, through its log: check. A null killer
    // is written as "nobody" and not dereferenced.
    void OnDead(GameObject* killer) override { log().info("killed by " + (killer ? killer->name() : std::string("nobody"))); }
};

// Plays scenario text against a yard of its own: a car with 100 health, a robot, a crate with
// no health at all, and a player to shoot from.
int play(const std::string& text, std::string& printed) {
    Scenario s;
    // On refusal the parser's message lands in the same string that would hold the run's output,
    // so callers search one place for either.
    if (!Scenario::parse("t.scenario", text, s, printed)) return 2;
    Options options;
    Game game(options, true);
    game.engine().log().setEcho(false);
    // The list has to be replaced before the run, so that the yard is the scene the scenario plays
    // in.
    game.engine().setBuildList({{"Yard", [](Scene& scene) {
                                     GameObject& car = scene.create("Car");
                                     car.addComponent<DamageManager>();
                                     car.addComponent<KillerNote>();
                                     scene.create("Robot").addComponent<CharacterHealth>();
                                     scene.create("Crate");
                                     scene.create("Shooter").setTag("Player");
                                 }}});
    // Each capture must be ended by GetCapturedStdout before the next begins, as Google Test
    // allows one at a time; the table below calls play repeatedly.
    testing::internal::CaptureStdout();
    const int status = s.run(game, options);
    printed = testing::internal::GetCapturedStdout();
    return status;
}

TEST(ScenarioDamage, HitsTheObjectsHealthWithTheKillerGiven) {
    std::string out;
    // The car goes 100 - 40 = 60, then a negative amount heals it to 75, and 75 more brings it to
    // 0. That calls OnDead with Shooter, found this time by its Player tag. The car is checked for
    // absence one frame later. With the robot's 70, that makes the five checks counted below.
    EXPECT_EQ(play("frames 1\n"
                   "damage Car 40 by Shooter\n"
                   "expect @DamageManager.HP == 60\n"
                   "damage Car -15\n"
                   "expect @DamageManager.HP == 75\n"
                   "damage @DamageManager 75 by #Player\n"
                   "expect log:\"killed by Shooter\" == 1\n"
                   "frames 1\n"
                   "expect Car.exists == false\n"
                   "damage Robot 30\n"
                   "expect @CharacterHealth.health == 70\n",
                   out),
              0)
        << out;
    EXPECT_NE(out.find("scenario passed: 5 checks"), std::string::npos) << out;
}

TEST(ScenarioDamage, WhatCannotBeHitFailsTheRunAndABadLineStopsItBeforeTheStart) {
    struct Case {
        const char* text;
        int status;
        const char* said;
    };
    // The word count leaves out the command itself: "damage Car" has one word and fails the count,
    // while "damage Car 5 by" has three, passes it, and is then refused for its shape.
    const Case cases[] = {
        {"frames 1\ndamage Crate 5\n", 1, "t.scenario:2: expected a DamageManager or CharacterHealth on Crate, got none"},
        {"frames 1\ndamage Nope 5\n", 1, "expected an object for Nope"},
        {"frames 1\ndamage Car 5 by Nobody\n", 1, "expected an object for Nobody"},
        {"damage Car\n", 2, "t.scenario:1: 'damage' takes 2 to 4 words"},
        {"damage Car ten\n", 2, "bad amount 'ten': 'damage' needs a whole number"},
        {"damage Car 1e3\n", 2, "(exponents are not read"},
        {"damage Car 5 from Shooter\n", 2, "'damage' reads: damage SELECTOR AMOUNT, or damage SELECTOR AMOUNT by SELECTOR"},
        {"damage Car 5 by\n", 2, "'damage' reads"},
        {"damage @ 5\n", 2, "t.scenario:1:"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(play(c.text, out), c.status) << c.text;
        EXPECT_NE(out.find(c.said), std::string::npos) << c.text << out;
    }
}

}
}
