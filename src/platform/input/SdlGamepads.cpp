/*
 * Turns SDL controller events into key and analog feeds for the input service, merging all open
 * pads into one set of controls. handle() finds the pad by its instance id, stores the new state
 * on it, then recomputes that one control across every pad. The fed arrays remember what the input
 * service was last told, so only a change in the merged value is passed on. Pads must be added
 * before their button and axis events count; events from an unknown pad are swallowed.
 */
#include "platform/input/SdlGamepads.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"

namespace trelm {
namespace {

// SDL's buttons and axes in SDL's order.
constexpr std::array<const char*, SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1> kButtons = {
    Gamepad::kA,         Gamepad::kB,           Gamepad::kX,           Gamepad::kY,
    Gamepad::kBack,      Gamepad::kGuide,       Gamepad::kStart,       Gamepad::kLeftStick,
    Gamepad::kRightStick, Gamepad::kLeftShoulder, Gamepad::kRightShoulder, Gamepad::kDpadUp,
    Gamepad::kDpadDown,  Gamepad::kDpadLeft,    Gamepad::kDpadRight,
};
// Indexed by SDL's axis number, so the order must match SDL's enumeration.
constexpr std::array<const char*, SDL_CONTROLLER_AXIS_MAX> kAxes = {
    Gamepad::kLeftX,  Gamepad::kLeftY,       Gamepad::kRightX,
    Gamepad::kRightY, Gamepad::kLeftTrigger, Gamepad::kRightTrigger,
};

// Triggers and sticks are converted by different helpers, and the vertical stick axes also ask for
// a flip.
float axisValue(int axis, int raw) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return Gamepad::trigger(raw);
    // Pads report up as negative; the game's axes read up as positive.
    case SDL_CONTROLLER_AXIS_LEFTY:
    case SDL_CONTROLLER_AXIS_RIGHTY: return Gamepad::stick(raw, true);
    default: return Gamepad::stick(raw);
    }
}

}

struct SdlGamepads::Impl {
    // Last known state of one open pad. The controller handle is a plain pointer, closed by
    // close() or the destructor, so copying a Pad does not share ownership.
    struct Pad {
        SDL_JoystickID id = -1;
        SDL_GameController* controller = nullptr;
        std::array<bool, kButtons.size()> buttons{};
        std::array<float, kAxes.size()> axes{};
    };

    // The pointer is good only until a pad is added or removed, as the vector may move its
    // elements.
    Pad* find(SDL_JoystickID id) {
        auto it = std::find_if(pads.begin(), pads.end(), [&](const Pad& p) { return p.id == id; });
        return it == pads.end() ? nullptr : &*it;
    }

    // Feeds what all pads together now say for one control, if that changed.
    void feedButton(Input& input, std::size_t b) {
        // With two pads holding the same button, the first release still gives true here, equals
        // what was fed, and sends nothing; the second release feeds the key up.
        const bool down = std::any_of(pads.begin(), pads.end(), [&](const Pad& p) { return p.buttons[b]; });
        if (down == fedButtons[b]) return;
        fedButtons[b] = down;
        input.setKey(kButtons[b], down);
    }
    void feedAxis(Input& input, std::size_t a) {
        float value = 0.0f;
        // Compares distance from zero but keeps the sign: pads at 0.3 and -0.8 give -0.8. On a tie
        // the earlier pad wins, and with no pads the value is 0.
        for (const Pad& p : pads)
            if (std::abs(p.axes[a]) > std::abs(value)) value = p.axes[a];
        if (value == fedAxes[a]) return;
        fedAxes[a] = value;
        input.setAnalog(kAxes[a], value);
    }
    // Recomputes every control; those whose merged value did not change feed nothing.
    void feedAll(Input& input) {
        for (std::size_t b = 0; b < kButtons.size(); ++b) feedButton(input, b);
        for (std::size_t a = 0; a < kAxes.size(); ++a) feedAxis(input, a);
    }

    // Takes a device index, which is only valid for opening; from then on the pad is known by its
    // instance id.
    void open(int deviceIndex) {
        SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
        if (!c) {
            log.warning(std::string("cannot open a game controller: ") + SDL_GetError());
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        // SDL reports pads present at start-up as added too; one may come twice.
        if (find(id)) {
            // Opening a pad again only raises SDL's reference count, so this close drops the extra
            // reference and the first handle stays open.
            SDL_GameControllerClose(c);
            return;
        }
        Pad p;
        p.id = id;
        p.controller = c;
        pads.push_back(p);
        const char* name = SDL_GameControllerName(c);
        // SDL may have no name for a pad and return null, which a string must not be built from.
        log.info(std::string("game controller connected: ") + (name ? name : "unnamed"));
    }

    void close(Input& input, SDL_JoystickID id) {
        auto it = std::find_if(pads.begin(), pads.end(), [&](const Pad& p) { return p.id == id; });
        if (it == pads.end()) return;
        SDL_GameControllerClose(it->controller);
        // The pad has to be gone before feedAll(), so that whatever it alone held reads as
        // released while controls held by other pads stay down.
        pads.erase(it);
        log.info("game controller disconnected");
        feedAll(input);
    }

    LogTarget log;
    std::vector<Pad> pads;
    std::array<bool, kButtons.size()> fedButtons{};
    std::array<float, kAxes.size()> fedAxes{};
    bool started = false;
};

SdlGamepads::SdlGamepads(LogTarget log) : impl_(std::make_unique<Impl>()) {
    impl_->log = log;
    // The result is kept because the destructor may only quit a subsystem that did start.
    impl_->started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!impl_->started) log.warning(std::string("game controllers are not available: ") + SDL_GetError());
}

SdlGamepads::~SdlGamepads() {
    // Controllers are closed while the subsystem is still running, before it is quit below.
    for (const Impl::Pad& p : impl_->pads) SDL_GameControllerClose(p.controller);
    if (impl_->started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int SdlGamepads::count() const { return static_cast<int>(impl_->pads.size()); }

// Returns true for every controller event it recognises, even one it then ignores, so the caller
// need not look at it further.
bool SdlGamepads::handle(const SDL_Event& e, Input& input) {
    Impl& m = *impl_;
    switch (e.type) {
    // For an added pad `which` is a device index; in the removed, button and axis events it is the
    // instance id.
    case SDL_CONTROLLERDEVICEADDED: m.open(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: m.close(input, e.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        Impl::Pad* p = m.find(e.cbutton.which);
        // Newer SDL versions have buttons past the d-pad; they have no name in the table and are
        // dropped before they can index beyond it.
        if (!p || e.cbutton.button >= kButtons.size()) return true;
        p->buttons[e.cbutton.button] = e.type == SDL_CONTROLLERBUTTONDOWN;
        m.feedButton(input, e.cbutton.button);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        Impl::Pad* p = m.find(e.caxis.which);
        if (!p || e.caxis.axis >= kAxes.size()) return true;
        p->axes[e.caxis.axis] = axisValue(e.caxis.axis, e.caxis.value);
        m.feedAxis(input, e.caxis.axis);
        return true;
    }
    default: return false;
    }
}

}
