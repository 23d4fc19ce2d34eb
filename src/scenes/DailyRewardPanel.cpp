/*
 * Builds the week's tiles and the two buttons, and hands them to a DailyRewards component along
 * with its stored key names, prizes and colours. Prize, mark and message texts start empty,
 * because the component holds references to them and the builder knows nothing of the player's
 * streak. Claim calls the component, while Close merely switches the layer off.
 */
#include "scenes/DailyRewardPanel.h"

#include "platform/i18n/Marker.h"
#include "platform/packages/dailyrewards/DailyRewards.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/PanelWidgets.h"
#include "state/StoredKeys.h"

namespace trelm {
namespace {

// Seven tiles and six gaps take 7 * 108 + 6 * 10 = 816 of the 880, which leaves 32 at each side.
constexpr Vec2 kBoxSize{880, 470};
constexpr Vec2 kTileSize{108, 170};
constexpr float kTileGap = 10;

// The week: coins most days, a robot on days 4 and 7.
const std::vector<daily::DailyPrize>& weekPrizes() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // good. Entry 0 is day 1. The tile loop counts to seven by itself, so a week of another length
    // means changing both.
    static const std::vector<daily::DailyPrize> prizes = {
        {100, N_("Coins")}, {200, N_("Coins")}, {300, N_("Coins")}, {1, std::string(daily::kRobotUnit)},
        {500, N_("Coins")}, {750, N_("Coins")}, {1, std::string(daily::kRobotUnit)},
    };
    return prizes;
}

}

GameObject& buildDailyRewardPanel(Scene& scene, GameObject& canvas) {
    using namespace panel;
    GameObject& layer = popup(scene, canvas, "DailyRewardPanel", kBoxSize, N_("Daily reward"));
    GameObject& box = *layer.findChild("Box");
    auto& rewards = layer.addComponent<DailyRewards>();
    // Taking the names from StoredKeys keeps the panel on the same entries as other code that uses
    // those keys.
    rewards.coinsKey = keys::Coins.name;
    rewards.robotKeys = {std::string(keys::Character2.name), std::string(keys::Character3.name),
                         std::string(keys::Character4.name)};
    rewards.lastClaimKey = keys::DailyLastClaim.name;
    rewards.streakKey = keys::DailyStreak.name;
    rewards.setPrizes(weekPrizes());
    rewards.todayColor = colour::Lit;
    rewards.waitingColor = colour::Idle;

    GameObject& week = element(scene, "Week", box, {0.5f, 1}, {0, -96}, {7 * kTileSize.x + 6 * kTileGap, kTileSize.y});
    for (int day = 0; day < 7; ++day) {
        const std::string name = "Day" + std::to_string(day + 1);
        // Each tile starts 118 after the one before: day index 3 at 354, and index 6 at 708,
        // ending at 816, exactly the width of the row.
        GameObject& tile = element(scene, name.c_str(), week, {0, 1},
                                   {static_cast<float>(day) * (kTileSize.x + kTileGap), 0}, kTileSize);
        Image& face = fill(tile, colour::Idle, false);
        roundCorners(face, kTileSize, 12);
        // Every pass adds one entry to dayTiles, dayPrizes and dayMarks, so the same index means
        // the same day in all three.
        rewards.dayTiles.push_back(Ref<Image>(face));
        // The day number never changes, so the title is filled in here, counting from 1, and no
        // reference to it is kept.
        text(scene, "Title", tile, {0.5f, 1}, {0, -10}, {kTileSize.x, 30}, "", 22, colour::Ink, TextAlign::Center)
            .setFormat(N_("Day %d"), {day + 1});
        // The prize takes nearly the whole tile: "monedas" is wider than "Coins".
        rewards.dayPrizes.push_back(Ref<Text>(
            text(scene, "Prize", tile, {0.5f, 0.5f}, {0, -4}, {kTileSize.x - 4, 60}, "", 22, colour::Ink, TextAlign::Center)));
        rewards.dayMarks.push_back(
            Ref<Text>(text(scene, "Mark", tile, {0.5f, 0}, {0, 10}, {kTileSize.x, 26}, "", 17, colour::Ink, TextAlign::Center)));
    }

    rewards.message = Ref<Text>(text(scene, "Message", box, {0.5f, 0}, {0, 112}, {kBoxSize.x - 60, 44}, "", 28,
                                     colour::Ink, TextAlign::Center));
    Button& claim = button(scene, "Claim", box, {0.5f, 0}, {-130, 30}, {220, 64}, N_("Claim"), colour::Gold);
    claim.addBinding(OpBinding::toScript(rewards, "Claim"));
    rewards.claimButton = Ref<Button>(claim);
    Button& close = button(scene, "Close", box, {0.5f, 0}, {130, 30}, {220, 64}, N_("Close"), colour::Idle, colour::Ink);
    close.addBinding(OpBinding::toObject(layer, "SetActive", false));
    // Claim first while there is a prize to claim; once it is claimed, Close is all there is.
    FocusScope& scope = layer.addComponent<FocusScope>();
    scope.firstSelected = claim;
    scope.cancel = close;
    layer.setActive(false);
    return layer;
}

}
