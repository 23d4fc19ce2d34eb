#include "platform/ui/Graphic.h"

namespace trelm {

Color Graphic::drawnColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

}
