/*
 * Turns stored choices into colours and textures on the two materials it is handed; the caller
 * picks those materials and the keys, and the store is only read.
 */
#include "appearance/ModelDress.h"

#include "appearance/AppearanceChoice.h"
#include "appearance/VehicleData.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/store/SettingsStore.h"

namespace trelm::appearance {

void dressBodyAndTyres(const VehicleData& data, Material& body, Material& tyres, const SettingsStore& store,
                       const LookKeys& keys, LogTarget log) {
    body.setColor(pick(data.carColors, store.getInt(keys.bodyColor), keys.bodyColor, "body colours", log));
    const TexturePtr& pattern = pick(data.tyreTextures, store.getInt(keys.tyre), keys.tyre, "tyre patterns", log);
    tyres.setMainTexture(pattern);
    // This sets the texture but not the keyword that turns the detail layer on; CarSpecs enables
    // that as it starts.
    tyres.setTexture(kDetailKeyword, pattern);
    tyres.setColor(pick(data.tyreColors, store.getInt(keys.tyreColor), keys.tyreColor, "tyre tints", log));
}

GameObject& stickers(GameObject& root) { return root.requireChild(kStickersPath); }

}
