#pragma once
// Shows the model of the chosen vehicle whenever its object is switched on; the other models
// keep the state the scene gave them.
#include "platform/core/CheckedList.h"
#include "platform/core/Script.h"

namespace trelm {

class chechbuson : public Script<chechbuson> {
public:
    static constexpr const char* kTypeName = "chechbuson";
    static void declare(Declare<chechbuson>& d) { d.field("_bus", &chechbuson::_bus); }

    // One model per vehicle, by vehicle number from 0.
    CheckedList<Ref<GameObject>> _bus;

    // A stored number that is no position in the list shows the first model, with a warning.
    void onEnable() override;
};

}
