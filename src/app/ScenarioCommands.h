#pragma once
// The commands of a scenario file, each read into a typed value with its numbers checked, so
// running one never reads text again.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/ScenarioSelector.h"
#include "platform/input/InputFeed.h"
#include "platform/core/Arg.h"
#include "platform/core/Math.h"

namespace trelm {

enum class Comparison { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

// The right-hand side of a check, in every form it reads as; the value it meets picks one.
struct Literal {
    std::string text;
    std::optional<double> number;
    std::optional<bool> flag;
};

// VALUE OP LITERAL.
struct Check {
    ValueExpr value;
    Comparison op = Comparison::Equal;
    Literal literal;
    std::string written;  // as in the file, for messages
};

// An operation's argument word in every form it reads as; the operation's declared type picks one.
struct CallArgument {
    bool given = false;
    std::string text;
    std::optional<int> whole;
    std::optional<float> decimal;
    std::optional<bool> flag;
};

namespace command {
struct StoreClear {};
struct StoreInt { std::string key; int value = 0; };
struct StoreFloat { std::string key; float value = 0; };
struct Load { int scene = 0; };
struct Frames { long count = 0; };
struct Wait { double seconds = 0; std::string written; };
struct Until { Check check; double seconds = 0; std::string written; };
struct Expect { Check check; };
struct Click { Selector target; };
struct Drag { Selector target; Vec2 delta{0.0f}; };
// press, release and tap of a named virtual button.
struct Hold { bool down = true; bool up = false; std::string name; };
struct Axis { std::string name; float value = 0; };
struct Key { std::string name; };
struct Call { Selector target; std::string op; CallArgument argument; };
struct Place { Selector target; std::optional<Vec3> to; std::optional<Selector> at; };
struct Screenshot { std::string file; };
struct Echo { std::string text; };
struct Tree { std::optional<Selector> root; };
// damage SELECTOR AMOUNT [by SELECTOR]: a hit on the object's health, from that killer.
struct Damage { Selector target; int amount = 0; std::optional<Selector> killer; };
// mouse DX DY: relative motion in pixels.
struct Mouse { Vec2 delta{0.0f}; };
// touch ID down|move X Y, touch ID up; touch ID tap X Y (down and up before the next frame);
// and each of down, move and tap at SELECTOR [DX DY]: the centre of that UI element, moved by
// (DX, DY) pixels, found when the command runs.
struct Finger {
    int id = 0;
    int phase = 0;  // 0 down, 1 move, 2 up, 3 tap
    Vec2 at{0.0f};
    std::optional<Selector> on;
};
struct Resize { int width = 0; int height = 0; };
// insets L T R B: the screen's safe-area insets in pixels, as a phone's notch and corners give.
struct Insets { int left = 0, top = 0, right = 0, bottom = 0; };
// mousebutton left|right|middle: one press and release of a mouse button where the pointer is.
struct MouseButton { int button = 0; };
// lifecycle EVENT: what a phone's system sends, through SDL's event queue.
struct Lifecycle { std::string event; };
// language CODE: the stored language choice, put into effect at once as the settings panel does.
struct SetLanguage { std::string code; };
// feed ...: one input exactly as it was fed to the input service or the UI (a recorded session).
struct Feed { InputFeed feed; };
// seed N: the random generator starts again from N.
struct Seed { std::uint64_t value = 1; };
// frametime S: the frames from here on are S seconds long.
struct FrameTime { double seconds = 0; };
// focus lost|gained: the window's focus, as a window reports it.
struct Focus { bool gained = true; };
// today YYYYMMDD: the calendar the daily rewards read stands at that date.
struct Today { int date = 0; };
}

using Action = std::variant<command::StoreClear, command::StoreInt, command::StoreFloat, command::Load,
                            command::Frames, command::Wait, command::Until, command::Expect, command::Click,
                            command::Drag, command::Hold, command::Axis, command::Key, command::Call,
                            command::Place, command::Screenshot, command::Echo, command::Tree, command::Damage,
                            command::Mouse, command::Finger, command::Resize, command::MouseButton,
                            command::Lifecycle, command::SetLanguage, command::Insets, command::Feed,
                            command::Seed, command::FrameTime, command::Focus, command::Today>;

struct Command {
    int line = 0;
    std::string verb;
    Action action;
    std::string text;  // the line as written
};

// The argument an operation of type `type` gets from the word; false when the word does not read so.
bool argumentFor(ArgType type, const CallArgument& word, Arg& out);

}
