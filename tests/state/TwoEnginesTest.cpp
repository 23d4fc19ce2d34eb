// Two engines in one process (a test binary, a tool beside the game) never see each other's game
// state, single instances or log lines.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/store/StoreService.h"
#include "state/GameManager1.h"
#include "state/StoredKeys.h"
#include "state/TrelmManager.h"

namespace trelm {
namespace {

std::unique_ptr<Engine> engineWithStore(const char* objectName) {
    auto engine = std::make_unique<Engine>();
    engine->log().setEcho(false);
    engine->setBuildList({{"Menu", [objectName](Scene& s) { s.create(objectName).addComponent<GameManager1>(); }}});
    engine->loadSceneNow(0);
    return engine;
}

TEST(TwoEngines, KeepTheirOwnGameStateSingleInstancesAndLogs) {
    auto a = engineWithStore("StoreA");
    auto b = engineWithStore("StoreB");

    GameManager1* storeA = GameManager1::Instance(*a);
    GameManager1* storeB = GameManager1::Instance(*b);
    ASSERT_NE(storeA, nullptr);
    ASSERT_NE(storeB, nullptr);
    EXPECT_EQ(storeA->gameObject().name(), "StoreA");
    EXPECT_EQ(storeB->gameObject().name(), "StoreB");
    storeA->setCoins(50);
    EXPECT_EQ(storeB->Coins(), 0);
    EXPECT_EQ(b->service<StoreService>().store().getInt(keys::ScoreCoins.name, -1), -1);

    TrelmManager& stateA = TrelmManager::Instance(*a);
    stateA.gameOver = true;
    stateA.enemyKilled = 3;
    EXPECT_NE(&TrelmManager::Instance(*b), &stateA);
    EXPECT_FALSE(TrelmManager::Instance(*b).gameOver);
    EXPECT_EQ(TrelmManager::Instance(*b).enemyKilled, 0);

    EXPECT_EQ(a->log().count("[Singleton] _instance == null: StoreA"), 1u);
    EXPECT_EQ(a->log().count("StoreB"), 0u);
    EXPECT_EQ(b->log().count("[Singleton] _instance == null: StoreB"), 1u);
    EXPECT_EQ(b->log().count("StoreA"), 0u);

    // One engine going leaves the other's state as it was.
    a.reset();
    EXPECT_EQ(GameManager1::Instance(*b), storeB);
    EXPECT_FALSE(TrelmManager::Instance(*b).gameOver);

    // A new engine starts from nothing: no instance of the old ones is found or reused.
    Engine c;
    c.log().setEcho(false);
    c.setBuildList({{"Empty", [](Scene&) {}}});
    c.loadSceneNow(0);
    EXPECT_FALSE(TrelmManager::Instance(c).gameOver);
    ASSERT_NE(GameManager1::Instance(c), nullptr);
    EXPECT_EQ(GameManager1::Instance(c)->gameObject().name(), "(singleton) GameManager1");
    EXPECT_EQ(b->log().count("(singleton)"), 0u);
}

}
}
