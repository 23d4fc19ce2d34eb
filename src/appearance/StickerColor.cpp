#include "appearance/StickerColor.h"

#include "appearance/AppearanceChoice.h"
#include "platform/core/Engine.h"
#include "platform/store/StoreService.h"
#include "state/StoredKeys.h"

namespace trelm {

void StickerColor::declare(Declare<StickerColor>& d) {
    d.runtime(&StickerColor::render);
    d.runtime(&StickerColor::vehicleData);
    d.runtime(&StickerColor::carSpecs);
}

void StickerColor::start() {
    render = Ref<SpriteRenderer>(gameObject().requireComponent<SpriteRenderer>());
    vehicleData = Ref<VehicleData>(VehicleData::find(engine()));
    CarSpecs* specs = gameObject().getComponentInParent<CarSpecs>();
    if (!specs) throw ContentError("'" + gameObject().path() + "' has no CarSpecs on it or above it");
    carSpecs = Ref<CarSpecs>(*specs);
}

void StickerColor::update() {
    // Short enough for the string's own buffer, so a frame allocates nothing.
    const std::string key = keys::stickerColor(carSpecs->id);
    const int k = engine().service<StoreService>().store().getInt(key);
    const CheckedList<Color>& palette = vehicleData->stickerColors;
    if (appearance::picks(k, palette.size())) {
        warned_ = false;
        render->color = palette[static_cast<std::size_t>(k - 1)];
        return;
    }
    // The first colour, as any set-up shows for a choice that picks none, warning only when the
    // unusable value is new.
    render->color = palette[0];
    if (warned_ && warnedChoice_ == k) return;
    warned_ = true;
    warnedChoice_ = k;
    log().warning(appearance::unusable(key, k, palette.size(), "sticker colours", "showing the first"));
}

}
