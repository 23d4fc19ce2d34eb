#pragma once
// A settings key declared with its type and its value when absent, so callers name the key alone:
// the store's reads take no second default for it, and an int key cannot be read as a float.
//
//   inline constexpr StoredKey<float> SoundVolume{"SoundVolume", 1.0f};
//   store.getFloat(SoundVolume);      // 1.0 until something is stored
//   store.setFloat(SoundVolume, 0.5f);
#include <string_view>
#include <type_traits>

namespace trelm {

template <class T>
struct StoredKey {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>, "the settings store keeps ints and floats");
    std::string_view name;
    T whenAbsent{};
};

}
