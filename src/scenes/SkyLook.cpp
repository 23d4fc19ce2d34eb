/*
 * Fills a new sky material from the look before handing it to the renderer, then copies ambient
 * light and fog across.
 */
#include "scenes/SkyLook.h"

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Renderer.h"

namespace trelm {

void applySky(Renderer& renderer, const SkyLook& look) {
    auto sky = std::make_shared<Material>(look.material);
    sky->setColorProperty(MaterialProperty::SkyTint, look.top);
    sky->setColorProperty(MaterialProperty::HorizonColor, look.horizon);
    sky->setColorProperty(MaterialProperty::GroundColor, look.ground);
    // Not a part of SkyLook, so it is the same for every look.
    sky->setFloat(MaterialProperty::Exposure, 1.0f);
    renderer.skybox = std::move(sky);
    renderer.ambient = look.ambient;
    renderer.fog = look.fog;
}

}
