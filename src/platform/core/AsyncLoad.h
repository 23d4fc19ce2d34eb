#pragma once
// Handle of an asynchronous scene load: progress, done, and whether it may take over when ready.

namespace trelm {

class AsyncLoad {
public:
    explicit AsyncLoad(int sceneIndex) : sceneIndex_(sceneIndex) {}
    // 0 at the start, 0.9 once loaded and waiting to take over, 1 when it has taken over.
    float progress() const { return progress_; }
    // The load is over: its scene took over, or a later load request superseded it (so a
    // loading screen never waits for a scene that will not come).
    bool isDone() const { return done_; }
    // A later load request replaced this one before it took over.
    bool superseded() const { return superseded_; }
    // While false the loaded scene waits instead of taking over (true by default).
    bool allowActivation() const { return allow_; }
    void setAllowActivation(bool allow) { allow_ = allow; }
    int sceneIndex() const { return sceneIndex_; }

private:
    friend class SceneLoader;
    void supersede() {
        superseded_ = true;
        done_ = true;
    }
    int sceneIndex_;
    float progress_ = 0;
    bool done_ = false;
    bool allow_ = true;
    bool superseded_ = false;
};

}
