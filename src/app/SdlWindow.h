#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (ES 3.0 in the ES build), resizable,
// high-DPI aware, vsync.
// Turns SDL's events into the input service's feed and the application's pause and quit.
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/input/FingerSlots.h"

struct SDL_Window;

namespace trelm {

class AppLifecycle;
class Engine;
class SdlGamepads;

class SdlWindow {
public:
    // Opens the window; nullptr with `error` ("cannot open a window: ...") when there is no usable
    // display or no context of the renderer's GL.
    static std::unique_ptr<SdlWindow> open(const std::string& title, int width, int height, std::string& error,
                                           LogTarget log = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Feeds this frame's events to the engine, and focus and lifecycle events to `lifecycle`;
    // false once the window was closed.
    bool pump(Engine& engine, AppLifecycle& lifecycle);
    // Shows the drawn frame.
    void swap();
    // Asks for a window of `width` x `height` points; the drawable follows at the next frame.
    void resize(int width, int height);
    // Size of the drawable in pixels (larger than the window on high-DPI screens).
    void drawableSize(int& width, int& height) const;
    // Whether the window has the keyboard focus (frames stop while it has not).
    bool focused() const { return focused_; }
    // Whether a swap interval is in effect, so the swap should wait for the display.
    bool vsync() const { return vsync_; }
    // Refresh rate of the window's display in Hz; 0 when the display does not say.
    int refreshRate() const { return refreshHz_; }
    // Drawable pixels per inch of the window's display; 0 when the display does not say.
    float pixelsPerInch() const;
    // Whether the left mouse button plays a finger instead (to try the touch controls at a desk).
    void setMouseTouch(bool on) { mouseTouch_ = on; }
    // The finger the mouse plays.
    static constexpr int kMouseFinger = 9;

private:
    SdlWindow() = default;
    void readRefreshRate();
    // SDL's fingers (large ids, unique only per device) as the input's small numbers.
    FingerSlots fingers_{kMouseFinger};
    bool mouseTouch_ = false;
    bool mouseFingerDown_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlGamepads> gamepads_;
    void* context_ = nullptr;
    bool focused_ = true;
    float pixelScale_ = 1;
    bool relativeMouse_ = false;  // the pointer lock as last applied
    Vec2 pointer_{0.0f};          // what the input was last fed; moved by deltas while held
    bool vsync_ = false;
    int refreshHz_ = 0;
};

// Whether a display is there to open a window on; false with `why` when not.
bool displayAvailable(std::string& why);

}
