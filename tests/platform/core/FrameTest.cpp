// The frame as a whole: systems in their declared places, and one capped frame time for every
// clock.
#include <stdexcept>

#include "support/World.h"

namespace trelm::test {
namespace {

// Notes each phase it takes part in, under its own name.
class Recorder : public EngineSystem {
public:
    Recorder(std::vector<std::string>& out, std::string name, SystemPlace place)
        : out_(out), name_(std::move(name)), place_(place) {}
    SystemPlace place() const override { return place_; }
    void readInput(Engine&) override { out_.push_back(name_ + " input"); }
    void draw(Engine&) override { out_.push_back(name_ + " draw"); }

private:
    std::vector<std::string>& out_;
    std::string name_;
    SystemPlace place_;
};

using Frame = World;

TEST_F(Frame, SystemsRunInTheirDeclaredPlaceWhateverOrderTheyJoinedIn) {
    load([](Scene&) {});
    std::vector<std::string> order;
    Recorder sound(order, "sound", SystemPlace::Audio);
    Recorder ui(order, "ui", SystemPlace::Ui);
    Recorder keys(order, "keys", SystemPlace::Input);
    Recorder pad(order, "pad", SystemPlace::Input);
    for (Recorder* r : {&sound, &ui, &keys, &pad}) engine.addSystem(*r);
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"keys input", "pad input", "ui input", "sound input", "keys draw",
                                               "pad draw", "ui draw", "sound draw"}));
    for (Recorder* r : {&sound, &ui, &keys, &pad}) engine.removeSystem(*r);
}

TEST_F(Frame, ASlowFrameSlowsEveryClockAlikeInsteadOfLeavingPhysicsBehind) {
    load([](Scene& s) { s.create("Body").addComponent<Probe>(); });
    engine.find("Body")->getComponent<Probe>()->invoke("Ping", 0.6);
    journal().clear();
    frames(4, 0.25);  // four frames a second, for a second
    const double scaled = engine.time().time();
    EXPECT_NEAR(scaled, 4 * engine.time().maximumDeltaTime(), 1e-9);
    EXPECT_NEAR(engine.time().unscaledTime(), 1.0, 1e-9);
    // Physics stepped exactly the scaled time, and the call due at 0.6 came in the frame that
    // reached it (the fourth, at 0.64) with physics there too.
    const std::size_t steps = entries("Body:fixed", true).size();
    EXPECT_EQ(steps, 32u);
    EXPECT_NEAR(static_cast<double>(steps) * engine.time().fixedDeltaTime(), scaled, 1e-9);
    const auto all = entries("", true);
    const auto ping = std::find(all.begin(), all.end(), "Body:Ping");
    ASSERT_NE(ping, all.end());
    EXPECT_EQ(std::count(all.begin(), ping, "Body:fixed"), 32);
}

// Throws out of its first fixed step (not a content error, so nothing catches it on the way)
// and notes the frame time every per-frame call reads.
class ThrowsInFixedStep : public Script<ThrowsInFixedStep> {
public:
    static constexpr const char* kTypeName = "ThrowsInFixedStep";
    static void declare(Declare<ThrowsInFixedStep>&) {}
    void fixedUpdate() override {
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("escapes the fixed step");
        }
    }
    void update() override { seen.push_back(time().deltaTime()); }
    bool thrown = false;
    std::vector<float> seen;
};

TEST_F(Frame, AnExceptionLeavingAFixedStepDoesNotLeaveTheClockInIt) {
    load([](Scene& s) { s.create("Body").addComponent<ThrowsInFixedStep>(); });
    EXPECT_THROW(frames(1, 0.03), std::runtime_error);
    EXPECT_FALSE(engine.time().inFixedStep());
    frames(3, 1.0 / 60.0);
    auto* script = engine.find("Body")->getComponent<ThrowsInFixedStep>();
    ASSERT_FALSE(script->seen.empty());
    for (float dt : script->seen) EXPECT_NEAR(dt, 1.0 / 60.0, 1e-6);
}

}
}
