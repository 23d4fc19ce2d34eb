// Destroying objects: what ends at once, what a look-up still sees, what a move rescues, and
// removals that never settle.
#include "support/World.h"
#include "platform/tween/Tweens.h"

namespace trelm::test {
namespace {

// Starts a routine from one of its removal callbacks; the routine would note every frame.
class Lingerer : public Script<Lingerer> {
public:
    static constexpr const char* kTypeName = "Lingerer";
    // Tries to start the routine here or in onDestroy, depending on fromDisable, so one removal
    // exercises exactly one of the two callbacks.
    void onDisable() override {
        if (fromDisable) startRoutine(linger());
    }
    void onDestroy() override {
        if (!fromDisable) startRoutine(linger());
    }
    // Never ends by itself. Any step it got to run would leave a journal entry, so an empty
    // journal shows that it never ran.
    Routine linger() {
        for (;;) {
            journal(engine()).push_back("linger " + std::to_string(++steps));
            co_await nextFrame();
        }
    }
    bool fromDisable = true;
    int steps = 0;
};

// Has a call by name, a routine and a tween all due at half a second.
class Busy : public Script<Busy> {
public:
    static constexpr const char* kTypeName = "Busy";
    // The delayed call and the tween name their methods by string; these declarations tie the
    // strings to the methods.
    static void declare(Declare<Busy>& d) {
        d.op("Called", &Busy::Called);
        d.op("Tweened", &Busy::Tweened);
    }
    // All three are set up while the scene loads, before the first frame, so they come due
    // together.
    void awake() override {
        invoke("Called", 0.5);
        startRoutine(wait());
        engine().service<Tweens>().scaleTo(gameObject(), Vec3(2), 0.5f, Ease::Linear, 0, "Tweened");
    }
    Routine wait() {
        co_await waitSeconds(0.5);
        note("resumed");
    }
    void Called() { note("called"); }
    void Tweened() { note("tweened"); }
    void note(const char* what) { journal(engine()).push_back(gameObject().name() + ":" + what); }
};

// Each one destroyed makes and destroys another: a removal that never settles.
class Phoenix : public Script<Phoenix> {
public:
    static constexpr const char* kTypeName = "Phoenix";
    // Runs while a removal is in progress and gives it more to do. With destroyNext set, the
    // successor is itself destroyed; without it, the successor is left alive, which still keeps a
    // scene that is being emptied from becoming empty. The flag is handed on so that the chain
    // keeps its kind.
    void onDestroy() override {
        GameObject& next = engine().createObject("Phoenix");
        next.addComponent<Phoenix>().destroyNext = destroyNext;
        if (destroyNext) engine().destroy(next);
    }
    bool destroyNext = true;
};

// While going, hangs a new child under itself and adopts a live object from elsewhere.
class Clinger : public Script<Clinger> {
public:
    static constexpr const char* kTypeName = "Clinger";
    static void declare(Declare<Clinger>& d) { d.field("adoptee", &Clinger::adoptee); }
    // Needs adoptee to be assigned before the object is destroyed, since using an empty handle
    // throws.
    void onDisable() override { adoptee->setParent(&gameObject()); }
    void onDestroy() override { engine().createObject("Spark", &gameObject()).addComponent<Probe>(); }
    Ref<GameObject> adoptee;
};

using Removal = World;

TEST_F(Removal, ARoutineStartedWhileItsObjectIsRemovedIsRefused) {
    for (const bool fromDisable : {true, false}) {
        SCOPED_TRACE(fromDisable ? "from disable" : "from destroy");
        GameObject* o = nullptr;
        load([&](Scene& s) {
            o = &s.create("Ghost");
            o->addComponent<Lingerer>().fromDisable = fromDisable;
        });
        // Both rounds share one engine, so the journal and the log are emptied after loading to
        // count only what this removal causes.
        journal().clear();
        engine.log().clear();
        engine.destroy(*o);
        frames(3);
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty journal.
        EXPECT_TRUE(journal().empty()) << journal().front();
        EXPECT_EQ(errorsAbout({"Lingerer", "'Ghost'", "routine"}), 1u);
    }
}

TEST_F(Removal, DestructionEndsDueCallsRoutinesAndTweensInTheSameFrame) {
    GameObject* busy = nullptr;
    load([&](Scene& s) {
        busy = &s.create("Busy");
        busy->addComponent<Busy>();
        // Does the same work without being destroyed. It proves that the work really comes due in
        // these frames; without it, an empty list for Busy would show nothing.
        s.create("Control").addComponent<Busy>();
        // Destroys the busy object in the per-frame pass of the frame its work comes due.
        s.create("Killer").addComponent<Probe>().onUpdate = [target = Ref<GameObject>(*busy)](Probe& self) {
            // Killer goes on updating in frames 5 and 6, after the object is gone, so the handle
            // is tested before it is dereferenced.
            if (target && self.engine().time().time() >= 0.5) self.engine().destroy(*target);
        };
    });
    journal().clear();
    // 0.125 has an exact binary form, so four frames add up to precisely 0.5 and the >= in Killer
    // holds in frame 4, not one frame later.
    frames(6, 0.125);  // exact steps: everything is due in frame 4
    EXPECT_EQ(entries("Control:"), (std::vector<std::string>{"Control:called", "Control:resumed", "Control:tweened"}));
    // Stays empty only because calls, routines and tweens all run after the update pass in which
    // Killer acts.
    EXPECT_EQ(entries("Busy:"), std::vector<std::string>{});
    EXPECT_FALSE(engine.find("Busy"));
}

TEST_F(Removal, AChildMovedOutFromUnderADestroyedParentLivesOn) {
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    GameObject* adopted = nullptr;
    load([&](Scene& s) {
        parent = &s.create("Parent");
        child = &s.create("Child", parent);
        child->setTag("Enemy");
        child->addComponent<Probe>();
        adopted = &s.create("Adopted");
    });
    engine.destroy(*parent);
    // Has to happen before a frame runs: destroy has only marked the parent and what hangs under
    // it, and leaving the parent now lifts the mark from the child.
    child->setParent(nullptr);
    adopted->setParent(parent);  // moving under a destroyed parent means going with it
    EXPECT_FALSE(child->destroyed());
    EXPECT_TRUE(adopted->destroyed());
    journal().clear();
    frames(2);
    EXPECT_FALSE(engine.find("Parent"));
    EXPECT_FALSE(engine.findByName("Adopted"));
    // Compares addresses: the same object lives on, not a new one with its name.
    EXPECT_EQ(engine.findByName("Child").get(), child);
    EXPECT_EQ(engine.findWithTag("Enemy").get(), child);
    // Two updates in two frames, so the child misses none, not even in the frame that removes its
    // former parent.
    EXPECT_EQ(entries("Child:update").size(), 2u);
}

TEST_F(Removal, WhatJoinsAnObjectWhileItGoesGoesWithItAndGetsItsCallbacks) {
    GameObject* clinger = nullptr;
    load([&](Scene& s) {
        clinger = &s.create("Clinger");
        GameObject& adoptee = s.create("Adoptee");
        adoptee.addComponent<Probe>();
        clinger->addComponent<Clinger>().adoptee = adoptee;
    });
    journal().clear();
    // Clinger's callbacks then enlarge the removal under way: onDisable pulls in Adoptee, and
    // onDestroy creates Spark.
    engine.destroy(*clinger);
    frames(2);
    // The filter "Adoptee:d" picks out disable and destroy and leaves out entries such as update.
    EXPECT_EQ(entries("Adoptee:d"), (std::vector<std::string>{"Adoptee:disable", "Adoptee:destroy"}));
    EXPECT_TRUE(entries("Spark:").empty());  // made under something going, it never woke
    std::size_t left = 0;
    engine.forEachObject([&](GameObject&) { ++left; });
    EXPECT_EQ(left, 0u);
}

TEST_F(Removal, EveryLookUpPassesOverAnObjectDestroyedThisFrame) {
    GameObject* root = nullptr;
    GameObject* victim = nullptr;
    load([&](Scene& s) {
        root = &s.create("Root");
        victim = &s.create("Victim", root);
        victim->setTag("Enemy");
        victim->addComponent<Probe>().quiet = true;
        s.create("Loner").addComponent<Probe>().quiet = true;
    });
    // No frame runs before the look-ups below, so both objects are still present and only marked
    // as destroyed.
    engine.destroy(*victim);
    engine.destroy(*engine.find("Loner"));
    struct Case {
        const char* lookUp;
        // Returns true if the look-up still reaches a destroyed object. The names, the tag and the
        // Probe type searched for belong to no living object here, so any hit is a failure.
        std::function<bool()> finds;
    };
    const Case cases[] = {
        {"find by path", [&] { return bool(engine.find("Root/Victim")); }},
        {"find a root by path", [&] { return bool(engine.find("Loner")); }},
        {"findChild", [&] { return bool(root->findChild("Victim")); }},
        {"findByName", [&] { return bool(engine.findByName("Victim")); }},
        {"findWithTag", [&] { return bool(engine.findWithTag("Enemy")); }},
        {"findAllWithTag", [&] { return !engine.findAllWithTag("Enemy").empty(); }},
        {"countWithTag", [&] { return engine.countWithTag("Enemy") > 0; }},
        {"findObjectOfType", [&] { return engine.findObjectOfType<Probe>() != nullptr; }},
        {"findObjectOfType, inactive too", [&] { return engine.findObjectOfType<Probe>(true) != nullptr; }},
        {"findObjectsOfType", [&] { return !engine.findObjectsOfType<Probe>(true).empty(); }},
        {"getComponentInChildren", [&] { return root->getComponentInChildren<Probe>(true) != nullptr; }},
        {"getComponentsInChildren", [&] { return !root->getComponentsInChildren<Probe>(true).empty(); }},
        {"forEachObject", [&] {
             bool seen = false;
             // Root is alive and is visited too, so this looks for the victim's address instead of
             // counting objects.
             engine.forEachObject([&](GameObject& o) { seen = seen || &o == victim; });
             return seen;
         }},
    };
    for (const Case& c : cases) EXPECT_FALSE(c.finds()) << c.lookUp;
    // Its own components stay reachable for the rest of the frame.
    EXPECT_NE(victim->getComponent<Probe>(), nullptr);
    // A copy made now goes without it.
    EXPECT_EQ(engine.instantiate(*root).childCount(), 0u);
}

TEST_F(Removal, ARemovalThatNeverSettlesIsCutShortAndSaysSo) {
    struct Case {
        const char* how;
        bool destroyNext;  // each destroy callback destroys its successor, or only makes it
        std::function<void(Engine&)> remove;
        const char* what;
    };
    // The first case feeds the removal of single objects, the second the emptying of a scene
    // before a load; each has its own wording in the log.
    const Case cases[] = {
        {"destroyed", true, [](Engine& e) { e.destroy(*e.find("Phoenix")); }, "removing destroyed objects"},
        {"scene load", false, [](Engine& e) { e.loadScene(0); }, "removing the old scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        load([&](Scene& s) { s.create("Phoenix").addComponent<Phoenix>().destroyNext = c.destroyNext; });
        engine.log().clear();
        c.remove(engine);
        frames(1);
        // The removal gives up after 100 rounds and logs that once, so the frame ends instead of
        // looping for ever.
        EXPECT_EQ(errorsAbout({c.what, "100 rounds"}), 1u);
        std::size_t left = 0;
        // The comparison adds 1 for each object with that name, so left counts the survivors.
        engine.forEachObject([&](GameObject& o) { left += o.name() == "Phoenix"; });
        EXPECT_EQ(left, c.destroyNext ? 0u : 1u);  // a reloaded scene holds its own new one
    }
}

}
}
