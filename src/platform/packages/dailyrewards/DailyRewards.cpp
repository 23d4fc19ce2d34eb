/*
 * Shows a week of daily prizes on a panel and pays out today's when it is claimed. Refresh and
 * Claim both combine the stored record with the clock's date into an outlook, which show paints
 * onto the tiles and the button. The component keeps no progress of its own: the last claim and
 * the streak live in the store and are read afresh on each call. Keys, prizes and panel references
 * must be in place before the object is enabled, because enabling it paints the whole week.
 */
#include "platform/packages/dailyrewards/DailyRewards.h"

#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/i18n/Translator.h"
#include "platform/packages/dailyrewards/DailyCalendar.h"
#include "platform/packages/dailyrewards/DailyClock.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace trelm {

using namespace daily;

void DailyRewards::declare(Declare<DailyRewards>& d) {
    d.field("coinsKey", &DailyRewards::coinsKey);
    d.field("robotKeys", &DailyRewards::robotKeys);
    d.field("lastClaimKey", &DailyRewards::lastClaimKey);
    d.field("streakKey", &DailyRewards::streakKey);
    d.field("prizeAmounts", &DailyRewards::prizeAmounts);
    d.field("prizeUnits", &DailyRewards::prizeUnits);
    d.field("dayTiles", &DailyRewards::dayTiles);
    d.field("dayPrizes", &DailyRewards::dayPrizes);
    d.field("dayMarks", &DailyRewards::dayMarks);
    d.field("claimButton", &DailyRewards::claimButton);
    d.field("message", &DailyRewards::message);
    d.field("claimedColor", &DailyRewards::claimedColor);
    d.field("todayColor", &DailyRewards::todayColor);
    d.field("waitingColor", &DailyRewards::waitingColor);
    d.op("Claim", &DailyRewards::Claim);
    d.op("Refresh", &DailyRewards::Refresh);
}

// Rebuilds both lists together, so an amount and its unit keep the same index. The panel is not
// repainted; call Refresh to show the new prizes.
void DailyRewards::setPrizes(const std::vector<DailyPrize>& prizes) {
    prizeAmounts.clear();
    prizeUnits.clear();
    for (const DailyPrize& p : prizes) {
        prizeAmounts.push_back(p.amount);
        prizeUnits.push_back(p.unit);
    }
}

// The index must lie in both lists, so lists of unequal length are good only up to the shorter
// one. The error counts days from 1: prize(7) reports day 8.
DailyPrize DailyRewards::prize(int day) const {
    const auto i = static_cast<std::size_t>(day);
    if (day < 0 || i >= prizeAmounts.size() || i >= prizeUnits.size())
        throw ContentError("no prize for day " + std::to_string(day + 1) + " (" + std::to_string(prizeAmounts.size()) +
                           " amounts, " + std::to_string(prizeUnits.size()) + " units)");
    return {prizeAmounts[i], prizeUnits[i]};
}

DailyRecord DailyRewards::record() const {
    const SettingsStore& store = engine().service<StoreService>().store();
    return {store.getInt(lastClaimKey), store.getInt(streakKey)};
}

PrizeKeys DailyRewards::keys() const {
    // The count is checked first because the three fixed indexes below would read past the end of
    // a shorter list.
    if (robotKeys.size() != 3)
        throw ContentError("robotKeys holds " + std::to_string(robotKeys.size()) + " keys, not 3");
    return {coinsKey, {robotKeys[0], robotKeys[1], robotKeys[2]}};
}

void DailyRewards::showPrize(Text& text, const DailyPrize& prize, const char* unitOnly, const char* withAmount) const {
    // The unit is the scene's word ("Coins"), translated here as the part it is; in English the
    // texts read as prizeMessage and prizeLabel write them.
    const std::string unit(engine().service<Translator>().text(prize.unit));
    if (prize.amount < 1) text.setFormat(unitOnly, {unit});
    else text.setFormat(withAmount, {prize.amount, unit});
}

DailyOutlook DailyRewards::outlook() const { return dailyOutlook(record(), engine().service<DailyClock>().today()); }

void DailyRewards::onEnable() { Refresh(); }

void DailyRewards::Refresh() {
    const DailyRecord r = record();
    // Zero means no claim yet and is normal for a new player, so it gives no warning.
    if (r.lastClaim != 0 && !isDate(r.lastClaim))
        log().warning("daily rewards: the stored last claim " + std::to_string(r.lastClaim) +
                     " is not a date; the week starts over");
    const DailyOutlook o = outlook();
    show(o);
    if (o.status == DailyStatus::Ready)
        message->setFormat(N_("Day %d: your prize is waiting"), {o.day + 1});
    else if (o.status == DailyStatus::ClaimedToday)
        message->setFormat(N_("Come back tomorrow for day %d"), {(o.day + 1) % kWeekDays + 1});
    else
        message->setText(N_("Come back tomorrow"));
}

void DailyRewards::Claim() {
    // The date is read once, so the outlook, the stored record and the repaint agree even if
    // midnight passes during the claim.
    const int today = engine().service<DailyClock>().today();
    const DailyOutlook o = dailyOutlook(record(), today);
    if (o.status != DailyStatus::Ready) return;
    // The prize and the keys are fetched before the first write, since either can throw; a wrongly
    // wired scene then leaves the store untouched.
    const DailyPrize won = prize(o.day);
    const PrizeKeys k = keys();
    SettingsStore& store = engine().service<StoreService>().store();
    // The prize and the record go down in one flush, so a crash cannot pay without recording it.
    creditPrize(store, won, k);
    const DailyRecord next = afterClaim(o, today);
    store.setInt(lastClaimKey, next.lastClaim);
    store.setInt(streakKey, next.streak);
    store.flush();
    show(dailyOutlook(next, today));
    showPrize(*message, won, N_("You got %s!"), N_("You got %1$d %2$s!"));
}

void DailyRewards::show(const DailyOutlook& o) {
    for (int day = 0; day < kWeekDays; ++day) {
        const auto i = static_cast<std::size_t>(day);
        // Today's tile can be both claimed and today. The colour favours today and the mark
        // favours claimed, so after claiming day 3 (day 2, claimed 3) that tile keeps todayColor
        // and reads "Claimed".
        const bool claimed = day < o.claimed;
        // A clock set back has no today in this week: the claimed days show, nothing else.
        const bool isToday = day == o.day && o.status != DailyStatus::ClockBehind;
        dayTiles[i]->setColor(isToday ? todayColor : claimed ? claimedColor : waitingColor);
        // The numbered arguments let a translation put the unit before the amount. All seven
        // prizes are looked up here, so a short prize list throws even when today's prize exists.
        showPrize(*dayPrizes[i], prize(day), "%s", N_("%1$d %2$s"));
        dayMarks[i]->setText(claimed ? N_("Claimed") : isToday ? N_("Today") : "");
    }
    claimButton->setInteractable(o.status == DailyStatus::Ready);
}

}
