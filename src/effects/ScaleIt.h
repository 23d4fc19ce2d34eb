#pragma once
// A panel that pops in each time it is shown and hides itself four seconds later.
//
// The scene puts it on a UI element; the first showing grows from the scale the scene gave it,
// every later one from (0, 0.4, 0).
#include "platform/core/Script.h"

namespace trelm {

class ScaleIt : public Script<ScaleIt> {
public:
    static constexpr const char* kTypeName = "ScaleIt";
    static void declare(Declare<ScaleIt>& d);

    void FalseIt();

    void onEnable() override;
    void onDisable() override;
};

}
