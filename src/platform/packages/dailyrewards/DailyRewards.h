#pragma once
// Daily rewards kit. Components: DailyRewards (a week of seven prizes, one claim per local
// calendar day, shown on a panel of day tiles). Services: StoreService (the claim and the
// player's record, flushed at once on a claim), DailyClock (today's date). Phase: none of its
// own; it refreshes when its object is enabled and acts on its operations.
// A scene wires: the store keys (coins, the three robots, the record's two keys), the seven
// prizes, and the panel's tiles, prize texts, marks, claim button and message text.
#include <string>
#include <vector>

#include "platform/core/CheckedList.h"
#include "platform/core/Script.h"
#include "platform/packages/dailyrewards/DailyPrize.h"
#include "platform/packages/dailyrewards/DailyStreak.h"

namespace trelm {

class Button;
class Image;
class Text;

class DailyRewards : public Script<DailyRewards> {
public:
    static constexpr const char* kTypeName = "DailyRewards";
    static void declare(Declare<DailyRewards>& d);

    // The store keys, as the game names them.
    std::string coinsKey;
    std::vector<std::string> robotKeys;  // three, in unlocking order
    std::string lastClaimKey;
    std::string streakKey;
    // The prizes of days 1 to 7: amounts and units side by side.
    std::vector<int> prizeAmounts;
    std::vector<std::string> prizeUnits;

    // The panel: one tile, prize text and mark per day, the claim button and the message line.
    CheckedList<Ref<Image>> dayTiles;
    CheckedList<Ref<Text>> dayPrizes;
    CheckedList<Ref<Text>> dayMarks;
    Ref<Button> claimButton;
    Ref<Text> message;
    Color claimedColor{0.22f, 0.55f, 0.32f, 1};
    Color todayColor{0.86f, 0.5f, 0.1f, 1};
    Color waitingColor{0.2f, 0.24f, 0.34f, 1};

    // Sets the seven prizes.
    void setPrizes(const std::vector<daily::DailyPrize>& prizes);
    // Claims today's prize when it is ready: credits it, records the claim, flushes the store
    // and shows what was won. Does nothing when today's prize was claimed or the clock is behind.
    void Claim();
    // Shows the week as it stands today.
    void Refresh();

    // The outlook today, from the stored record.
    daily::DailyOutlook outlook() const;
    // The prize of day index 0..6.
    daily::DailyPrize prize(int day) const;

    void onEnable() override;

private:
    // Shows `prize` on `text` through one of two marked patterns: the unit alone, or amount and unit.
    void showPrize(Text& text, const daily::DailyPrize& prize, const char* unitOnly, const char* withAmount) const;
    daily::DailyRecord record() const;
    daily::PrizeKeys keys() const;
    void show(const daily::DailyOutlook& outlook);
};

}
