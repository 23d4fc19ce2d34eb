#include "app/SdlWindow.h"

#include "app/AppLifecycle.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/PointerLock.h"
#include "platform/input/SdlGamepads.h"
#include "platform/render/gl/GlRenderer.h"

namespace trelm {
namespace {

std::string keyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // Lower case makes SDL's `Space` into `space`. The parameter is an unsigned char because
    // tolower is undefined for negative values, which bytes of a non-ASCII key name could be.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// Starts SDL's video on a driver that shows something. With no display answering, SDL falls back
// to its offscreen driver and "opens" windows nobody can see, so those drivers count as none.
bool startVideo(std::string& why) {
    // SDL counts subsystem starts, so each success must be matched by one SDL_QuitSubSystem:
    // displayAvailable does it at once, a window in its destructor. After a false return there is
    // nothing to release.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = SDL_GetError();
        return false;
    }
    // SDL gives null when no driver is running, and a std::string must not be built from null.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver.empty() || driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        why = "SDL found no display, only its '" + driver + "' video driver";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    return true;
}

}

bool displayAvailable(std::string& why) {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset. Testing the environment first avoids
    // starting SDL at all when neither names a display.
    if (!(x && *x) && !(w && *w)) {
        why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    if (!startVideo(why)) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return true;
}

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height, std::string& error,
                                           LogTarget log) {
    std::string why;
    if (!startVideo(why)) {
        error = "cannot open a window: " + why;
        return nullptr;
    }
    // The context the renderer's shaders are written for: ES in the ES build, as on a phone.
    const GlVersion gl = GlRenderer::contextVersion();
    // These attributes must be set before the window is created, since SDL chooses the window's
    // pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, gl.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gl.minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gl.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // From here the object answers for the video start: every early return below destroys it, and
    // its destructor quits the subsystem.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    // A multisampled window smooths edges for the least cost on a GPU. Where the display has none,
    // or the rasteriser is software (each sample is shaded work there), the window is plain and
    // the renderer smooths edges with its post pass.
    for (const int samples : {GlRenderer::multisamples, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (w->window_) w->context_ = SDL_GL_CreateContext(w->window_);
        // The plain window is the last attempt, so its outcome is kept even if it failed, and the
        // tests after the loop report it.
        if (samples == 0) break;
        // The order matters: the context has to be current before the renderer is asked what kind
        // of rasteriser it runs on.
        if (w->context_ && SDL_GL_MakeCurrent(w->window_, w->context_) == 0 && !GlRenderer::softwareRasteriser()) break;
        // The sample count is fixed with the window's format, so the window goes too, not just the
        // context. Both pointers are then cleared to keep the destructor from freeing them again.
        if (w->context_) SDL_GL_DeleteContext(w->context_);
        if (w->window_) SDL_DestroyWindow(w->window_);
        w->context_ = nullptr;
        w->window_ = nullptr;
    }
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    if (!w->context_) {
        error = std::string("cannot open a window: no OpenGL ") + (gl.es ? "ES " : "") + std::to_string(gl.major) + "." +
                std::to_string(gl.minor) + " context: " + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // The swap interval belongs to the current context, hence after SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(1);
    // The interval actually in effect: a driver may refuse vsync, or accept it and ignore it
    // (the frame loop watches for that too).
    w->vsync_ = SDL_GL_GetSwapInterval() != 0;
    w->readRefreshRate();
    int dw = 0, dh = 0;
    w->drawableSize(dw, dh);
    // A window 1280 wide with a drawable 2560 wide gives 2; the max keeps a zero width from
    // dividing by zero.
    w->pixelScale_ = static_cast<float>(dw) / static_cast<float>(std::max(1, width));
    w->gamepads_ = std::make_unique<SdlGamepads>(log);
    return w;
}

SdlWindow::~SdlWindow() {
    // Reset by hand because members are destroyed after this body, when the subsystem has already
    // been released.
    gamepads_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

void SdlWindow::resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

void SdlWindow::readRefreshRate() {
    SDL_DisplayMode mode{};
    refreshHz_ = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

void SdlWindow::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

float SdlWindow::pixelsPerInch() const {
    float diagonal = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0)) return 0;
    // SDL counts the display's own pixels; a high-density drawable has more of them per point.
    return diagonal * pixelScale_;
}

bool SdlWindow::pump(Engine& engine, AppLifecycle& lifecycle) {
    Input& input = engine.service<Input>();
    int dw = 0, dh = 0, ww = 0, wh = 0;
    drawableSize(dw, dh);
    SDL_GetWindowSize(window_, &ww, &wh);
    pixelScale_ = static_cast<float>(dw) / static_cast<float>(std::max(1, ww));
    // Relative mode holds the pointer still and hidden; its movement then comes only as deltas.
    const PointerLock* lock = engine.findService<PointerLock>();
    const bool wantLocked = lock && lock->locked();
    if (wantLocked != relativeMouse_) {
        SDL_SetRelativeMouseMode(wantLocked ? SDL_TRUE : SDL_FALSE);
        relativeMouse_ = wantLocked;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!e.key.repeat) input.setKey(keyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (mouseTouch_) {
                if (mouseFingerDown_)
                    input.setTouch(kMouseFinger, Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * pixelScale_,
                                   TouchPhase::Moved);
                break;
            }
            // A held pointer does not move on screen; its deltas still drive the mouse axes.
            if (relativeMouse_)
                pointer_ += Vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)) * pixelScale_;
            else
                pointer_ = Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * pixelScale_;
            input.setPointerPosition(pointer_);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events
            if (mouseTouch_) {
                // The left button is a finger; the others do nothing, as a touch screen has none.
                if (e.button.button == SDL_BUTTON_LEFT) {
                    mouseFingerDown_ = e.type == SDL_MOUSEBUTTONDOWN;
                    input.setTouch(kMouseFinger, Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * pixelScale_,
                                   mouseFingerDown_ ? TouchPhase::Began : TouchPhase::Ended);
                }
                break;
            }
            if (!relativeMouse_) {
                pointer_ = Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * pixelScale_;
                input.setPointerPosition(pointer_);
            }
            input.setPointerButton(e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2,
                                   e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL: input.addScroll(Vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y))); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The mouse's own made-up fingers: the mouse is fed as itself (or as kMouseFinger).
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            const int slot = fingers_.slot(e.tfinger.touchId, e.tfinger.fingerId, phase == TouchPhase::Began);
            if (slot < 0) break;  // a finger whose start was never seen
            input.setTouch(slot, Vec2(e.tfinger.x * static_cast<float>(dw), e.tfinger.y * static_cast<float>(dh)), phase);
            if (phase == TouchPhase::Ended) fingers_.release(slot);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) {
                focused_ = false;
                // The input lets go of every finger; their numbers are free again.
                fingers_.clear();
                mouseFingerDown_ = false;
                lifecycle.setFocused(engine, false);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused_) {
                focused_ = true;
                lifecycle.setFocused(engine, true);
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                return false;
            } else if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                readRefreshRate();
            }
            break;
        default:
            if (AppLifecycle::Event event; AppLifecycle::fromSdl(e.type, event))
                lifecycle.handle(engine, event);
            else
                gamepads_->handle(e, input);
            break;
        }
    }
    return true;
}

}
