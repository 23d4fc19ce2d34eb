#pragma once
// How the air of a scene looks: the sky material's colours, the ambient light and the haze. The
// scenes and the picture programs share these, so a sky is tuned in one place.
#include "platform/core/Math.h"
#include "platform/render/RenderList.h"

namespace trelm {

class Renderer;

struct SkyLook {
    const char* material = "Sky";
    Color top, horizon, ground;  // the sky from straight up, through the horizon, to below it
    Color ambient;
    Fog fog;
};

// Daylight over the city: blue above, pale haze from 120 m to 420 m.
inline constexpr SkyLook kCityDay{"Sky",
                                  {0.28f, 0.5f, 0.9f, 1},
                                  {0.8f, 0.88f, 0.96f, 1},
                                  {0.4f, 0.38f, 0.35f, 1},
                                  {0.5f, 0.52f, 0.58f, 1},
                                  {FogMode::Linear, {0.8f, 0.88f, 0.96f, 1}, 120.0f, 420.0f, 0.0f}};

// Evening behind the menus' showroom: deep blue over an orange horizon, pink haze close in.
inline constexpr SkyLook kShowroomEvening{"MenuSky",
                                          {0.10f, 0.18f, 0.42f, 1},
                                          {0.96f, 0.62f, 0.42f, 1},
                                          {0.10f, 0.10f, 0.14f, 1},
                                          {0.42f, 0.42f, 0.52f, 1},
                                          {FogMode::Linear, {0.62f, 0.52f, 0.56f, 1}, 50.0f, 190.0f, 0.0f}};

// Gives the renderer a new sky material with `look`'s colours, and its ambient light and fog.
void applySky(Renderer& renderer, const SkyLook& look);

}
