#pragma once
// The dressing every display model shares: its body material takes the chosen paint and its
// tyre material the chosen pattern (as main and detail texture) and tint. Keys are read as they
// are used; a choice that picks nothing shows the first entry (see AppearanceChoice.h).
#include <string_view>

#include "platform/core/Log.h"
#include "platform/render/MaterialProperty.h"

namespace trelm {

class GameObject;
class Material;
class SettingsStore;
class VehicleData;

namespace appearance {

// The shader keyword that turns the tyre pattern's detail layer on.
inline constexpr std::string_view kDetailKeyword = MaterialProperty::DetailAlbedoMap;
// The sticker designs of a model: "Chassis/Body/Stickers" under its root.
inline constexpr std::string_view kStickersPath = "Chassis/Body/Stickers";

struct LookKeys {
    std::string_view bodyColor;
    std::string_view tyre;
    std::string_view tyreColor;
};

// Paints `body` and fits `tyres` as the keys choose.
void dressBodyAndTyres(const VehicleData& data, Material& body, Material& tyres, const SettingsStore& store,
                       const LookKeys& keys, LogTarget log);

// The model's sticker holder; a content error when the model lacks it.
GameObject& stickers(GameObject& root);

}
}
