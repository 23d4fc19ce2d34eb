#include "app/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace trelm {
namespace {

std::string keyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

}

bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    if (SDL_GL_SetSwapInterval(1) != 0) Log::toStderr(LogLevel::Warning, "vsync is not available; frames are not paced");
    int dw = 0, dh = 0;
    w->drawableSize(dw, dh);
    w->pixelScale_ = static_cast<float>(dw) / static_cast<float>(std::max(1, width));
    return w;
}

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

void SdlWindow::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

bool SdlWindow::pump(Engine& engine) {
    Input& input = engine.service<Input>();
    int dw = 0, dh = 0, ww = 0, wh = 0;
    drawableSize(dw, dh);
    SDL_GetWindowSize(window_, &ww, &wh);
    pixelScale_ = static_cast<float>(dw) / static_cast<float>(std::max(1, ww));
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!e.key.repeat) input.setKey(keyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.setPointerPosition(Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * pixelScale_);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events
            input.setPointerPosition(Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * pixelScale_);
            input.setPointerButton(e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2,
                                   e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL: input.addScroll(Vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y))); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            input.setTouch(static_cast<int>(e.tfinger.fingerId), Vec2(e.tfinger.x * static_cast<float>(dw), e.tfinger.y * static_cast<float>(dh)), phase);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) {
                focused_ = false;
                input.releaseAll();
                engine.service<Audio>().setSuspended(true);
                engine.setApplicationPaused(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused_) {
                focused_ = true;
                engine.service<Audio>().setSuspended(false);
                engine.setApplicationPaused(false);
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                return false;
            }
            break;
        default: break;
        }
    }
    return true;
}

}
