/*
 * Ties each showroom slot to the five stored choices that dress its model.
 */
#pragma once
// The keys of the two showroom slots.
#include "appearance/SlotModel.h"
#include "state/StoredKeys.h"

namespace trelm {

// Filled by position: a swapped pair would still compile, all five being string_views.
inline constexpr SlotKeys kSlot1{keys::StickerModel1.name, keys::ColorModel1.name, keys::TyreModel1.name,
                                 keys::TyreColorModel1.name, keys::StickerColorModel1.name};
inline constexpr SlotKeys kSlot2{keys::StickerModel2.name, keys::ColorModel2.name, keys::TyreModel2.name,
                                 keys::TyreColorModel2.name, keys::StickerColorModel2.name};

}
