#include "appearance/SlotModel.h"

#include "appearance/AppearanceChoice.h"
#include "appearance/GetStickerColor.h"
#include "appearance/ModelDress.h"
#include "platform/core/Engine.h"
#include "platform/store/StoreService.h"

namespace trelm {

void setUpSlotModel(GameObject& root, int id, VehicleData& data, const SlotKeys& keys, MaterialArray bodyMats,
                    MaterialArray tyreMats) {
    Engine& engine = root.engine();
    const SettingsStore& store = engine.service<StoreService>().store();
    const LogTarget log(engine.log());
    // An id past the arrays is a content error, naming the array.
    Material& tyres = *(data.*tyreMats)[static_cast<std::size_t>(id - 1)];
    Material& body = *(data.*bodyMats)[static_cast<std::size_t>(id - 1)];
    tyres.enableKeyword(appearance::kDetailKeyword);
    if (store.getInt(keys.sticker) != 0)
        appearance::showChild(appearance::stickers(root), store.getInt(keys.sticker), keys.sticker, "stickers", log);
    appearance::dressBodyAndTyres(data, body, tyres, store, {keys.bodyColor, keys.tyre, keys.tyreColor}, log);
    // The sticker shown above starts after this set-up and takes this colour.
    root.requireComponent<GetStickerColor>().stickerColor =
        appearance::pick(data.stickerColors, store.getInt(keys.stickerColor), keys.stickerColor, "sticker colours", log);
}

}
