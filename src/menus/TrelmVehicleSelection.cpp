/*
 * Drives the vehicle shop from one browsing position that indexes the price list, the models and
 * the spec panels alike. Next and Previous move it and hand over to UpdateUI, which rereads the
 * stored price and chooses between the play and the buy controls. A purchase passes from OnBuy's
 * dialog to OnBuyYes, which takes the coins, stores a price of 0 and refreshes from the store. The
 * price text counts up through routines that start one another, and a run number retires older
 * counts. start has to come before browsing, since it finds the last position.
 */
#include "menus/TrelmVehicleSelection.h"

#include <algorithm>

#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/store/StoreService.h"
#include "state/StoredKeys.h"

namespace trelm {
namespace {

// Added per step, not per second, so the run's length follows the price and the frame rate: 1000
// takes 20 steps.
constexpr int kCountUpStep = 50;
constexpr double kRefreshAgainSeconds = 2.0;

// Exposes the list element by element as descriptions; an index past the end reads as an empty
// value.
FieldInfo vehicleListField() {
    using T = TrelmVehicleSelection;
    FieldInfo f;
    f.name = "Vehicles_List";
    f.isList = true;
    f.size = [](const Component& c) { return static_cast<const T&>(c).Vehicles_List.size(); };
    f.at = [](const Component& c, std::size_t i) -> FieldValue {
        const auto& list = static_cast<const T&>(c).Vehicles_List;
        if (i >= list.size()) return {};
        return list.items()[i].describe();
    };
    // The records are plain values (an id and a price), so a copy takes them as they are.
    f.copy = [](const Component& from, Component& to) {
        static_cast<T&>(to).Vehicles_List = static_cast<const T&>(from).Vehicles_List;
    };
    return f;
}

FieldInfo clipField() {
    FieldInfo f;
    f.name = "ButtonSoundMusic";
    f.get = [](const Component& c) -> FieldValue {
        const auto& clip = static_cast<const TrelmVehicleSelection&>(c).ButtonSoundMusic;
        return clip ? clip->name() : std::string("none");
    };
    // A clip is a shared asset: the copy plays the same one.
    f.copy = [](const Component& from, Component& to) {
        static_cast<TrelmVehicleSelection&>(to).ButtonSoundMusic =
            static_cast<const TrelmVehicleSelection&>(from).ButtonSoundMusic;
    };
    return f;
}

}

void TrelmVehicleSelection::declare(Declare<TrelmVehicleSelection>& d) {
    using T = TrelmVehicleSelection;
    d.field("TotalCoinsText", &T::TotalCoinsText);
    d.field("VehiclePriceText", &T::VehiclePriceText);
    d.field("BuyButton", &T::BuyButton);
    d.field("PlayButton", &T::PlayButton);
    d.field("PriceText", &T::PriceText);
    d.field("MoneyIcon", &T::MoneyIcon);
    d.field("BuyDlg", &T::BuyDlg);
    d.custom(clipField());
    d.field("_AudioSource", &T::_AudioSource);
    d.field("indicationText", &T::indicationText);
    d.field("unlockedText", &T::unlockedText);
    d.custom(vehicleListField());
    d.field("VehicleModels", &T::VehicleModels);
    d.field("LastIndex", &T::LastIndex);
    d.field("VehicleCount", &T::VehicleCount);
    d.field("VehicleID", &T::VehicleID);
    d.field("VehiclesLockImage", &T::VehiclesLockImage);
    d.field("TempPrice", &T::TempPrice);
    d.field("Check", &T::Check);
    d.field("_stats", &T::_stats);
    d.op("Next", &T::Next);
    d.op("Previous", &T::Previous);
    d.op("OnBuy", &T::OnBuy);
    d.op("OnBuyYes", &T::OnBuyYes);
    d.op("OnPlay", &T::OnPlay);
    d.op("OnBack", &T::OnBack);
    d.op("UpdateUI", &T::UpdateUI);
    d.op("CheckUnlocked", &T::CheckUnlocked);
    d.op("ButtonSound", &T::ButtonSound);
}

SettingsStore& TrelmVehicleSelection::store() const { return engine().service<StoreService>().store(); }

void TrelmVehicleSelection::start() {
    // A level's outcome pauses every sound, and Next level comes straight here.
    engine().service<Audio>().setPaused(false);
    // ButtonSound plays through this source. With no active camera the reference stays as it was.
    if (Camera* main = engine().service<Renderer>().activeCamera())
        _AudioSource = Ref<AudioSource>(main->gameObject().getComponent<AudioSource>());
    // The last position, not the number of models: five children give 4, the value at which Next
    // wraps.
    VehicleCount = static_cast<int>(VehicleModels->childCount()) - 1;
    UpdateUI();
    startRoutine(refreshLater());
    CheckUnlocked();
}

// Check works as a one-shot request: the balance is rewritten once, then the flag drops until
// someone raises it again.
void TrelmVehicleSelection::update() {
    if (!Check) return;
    TotalCoinsText->setText(std::to_string(store().getInt(keys::Coins)));
    Check = false;
}

void TrelmVehicleSelection::UpdateUI() {
    TotalCoinsText->setText(std::to_string(store().getInt(keys::Coins)));
    VehiclesLockImage->setActive(false);
    VehiclePriceText->gameObject().setActive(false);
    BuyButton->setActive(false);
    BuyDlg->setActive(false);
    PriceText->setActive(false);
    MoneyIcon->setActive(false);
    PlayButton->setActive(true);
    // A count-up still running from an earlier refresh stops here, so two never add up to more
    // than the price shown.
    ++countRun_;
    TempPrice = 0;
    // The store decides ownership: a price of 0 or less means the vehicle is owned, and the play
    // state set up above stands. A positive price switches the buy controls on and the play button
    // off.
    const int price = Vehicles_List[static_cast<std::size_t>(VehicleID)].VehiclePrice(store());
    if (price <= 0) return;
    VehiclePriceText->gameObject().setActive(true);
    VehiclePriceText->setText(std::to_string(price));
    // The run number is passed by value, so the next refresh's increment leaves this count holding
    // an old one.
    startRoutine(countUp(price, countRun_));
    BuyButton->setActive(true);
    VehiclesLockImage->setActive(true);
    PlayButton->setActive(false);
    PriceText->setActive(true);
}

// One step per frame: the price text runs up in steps of 50 and ends on the price itself, so the
// price shown is always the price charged. A later refresh starts its own count and this one stops.
Routine TrelmVehicleSelection::countUp(int price, int run) {
    // Taken before the wait, so the step after the last one clears the counter. A price of 120
    // shows 50, 100 and 120, and a fourth step finds 120 not below 120 and resets TempPrice to 0.
    const bool below = TempPrice < price;
    co_await endOfFrame();
    // An outdated count leaves without touching TempPrice, which by now belongs to the newer run.
    if (run != countRun_) co_return;
    if (!below) {
        TempPrice = 0;
        co_return;
    }
    TempPrice = std::min(TempPrice + kCountUpStep, price);
    VehiclePriceText->setText(std::to_string(TempPrice));
    startRoutine(countUp(price, run));
}

// Refreshes whichever vehicle is shown once the wait is over. As a full UpdateUI it also closes
// the purchase dialog and restarts the count-up from 0.
Routine TrelmVehicleSelection::refreshLater() {
    co_await waitSeconds(kRefreshAgainSeconds);
    UpdateUI();
}

void TrelmVehicleSelection::showModel(int position, bool shown) {
    VehicleModels->child(static_cast<std::size_t>(position)).setActive(shown);
}

// Wraps from the last position to 0. The two purchase messages belong to the vehicle being left,
// so they go first.
void TrelmVehicleSelection::Next() {
    indicationText->setActive(false);
    unlockedText->setActive(false);
    if (VehicleID < VehicleCount) {
        showModel(VehicleID, false);
        ++VehicleID;
        showModel(VehicleID, true);
    } else {
        // Hiding before showing matters with a single model: position 0 is both the old and the
        // new one and has to end up visible.
        showModel(VehicleID, false);
        showModel(0, true);
        VehicleID = 0;
    }
    // Compares every panel with the position instead of switching two, so the panels come out
    // right whatever was active before.
    for (std::size_t i = 0; i < _stats.size(); ++i) _stats[i]->setActive(static_cast<int>(i) == VehicleID);
    UpdateUI();
}

// The mirror of Next: from position 0 it wraps to VehicleCount.
void TrelmVehicleSelection::Previous() {
    indicationText->setActive(false);
    unlockedText->setActive(false);
    if (VehicleID != 0) {
        showModel(VehicleID, false);
        --VehicleID;
        showModel(VehicleID, true);
    } else {
        VehicleID = VehicleCount;
        showModel(0, false);
        showModel(VehicleID, true);
    }
    for (std::size_t i = 0; i < _stats.size(); ++i) _stats[i]->setActive(static_cast<int>(i) == VehicleID);
    UpdateUI();
}

// Nothing is charged here; the dialog's yes leads to OnBuyYes, and any UpdateUI closes the dialog
// again.
void TrelmVehicleSelection::OnBuy() { BuyDlg->setActive(true); }

void TrelmVehicleSelection::OnBuyYes() {
    SettingsStore& s = store();
    Vehicle& vehicle = Vehicles_List[static_cast<std::size_t>(VehicleID)];
    const int coins = s.getInt(keys::Coins);
    // Read before the price is overwritten with 0 below, as the deduction needs the old value.
    // With a price of 500, 500 coins are refused and 501 leave 1.
    const int price = vehicle.VehiclePrice(s);
    // The balance must be above the price: exactly the price is not enough.
    if (coins <= price) {
        indicationText->setActive(true);
        return;
    }
    s.setInt(keys::Coins, coins - price);
    // Saving the price flushes the store, the reduced balance with it, in one transaction.
    vehicle.VehiclePrice(s, 0);
    // The stored price is 0 by now, so this brings back the play button, shows the reduced balance
    // and closes the dialog.
    UpdateUI();
    ButtonSound();
    // Brings the position keys up to date with the price just set to 0.
    CheckUnlocked();
    unlockedText->setActive(true);
}

void TrelmVehicleSelection::OnPlay() {
    // Stores the browsing position, which counts from 0, ahead of the scene change.
    store().setInt(keys::VehicleNumber, VehicleID);
    engine().loadScene(engine().activeSceneIndex() + 1);
    engine().service<Analytics>().event("Select_Vehicle");
    engine().service<Ads>().showFullscreen();
}

void TrelmVehicleSelection::OnBack() {
    engine().service<Analytics>().screenEvent("Back", "VehicleSelection");
    engine().loadScene(engine().activeSceneIndex() - 1);
    engine().service<Ads>().showFullscreen();
}

// Runs at start and after a purchase. LastIndex is a count, so 3 writes positions 0, 1 and 2, and
// it must not exceed the length of Vehicles_List.
void TrelmVehicleSelection::CheckUnlocked() {
    SettingsStore& s = store();
    for (int i = 0; i < LastIndex; ++i)
        s.setInt(keys::vehiclePrice(i), Vehicles_List[static_cast<std::size_t>(i)].VehiclePrice(s));
}

void TrelmVehicleSelection::ButtonSound() {
    AudioSource& source = *_AudioSource;
    // The clip is set at each play, replacing whatever the camera's source held before.
    source.clip = ButtonSoundMusic;
    source.play();
}

}
