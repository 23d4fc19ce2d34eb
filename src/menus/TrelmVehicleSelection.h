#pragma once
// The vehicle shop: browse the vehicles one at a time, buy a locked one with coins (the balance
// must be above the price), and go on to the levels with the shown one chosen.
#include <memory>

#include "menus/Vehicle.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CheckedList.h"
#include "platform/core/Script.h"
#include "platform/ui/Text.h"

namespace trelm {

class SettingsStore;

class TrelmVehicleSelection : public Script<TrelmVehicleSelection> {
public:
    static constexpr const char* kTypeName = "TrelmVehicleSelection";
    static void declare(Declare<TrelmVehicleSelection>& d);

    // Wired by the scene.
    Ref<Text> TotalCoinsText;
    Ref<Text> VehiclePriceText;
    Ref<GameObject> BuyButton;
    Ref<GameObject> PlayButton;
    Ref<GameObject> PriceText;
    Ref<GameObject> MoneyIcon;
    Ref<GameObject> BuyDlg;
    std::shared_ptr<const AudioClip> ButtonSoundMusic;
    Ref<GameObject> indicationText;  // "not enough coins"
    Ref<GameObject> unlockedText;    // "bought"
    // The vehicles in browsing order, one per child of VehicleModels.
    CheckedList<Vehicle> Vehicles_List;
    Ref<GameObject> VehicleModels;
    // How many leading list positions have their price copied to "Vehicle" + position.
    int LastIndex = 0;
    Ref<GameObject> VehiclesLockImage;
    // Raised to show the balance again on the next frame.
    bool Check = false;
    // One spec panel per vehicle; only the shown one is active.
    CheckedList<Ref<GameObject>> _stats;

    // Bound to the shop's buttons.
    void Next();
    void Previous();
    void OnBuy();
    void OnBuyYes();
    void OnPlay();
    void OnBack();
    // Shows the shown vehicle's state from its stored price.
    void UpdateUI();
    // Copies the prices to the "Vehicle" + position keys.
    void CheckUnlocked();
    // Plays the purchase sound on the main camera's source.
    void ButtonSound();

    void start() override;
    void update() override;

private:
    SettingsStore& store() const;
    void showModel(int position, bool shown);
    Routine countUp(int price, int run);
    Routine refreshLater();

    Ref<AudioSource> _AudioSource;
    int VehicleCount = 0;  // position of the last model
    int VehicleID = 0;     // position of the vehicle shown
    int TempPrice = 0;     // the count-up's running value
    int countRun_ = 0;     // which refresh's count-up may still write the price
};

}
