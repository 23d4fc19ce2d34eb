/*
 * Checks which trigger and collision callbacks the physics world delivers, to whom and in which
 * step. A test builds a small scene with the helpers inherited from World, puts a ContactLog on
 * the objects it wants to listen to, advances time with steps(), then compares the recorded
 * entries, such as "enter Visitor" or "hit Block", with what the motion should have produced. Logs
 * are attached before the stepping starts, since the counts cover a pair's whole life. Some tests
 * remove a side between steps and others from inside a running callback, because both must close
 * pairs correctly.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "support/World.h"

namespace trelm::test {
namespace {

// Indexed by creation order in the tests with several visitors, whose expected entries ("enter
// V0", "exit V1") spell these names out.
const char* const kVisitorNames[] = {"V0", "V1", "V2"};

class PhysicsCallbacksTest : public World {
protected:
    // A gravity-free ball flying along +x through a 2 m trigger box at the origin.
    void flyThrough() {
        trigger = &triggerBox("Gate", Vec3(0.0f));
        gateLog = &trigger->addComponent<ContactLog>();
        visitor = &ball("Visitor", Vec3(-3, 0, 0));
        body(*visitor).setUseGravity(false);
        body(*visitor).setVelocity(Vec3(5, 0, 0));
        visitorLog = &visitor->addComponent<ContactLog>();
    }
    // Steps until the visitor sits inside the gate.
    void flyIn() {
        flyThrough();
        // At 0.02 s a step, 25 steps at 5 m/s cover 2.5 m, taking the ball from x = -3 to about
        // -0.5. It crossed the edge of the overlap at -1.5 some ten steps earlier, so the enter is
        // over and the exit at +1.5 is still far off.
        steps(25);
        ASSERT_EQ(gateLog->count("enter Visitor"), 1u);
    }

    // Null until flyThrough() runs or a test sets them itself. They merely point at objects and
    // components of the engine, so visitor and visitorLog must not be followed once a destroyed
    // visitor has been removed.
    GameObject* trigger = nullptr;
    GameObject* visitor = nullptr;
    ContactLog* gateLog = nullptr;
    ContactLog* visitorLog = nullptr;
};

TEST_F(PhysicsCallbacksTest, TriggerReportsEnterEveryStayThenExitToBothSides) {
    flyThrough();
    std::vector<std::size_t> perStep;
    // 60 steps move the ball 6 m, from x = -3 to +3, well past the far edge at +1.5, so the exit
    // falls inside the loop.
    for (int i = 0; i < 60; ++i) {
        const std::size_t before = gateLog->events.size();
        steps(1);
        perStep.push_back(gateLog->events.size() - before);
    }
    const auto& e = gateLog->events;
    // Stops the test here on a short log, because front() and back() below need a non-empty one.
    ASSERT_GE(e.size(), 3u);
    EXPECT_EQ(e.front(), "enter Visitor");
    EXPECT_EQ(e.back(), "exit Visitor");
    EXPECT_EQ(gateLog->count("enter Visitor"), 1u);
    EXPECT_EQ(gateLog->count("exit Visitor"), 1u);
    // They overlap while the ball's centre is within 1.5 m of the middle: 3 m at 5 m/s is 30
    // steps, the first of which is the enter.
    EXPECT_NEAR(static_cast<double>(gateLog->count("stay Visitor")), 29.0, 1.0);
    for (std::size_t n : perStep) EXPECT_LE(n, 1u) << "one entry per pair per step";
    // The visitor's side sees the same story with the gate as the other collider.
    ASSERT_EQ(visitorLog->events.size(), e.size());
    // Keeps the first word of the gate's entry and swaps the name: "enter Visitor" becomes "enter
    // Gate". Comparing index by index checks the order as well as the counts.
    for (std::size_t i = 0; i < e.size(); ++i) EXPECT_EQ(visitorLog->events[i], e[i].substr(0, e[i].find(' ')) + " Gate");
    EXPECT_EQ(gateLog->selves.front(), trigger->getComponent<Collider>());
    EXPECT_EQ(visitorLog->selves.front(), visitor->getComponent<Collider>());
    // The current self is set for the duration of a callback; between steps there must be none
    // left over.
    EXPECT_EQ(world().currentTriggerSelf(), nullptr);
}

// One way for the visitor to stop being the gate's partner, with what each side should notice. The
// name becomes the suffix of the generated test's name.
struct Leaving {
    const char* name;
    std::function<void(Engine&, GameObject& visitor)> leave;
    bool visitorHearsToo;  // only a collider switched off alone keeps its object listening
    bool startsOver;       // still overlapping the gate, now as a trigger itself
};

class TriggerLeavingTest : public PhysicsCallbacksTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(TriggerLeavingTest, ExitArrivesAtOnceWhenASideGoes) {
    flyIn();
    ASSERT_EQ(gateLog->count("exit Visitor"), 0u);
    // Keeps hold of the journal itself, not the component: in the Destroyed case the log goes away
    // with its object, yet its entries are still counted below.
    const auto visitorHeard = visitorLog->journal;
    GetParam().leave(engine, *visitor);
    // The other ways get no step before the exit is checked, which is what proves that it is sent
    // at once and not by the next step.
    if (visitor->destroyed()) steps(1);  // removal happens at the end of the frame
    EXPECT_EQ(gateLog->count("exit Visitor"), 1u);
    EXPECT_EQ(std::count(visitorHeard->begin(), visitorHeard->end(), "exit Gate"), GetParam().visitorHearsToo ? 1 : 0);
    const std::size_t seen = gateLog->events.size();
    // A single step moves the ball just 0.1 m, so it is still well inside the gate. A visitor
    // turned trigger must therefore enter a second time here.
    steps(1);
    if (GetParam().startsOver) {
        EXPECT_EQ(gateLog->count("enter Visitor"), 2u);
    } else {
        steps(9);
        EXPECT_EQ(gateLog->events.size(), seen) << "nothing more about a side that left";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeavingTest,
    ::testing::Values(Leaving{"Deactivated", [](Engine&, GameObject& v) { v.setActive(false); }, false, false},
                      Leaving{"Destroyed", [](Engine& e, GameObject& v) { e.destroy(v); }, false, false},
                      Leaving{"ColliderDisabled", [](Engine&, GameObject& v) { v.getComponent<Collider>()->setEnabled(false); }, true, false},
                      Leaving{"TurnedTrigger", [](Engine&, GameObject& v) { v.getComponent<Collider>()->setIsTrigger(true); }, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsCallbacksTest, AStepOfNoTimeKeepsEveryPairAsItWas) {
    flyIn();
    const std::size_t stays = gateLog->count("stay Visitor");
    // With no time passing nothing moves, but the step still counts as one for callbacks: the pair
    // gets one more stay and must be neither ended nor begun again.
    world().physicsStep(engine, 0.0);
    EXPECT_EQ(gateLog->count("stay Visitor"), stays + 1);
    EXPECT_EQ(gateLog->count("exit Visitor"), 0u);
    EXPECT_EQ(gateLog->count("enter Visitor"), 1u);
}

TEST_F(PhysicsCallbacksTest, TriggerSideGoingAlsoTellsTheVisitor) {
    flyIn();
    // No step follows: the visitor has to be told during this call, while the gate, now inactive,
    // hears nothing about its own leaving.
    trigger->setActive(false);
    EXPECT_EQ(visitorLog->count("exit Gate"), 1u);
    EXPECT_EQ(gateLog->count("exit Visitor"), 0u);
}

TEST_F(PhysicsCallbacksTest, CallbacksMaySwitchOffOrDestroyEitherSide) {
    // Three visitors arrive in the same step; the gate switches the first off and destroys the
    // second, and the third destroys itself on arrival.
    trigger = &triggerBox("Gate", Vec3(0.0f), Vec3(4.0f));
    gateLog = &trigger->addComponent<ContactLog>();
    std::vector<GameObject*> visitors;
    std::vector<ContactLog*> logs;
    for (int i = 0; i < 3; ++i) {
        GameObject& v = ball(kVisitorNames[i], Vec3(-3.0f, 0.0f, static_cast<float>(i) - 1.0f));
        body(v).setUseGravity(false);
        body(v).setVelocity(Vec3(5, 0, 0));
        visitors.push_back(&v);
        logs.push_back(&v.addComponent<ContactLog>());
    }
    // Set after the visitors exist and capturing by reference, so the vectors must outlive the
    // stepping. Switching off acts immediately, while destroying waits for the end of the frame.
    gateLog->onEnter = [&](Collider& other) {
        if (&other.gameObject() == visitors[0]) visitors[0]->setActive(false);
        if (&other.gameObject() == visitors[1]) engine.destroy(*visitors[1]);
    };
    int thirdEntered = 0;  // its own log goes with it
    logs[2]->onEnter = [&](Collider&) {
        ++thirdEntered;
        engine.destroy(*visitors[2]);
    };
    // The balls meet the 4 m gate at x = -2.5, after about 5 steps, and 40 steps would bring them
    // to x = +1, still inside. The exits counted below therefore come from switching off and
    // destroying, not from flying out.
    steps(40);
    EXPECT_EQ(gateLog->count("enter V0"), 1u);
    EXPECT_EQ(gateLog->count("exit V0"), 1u) << "told at once, from inside its own callback";
    EXPECT_EQ(logs[0]->count("enter Gate"), 0u) << "switched off before its turn";
    EXPECT_EQ(gateLog->count("exit V1"), 1u);
    EXPECT_EQ(thirdEntered, 1);
    EXPECT_EQ(gateLog->count("exit V2"), 1u);
    EXPECT_EQ(gateLog->count("stay V1") + gateLog->count("stay V2"), 0u) << "destroyed in the step they came";
    // V0 still exists, but an inactive object's collider is not counted in the world.
    EXPECT_EQ(world().colliderCount(), 1u) << "the gate alone is left";
}

TEST_F(PhysicsCallbacksTest, TriggerSwitchingItselfOffInsideItsCallbackEndsAllItsPairs) {
    trigger = &triggerBox("Gate", Vec3(0.0f), Vec3(4.0f));
    gateLog = &trigger->addComponent<ContactLog>();
    std::vector<ContactLog*> logs;
    for (int i = 0; i < 2; ++i) {
        // Puts the two at z = -1.5 and +1.5 with the same x and speed, so both pairs begin in one
        // step and the second is still waiting when the first callback switches the gate off.
        GameObject& v = ball(kVisitorNames[i], Vec3(-3.0f, 0.0f, 3.0f * static_cast<float>(i) - 1.5f));
        body(v).setUseGravity(false);
        body(v).setVelocity(Vec3(5, 0, 0));
        logs.push_back(&v.addComponent<ContactLog>());
    }
    gateLog->onEnter = [&](Collider&) { trigger->setActive(false); };
    steps(20);
    // Comparing the whole list shows that V0 came first, that V1's waiting enter was dropped, and
    // that the gate got no exit for a pair it ended itself.
    EXPECT_EQ(gateLog->events, (std::vector<std::string>{"enter V0"}));
    // Neither visitor heard an enter (the gate went first), so neither hears an exit.
    EXPECT_TRUE(logs[0]->events.empty());
    EXPECT_TRUE(logs[1]->events.empty());
}

TEST_F(PhysicsCallbacksTest, ContentErrorInACallbackIsLoggedAndTheRestRuns) {
    flyThrough();
    // The error must cost no more than this one call: the visitor still gets its enter, and the
    // pair lives on to report stays in the roughly ten steps that remain.
    gateLog->onEnter = [](Collider&) { throw ContentError("missing reference 'door'"); };
    steps(25);
    EXPECT_EQ(errorsAbout({"trigger enter", "'door'"}), 1u);
    EXPECT_EQ(visitorLog->count("enter Gate"), 1u);
    EXPECT_GT(gateLog->count("stay Visitor"), 0u);
}

TEST_F(PhysicsCallbacksTest, LandingReportsOneCollisionToEachSide) {
    GameObject& ground = groundBox();
    auto& groundLog = ground.addComponent<ContactLog>();
    GameObject& b = ball("Ball", Vec3(0.5f, 1.5f, -0.25f));
    auto& ballLog = b.addComponent<ContactLog>();
    // Two seconds, of which the fall takes about a quarter. The ball then rests on the ground, and
    // that lasting contact must add no further hits.
    steps(100);
    ASSERT_EQ(ballLog.hits.size(), 1u);
    ASSERT_EQ(groundLog.hits.size(), 1u);

    const auto& mine = ballLog.hits[0];
    EXPECT_EQ(mine.other, "Ground");
    EXPECT_EQ(mine.self, b.getComponent<Collider>());
    EXPECT_EQ(mine.collider, ground.getComponent<Collider>());
    EXPECT_EQ(mine.rigidbody, nullptr);
    // Falling 1 m takes about 0.45 s: about 4.4 m/s at impact.
    EXPECT_NEAR(mine.relativeVelocity.y, 4.4f, 0.3f);
    ASSERT_FALSE(mine.contacts.empty());
    for (const ContactPoint& p : mine.contacts) {
        EXPECT_NEAR(p.point.x, 0.5f, 0.05f);
        EXPECT_NEAR(p.point.z, -0.25f, 0.05f);
        EXPECT_NEAR(p.point.y, 0.0f, 0.1f);
        // The normal points towards the side being told: up for the ball, down for the ground.
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);
    }

    const auto& theirs = groundLog.hits[0];
    EXPECT_EQ(theirs.other, "Ball");
    EXPECT_EQ(theirs.rigidbody, &body(b));
    EXPECT_NEAR(theirs.relativeVelocity.y, -mine.relativeVelocity.y, 1e-4f);
    EXPECT_NEAR(theirs.contacts.at(0).normal.y, -1.0f, 1e-3f);
}

TEST_F(PhysicsCallbacksTest, BodyTriggerOnAChildNamesWhichColliderWasHit) {
    GameObject& wall = object("Wall", Vec3(3, 0, 0));
    wall.addComponent<BoxCollider>();
    GameObject& car = object("Car", Vec3(0.0f));
    GameObject& nose = object("Nose", Vec3(1, 0, 0), &car);
    GameObject& tail = object("Tail", Vec3(-1, 0, 0), &car);
    for (GameObject* part : {&nose, &tail}) {
        auto& s = part->addComponent<SphereCollider>();
        s.setRadius(0.4f);
        s.setIsTrigger(true);
    }
    car.addComponent<BoxCollider>().setSize(Vec3(0.5f));
    Rigidbody& rb = car.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setVelocity(Vec3(2, 0, 0));
    // The log sits on the body's object, not on the parts, so events of the child triggers have to
    // travel up to it, and selves tells which part caused them.
    auto& carLog = car.addComponent<ContactLog>();
    // The car covers 1.6 m. The front of the nose goes from x = 1.4 to 3.0, the wall's centre,
    // while the car's own box gets to 1.85 and the tail to 1.0.
    steps(40);
    ASSERT_GE(carLog.count("enter Wall"), 1u);
    EXPECT_EQ(carLog.selves.front(), nose.getComponent<Collider>()) << "the nose reached the wall first";
    EXPECT_EQ(carLog.count("enter Nose"), 0u) << "a body's own colliders never pair";
}

TEST_F(PhysicsCallbacksTest, StaticPairsReportNothing) {
    GameObject& zone = triggerBox("Zone", Vec3(0.0f));
    auto& zoneLog = zone.addComponent<ContactLog>();
    GameObject& block = object("Block", Vec3(0.5f, 0, 0));
    block.addComponent<BoxCollider>();
    auto& blockLog = block.addComponent<ContactLog>();
    GameObject& overlap = triggerBox("Overlap", Vec3(0.2f, 0, 0));
    // A kinematic body against a static solid makes no collision either.
    GameObject& lift = crate("Lift", Vec3(0.4f, 0.5f, 0));
    // Having a body is what sets the lift apart: the zone reports it, though not the block or the
    // other trigger, which have none.
    body(lift).setIsKinematic(true);
    auto& liftLog = lift.addComponent<ContactLog>();
    (void)overlap;
    steps(10);
    EXPECT_EQ(blockLog.events.size(), 0u);
    EXPECT_EQ(std::count(zoneLog.events.begin(), zoneLog.events.end(), "enter Lift"), 1) << "but a trigger sees it";
    EXPECT_EQ(zoneLog.count("enter Block"), 0u);
    EXPECT_EQ(zoneLog.count("enter Overlap"), 0u);
    EXPECT_EQ(liftLog.count("hit Block"), 0u);
}

TEST_F(PhysicsCallbacksTest, TwoBodiesWithShiftedCentresOfMassReportTheirCollision) {
    // Vehicles move their centre of mass; two of them meeting must still hear of it.
    const auto vehicle = [&](const char* name, Vec3 at, float speed) -> GameObject& {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        auto& box = o.addComponent<BoxCollider>();
        box.setSize({2.5f, 2.5f, 10});
        box.setCenter({0, 1.5f, 0});
        auto& rb = o.addComponent<Rigidbody>();
        rb.setUseGravity(false);
        rb.setMass(5000);
        // Deliberately away from the box's centre at (0, 1.5, 0), so the body's origin and its
        // shape no longer share a midpoint.
        rb.setCenterOfMass({0, 0.8f, 0.3f});
        rb.setVelocity({0, 0, speed});
        return o;
    };
    GameObject& a = vehicle("A", {0, 1, 0}, 0);
    // The boxes are 10 m long and 20 m apart, leaving a 10 m gap. At 10 m/s they meet after about
    // 50 of the 100 steps.
    GameObject& b = vehicle("B", {0, 1, 20}, -10);
    auto& aLog = a.addComponent<ContactLog>();
    auto& bLog = b.addComponent<ContactLog>();
    steps(100);
    EXPECT_EQ(aLog.hits.size(), 1u);
    EXPECT_EQ(bLog.hits.size(), 1u);
}

}
}
