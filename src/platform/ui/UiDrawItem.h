#pragma once
// One UI item for the renderer: a rectangle or a text in screen pixels (scale and group opacity
// already applied) and, for images, the picture to sample.
#include "platform/render/Texture.h"
#include "platform/render/RenderList.h"

namespace trelm {

struct UiDrawItem {
    UiItem item;
    const Texture* texture = nullptr;  // none: a plain coloured rectangle
};

}
