#pragma once
// The engine's input service (engine.service<Input>()). Feeders (the window layer, on-screen
// sticks and buttons, test drivers) call the feed functions at any time; phase 1 of each frame
// latches what was fed, and the read functions return that snapshot for the whole frame.
//
// Keys are named in lower case ("escape", "space", "a", "0", "left", "left shift", "return", ...);
// names fed in another case are folded. The key map turns keys into named axes and buttons
// (Actions.h). Pointer positions are screen pixels with the origin at the top left. "Mouse X"
// and "Mouse Y" read the pointer's movement this frame (Y up, like a mouse axis); "Mouse
// ScrollWheel" the wheel.
//
// An axis or button is known when Actions lists it, the key map binds it or something fed it.
// Reading a name that is none of these logs a warning once per name, since it can only ever
// read as nothing: most likely a typo.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/input/DigitalInput.h"
#include "platform/input/InputFeed.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/KeyMap.h"
#include "platform/input/TouchInput.h"

namespace trelm {

class Engine;

class Input : public EngineSystem {
public:
    SystemPlace place() const override { return SystemPlace::Input; }
    static constexpr int kMouseButtons = 3;  // left, right, middle

    explicit Input(Engine& engine);

    // ---- Feeding
    // A key went down or up; its key-map bindings follow.
    void setKey(std::string_view name, bool down);
    // The pointer (mouse) is now at `position`.
    void setPointerPosition(Vec2 position);
    // The pointer moved by `delta` pixels from where it was last fed (a held pointer reports only
    // its movement).
    void movePointer(Vec2 delta) {
        if (!havePointer_) setPointerPosition(fedPointer_);
        setPointerPosition(fedPointer_ + delta);
    }
    // Mouse button 0 (left), 1 (right) or 2 (middle) went down or up; others are ignored.
    void setPointerButton(int button, bool down);
    // The wheel turned by `delta` (y positive away from the user); sums until the next frame.
    void addScroll(Vec2 delta);
    // A finger event: Began, Moved, Ended or Canceled. `id` is a small non-negative number the
    // feeder keeps for the finger while it is down.
    void setTouch(int id, Vec2 position, TouchPhase phase);
    // An analog control (a gamepad stick axis or trigger, named as in Gamepad.h) is now at
    // `value`; its key-map bindings follow.
    void setAnalog(std::string_view control, float value);
    // `source`, a control other than the keyboard, holds or lets go of a key (the key map's
    // key bindings: a d-pad holding the arrows). The key reads held while any source holds it.
    void holdKey(std::string_view key, std::string_view source, bool down);
    // Sets what `source` contributes to a named axis; 0 removes the contribution.
    void setAxis(std::string_view axis, std::string_view source, float value);
    // Sets whether `source` holds a named button.
    void setButton(std::string_view button, std::string_view source, bool held);
    // Takes back everything `source` holds or contributes (a feeder being switched off).
    void releaseSource(std::string_view source);
    // Lets go of every key, button, finger and axis (the window lost focus).
    void releaseAll();
    // Replaces the key map; keys held now move over to the new bindings.
    void setKeyMap(KeyMap map);
    const KeyMap& keyMap() const { return keyMap_; }
    // The player's chosen keys: the key map is made from them, with the layer (if any) on top.
    void setBindings(KeyBindings bindings);
    const KeyBindings& bindings() const { return bindings_; }
    // Changes made to the key map on top of the player's keys while a mode needs them (the flying
    // bus's stick keys), made again whenever the keys change; an empty function takes them off.
    using KeyMapLayer = std::function<void(KeyMap&, const KeyBindings&)>;
    void setKeyMapLayer(KeyMapLayer layer);
    // Latch named buttons and axes only when latchControls() is called, after the UI has turned
    // this frame's touches into on-screen stick and button presses, so those count this frame.
    void deferControlLatch() { deferControls_ = true; }
    // Axis units per pixel of pointer movement for "Mouse X"/"Mouse Y".
    void setMouseAxisScale(float perPixel) { mouseAxisScale_ = perPixel; }

    // ---- Watching what is fed (a session recorder)
    // `watch` hears every feed from outside the game, before it takes effect; an empty one stops.
    // A feed made inside another (a key's bindings, a release of everything) is not heard again.
    using FeedWatcher = std::function<void(const InputFeed&)>;
    void setFeedWatcher(FeedWatcher watch) { watcher_ = std::move(watch); }
    // Held while feeding something that follows from input already fed (an on-screen stick moved
    // by a finger, the UI turning the pointer into presses), so a watcher does not hear it twice.
    class DerivedFeed {
    public:
        explicit DerivedFeed(Input& input) : input_(input) { ++input_.feedDepth_; }
        ~DerivedFeed() { --input_.feedDepth_; }
        DerivedFeed(const DerivedFeed&) = delete;
        DerivedFeed& operator=(const DerivedFeed&) = delete;

    private:
        Input& input_;
    };
    // Tells the watcher of a feed that reaches the game some other way (a direct press on the UI),
    // unless it is made inside another feed; hold a DerivedFeed around what it sets off.
    void report(const InputFeed& feed) {
        if (feedDepth_ == 0 && watcher_) watcher_(feed);
    }

    // ---- Reading (this frame's snapshot)
    // The key is held this frame.
    bool getKey(std::string_view name) const;
    // The key went down this frame.
    bool getKeyDown(std::string_view name) const;
    // The key went up this frame.
    bool getKeyUp(std::string_view name) const;
    // The keys (and gamepad buttons) fed down since the previous frame, in order; held keys do
    // not count again, nor keys another key holds.
    const std::vector<std::string>& keysPressed() const { return pressed_; }
    // Any key or mouse button is held.
    bool anyKey() const { return anyHeld_; }
    // Any key or mouse button went down this frame.
    bool anyKeyDown() const { return anyDown_; }
    // The named button is held by any source.
    bool getButton(std::string_view name) const;
    // The named button went down this frame.
    bool getButtonDown(std::string_view name) const;
    // The named button went up this frame.
    bool getButtonUp(std::string_view name) const;
    // The sum of the axis's sources clamped to -1..1 (the mouse axes are not clamped).
    float getAxis(std::string_view name) const;
    // The same value: axes here are never smoothed.
    float getAxisRaw(std::string_view name) const { return getAxis(name); }
    // Pointer position this frame.
    Vec2 mousePosition() const { return mousePosition_; }
    // Pointer movement since the previous frame.
    Vec2 mouseDelta() const { return mouseDelta_; }
    // Wheel movement since the previous frame.
    Vec2 mouseScrollDelta() const { return scroll_; }
    // Mouse button held / went down / went up this frame; false for buttons past 2.
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;
    // Fingers this frame, in the order they came down.
    const std::vector<Touch>& touches() const { return touches_.touches(); }
    // Number of fingers this frame.
    int touchCount() const { return static_cast<int>(touches().size()); }
    // Finger i of this frame; raises a content error past the end.
    const Touch& getTouch(int i) const;
    // The left mouse button went down or a finger came down this frame.
    bool primaryPointerDown() const { return primaryDown_; }
    // The player's latest press was a finger, not a key or mouse button (false until a finger
    // comes down): whether the on-screen controls are wanted.
    bool touchSeen() const { return touchSeen_; }
    // Where that happened (the mouse position, or the first finger that came down).
    Vec2 primaryPointerPosition() const { return primaryPosition_; }

    // Phase 1: latches what was fed since the previous frame.
    void readInput(Engine& engine) override;
    // Latches without an engine (tools and tests that drive the service by hand).
    void latch();
    // Named buttons and axes: latched with the rest unless a UI layer defers them.
    void latchControls();

    // The canonical spelling of a key name (lower case).
    static std::string keyName(std::string_view name);

private:
    struct Axis {
        std::vector<std::pair<std::string, float>> sources;
        float value = 0;
    };
    // Looks names up by view, so reading a control every frame builds no string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
    };
    template <class V>
    using ByName = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;
    using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

    void learnNames(const KeyMap& map);
    const DigitalInput* button(std::string_view name) const;
    // Warns, once per name, that nothing can ever feed `name`.
    void unknown(NameSet& known, std::string_view name, const char* kind, const char* reads) const;

    void rebuildKeyMap();

    // Inside a feed's own scope: only the outermost is heard.
    bool heard() const { return feedDepth_ == 1 && watcher_; }

    FeedWatcher watcher_;
    int feedDepth_ = 0;

    LogTarget log_;
    KeyMap keyMap_;
    KeyBindings bindings_ = KeyBindings::defaults();
    KeyMapLayer layer_;
    std::vector<std::string> fedDown_;
    std::vector<std::string> pressed_;
    ByName<DigitalInput> keys_;
    ByName<DigitalInput> buttons_;
    ByName<Axis> axes_;
    ByName<float> analogs_;  // as fed, so a new key map can take them over
    // Names that something binds, feeds or declares; mutable so a read can warn once and remember.
    mutable NameSet knownAxes_;
    mutable NameSet knownButtons_;
    std::array<DigitalInput, kMouseButtons> mouseButtons_;
    TouchInput touches_;

    Vec2 fedPointer_{0.0f};
    bool havePointer_ = false;
    Vec2 fedScroll_{0.0f};
    float mouseAxisScale_ = 0.1f;
    bool deferControls_ = false;

    Vec2 mousePosition_{0.0f};
    Vec2 mouseDelta_{0.0f};
    Vec2 scroll_{0.0f};
    bool anyHeld_ = false;
    bool anyDown_ = false;
    bool primaryDown_ = false;
    bool touchSeen_ = false;
    Vec2 primaryPosition_{0.0f};
};

}
