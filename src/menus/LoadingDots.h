#pragma once
// Three dots that count one, two, three and start again, 0.3 s a step, while a level loads. The
// first three children of its object are the dots.
#include "platform/core/Script.h"

namespace trelm {

class LoadingDots : public Script<LoadingDots> {
public:
    static constexpr const char* kTypeName = "LoadingDots";
    static void declare(Declare<LoadingDots>& d);

    // One step; schedules the next by name.
    void Load();

    void start() override;

private:
    int counter = 0;  // the next dot to show
};

}
