/*
 * Folds SDL's app events and the window's focus into one "away" state for the engine. Event types
 * and scenario words are translated first; the handlers then set separate flags for focus,
 * background and ending, and a shared step combines them and touches input, sound and the pause
 * only when the combined answer changes.
 */
#include "app/AppLifecycle.h"

#include <SDL.h>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/store/StoreService.h"

namespace trelm {

// `out` is written only when this returns true. The "will" and "did" types give the same event, so
// the handler has to drop the second.
bool AppLifecycle::fromSdl(std::uint32_t type, Event& out) {
    switch (type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: out = Event::Background; return true;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: out = Event::Foreground; return true;
    case SDL_APP_LOWMEMORY: out = Event::LowMemory; return true;
    case SDL_APP_TERMINATING: out = Event::Terminating; return true;
    default: return false;
    }
}

// `types` needs room for two; entries from `count` on are left as they were.
void AppLifecycle::sdlTypes(std::string_view word, std::uint32_t types[2], int& count) {
    count = 0;
    const auto two = [&](std::uint32_t a, std::uint32_t b) {
        types[0] = a;
        types[1] = b;
        count = 2;
    };
    if (word == "background") two(SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND);
    else if (word == "foreground") two(SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND);
    else if (word == "lowmemory") types[count++] = SDL_APP_LOWMEMORY;
    else if (word == "terminating") types[count++] = SDL_APP_TERMINATING;
}

void AppLifecycle::handle(Engine& engine, Event event) {
    SettingsStore& store = engine.service<StoreService>().store();
    switch (event) {
    case Event::Background:
        if (background_) return;  // the "will" and the "did" of one move
        // Told after the duplicate check, so one move gives a recording one line, though SDL sends
        // two events.
        heard("lifecycle background");
        background_ = true;
        update(engine);
        // Even when the focus went first and saved already: a killed app keeps only what is on disk.
        store.flushDurable();
        engine.log().info("app: in the background; the level is paused and the settings saved");
        break;
    case Event::Foreground:
        if (!background_) return;
        heard("lifecycle foreground");
        background_ = false;
        update(engine);
        engine.log().info("app: back in the foreground");
        break;
    case Event::LowMemory:
        // No flag guards or records this one: each warning is acted on, and the level is not
        // paused by it.
        heard("lifecycle lowmemory");
        engine.service<Renderer>().releaseCaches();
        store.flush();
        engine.log().info("app: low memory; the renderer's uploads and buffers are freed until next used");
        break;
    case Event::Terminating:
        if (terminating_) return;
        heard("lifecycle terminating");
        // Nothing clears this flag, so a later foreground event cannot end the away state.
        terminating_ = true;
        update(engine);
        store.flushDurable();
        engine.requestQuit();
        engine.log().info("app: terminating; the settings are saved");
        break;
    }
}

void AppLifecycle::setFocused(Engine& engine, bool focused) {
    if (focused != focused_) heard(focused ? "focus gained" : "focus lost");
    focused_ = focused;
    update(engine);
}

void AppLifecycle::update(Engine& engine) {
    // Losing focus and then going to the background changes this once; coming to the foreground
    // still unfocused leaves it true until focus returns.
    const bool away = !focused_ || background_ || terminating_;
    if (away == away_) return;
    away_ = away;
    // Keys and fingers held when the app left are let go; their releases never arrive.
    if (away) engine.service<Input>().releaseAll();
    engine.service<Audio>().setSuspended(away);
    engine.setApplicationPaused(away);
}

}
