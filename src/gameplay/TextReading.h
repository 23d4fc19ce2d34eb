#pragma once
// Types the level's briefing letter by letter with a typing sound, on the briefing panel the
// controller shows at set-up. The briefings are the level data's, one per level.
//
// The scene puts it beside the briefing's Text (`thisText`) and holds an audio source
// "TypingSound"; it types once, the first time its object is active.
#include <string>

#include "platform/core/CheckedList.h"
#include "platform/core/Script.h"

namespace trelm {

class Text;

class TextReading : public Script<TextReading> {
public:
    static constexpr const char* kTypeName = "TextReading";
    static void declare(Declare<TextReading>& d);

    Ref<Text> thisText;

    void start() override;

    static constexpr double kLeadSeconds = 0.5;     // before the first letter's wait
    static constexpr double kLetterSeconds = 0.07;  // per letter

private:
    Routine type();

    CheckedList<std::string> text;
    int n = 0;
};

}
