#pragma once
// A platform layer the frame loop drives (input, physics, tweens, rendering, audio, the store).
// Every hook defaults to nothing, so a layer overrides only the phases it takes part in.

namespace trelm {

class Engine;

// Where a system runs among the others in every phase it takes part in: lower places first,
// systems of one place in the order they joined. The frame-order comment above Engine::runFrame
// says why each sits where it does; a new system (a kit's) takes a place listed there.
enum class SystemPlace {
    Input,     // latches keys, pointer and touches before anything reads them
    Ui,        // routes this frame's pointer events to UI elements, which read the latched input
    Physics,   // steps the world after the scripts' fixed steps
    Tweens,    // scales objects after the calls and routines of the frame
    Renderer,  // gathers and draws the frame
    Audio,     // follows sources and the listener where the frame left them
    Store,     // saves the settings last, after every other system saw a load, a pause or the end
};

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // This system's place in each phase.
    virtual SystemPlace place() const = 0;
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
