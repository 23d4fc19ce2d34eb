/*
 * Builds the names of numbered settings keys and describes every key of the header in one table.
 * The table takes its names from the header's constants, so a renamed key follows by itself.
 * Types, absent values and ranges are written out by hand, so a changed default or limit in the
 * header has to be changed here too. Nothing here reads or writes the store.
 */
#include "state/StoredKeys.h"

namespace trelm::keys {

// No separator or padding goes in between, so 7 after "Tyre" gives "Tyre7". The stored values are
// found by this exact text, and another format would leave them unread. For row 2 and slot 3
// keyBinding() passes 23, giving "Keys23"; slots have to stay within 0..9, since row 2 with slot
// 10 and row 3 with slot 0 would both give "Keys30".
std::string composite(std::string_view prefix, int number) {
    // The view owns no characters that could be appended to, so the prefix is copied first.
    std::string key(prefix);
    key += std::to_string(number);
    return key;
}

std::span<const KeyEntry> allKeys() {
    using enum KeyType;
    // Static, because the returned span only points at the rows and they have to outlive the call.
    // A composite row holds the prefix alone, so matching a stored key to it takes the prefix and
    // then a number: "VehicleNumber" also begins with "Vehicle", and "TyreColor3" with "Tyre". The
    // header's Volume has no row of its own, as it shares the key of SoundVolume.
    static const KeyEntry table[] = {
        {LevelLock.name, Int, false, "0; the level screen seeds 1", "highest level the player may start (1..20)"},
        {CurrentLevel.name, Int, false, "0; the level screen seeds 1", "level to play (1..20)"},
        {VehicleNumber.name, Int, false, "0, the first vehicle", "list position of the chosen vehicle"},
        {Coins.name, Int, false, "0", "the player's coin balance"},
        {VehicleTypePrefix, Int, true, "the vehicle's configured price", "remaining price of vehicle ID; <= 0 owned"},
        {VehiclePricePrefix, Int, true, "never read", "copy of the price at list position i"},
        {Points.name, Int, false, "the reader's current value", "best points total"},
        {SoundVolume.name, Float, false, "1.0", "sound volume"},
        {Restart.name, Float, false, "1.0", "the score store's restart setting"},
        {ScoreCoins.name, Int, false, "the reader's current value", "the score store's own coin count"},
        {CustomCar1.name, Int, false, "0", "child shown on custom-car display 1"},
        {CustomCar2.name, Int, false, "0", "child shown on custom-car display 2"},
        {ColorModel1.name, Int, false, "0", "body colour of showroom model 1"},
        {TyreModel1.name, Int, false, "0", "tyre texture of showroom model 1"},
        {TyreColorModel1.name, Int, false, "0", "tyre colour of showroom model 1"},
        {StickerModel1.name, Int, false, "0 (no sticker)", "sticker of showroom model 1"},
        {StickerColorModel1.name, Int, false, "0", "sticker colour of showroom model 1"},
        {ColorModel2.name, Int, false, "0", "body colour of showroom model 2"},
        {TyreModel2.name, Int, false, "0", "tyre texture of showroom model 2"},
        {TyreColorModel2.name, Int, false, "0", "tyre colour of showroom model 2"},
        {StickerModel2.name, Int, false, "0 (no sticker)", "sticker of showroom model 2"},
        {StickerColorModel2.name, Int, false, "0", "sticker colour of showroom model 2"},
        {CarColorPrefix, Int, true, "0; set-up seeds 1", "body colour of vehicle id"},
        {TyrePrefix, Int, true, "0; set-up seeds 1", "tyre texture of vehicle id"},
        {TyreColorPrefix, Int, true, "0; set-up seeds 1", "tyre colour of vehicle id"},
        {StickerColorPrefix, Int, true, "0; set-up seeds 1", "sticker colour of vehicle id"},
        {CurrentStickerPrefix, Int, true, "0 (no sticker)", "sticker shown on vehicle id"},
        {Consent.name, Int, false, "0, not asked yet", "play statistics may be kept: 1 yes, 2 no"},
        {Character2.name, Int, false, "0", "robot prize 1 claimed"},
        {Character3.name, Int, false, "0", "robot prize 2 claimed"},
        {Character4.name, Int, false, "0", "robot prize 3 claimed"},
        {DailyLastClaim.name, Int, false, "0, never claimed", "local date (yyyymmdd) of the last daily claim"},
        {DailyStreak.name, Int, false, "0", "daily prizes claimed in a row this week (1..7)"},
        {MusicOn.name, Int, false, "1 (on)", "background music plays: 1 on, 0 off"},
        {GraphicsQuality.name, Int, false, "3 (auto)", "picture quality: 0 low, 1 medium, 2 high, 3 auto"},
        {ControlSensitivity.name, Float, false, "1.0", "look and mouse sensitivity, 0.25..2 times the usual"},
        {InvertFlightPitch.name, Int, false, "0 (off)", "1: the flight controls' pitch is inverted"},
        {ShowFrameRate.name, Int, false, "0 (off)", "1: the frame-rate readout shows"},
        {TouchControlsSize.name, Float, false, "1.0", "size of the on-screen sticks and buttons, 0.75..1.5 times the usual"},
        {TouchStickSide.name, Int, false, "0 (left)", "side of the on-screen stick: 0 left, 1 right"},
        {CustomKeys.name, Int, false, "0 (the default keys)", "1: the player's keys are stored under Keys"},
        {KeyBindingPrefix, Int, true, "the default control", "control in slot row*10+slot of the keys page; 0 empty"},
        {Language.name, Int, false, "0 (the system's)", "language of the texts: N - 1 indexes the game's languages"},
    };
    // The span takes its length from the array, so a new row needs no count adjusted.
    return table;
}

}
