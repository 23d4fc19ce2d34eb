// The caches behind the per-frame look-ups (a component by type, a service by type) must answer
// exactly as the plain look-ups did, and the frame profiler must put each cost where it belongs.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/core/FrameProfiler.h"
#include "platform/core/World.h"

namespace trelm::test {
namespace {

// A class tree where the component part does not start the object, so a cast moves the pointer.
struct Payload {
    virtual ~Payload() = default;
    int weight = 7;
};
class Sensor : public Script<Sensor> {
public:
    static constexpr const char* kTypeName = "Sensor";
};
class Shape : public Script<Shape> {
public:
    static constexpr const char* kTypeName = "Shape";
};
class HeavyShape : public Payload, public Shape {};
class Ticker : public Script<Ticker> {
public:
    static constexpr const char* kTypeName = "Ticker";
    void update() override {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
        while (std::chrono::steady_clock::now() < until) {
        }
    }
};

using LookupCaches = World;

TEST_F(LookupCaches, ComponentLookUpsAnswerAsTheCastDoesWhateverOrderTheClassesAreMet) {
    GameObject *a = nullptr, *b = nullptr;
    HeavyShape* heavy = nullptr;
    Shape* plain = nullptr;
    load([&](Scene& s) {
        a = &s.create("A");
        a->addComponent<Sensor>();
        heavy = &a->addComponent<HeavyShape>();
        b = &s.create("B", a);
        plain = &b->addComponent<Shape>();
    });
    // Asked twice each, so the second answer comes from what the first noted.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(a->getComponent<Shape>(), static_cast<Shape*>(heavy));   // a base found through the derived class
        EXPECT_EQ(a->getComponent<HeavyShape>(), heavy);
        EXPECT_EQ(b->getComponent<HeavyShape>(), nullptr);                 // a Shape is not a HeavyShape
        EXPECT_EQ(b->getComponent<Shape>(), plain);
        EXPECT_EQ(b->getComponent<Sensor>(), nullptr);
        EXPECT_EQ(a->getComponent<HeavyShape>()->weight, 7);               // the pointer landed on the object
        EXPECT_EQ(a->getComponentsInChildren<Shape>(), (std::vector<Shape*>{heavy, plain}));
        EXPECT_EQ(b->getComponentInParent<HeavyShape>(), heavy);
    }
    // Another thread keeps its own notes and gets the same answers.
    Shape* seen = nullptr;
    HeavyShape* none = heavy;
    std::thread([&] {
        seen = a->getComponent<Shape>();
        none = b->getComponent<HeavyShape>();
    }).join();
    EXPECT_EQ(seen, static_cast<Shape*>(heavy));
    EXPECT_EQ(none, nullptr);
}

struct Counter {
    explicit Counter(Engine&) {}
    int value = 0;
};

TEST_F(LookupCaches, AServiceProvidedAgainIsTheOneFoundAndEachEngineHasItsOwn) {
    Counter& first = engine.service<Counter>();
    first.value = 1;
    EXPECT_EQ(&engine.service<Counter>(), &first);
    auto replacement = std::make_unique<Counter>(engine);
    replacement->value = 2;
    Counter& second = engine.provide<Counter>(std::move(replacement));
    EXPECT_EQ(&engine.service<Counter>(), &second);
    EXPECT_EQ(engine.findService<Counter>(), &second);
    Engine other;
    other.log().setEcho(false);
    EXPECT_EQ(other.findService<Counter>(), nullptr);
    EXPECT_EQ(other.service<Counter>().value, 0);
    EXPECT_EQ(engine.service<Counter>().value, 2);
}

TEST_F(LookupCaches, TheProfilerCountsEachScriptAndSystemPerFrameAndTimesWorkWhereItRuns) {
    load([&](Scene& s) {
        s.create("T1").addComponent<Ticker>();
        s.create("T2").addComponent<Ticker>();
    });
    world();  // the physics system joins the loop
    FrameProfiler profiler;
    engine.setProfiler(&profiler);
    frames(10);
    engine.setProfiler(nullptr);
    frames(5);  // off again: nothing more is counted
    const FrameProfiler::Bucket* ticker = nullptr;
    const FrameProfiler::Bucket* physics = nullptr;
    for (const FrameProfiler::Bucket& b : profiler.buckets()) {
        if (b.group == std::string("update") && b.name == "Ticker") ticker = &b;
        if (b.group == std::string("system") && b.name == "PhysicsWorld") physics = &b;
    }
    ASSERT_NE(ticker, nullptr);
    EXPECT_EQ(ticker->calls, 20u);  // two tickers, ten frames
    EXPECT_GE(ticker->seconds, 20 * 200e-6);
    ASSERT_NE(physics, nullptr);
    EXPECT_GT(physics->calls, 0u);
    profiler.reset();
    EXPECT_EQ(ticker->calls, 0u);
}

TEST(FrameProfilerNesting, AnOuterPartIsTimedNetOfThePartsInsideIt) {
    static const char* const kGroup = "test";
    FrameProfiler p;
    const int outer = static_cast<int>(p.bucket(&p, kGroup, std::string("outer")));
    const int inner = static_cast<int>(p.bucket(&outer, kGroup, std::string("inner")));
    EXPECT_EQ(p.bucket(&p, kGroup, std::string("ignored")), static_cast<std::size_t>(outer));  // found by key, not name
    {
        FrameProfiler::Scope a(&p, outer);
        FrameProfiler::Scope b(&p, inner);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const FrameProfiler::Bucket& o = p.buckets()[outer];
    const FrameProfiler::Bucket& i = p.buckets()[inner];
    EXPECT_EQ(o.name, "outer");
    EXPECT_EQ(o.calls, 1u);
    EXPECT_EQ(i.calls, 1u);
    EXPECT_GE(i.seconds, 0.020);
    EXPECT_LT(o.seconds, i.seconds);  // the sleep is the inner part's alone
}

}
}
