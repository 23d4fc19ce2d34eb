#pragma once
// A platform layer the frame loop drives (input, physics, tweens, rendering, audio, the store).
// Every hook defaults to nothing, so a layer overrides only the phases it takes part in.

namespace trelm {

class Engine;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Phase 1: read this frame's input.
    virtual void readInput(Engine&) {}
    // Phase 2, once per fixed step after the scripts' fixed steps: step and report physics.
    virtual void physicsStep(Engine&, double dt) { (void)dt; }
    // Phase 5: advance tweens by the scaled frame time.
    virtual void runTweens(Engine&, double dt) { (void)dt; }
    // Phase 7, before the scripts' immediate-mode drawing.
    virtual void beginDraw(Engine&) {}
    // Phase 7, after it: draw the frame.
    virtual void draw(Engine&) {}
    // After a scene has been replaced.
    virtual void sceneLoaded(Engine&) {}
    // The application was paused or lost focus (true), or came back (false).
    virtual void applicationPaused(Engine&, bool paused) { (void)paused; }
    // The run ends: every object is gone (their destroy callbacks ran); the services remain.
    virtual void shutdown(Engine&) {}
};

}
