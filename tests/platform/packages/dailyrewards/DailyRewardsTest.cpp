/*
 * Runs the daily rewards panel in a real engine, with a settings file in a temporary folder and a
 * calendar day fixed by the test. A test claims, moves the day, reopens the panel, and then reads
 * the marks, tile colours, message and button as well as the stored values. What ties one day to
 * the next is the stored date of the last claim and the streak, so several tests write these two
 * directly to start in the middle of a week.
 */
#include "platform/packages/dailyrewards/DailyRewards.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/dailyrewards/DailyClock.h"
#include "platform/store/StoreService.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/LogLines.h"

namespace trelm {
namespace {

using daily::DailyPrize;

// A week of prizes with a robot on day 4 and a prize of nothing on day 6, on a bare panel.
class DailyRewardsRun : public ::testing::Test {
protected:
    // The store and the day are put in place before the scene loads, because the panel shows the
    // outlook for that day as soon as it is up: the first test reads its message without reopening
    // anything.
    DailyRewardsRun() {
        engine.log().setEcho(false);
        engine.log().clear();
        engine.service<StoreService>().setStore(SettingsStore::open(folder / "settings.db", engine.log()));
        clock().setToday(20240315);
        engine.setBuildList({{"Panel", [this](Scene& s) { build(s); }}});
        engine.loadSceneNow(0);
    }

    void build(Scene& s) {
        GameObject& canvas = s.create("Canvas");
        canvas.addComponent<Canvas>();
        RectTransform::of(canvas);
        panel = &s.create("Panel", &canvas);
        rewards = &panel->addComponent<DailyRewards>();
        rewards->coinsKey = "Coins";
        rewards->robotKeys = {"Character2", "Character3", "Character4"};
        rewards->lastClaimKey = "DailyLastClaim";
        rewards->streakKey = "DailyStreak";
        rewards->setPrizes({{100, "Coins"}, {200, "Coins"}, {300, "Coins"}, {1, "Robot"}, {500, "Coins"}, {0, "Luck"},
                            {1, "Robot"}});
        // The three lists run in parallel, indexed by a day counted from 0, so mark(0) and tile(0)
        // belong to day 1.
        for (int day = 0; day < 7; ++day) {
            GameObject& tile = s.create("Day", panel);
            rewards->dayTiles.push_back(Ref<Image>(tile.addComponent<Image>()));
            rewards->dayPrizes.push_back(Ref<Text>(s.create("Prize", &tile).addComponent<Text>()));
            rewards->dayMarks.push_back(Ref<Text>(s.create("Mark", &tile).addComponent<Text>()));
        }
        rewards->claimButton = Ref<Button>(s.create("Claim", panel).addComponent<Button>());
        rewards->message = Ref<Text>(s.create("Message", panel).addComponent<Text>());
    }

    DailyClock& clock() { return engine.service<DailyClock>(); }
    SettingsStore& store() { return engine.service<StoreService>().store(); }
    // Closes and opens the panel on `day`, as a player coming back would.
    void reopenOn(int day) {
        // The day changes before the panel is switched back on, so that it opens on the new date.
        clock().setToday(day);
        panel->setActive(false);
        panel->setActive(true);
    }
    std::string mark(int day) { return rewards->dayMarks[static_cast<std::size_t>(day)]->text(); }
    Color tile(int day) { return rewards->dayTiles[static_cast<std::size_t>(day)]->color(); }
    std::string message() { return rewards->message->text(); }
    bool claimable() { return rewards->claimButton->interactable(); }

    // Declared before the engine and so destroyed after it: the folder outlives the store that has
    // settings.db open inside it.
    test::TempFolder folder;
    Engine engine;
    GameObject* panel = nullptr;
    DailyRewards* rewards = nullptr;
};

TEST_F(DailyRewardsRun, AClaimPaysOnceFlushesAtOnceAndShowsWhatWasWon) {
    EXPECT_EQ(message(), "Day 1: your prize is waiting");
    EXPECT_EQ(mark(0), "Today");
    EXPECT_EQ(rewards->dayPrizes[3]->text(), "1 Robot");
    EXPECT_TRUE(claimable());
    // Taken as a baseline, so that commits made during set-up do not count.
    const auto commits = store().commitCount();

    rewards->Claim();
    EXPECT_EQ(message(), "You got 100 Coins!");
    // A claim changes the coins, the date and the streak, yet commits once, so the prize and the
    // record that it was paid reach the disk together.
    EXPECT_EQ(store().commitCount(), commits + 1);
    // On disk already, before any save by the engine.
    EXPECT_EQ(SettingsStore::open(folder / "settings.db", engine.log())->getInt("Coins"), 100);
    EXPECT_EQ(mark(0), "Claimed");
    EXPECT_FALSE(claimable());

    // Claim is called directly here, past the disabled button, so the refusal has to come from the
    // method itself. A refused claim does not commit either.
    rewards->Claim();
    rewards->Claim();
    EXPECT_EQ(store().getInt("Coins"), 100);
    EXPECT_EQ(store().commitCount(), commits + 1);
    reopenOn(20240315);
    EXPECT_EQ(message(), "Come back tomorrow for day 2");
    EXPECT_EQ(tile(0), rewards->todayColor) << "today's tile stays lit once claimed";
}

TEST_F(DailyRewardsRun, TheNextDayPaysTheNextPrizeAndASkippedDayStartsOver) {
    rewards->Claim();
    reopenOn(20240316);
    EXPECT_EQ(mark(0), "Claimed");
    EXPECT_EQ(mark(1), "Today");
    EXPECT_EQ(tile(1), rewards->todayColor);
    EXPECT_EQ(tile(0), rewards->claimedColor);
    EXPECT_EQ(tile(2), rewards->waitingColor);
    rewards->Claim();
    // 100 from day 1 plus 200 from day 2.
    EXPECT_EQ(store().getInt("Coins"), 300);
    EXPECT_EQ(store().getInt("DailyStreak"), 2);
    EXPECT_EQ(store().getInt("DailyLastClaim"), 20240316);

    reopenOn(20240318);  // the 17th was missed
    EXPECT_EQ(mark(0), "Today");
    // The restart also clears the mark that day 2 earned in the broken run.
    EXPECT_EQ(mark(1), "");
    rewards->Claim();
    EXPECT_EQ(message(), "You got 100 Coins!");
    EXPECT_EQ(store().getInt("Coins"), 400);
    EXPECT_EQ(store().getInt("DailyStreak"), 1);
}

TEST_F(DailyRewardsRun, AClockSetBackClaimsNothingUntilTheCalendarCatchesUp) {
    rewards->Claim();
    // The stored claim of the 15th now lies in the future. The panel keeps showing what was
    // claimed but lights no tile as today's.
    reopenOn(20240301);
    EXPECT_FALSE(claimable());
    EXPECT_EQ(message(), "Come back tomorrow");
    EXPECT_EQ(mark(0), "Claimed");
    for (int day = 0; day < 7; ++day) EXPECT_NE(tile(day), rewards->todayColor) << day;
    rewards->Claim();
    EXPECT_EQ(store().getInt("Coins"), 100);
    EXPECT_EQ(store().getInt("DailyLastClaim"), 20240315) << "the record must not move back with the clock";
    // The 16th follows the untouched record of the 15th, so the streak goes on with day 2: 100 +
    // 200 = 300.
    reopenOn(20240316);
    rewards->Claim();
    EXPECT_EQ(store().getInt("Coins"), 300);
}

TEST_F(DailyRewardsRun, RobotDaysUnlockTheNextRobotAndANothingPrizeChangesNothing) {
    // A claim yesterday with a streak of 3 makes index 3, the first robot prize, due today.
    // Character2 is already unlocked, so Character3 is next in line.
    store().setInt("DailyLastClaim", 20240314);
    store().setInt("DailyStreak", 3);
    store().setInt("Coins", 50);
    store().setInt("Character2", 1);
    reopenOn(20240315);
    rewards->Claim();
    EXPECT_EQ(message(), "You got 1 Robot!");
    EXPECT_EQ(store().getInt("Character3"), 1);
    EXPECT_EQ(store().getInt("Character4"), 0);
    EXPECT_EQ(store().getInt("Coins"), 50);

    // The claim above left the date at the 15th and the streak at 4. Raising the streak to 5 makes
    // the prize with amount 0 due on the 16th.
    store().setInt("DailyStreak", 5);
    reopenOn(20240316);
    rewards->Claim();
    EXPECT_EQ(message(), "You got Luck!");
    EXPECT_EQ(store().getInt("Coins"), 50);
    EXPECT_EQ(store().getInt("DailyStreak"), 6) << "a prize of nothing still counts as the day's claim";

    // With Character4 set, all three robots are unlocked before the second robot prize at index 6.
    // The message still names the prize, but no coins are paid in its place.
    store().setInt("Character4", 1);
    reopenOn(20240317);
    rewards->Claim();
    EXPECT_EQ(message(), "You got 1 Robot!");
    EXPECT_EQ(store().getInt("Coins"), 50);
    EXPECT_EQ(store().getInt("Character2") + store().getInt("Character3") + store().getInt("Character4"), 3);
}

TEST_F(DailyRewardsRun, AStoredDateThatIsNoneStartsTheWeekOverAndSaysSo) {
    // Month 13 does not exist, so the record is dropped along with its streak of 4, and the week
    // begins at day 1.
    store().setInt("DailyLastClaim", 20241399);
    store().setInt("DailyStreak", 4);
    reopenOn(20240315);
    EXPECT_EQ(test::linesAbout(engine.log(), LogLevel::Warning, {"20241399"}), 1u);
    EXPECT_EQ(mark(0), "Today");
    rewards->Claim();
    EXPECT_EQ(store().getInt("DailyLastClaim"), 20240315);
    EXPECT_EQ(store().getInt("Coins"), 100);
}

TEST_F(DailyRewardsRun, AMiswiredPanelIsAContentErrorNotACrash) {
    // Day 1 pays coins and needs no robot key, yet the claim must fail before anything is paid.
    // The guarded call turns the failure into a single logged error.
    rewards->robotKeys = {"Character2"};
    engine.guarded(*rewards, "Claim", [&] { rewards->Claim(); });
    EXPECT_EQ(store().getInt("Coins"), 0);
    EXPECT_EQ(test::errorsAbout(engine.log(), {"robotKeys"}), 1u);
}

TEST(DailyClock, AFixedDayHoldsUntilTheSystemClockIsBack) {
    Engine engine;
    DailyClock& c = engine.service<DailyClock>();
    const int real = c.today();
    EXPECT_TRUE(c.setToday(20240229));
    EXPECT_EQ(c.today(), 20240229);
    // 2023 has no 29 February. A refused date leaves the day fixed earlier in force.
    EXPECT_FALSE(c.setToday(20230229));
    EXPECT_EQ(c.today(), 20240229);
    c.useSystemClock();
    // Not an equality, since midnight may pass between the two readings.
    EXPECT_GE(c.today(), real);
}

}
}
