#pragma once
// The keys of the two showroom slots.
#include "appearance/SlotModel.h"
#include "state/StoredKeys.h"

namespace trelm {

inline constexpr SlotKeys kSlot1{keys::StickerModel1, keys::ColorModel1, keys::TyreModel1, keys::TyreColorModel1,
                                 keys::StickerColorModel1};
inline constexpr SlotKeys kSlot2{keys::StickerModel2, keys::ColorModel2, keys::TyreModel2, keys::TyreColorModel2,
                                 keys::StickerColorModel2};

}
