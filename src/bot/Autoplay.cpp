/*
 * Plays through the game's screens as a state machine polled once a frame: step() reads the clock,
 * notices a scene change and hands the frame to that scene's handler. Progress within a screen is
 * reset on a scene change, so each visit starts its sequence over. Handlers share one last-click
 * time for pacing and simply ask again on a later frame until a click lands. In the play scene a
 * Pilot does the playing; its result is reported once, then the run either finishes or moves on to
 * the next level.
 */
#include "bot/Autoplay.h"

#include <cstdio>

#include "gameplay/TrelmPlay.h"
#include "menus/TrelmVehicleSelection.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Text.h"
#include "state/StoredKeys.h"

namespace trelm::bot {
namespace {

constexpr double kSettleSeconds = 0.6;  // a screen is looked at before anything is pressed
constexpr double kClickGapSeconds = 0.4;
constexpr int kLevelsPerSet = 10;

// Must match the engine's active scene index, which step() switches on; any other index gets no
// handler.
enum SceneIndex { kConsent = 0, kMenu = 1, kShop = 2, kLevels = 3, kPlay = 4 };

}

Autoplay::Autoplay(Engine& engine, int first, int last, std::function<void(const LevelResult&)> report)
    : engine_(engine), screen_(engine), next_(first), last_(last), report_(std::move(report)) {}

Autoplay::~Autoplay() = default;

std::string Autoplay::line(const LevelResult& r, int coins) {
    char buffer[200];
    std::snprintf(buffer, sizeof buffer, "level %d: %s, cause %s, time %.1f s, kills %d, coins %d, health %d%%", r.level,
                  r.won ? "won" : "lost", r.cause.c_str(), r.seconds, r.kills, coins, r.health);
    return buffer;
}

// True only on the frame the click lands. A refused click leaves lastClick_ alone, so the caller
// can retry on the next frame without a new wait.
bool Autoplay::clickSoon(std::string_view script, std::string_view op, const Arg* arg) {
    if (now_ - sceneSince_ < kSettleSeconds || now_ - lastClick_ < kClickGapSeconds) return false;
    if (!screen_.click(script, op, arg)) return false;
    lastClick_ = now_;
    return true;
}

void Autoplay::step() {
    if (finished_) return;
    now_ = engine_.time().unscaledTime();
    const int scene = engine_.activeSceneIndex();
    if (scene != scene_) {
        scene_ = scene;
        sceneSince_ = now_;
        shopStep_ = 0;
        // Differs from the -1 that shop() passes as the price's fallback, so the first look always
        // counts as a new price and starts the half-second wait.
        seenPrice_ = -2;
        setShown_ = 0;
        leaving_ = false;
        pilot_.reset();
    }
    // A full-screen ad card takes every click until it is closed, as a person closes it.
    if (const Ref<GameObject> close = engine_.find("HouseAds/Card/Panel/Close"); close && close->activeInHierarchy()) {
        goal_ = "closing an ad";
        // Skips the settle wait, but still moves lastClick_, so the screen underneath waits its
        // gap after the card closes.
        if (now_ - lastClick_ > kClickGapSeconds && screen_.clickObject(close.get())) lastClick_ = now_;
        return;
    }
    switch (scene) {
    case kConsent: consent(); break;
    case kMenu: mainMenu(); break;
    case kShop: shop(); break;
    case kLevels: levelScreen(); break;
    case kPlay: level(); break;
    default: break;
    }
}

void Autoplay::consent() {
    goal_ = "answering the first-run question";
    clickSoon("ConsentScreen", "Accept");
}

void Autoplay::mainMenu() {
    goal_ = "main menu: Play";
    clickSoon("TrelmMenu", "Play");
}

// Looks at the second vehicle each visit: buys it when the balance is above its price, and plays
// the best vehicle owned.
void Autoplay::shop() {
    auto* shop = engine_.findObjectOfType<TrelmVehicleSelection>();
    if (!shop) return;
    switch (shopStep_) {
    case 0:
        goal_ = "vehicle shop: looking at the second vehicle";
        if (clickSoon("TrelmVehicleSelection", "Next")) shopStep_ = 1;
        break;
    case 1: {
        // The price counts up when shown: read it once two looks half a second apart agree.
        if (now_ - lastClick_ < 1.0) break;
        const bool owned = shop->PlayButton && shop->PlayButton->activeInHierarchy();
        if (owned) {
            shopStep_ = 4;
            break;
        }
        const int coins = Screen::number(shop->TotalCoinsText ? &shop->TotalCoinsText->gameObject() : nullptr, 0);
        const int price = Screen::number(shop->VehiclePriceText ? &shop->VehiclePriceText->gameObject() : nullptr, -1);
        // A changed price restarts the wait; an unchanged one leaves priceSeenAt_ alone so the
        // half second can run out.
        if (price != seenPrice_ || now_ - priceSeenAt_ < 0.5) {
            if (price != seenPrice_) priceSeenAt_ = now_;
            seenPrice_ = price;
            break;
        }
        // Strictly above: 500 coins do not buy at 500. A price of -1 also leads back to the first
        // vehicle.
        if (price > 0 && coins > price) {
            goal_ = "vehicle shop: buying the second vehicle";
            if (clickSoon("TrelmVehicleSelection", "OnBuy")) shopStep_ = 2;
        } else {
            goal_ = "vehicle shop: back to the first vehicle";
            if (clickSoon("TrelmVehicleSelection", "Previous")) shopStep_ = 3;
        }
        break;
    }
    case 2:
        if (clickSoon("TrelmVehicleSelection", "OnBuyYes")) shopStep_ = 3;
        break;
    case 3:
        // Gives the shop 0.8 s after the last click before Play is tried.
        if (now_ - lastClick_ > 0.8) shopStep_ = 4;
        break;
    default:
        // A dialog left open (the balance fell short after all) is closed first.
        if (shop->BuyDlg && shop->BuyDlg->activeInHierarchy()) {
            goal_ = "vehicle shop: closing the dialog";
            if (now_ - lastClick_ > kClickGapSeconds) {
                if (const Ref<GameObject> close = engine_.find(shop->BuyDlg->path() + "/Panel/Close")) screen_.clickObject(close.get());
                // Moved even if no close button was found, so the search repeats once per gap, not
                // every frame.
                lastClick_ = now_;
            }
            break;
        }
        goal_ = "vehicle shop: Play";
        clickSoon("TrelmVehicleSelection", "OnPlay");
        break;
    }
}

void Autoplay::levelScreen() {
    // Sets count from 1: level 10 gives (10 - 1) / 10 + 1 = 1, level 11 gives 2. The 0 in
    // setShown_ matches neither, so each visit picks the tab before the level.
    const int set = (next_ - 1) / kLevelsPerSet + 1;
    goal_ = "level screen: level " + std::to_string(next_);
    if (setShown_ != set) {
        const Arg tab = set;
        if (clickSoon("TrelmModes", "OnSelectMode", &tab)) setShown_ = set;
        return;
    }
    const Arg level = next_;
    clickSoon("TrelmLevels", "OnClick", &level);
}

void Autoplay::level() {
    // next_ has already moved on; without this a Pilot for the next level would start in the scene
    // being left.
    if (leaving_) return;
    if (!pilot_) {
        pilot_ = std::make_unique<Pilot>(engine_, next_);
        reported_ = false;
    }
    if (!pilot_->act()) {
        goal_ = "level " + std::to_string(next_) + ": " + pilot_->goal();
        return;
    }
    const LevelResult& r = pilot_->result();
    // act() can stay true for many frames while the panel shows, so this reports only once;
    // resetting lastClick_ starts the wait before Next.
    if (!reported_) {
        reported_ = true;
        lastClick_ = now_;
        if (report_) report_(r);
        if (!r.won) allWon_ = false;
        if (!r.won || next_ >= last_) {
            finished_ = true;
            return;
        }
    }
    // Next leads back through the shop to the level screen; the panel takes no click at first.
    if (now_ - lastClick_ < 0.8) return;
    goal_ = "level " + std::to_string(next_) + " won: Next";
    if (screen_.click("TrelmPlay", "NextLevel")) {
        lastClick_ = now_;
        // Advances only once the click has landed, so a missed Next is retried for the same level.
        ++next_;
        leaving_ = true;
    }
}

}
