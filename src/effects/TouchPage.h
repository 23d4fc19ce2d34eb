#pragma once
// The touch page of the settings panel: the on-screen sticks and buttons' size and the stick's
// side, each stored as it changes (the level's controls read them every frame), and shown from
// the store each time the page opens.
#include "platform/core/Script.h"

namespace trelm {

class Slider;
class Text;

class TouchPage : public Script<TouchPage> {
public:
    static constexpr const char* kTypeName = "TouchPage";
    static void declare(Declare<TouchPage>& d);

    // Wired by the page builder.
    Ref<Slider> sizeSlider;  // 0.75..1.5
    Ref<Text> sizeValue;     // "100%"
    Ref<Text> sideValue;     // "Left" / "Right"
    // Hidden while the page is open (the panel it opens from), shown again when it closes.
    Ref<GameObject> cover;

    // Bound to the controls.
    void SetTouchSize(float size);
    void ToggleStickSide();
    // Shows the stored values.
    void Refresh();

    void onEnable() override;
    void onDisable() override;
};

}
