#pragma once
// The settings panel's controls page: every named input with the keys and gamepad buttons in its
// slots. Pressing a slot asks for a control; the next key or button pressed goes there, unless
// another input has it or the menus need it, which the page says and changes nothing. Escape or
// a click puts the question away, Backspace empties the slot. Every change is stored and put
// into effect at once; Reset goes back to the default keys.
#include <vector>

#include "platform/core/CheckedList.h"
#include "platform/core/Script.h"
#include "platform/i18n/Format.h"

namespace trelm {

class Engine;
class KeyBindings;
class Text;

class ControlsPage : public Script<ControlsPage> {
public:
    static constexpr const char* kTypeName = "ControlsPage";
    static void declare(Declare<ControlsPage>& d);

    // Wired by the panel builder.
    CheckedList<Ref<Text>> slotLabels;  // row by row, KeyBindings::kSlots a row
    Ref<Text> message;                  // what the last press did
    Ref<GameObject> prompt;             // "Press a key ..." shown while a slot waits
    Ref<Text> promptText;
    // Hidden while the page is open: texts draw over every box, so the panel under the page would
    // show through it.
    Ref<GameObject> cover;

    // Bound to the slots (row * kSlots + slot), the reset and the page opening.
    void Capture(int slot);
    void ResetKeys();
    void Refresh();

    // Whether a page is asking for a key in `engine`, or took its answer this frame: that key
    // is the page's, and Escape then must not also resume a paused level.
    static bool askingForKey(Engine& engine);

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    // Stores and applies `keys`, and shows them.
    void apply(const KeyBindings& keys);
    void say(const std::string& words);
    // A marked text with its parts, shown in the player's language.
    void say(const char* pattern, std::vector<FormatArg> parts);
    void closePrompt();

    int capturing_ = -1;
    std::uint64_t openedFrame_ = 0;
    std::uint64_t closedFrame_ = 0;
};

}
