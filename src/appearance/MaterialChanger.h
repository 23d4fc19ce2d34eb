#pragma once
// Dresses a model's body, head and antenna materials after the chosen vehicle, once, as it
// starts: the body takes that vehicle's texture, the head and antenna its colour. The materials
// are shared, so every object using them changes with it.
#include "platform/core/CheckedList.h"
#include "platform/core/Script.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace trelm {

class MaterialChanger : public Script<MaterialChanger> {
public:
    static constexpr const char* kTypeName = "MaterialChanger";
    static void declare(Declare<MaterialChanger>& d);

    MaterialChanger() { textures.setLabel("textures"); }

    // Wired by the scene.
    MaterialPtr bodyMaterial;
    MaterialPtr headMaterial;
    MaterialPtr antenaMaterial;
    CheckedList<TexturePtr> textures;  // one per vehicle, at least three

    // The head and antenna colour of each of the first three vehicles.
    static Color colorFor(int vehicleNumber);

    void start() override;
};

}
