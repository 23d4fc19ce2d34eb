#include "platform/input/KeyMap.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace trelm {
namespace {

TEST(KeyMapTest, DefaultKeysFeedTheirAxesAndButtons) {
    struct Case {
        std::vector<const char*> keys;
        float horizontal, vertical;
        std::vector<const char*> buttons;
    };
    const Case cases[] = {
        {{"a"}, -1, 0, {}},
        {{"right"}, 1, 0, {}},
        {{"w", "d"}, 1, 1, {}},
        {{"s"}, 0, -1, {}},
        {{"down"}, 0, -1, {}},
        {{"up"}, 0, 1, {}},
        {{"left", "a"}, -1, 0, {}},  // the same side twice does not go past 1
        {{"a", "d"}, 0, 0, {}},      // opposite sides cancel
        {{"space"}, 0, 0, {"Fire1"}},
        {{"left ctrl"}, 0, 0, {"Fire1"}},
        {{"left alt"}, 0, 0, {"Fire2"}},
        {{"e"}, 0, 0, {"Fire2"}},
        {{"c"}, 0, 0, {"C"}},
        {{"left shift"}, 0, 0, {"Forward"}},
        {{"x"}, 0, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.keys.front());
        Engine engine;
        Input& in = engine.service<Input>();
        for (const char* key : k.keys) in.setKey(key, true);
        in.latch();
        EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), k.horizontal);
        EXPECT_FLOAT_EQ(in.getAxis("Vertical"), k.vertical);
        for (const char* b : {"Fire1", "Fire2", "C", "Forward"}) {
            const bool wanted = std::find_if(k.buttons.begin(), k.buttons.end(), [&](const char* x) {
                                    return std::string(x) == b;
                                }) != k.buttons.end();
            EXPECT_EQ(in.getButtonDown(b), wanted) << b;
        }
        for (const char* key : k.keys) in.setKey(key, false);
        in.latch();
        EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0);
        EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 0);
    }
}

TEST(KeyMapTest, OneOfTwoKeysLettingGoKeepsTheOtherHolding) {
    Engine engine;
    Input& in = engine.service<Input>();
    in.setKey("left", true);
    in.setKey("a", true);
    in.setKey("space", true);
    in.setKey("left ctrl", true);
    in.latch();
    in.setKey("left", false);
    in.setKey("space", false);
    in.setKey("space", false);  // a repeated release changes nothing
    in.latch();
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), -1);
    EXPECT_TRUE(in.getButton("Fire1"));
    EXPECT_FALSE(in.getButtonUp("Fire1"));
}

TEST(KeyMapTest, KeyRepeatDoesNotPressAgain) {
    Engine engine;
    Input& in = engine.service<Input>();
    in.setKey("space", true);
    in.latch();
    in.setKey("space", true);
    in.latch();
    EXPECT_TRUE(in.getButton("Fire1"));
    EXPECT_FALSE(in.getButtonDown("Fire1"));
    EXPECT_FALSE(in.getKeyDown("space"));
}

TEST(KeyMapTest, ReplacingTheMapMovesHeldKeysToTheNewBindings) {
    Engine engine;
    Input& in = engine.service<Input>();
    in.setKey("a", true);
    in.latch();
    KeyMap m;
    m.bindButton("a", "Brake");
    in.setKeyMap(std::move(m));
    in.latch();
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0);
    EXPECT_TRUE(in.getButtonDown("Brake"));
    in.setKey("a", false);
    in.latch();
    EXPECT_TRUE(in.getButtonUp("Brake"));
}

}
}
