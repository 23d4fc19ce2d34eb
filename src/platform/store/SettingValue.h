#pragma once
// One stored setting: its type and its 32 bits, kept raw so an unchanged write can be spotted exactly.
#include <bit>
#include <cstdint>

namespace trelm {

enum class SettingType : std::uint8_t { Int, Float };

struct SettingValue {
    SettingType type = SettingType::Int;
    std::uint32_t bits = 0;

    // An int setting.
    static SettingValue ofInt(int value) { return {SettingType::Int, std::bit_cast<std::uint32_t>(value)}; }
    // A float setting; -0.0 and NaN payloads keep their exact bits.
    static SettingValue ofFloat(float value) { return {SettingType::Float, std::bit_cast<std::uint32_t>(value)}; }
    // The bits read as an int.
    int asInt() const { return std::bit_cast<int>(bits); }
    // The bits read as a float.
    float asFloat() const { return std::bit_cast<float>(bits); }

    friend bool operator==(const SettingValue&, const SettingValue&) = default;
};

}
