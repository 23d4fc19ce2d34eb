#pragma once
// One run of the game: the engine with the build list, the settings store and the platform
// services, a place to draw (window, offscreen or nowhere), stepped frame by frame.
#include <memory>
#include <string>
#include <string_view>

#include "app/AppLifecycle.h"
#include "app/Options.h"
#include "platform/ui/ScreenInsets.h"
#include "platform/core/Engine.h"

namespace trelm {

class SdlWindow;
class SessionRecorder;

class Game {
public:
    // Sets up the engine; `inMemoryStore` keeps the settings in memory (scenarios without a folder).
    // Throws ContentFileError when the game's data files are unsound.
    Game(const Options& options, bool inMemoryStore);
    ~Game();

    Engine& engine() { return *engine_; }
    // Opens a window or an offscreen target for `mode`; headless needs none. False with `error`.
    bool openDisplay(RunMode mode, std::string& error);
    // Loads the first scene; frames may run after this.
    void start(int scene = 0);
    bool started() const { return started_; }
    // Runs one frame of the fixed frame time (after the window's events, if there is one).
    void frame() { frame(frameTime_); }
    // Runs one frame of `seconds`.
    void frame(double seconds);
    double frameTime() const { return frameTime_; }
    // The fixed frame time of the frames from now on (a replayed session's).
    void setFrameTime(double seconds) { frameTime_ = seconds; }
    // The window gained or lost the focus (a replayed session's); away, frames stand still.
    void setFocused(bool focused);

    // Records the session into `file` (a .scenario) from the start on; false with `error` when the
    // file is refused. `playing` is a scenario being played, which the recording may not replace.
    // Call before start().
    bool record(const std::string& file, const std::string& playing, std::string& error);
    // Ends the recording with where the game is now; false with `error` when it was not written whole.
    bool finishRecording(std::string& error);
    SessionRecorder* recorder() { return recorder_.get(); }
    // Draws (or, headless, lays the UI out) at `width` x `height` pixels from the next frame on;
    // false with `error` when the size cannot be had here.
    bool resize(int width, int height, std::string& error);
    // Lays the UI out inside these insets from the next frame on and paints the notch and the
    // rounded corners they stand for, as a phone's screen would hide them.
    void setSafeArea(const ScreenInsets& insets);
    // The window was closed, the game asked to quit or the system is ending the app.
    bool finished() const { return closed_ || engine_->quitRequested() || lifecycle_.terminating(); }
    SdlWindow* window() { return window_.get(); }
    // Reads SDL's events now: the window's, or without one only the app's lifecycle events.
    void pumpEvents();
    // Puts the lifecycle event a scenario names (background, foreground, lowmemory, terminating)
    // on SDL's event queue and reads the queue; false with `error` when it cannot.
    bool pushLifecycle(std::string_view word, std::string& error);
    const AppLifecycle& lifecycle() const { return lifecycle_; }
    // Whether frames should stand still (the app is away).
    bool away() const { return lifecycle_.away(); }

private:
    // Ads are drawn where there is a picture; headless runs only decide them.
    void showHouseAds();

    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SessionRecorder> recorder_;
    double frameTime_;
    bool mouseTouch_ = false;  // the window's left mouse button plays a finger
    std::uint64_t seed_;
    bool started_ = false;
    bool closed_ = false;
    AppLifecycle lifecycle_;
    bool ownEvents_ = false;  // SDL's event queue started here, with no window
};

}
