/*
 * Checks what travels over the LevelEvents service between the level's controller and its
 * listeners. An Ear records kills, deaths and turns while the tests call the controller's
 * operations or deal damage, and the records are compared with the expected order and content. The
 * tests on a bare engine cover the service's own rules: a listener lasts as long as its owner, a
 * kill, death or finish needs someone to hear it, and a new level owner replaces the old one's
 * reports.
 */
#include "combat/EnemyDead.h"
#include "LevelFixture.h"
#include "state/LevelEvents.h"

namespace trelm::test {
namespace {

// Writes down what it hears on the level's road.
class Ear : public Script<Ear> {
public:
    static constexpr const char* kTypeName = "Ear";
    std::vector<Kill> kills;
    std::vector<PlayerDeath> deaths;
    std::vector<LevelTurn> turns;
    // The ear itself is passed as the owner of all three subscriptions, so they end when its
    // component goes.
    void listen(LevelEvents& ev) {
        ev.onKill(*this, [this](const Kill& k) { kills.push_back(k); });
        ev.onPlayerDeath(*this, [this](const PlayerDeath& d) { deaths.push_back(d); });
        ev.onTurn(*this, [this](LevelTurn t) { turns.push_back(t); });
    }
};

class LevelRoad : public Level {
protected:
    LevelEvents& events() { return engine.service<LevelEvents>(); }
    // Lives in the scene that is current at the call. The tests ask for a new one after each level
    // load, so its records belong to one level.
    Ear& ear() {
        Ear& e = engine.createObject("Ear").addComponent<Ear>();
        e.listen(events());
        return e;
    }
};

TEST_F(LevelRoad, TheOperationsAnnounceTheLevelsTurnsInOrderAndARefusedOneAnnouncesNothing) {
    playLevel(1);  // two kills needed
    Ear& heard = ear();
    play->Pause();
    play->Resume();
    // Each call counts one kill with the controller, so the second reaches the two needed and
    // wins. No Kill is sent on this path, which is why kills stays empty below.
    play->CheckForLevelComplete();
    play->CheckForLevelComplete();
    play->Pause();  // refused: won
    play->GameOver();  // refused: won
    EXPECT_EQ(heard.turns, (std::vector{LevelTurn::Paused, LevelTurn::Resumed, LevelTurn::Won}));
    EXPECT_EQ(heard.kills.size(), 0u) << "the controller's own count is no report";

    startLevel(2);
    Ear& next = ear();
    play->StartLevel();
    play->Pause();
    play->GameOver();  // a death under the pause: lost once the pause is over
    EXPECT_EQ(next.turns, (std::vector{LevelTurn::Started, LevelTurn::Paused}));
    play->Resume();
    EXPECT_EQ(next.turns, (std::vector{LevelTurn::Started, LevelTurn::Paused, LevelTurn::Resumed, LevelTurn::Lost}));
}

TEST_F(LevelRoad, AKillCarriesItsKillerAndVictimAndTheLevelCountsIt) {
    playLevel(1);
    Ear& heard = ear();
    GameObject& car = engine.createObject("EnemyCar");
    car.setTag(std::string(tags::Enemy));
    car.addComponent<DamageManager>().HP = 10;
    car.addComponent<EnemyDead>();
    frames(1);
    // Ten points against 10 HP kill in one blow. The second argument is the source of the damage
    // and comes back as the killer.
    damage(car).ApplyDamage(10, bus);
    ASSERT_EQ(heard.kills.size(), 1u);
    EXPECT_EQ(heard.kills[0].killer, bus);
    EXPECT_EQ(heard.kills[0].victim, &car);
    EXPECT_EQ(state().enemyKilled, 1);
}

TEST_F(LevelRoad, EachWayOfLosingArrivesAsThePlayersDeathWithItsCause) {
    playLevel(3);
    Ear& heard = ear();
    // Far more than the 1500 health of level 3, so one blow is enough; with a null source the
    // death is still reported.
    damage(*bus).ApplyDamage(100000, nullptr);
    ASSERT_EQ(heard.deaths.size(), 1u);
    EXPECT_EQ(heard.deaths[0].cause, DeathCause::Killed);
    EXPECT_EQ(heard.deaths[0].body, bus);
    EXPECT_TRUE(state().gameOver);

    playLevel(3);
    Ear& clock = ear();
    timer->time = 0.01f;
    frames(2);
    ASSERT_EQ(clock.deaths.size(), 1u);
    EXPECT_EQ(clock.deaths[0].cause, DeathCause::OutOfTime);
    EXPECT_EQ(clock.deaths[0].body, play->mainPlayer.get());
    EXPECT_TRUE(gameOverPanel->activeSelf());
}

TEST_F(LevelRoad, TheLevelsFactsFollowTheControllerAndAreEmptyWithoutOne) {
    // No level scene has been loaded yet, so the service has no controller to ask and answers with
    // empty values.
    EXPECT_FALSE(events().inLevel());
    EXPECT_EQ(events().player(), nullptr);
    EXPECT_EQ(events().levelNumber(), 0);
    EXPECT_FALSE(events().underWay());

    startLevel(7);
    EXPECT_TRUE(events().inLevel());
    EXPECT_EQ(events().levelNumber(), 7);
    EXPECT_EQ(events().player(), bus);
    EXPECT_FALSE(events().underWay()) << "the briefing";
    play->StartLevel();
    EXPECT_TRUE(events().underWay());
    play->ChangeMode("fly");
    // The player is looked up at each call, so a change of mode shows without any new
    // registration.
    EXPECT_EQ(events().player(), flyBus);
    play->Pause();
    EXPECT_FALSE(events().underWay());
}

TEST(LevelEventsAlone, ListenersGoWithTheirOwnerAndAReportNobodyHearsIsAContentError) {
    Engine engine;
    engine.log().setEcho(false);
    engine.setBuildList({{"Test", [](Scene&) {}}});
    engine.loadSceneNow(0);
    LevelEvents& ev = engine.service<LevelEvents>();
    int heard = 0;
    GameObject& a = engine.createObject("A");
    Ear& ear = a.addComponent<Ear>();
    ev.onKill(ear, [&](const Kill&) { ++heard; });
    ev.onTurn(ear, [&](LevelTurn) { ++heard; });
    ev.kill({});
    EXPECT_EQ(heard, 1);

    engine.destroy(a);
    // A frame runs before the checks so that the destroyed object and its subscriptions are gone.
    engine.runFrame(1.0 / 60.0);
    EXPECT_THROW(ev.kill({}), ContentError) << "the only listener is gone";
    EXPECT_THROW(ev.playerDied({}), ContentError);
    EXPECT_THROW(ev.finished(), ContentError);
    EXPECT_NO_THROW(ev.turn(LevelTurn::Won)) << "a turn may go unheard";
    EXPECT_NO_THROW(ev.applicationPaused());
    EXPECT_EQ(heard, 1);
}

TEST(LevelEventsAlone, ANewControllerTakesTheReportsTheOldOneHeard) {
    Engine engine;
    engine.log().setEcho(false);
    engine.setBuildList({{"Test", [](Scene&) {}}});
    engine.loadSceneNow(0);
    // Fixed answers in place of a controller. Both setLevel calls get this same object, so only
    // the owner differs between them.
    struct Facts : LevelFacts {
        int levelNumber() const override { return 4; }
        GameObject* playerBody() const override { return nullptr; }
        bool hasStarted() const override { return true; }
    } facts;
    LevelEvents& ev = engine.service<LevelEvents>();
    int first = 0, second = 0;
    Ear& one = engine.createObject("One").addComponent<Ear>();
    Ear& two = engine.createObject("Two").addComponent<Ear>();
    ev.setLevel(one, facts);
    ev.onKill(one, [&](const Kill&) { ++first; });
    // Taking over the level drops the kill listener of the former owner; otherwise a single kill
    // would be counted by both.
    ev.setLevel(two, facts);
    ev.onKill(two, [&](const Kill&) { ++second; });
    ev.kill({});
    EXPECT_EQ(first, 0) << "one level counts a kill, not two";
    EXPECT_EQ(second, 1);
    EXPECT_EQ(ev.levelNumber(), 4);
}

}
}
