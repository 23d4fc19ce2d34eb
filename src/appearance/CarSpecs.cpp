/*
 * Dresses a vehicle model from the settings store, where each choice sits under a key built from
 * the model's id. Starting fills in unchosen values, shows the sticker and dresses the materials;
 * ShowChoices repeats the dressing from whatever the store then holds. A caller therefore writes a
 * new choice to the store first and calls ShowChoices after.
 */
#include "appearance/CarSpecs.h"

#include "appearance/AppearanceChoice.h"
#include "appearance/ModelDress.h"
#include "platform/core/Engine.h"
#include "platform/store/StoreService.h"
#include "state/StoredKeys.h"

namespace trelm {
namespace {

struct IdKeys {
    std::string carColor, tyre, tyreColor, stickerColor, currentSticker;
    explicit IdKeys(int id)
        : carColor(keys::carColor(id)), tyre(keys::tyre(id)), tyreColor(keys::tyreColor(id)),
          stickerColor(keys::stickerColor(id)), currentSticker(keys::currentSticker(id)) {}
};

// A stored 0 counts as unchosen, so calling this again leaves a real choice alone.
void storeFirstChoiceIfNone(SettingsStore& store, const std::string& key, int first = 1) {
    if (store.getInt(key) == 0) store.setInt(key, first);
}

}

void CarSpecs::declare(Declare<CarSpecs>& d) {
    d.field("id", &CarSpecs::id);
    d.field("defaultPaint", &CarSpecs::defaultPaint);
    d.runtime(&CarSpecs::vehicleData);
    d.op("ShowChoices", &CarSpecs::ShowChoices);
    d.op("StoreFirstChoices", &CarSpecs::StoreFirstChoices);
}

void CarSpecs::start() {
    VehicleData& data = VehicleData::find(engine());
    vehicleData = Ref<VehicleData>(data);
    SettingsStore& store = engine().service<StoreService>().store();
    const IdKeys k(id);
    // No sticker is a choice of its own, so the sticker gets no default.
    StoreFirstChoices();
    // Sticker 0 is skipped here, and other stickers are not hidden as they are in ShowChoices.
    if (store.getInt(k.currentSticker) != 0)
        appearance::showChild(appearance::stickers(gameObject()), store.getInt(k.currentSticker), k.currentSticker,
                              "stickers", log());
    // Ids count from 1 and the material lists from 0, so id 3 uses entry 2. An id of 0 would wrap
    // to a huge index.
    const auto entry = static_cast<std::size_t>(id - 1);
    Material& tyres = *data.tyreMats[entry];
    tyres.enableKeyword(appearance::kDetailKeyword);
    appearance::dressBodyAndTyres(data, *data.carMats[entry], tyres, store, {k.carColor, k.tyre, k.tyreColor}, log());
}

void CarSpecs::StoreFirstChoices() {
    SettingsStore& store = engine().service<StoreService>().store();
    const IdKeys k(id);
    // A default of 0 or less becomes 1; storing 0 would leave the paint still unchosen.
    storeFirstChoiceIfNone(store, k.carColor, defaultPaint > 0 ? defaultPaint : 1);
    storeFirstChoiceIfNone(store, k.tyre);
    storeFirstChoiceIfNone(store, k.tyreColor);
    storeFirstChoiceIfNone(store, k.stickerColor);
}

void CarSpecs::ShowChoices() {
    // Called before this model's first frame (shown and restyled at once), it finds the data itself.
    VehicleData& data = vehicleData ? *vehicleData : VehicleData::find(engine());
    const SettingsStore& store = engine().service<StoreService>().store();
    const IdKeys k(id);
    GameObject& holder = appearance::stickers(gameObject());
    // showChild leaves the other children as they are, so the previous sticker has to be hidden
    // first. With choice 0 all of them stay hidden.
    for (GameObject* sticker : holder.children()) sticker->setActive(false);
    appearance::showChild(holder, store.getInt(k.currentSticker), k.currentSticker, "stickers", log());
    const auto entry = static_cast<std::size_t>(id - 1);
    appearance::dressBodyAndTyres(data, *data.carMats[entry], *data.tyreMats[entry], store,
                                  {k.carColor, k.tyre, k.tyreColor}, log());
}

}
