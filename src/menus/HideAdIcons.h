#pragma once
// Hides the advertising icons while the panel it sits on is shown, and brings them back when the
// panel goes. It keeps no state: every showing and hiding does the whole job again.
#include "platform/core/CheckedList.h"
#include "platform/core/Script.h"

namespace trelm {

class HideAdIcons : public Script<HideAdIcons> {
public:
    static constexpr const char* kTypeName = "HideAdIcons";
    static void declare(Declare<HideAdIcons>& d);

    // Wired by the scene.
    CheckedList<Ref<GameObject>> adIcons;

    void onEnable() override;
    void onDisable() override;

private:
    void show(bool shown);
};

}
