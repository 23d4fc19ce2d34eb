#pragma once
// What the operating system tells the app about its life, from SDL's events: going to the
// background and coming back, running short of memory, and being about to be ended. A phone gives
// no second warning: a backgrounded app may be killed at any moment, so everything is saved the
// moment it leaves, and on "terminating" there is only time to save.
//
// Away (in the background, without the window's focus, or ending) the level pauses with its
// panel, the settings go to disk and the sound falls silent; back, the sound returns and the level
// waits, paused, for the player. Short of memory, the renderer lets go of what it can rebuild.
#include <cstdint>
#include <functional>
#include <string_view>
#include <string_view>

namespace trelm {

class Engine;

class AppLifecycle {
public:
    enum class Event { Background, Foreground, LowMemory, Terminating };

    // The event an SDL event type stands for; false for any other event.
    static bool fromSdl(std::uint32_t sdlType, Event& out);
    // The SDL event types a scenario's word stands for, in the order SDL sends them (the
    // "will" then the "did" of a move to or from the background); 0 in `count` for an unknown word.
    static void sdlTypes(std::string_view word, std::uint32_t types[2], int& count);

    void handle(Engine& engine, Event event);
    // The window gained or lost the keyboard focus.
    void setFocused(Engine& engine, bool focused);

    // Hears each change as the scenario line that makes it again ("lifecycle background",
    // "focus lost"), for a recording.
    void setWatcher(std::function<void(std::string_view)> watch) { watcher_ = std::move(watch); }

    bool inBackground() const { return background_; }
    bool terminating() const { return terminating_; }
    // Whether frames should stand still: in the background, out of focus or ending.
    bool away() const { return away_; }

private:
    void update(Engine& engine);

    void heard(std::string_view line) {
        if (watcher_) watcher_(line);
    }

    std::function<void(std::string_view)> watcher_;
    bool focused_ = true;
    bool background_ = false;
    bool terminating_ = false;
    bool away_ = false;
};

}
