#pragma once
// Every key the game keeps in the settings store, declared once with its type, its value when
// absent and its meaning. Composite keys are a prefix followed directly by a decimal number.
#include <span>
#include <string>
#include <string_view>

namespace trelm::keys {

enum class KeyType { Int, Float };

struct StoredKey {
    std::string_view name;  // full key, or the prefix of a composite key
    KeyType type;
    bool composite;
    std::string_view whenAbsent;
    std::string_view meaning;
};

// Progress and economy.
inline constexpr std::string_view LevelLock = "LevelLock";
inline constexpr std::string_view CurrentLevel = "CurrentLevel";
inline constexpr std::string_view VehicleNumber = "VehicleNumber";
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view VehicleTypePrefix = "_VehicleType";
inline constexpr std::string_view VehiclePricePrefix = "Vehicle";

// Score store. Its coin count has a key of its own so it never overwrites the balance in "Coins".
inline constexpr std::string_view Points = "Points";
inline constexpr std::string_view SoundVolume = "SoundVolume";
inline constexpr std::string_view Restart = "Restart";
inline constexpr std::string_view ScoreCoins = "ScoreCoins";

// Appearance.
inline constexpr std::string_view CustomCar1 = "CustomCar1";
inline constexpr std::string_view CustomCar2 = "CustomCar2";
inline constexpr std::string_view ColorModel1 = "ColorModel1";
inline constexpr std::string_view TyreModel1 = "TyreModel1";
inline constexpr std::string_view TyreColorModel1 = "TyreColorModel1";
inline constexpr std::string_view StickerModel1 = "StickerModel1";
inline constexpr std::string_view StickerColorModel1 = "StickerColorModel1";
inline constexpr std::string_view ColorModel2 = "ColorModel2";
inline constexpr std::string_view TyreModel2 = "TyreModel2";
inline constexpr std::string_view TyreColorModel2 = "TyreColorModel2";
inline constexpr std::string_view StickerModel2 = "StickerModel2";
inline constexpr std::string_view StickerColorModel2 = "StickerColorModel2";
inline constexpr std::string_view CarColorPrefix = "CarColor";
inline constexpr std::string_view TyrePrefix = "Tyre";
inline constexpr std::string_view TyreColorPrefix = "TyreColor";
inline constexpr std::string_view StickerColorPrefix = "StickerColor";
inline constexpr std::string_view CurrentStickerPrefix = "CurrentSticker";

// The player's answer to the first-run question whether play statistics may be kept.
inline constexpr std::string_view Consent = "Consent";
inline constexpr int ConsentAccepted = 1;
inline constexpr int ConsentDeclined = 2;

// Daily prizes.
inline constexpr std::string_view Character2 = "Character2";
inline constexpr std::string_view Character3 = "Character3";
inline constexpr std::string_view Character4 = "Character4";

// The player's settings, each with its value when absent and the range a stored value is held to.
struct IntSetting {
    std::string_view name;
    int whenAbsent;
    int min;
    int max;
};
// 1: the frame-rate readout shows.
inline constexpr IntSetting ShowFrameRate{"ShowFrameRate", 0, 0, 1};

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

// The table of every key, for documentation, tools and tests.
std::span<const StoredKey> allKeys();

}
