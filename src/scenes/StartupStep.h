#pragma once
// The start-up scene's one step: once its first frame has run, move on to the main menu.
#include "platform/core/Script.h"

namespace trelm {

class StartupStep : public Script<StartupStep> {
public:
    static constexpr const char* kTypeName = "StartupStep";
    void update() override;

private:
    bool requested_ = false;
};

}
