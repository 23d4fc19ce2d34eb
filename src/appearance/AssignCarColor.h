#pragma once
// On a body part with a mesh renderer: paints its own copy of the material in the game state's
// body colour, once, as it starts. Other renderers sharing the material keep theirs.
#include "platform/core/Script.h"

namespace trelm {

class AssignCarColor : public Script<AssignCarColor> {
public:
    static constexpr const char* kTypeName = "AssignCarColor";

    void start() override;
};

}
