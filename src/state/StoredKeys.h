#pragma once
// Every key the game keeps in the settings store, declared once with its type, its value when
// absent and its meaning. A whole key is a StoredKey, so a reader names it alone and gets that
// value when nothing is stored; composite keys are a prefix followed directly by a decimal number.
#include <span>
#include <string>
#include <string_view>

#include "platform/store/StoredKey.h"

namespace trelm::keys {

enum class KeyType { Int, Float };

struct KeyEntry {
    std::string_view name;  // full key, or the prefix of a composite key
    KeyType type;
    bool composite;
    std::string_view whenAbsent;
    std::string_view meaning;
};

// Progress and economy.
inline constexpr StoredKey<int> LevelLock{"LevelLock", 0};
inline constexpr StoredKey<int> CurrentLevel{"CurrentLevel", 0};
inline constexpr StoredKey<int> VehicleNumber{"VehicleNumber", 0};
inline constexpr StoredKey<int> Coins{"Coins", 0};
inline constexpr std::string_view VehicleTypePrefix = "_VehicleType";
inline constexpr std::string_view VehiclePricePrefix = "Vehicle";

// Score store. Its coin count has a key of its own so it never overwrites the balance in "Coins".
inline constexpr StoredKey<int> Points{"Points", 0};
inline constexpr StoredKey<float> SoundVolume{"SoundVolume", 1.0f};
inline constexpr StoredKey<float> Restart{"Restart", 1.0f};
inline constexpr StoredKey<int> ScoreCoins{"ScoreCoins", 0};

// Appearance.
inline constexpr StoredKey<int> CustomCar1{"CustomCar1", 0};
inline constexpr StoredKey<int> CustomCar2{"CustomCar2", 0};
inline constexpr StoredKey<int> ColorModel1{"ColorModel1", 0};
inline constexpr StoredKey<int> TyreModel1{"TyreModel1", 0};
inline constexpr StoredKey<int> TyreColorModel1{"TyreColorModel1", 0};
inline constexpr StoredKey<int> StickerModel1{"StickerModel1", 0};
inline constexpr StoredKey<int> StickerColorModel1{"StickerColorModel1", 0};
inline constexpr StoredKey<int> ColorModel2{"ColorModel2", 0};
inline constexpr StoredKey<int> TyreModel2{"TyreModel2", 0};
inline constexpr StoredKey<int> TyreColorModel2{"TyreColorModel2", 0};
inline constexpr StoredKey<int> StickerModel2{"StickerModel2", 0};
inline constexpr StoredKey<int> StickerColorModel2{"StickerColorModel2", 0};
inline constexpr std::string_view CarColorPrefix = "CarColor";
inline constexpr std::string_view TyrePrefix = "Tyre";
inline constexpr std::string_view TyreColorPrefix = "TyreColor";
inline constexpr std::string_view StickerColorPrefix = "StickerColor";
inline constexpr std::string_view CurrentStickerPrefix = "CurrentSticker";

// The player's answer to the first-run question whether play statistics may be kept.
inline constexpr StoredKey<int> Consent{"Consent", 0};
inline constexpr int ConsentAccepted = 1;
inline constexpr int ConsentDeclined = 2;

// Daily prizes.
inline constexpr StoredKey<int> Character2{"Character2", 0};
inline constexpr StoredKey<int> Character3{"Character3", 0};
inline constexpr StoredKey<int> Character4{"Character4", 0};
// The daily rewards' record: the local date of the last claim (yyyymmdd) and the days claimed
// in a row in the current week (1..7).
inline constexpr StoredKey<int> DailyLastClaim{"DailyLastClaim", 0};
inline constexpr StoredKey<int> DailyStreak{"DailyStreak", 0};

// The player's settings, each with its value when absent and the range a stored value is held to.
struct IntSetting : StoredKey<int> {
    int min;
    int max;
};
struct FloatSetting : StoredKey<float> {
    float min;
    float max;
};
// Sound volume lives under SoundVolume (the score store's Volume), with its value when absent.
inline constexpr FloatSetting Volume{SoundVolume, 0.0f, 1.0f};
// Background music: 1 plays, 0 silent.
inline constexpr IntSetting MusicOn{{"MusicOn", 1}, 0, 1};
// Picture quality: draw distance, shadows, smoothed edges and particles.
inline constexpr int QualityLow = 0;
inline constexpr int QualityMedium = 1;
inline constexpr int QualityHigh = 2;
// The game picks: high, stepped down while frames run over the display's time.
inline constexpr int QualityAuto = 3;
inline constexpr IntSetting GraphicsQuality{{"GraphicsQuality", QualityAuto}, QualityLow, QualityAuto};
// How far the mouse turns the view per pixel, as a multiple of the usual.
inline constexpr FloatSetting ControlSensitivity{{"ControlSensitivity", 1.0f}, 0.25f, 2.0f};
// 1: the flight controls pitch the other way round (pulling back dives); they read it each frame.
inline constexpr IntSetting InvertFlightPitch{{"InvertFlightPitch", 0}, 0, 1};
// 1: the frame-rate readout shows.
inline constexpr IntSetting ShowFrameRate{{"ShowFrameRate", 0}, 0, 1};
// The on-screen sticks and buttons: their size as a multiple of the usual (never under a thumb's
// width, whatever the screen's density), and the side the stick is on (0 left, 1 right, the
// buttons opposite).
inline constexpr FloatSetting TouchControlsSize{{"TouchControlsSize", 1.0f}, 0.75f, 1.5f};
inline constexpr IntSetting TouchStickSide{{"TouchStickSide", 0}, 0, 1};
// The language of every text: 0 follows the system's locale, N is entry N - 1 of the game's
// languages (1 English, 2 German, ...), chosen in the settings panel.
inline constexpr IntSetting Language{{"Language", 0}, 0, 7};

// The player's keys: with CustomKeys 1 the controls page's choices are stored under "Keys" and
// row * 10 + slot (KeyBindings' rows and slots), each the control's number (0: an empty slot);
// with 0 the game's default keys apply and those values are ignored.
inline constexpr IntSetting CustomKeys{{"CustomKeys", 0}, 0, 1};
inline constexpr std::string_view KeyBindingPrefix = "Keys";

// A composite key: `prefix` followed directly by `number` in decimal ("CarColor", 3 -> "CarColor3").
std::string composite(std::string_view prefix, int number);

// Remaining price of the vehicle with identifier `id`; 0 or less means owned.
inline std::string vehicleType(int id) { return composite(VehicleTypePrefix, id); }
// Copy of the current price of the vehicle at list position `i` (written, never read).
inline std::string vehiclePrice(int i) { return composite(VehiclePricePrefix, i); }
inline std::string carColor(int id) { return composite(CarColorPrefix, id); }
inline std::string tyre(int id) { return composite(TyrePrefix, id); }
inline std::string tyreColor(int id) { return composite(TyreColorPrefix, id); }
inline std::string stickerColor(int id) { return composite(StickerColorPrefix, id); }
inline std::string currentSticker(int id) { return composite(CurrentStickerPrefix, id); }
inline std::string keyBinding(int row, int slot) { return composite(KeyBindingPrefix, row * 10 + slot); }

// The table of every key, for documentation, tools and tests.
std::span<const KeyEntry> allKeys();

}
