/*
 * Checks the two ways a script defers work: calls to a named operation after a delay, and routines
 * that suspend on seconds, frames or the end of a frame. Scripts write to a shared journal as they
 * run, and the tests step frames at 60 a second and read back what was written and in what order.
 * The same journal shows what must not happen once an object is switched off or destroyed.
 */
#include "support/World.h"

namespace trelm::test {
namespace {

// Writes the frame number after each kind of wait, and in each late pass, so a test can tell both
// the frame a step ran in and its place within that frame.
class Waiter : public Script<Waiter> {
public:
    static constexpr const char* kTypeName = "Waiter";
    void start() override { startRoutine(run()); }
    void lateUpdate() override { journal(engine()).push_back("late " + std::to_string(engine().time().frameCount())); }
    Routine run() {
        journal(engine()).push_back("begin " + std::to_string(engine().time().frameCount()));
        co_await waitSeconds(0.5);
        journal(engine()).push_back("half " + std::to_string(engine().time().frameCount()));
        co_await nextFrame();
        journal(engine()).push_back("next " + std::to_string(engine().time().frameCount()));
        co_await endOfFrame();
        journal(engine()).push_back("end " + std::to_string(engine().time().frameCount()));
        // Switches the object off from inside the running routine, which must still be able to
        // reach its next wait and then never come back from it.
        if (selfStop) gameObject().setActive(false);
        co_await waitSeconds(0.1);
        journal(engine()).push_back("after");
    }
    bool selfStop = false;
};

class Broken : public Script<Broken> {
public:
    static constexpr const char* kTypeName = "Broken";
    static void declare(Declare<Broken>& d) { d.field("missing", &Broken::missing); }
    // Left unassigned by the test that uses it. Declaring it gives the field the name that the
    // logged error must carry.
    Ref<GameObject> missing;
    void start() override { startRoutine(run()); }
    Routine run() {
        co_await nextFrame();
        missing->setActive(false);
        journal(engine()).push_back("unreachable");
    }
};

class Looper : public Script<Looper> {
public:
    static constexpr const char* kTypeName = "Looper";
    static void declare(Declare<Looper>& d) { d.op("Again", &Looper::Again); }
    void Again() {
        ++runs;
        // Asks for itself again while its own call is being run. If new calls joined the pass in
        // progress, a zero delay would never let the frame end.
        invoke("Again", 0);
    }
    int runs = 0;
};

using Calls = World;

TEST_F(Calls, DelayedCallRunsAfterItsDelayInScaledTime) {
    Probe* p = nullptr;
    load([&](Scene& s) { p = &s.create("A").addComponent<Probe>(); });
    p->quiet = false;
    engine.time().setTimeScale(0.5f);
    p->invoke("Ping", 0.5);  // 0.5 scaled seconds = 60 frames at half speed
    journal().clear();
    frames(59);
    EXPECT_TRUE(entries("A:Ping").empty());
    frames(1);
    EXPECT_EQ(entries("A:Ping").size(), 1u);
}

TEST_F(Calls, DelayedCallSurvivesDeactivationButNotDestruction) {
    Probe* a = nullptr;
    Probe* b = nullptr;
    load([&](Scene& s) {
        a = &s.create("A").addComponent<Probe>();
        b = &s.create("B").addComponent<Probe>();
    });
    a->invoke("Count", 0.1, 7);
    b->invoke("Ping", 0.1);
    a->gameObject().setActive(false);
    engine.destroy(b->gameObject());
    // Both calls fall due after 6 frames, so by 10 the inactive A has run its call and the
    // destroyed B has lost its own.
    frames(10);
    EXPECT_EQ(entries("A:Count"), (std::vector<std::string>{"A:Count 7"}));
    EXPECT_TRUE(entries("B:Ping").empty());
}

TEST_F(Calls, CallsDueTogetherKeepTheirOrderAndUnknownNamesAreRefused) {
    Probe* a = nullptr;
    load([&](Scene& s) { a = &s.create("A").addComponent<Probe>(); });
    a->invoke("Count", 0.2, 1);
    a->invoke("Count", 0.2, 2);
    // Queued last but due first, so delay goes before queue order; the two calls at 0.2 tie and
    // must stay as 1, 2.
    a->invoke("Count", 0.1, 0);
    a->invoke("NoSuchOperation", 0.1);
    frames(20);
    EXPECT_EQ(entries("A:Count"), (std::vector<std::string>{"A:Count 0", "A:Count 1", "A:Count 2"}));
    EXPECT_EQ(errorsAbout({"'A'", "'NoSuchOperation'"}), 1u);
}

TEST_F(Calls, ArgumentsAreCheckedAgainstTheDeclaredType) {
    Probe* a = nullptr;
    load([&](Scene& s) { a = &s.create("A").addComponent<Probe>(); });
    struct Case {
        const char* op;
        Arg arg;
        bool ok;
    };
    const Case cases[] = {
        {"Count", Arg(3), true},
        {"Count", Arg(std::string("3")), false},
        {"Say", Arg(std::string("hi")), true},
        {"Ping", Arg(5), true},  // an operation without argument ignores one
        {"Say", Arg(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(a->call(c.op, c.arg), c.ok) << c.op;
    // Two refusals, a string for Count and no argument for Say, each leave one message.
    EXPECT_EQ(logged("takes"), 2u);
}

TEST_F(Calls, ZeroDelayCallThatReschedulesItselfRunsOncePerFrame) {
    Looper* l = nullptr;
    load([&](Scene& s) { l = &s.create("L").addComponent<Looper>(); });
    l->invoke("Again", 0);
    frames(5);
    EXPECT_EQ(l->runs, 5);
}

TEST_F(Calls, RoutineWaitsSecondsFramesAndEndOfFrame) {
    load([](Scene& s) { s.create("W").addComponent<Waiter>(); });
    // The last wait, of 0.1 s, begins in frame 32 and takes about 6 frames, so 40 leaves room for
    // "after".
    frames(40);
    // Started in frame 1 at t = 1/60; 0.5 s later is frame 31 (summed frame times fall a hair short).
    const auto e = entries();
    auto at = [&](const std::string& s) { return std::find(e.begin(), e.end(), s) != e.end(); };
    EXPECT_TRUE(at("begin 1"));
    EXPECT_TRUE(at("half 31"));
    EXPECT_TRUE(at("next 32"));
    EXPECT_TRUE(at("end 32"));
    // End-of-frame comes after the late pass of the same frame.
    const auto late32 = std::find(e.begin(), e.end(), "late 32");
    const auto end32 = std::find(e.begin(), e.end(), "end 32");
    // A missing "late 32" would give the end of the list and fail here too.
    EXPECT_LT(late32, end32);
    EXPECT_TRUE(at("after"));
}

TEST_F(Calls, RoutineEndsWithItsObjectEvenWhenItDeactivatesItself) {
    Waiter* w = nullptr;
    load([&](Scene& s) {
        w = &s.create("W").addComponent<Waiter>();
        w->selfStop = true;
    });
    frames(40);
    w->gameObject().setActive(true);
    // A third of a second is well beyond the 0.1 s the routine had left, so a routine revived by
    // switching the object on would have written "after" by now.
    frames(20);
    EXPECT_EQ(entries("after").size(), 0u);
}

TEST_F(Calls, RoutineEndsWhenItsObjectIsDestroyed) {
    Waiter* w = nullptr;
    load([&](Scene& s) { w = &s.create("W").addComponent<Waiter>(); });
    // Five frames leave the routine in the middle of its half-second wait when its object goes.
    frames(5);
    engine.destroy(w->gameObject());
    frames(60);
    EXPECT_TRUE(entries("half").empty());
}

TEST_F(Calls, ContentErrorInARoutineIsLoggedAndEndsIt) {
    load([](Scene& s) { s.create("B").addComponent<Broken>(); });
    frames(5);
    // One entry must name the script, the object, the routine and the unassigned field.
    EXPECT_EQ(errorsAbout({"Broken", "'B'", "routine", "'missing'"}), 1u);
    EXPECT_TRUE(entries("unreachable").empty());
}

TEST_F(Calls, SendMessageReachesEveryScriptThatDeclaresTheOperation) {
    GameObject* o = nullptr;
    load([&](Scene& s) {
        o = &s.create("Multi");
        o->addComponent<Probe>();
        o->addComponent<Waiter>();
        o->addComponent<Probe>();
    });
    EXPECT_TRUE(o->sendMessage("Count", 4));
    // No frame runs in between, so the message is delivered at once. Both Probes take it, and the
    // Waiter between them, which declares no such operation, is passed over.
    EXPECT_EQ(entries("Multi:Count"), (std::vector<std::string>{"Multi:Count 4", "Multi:Count 4"}));
    EXPECT_FALSE(o->sendMessage("Nothing"));
}

}
}
