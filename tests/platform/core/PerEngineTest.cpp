// "Static" fields and the log are held per engine.
#include "support/World.h"

namespace trelm::test {
namespace {

// The pattern of a gameplay hub that registers itself when it wakes and that every other script
// reaches through a static field.
class Hub : public Script<Hub> {
public:
    static constexpr const char* kTypeName = "Hub";
    static inline PerEngine<Ref<Hub>> hubScript;
    void awake() override { hubScript(engine()) = Ref<Hub>(*this); }
    int kills = 0;
};

class Reporter : public Script<Reporter> {
public:
    static constexpr const char* kTypeName = "Reporter";
    void update() override { ++Hub::hubScript(engine())->kills; }
};

TEST(PerEngine, StaticFieldsAndLogsBelongToTheirEngine) {
    const auto world = [](int reporters) {
        auto e = std::make_unique<Engine>();
        e->log().setEcho(false);
        e->setBuildList({{"Level", [reporters](Scene& s) {
                              s.create("Hub").addComponent<Hub>();
                              for (int i = 0; i < reporters; ++i) s.create("Reporter").addComponent<Reporter>();
                          }}});
        e->loadSceneNow(0);
        return e;
    };
    auto a = world(1);
    auto b = world(3);
    a->runFrame(1.0 / 60);
    b->runFrame(1.0 / 60);
    EXPECT_EQ(Hub::hubScript(*a)->kills, 1);
    EXPECT_EQ(Hub::hubScript(*b)->kills, 3);

    // A content error lands in the log of the engine it happened in.
    a->loadScene(9);
    a->runFrame(1.0 / 60);
    EXPECT_EQ(a->log().count("no scene at build position 9"), 1u);
    EXPECT_EQ(b->log().count("no scene at build position 9"), 0u);

    // A new engine's field starts empty, whatever the others hold.
    Engine c;
    EXPECT_FALSE(Hub::hubScript(c).assigned());
    EXPECT_EQ(c.log().lines().size(), 0u);
}

}
}
