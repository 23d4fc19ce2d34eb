#pragma once
// Hides its object four seconds after each time it is shown (a message that clears itself).
#include "platform/core/Script.h"

namespace trelm {

class FalseThis : public Script<FalseThis> {
public:
    static constexpr const char* kTypeName = "FalseThis";
    static void declare(Declare<FalseThis>& d);

    void FalseIt();

    void onEnable() override;
};

}
