#pragma once
// The palettes the appearance choices index and the shared body and tyre materials of the vehicle
// models. One lives for the whole run: it survives scene loads, and a copy that a later scene
// brings along steps aside for it, so every scene dresses from the same materials.
#include "platform/core/CheckedList.h"
#include "platform/core/Script.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace trelm {

class Engine;

class VehicleData : public Script<VehicleData> {
public:
    static constexpr const char* kTypeName = "VehicleData";
    static void declare(Declare<VehicleData>& d);

    VehicleData();

    // Filled by the scene. Materials are shared assets: recolouring an entry recolours every
    // renderer that uses it, in every scene, for the rest of the run.
    CheckedList<MaterialPtr> carMats;    // body materials of the specs models, entry id - 1
    CheckedList<MaterialPtr> carMats2;   // of the first two display-model kinds
    CheckedList<MaterialPtr> carMats3;   // of the third display-model kind
    CheckedList<MaterialPtr> tyreMats;
    CheckedList<MaterialPtr> tyreMats2;
    CheckedList<MaterialPtr> tyreMats3;
    CheckedList<Color> carColors;        // body paint
    CheckedList<Color> tyreColors;       // tyre tints
    CheckedList<Color> stickerColors;
    CheckedList<TexturePtr> tyreTextures;  // tyre patterns

    // The run's vehicle data: the first among the loaded scenes. A content error when there is none.
    static VehicleData& find(Engine& engine);

    // Keeps itself across scene loads, unless one already does.
    void awake() override;
};

}
