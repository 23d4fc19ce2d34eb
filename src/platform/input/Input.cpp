/*
 * Gathers what keys, pointer, touches and named controls are fed between frames and turns it into
 * one steady snapshot per frame. The feeding methods change the fed state at once, and key and
 * analog feeds also pass through the key map, which drives whatever is bound to them. latch then
 * moves the fed state into the snapshot, and the get methods read only that, so each reader within
 * a frame sees the same values. Buttons and axes are latched by latchControls, which can be
 * deferred.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/input/Actions.h"

namespace trelm {
namespace {

// Keys and mouse buttons have a single feeder each; the shared control type still wants a name.
constexpr std::string_view kDirect = "direct";
// The wheel axis reads a tenth of a notch per unit, as scripts written for mouse axes expect.
constexpr float kScrollAxisScale = 0.1f;

template <class Map>
const DigitalInput* findControl(const Map& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

// Looks before adding, so a name already known does not build a string.
template <class Set>
void remember(Set& names, std::string_view name) {
    if (!names.count(name)) names.emplace(name);
}

bool isMouseAxis(std::string_view name) {
    return name == Actions::MouseX || name == Actions::MouseY || name == Actions::MouseScrollWheel;
}

}

// The names in Actions count as known from the start, so asking for one that nothing has fed yet
// gives no warning.
Input::Input(Engine& engine) : log_(engine.log()), keyMap_(KeyMap::defaults()) {
    for (const char* name : Actions::axes()) knownAxes_.emplace(name);
    for (const char* name : Actions::buttons()) knownButtons_.emplace(name);
    learnNames(keyMap_);
}

// Names are only added here, so those of an earlier key map stay known after a switch.
void Input::learnNames(const KeyMap& map) {
    for (std::string_view name : map.axes()) remember(knownAxes_, name);
    for (std::string_view name : map.buttons()) remember(knownButtons_, name);
}

// Warns once per name: the name joins the known set before the message goes out, so a script
// asking every frame does not flood the log. An empty name is passed over silently.
void Input::unknown(NameSet& known, std::string_view name, const char* kind, const char* reads) const {
    if (name.empty() || known.count(name)) return;
    known.emplace(name);
    log_.warning("input: no " + std::string(kind) + " is named '" + std::string(name) + "'; it " + reads);
}

std::string Input::keyName(std::string_view name) {
    std::string out(name);
    // tolower is undefined for negative values other than EOF, and a plain char above 127 may be
    // negative, hence the cast to unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// ---------------------------------------------------------------- feeding

void Input::setKey(std::string_view name, bool down) {
    const DerivedFeed within(*this);
    // The watcher gets the name as it was fed, before lowering, and hears repeats that are dropped
    // below.
    if (heard()) watcher_({.kind = InputFeed::Kind::Key, .name = std::string(name), .down = down});
    const std::string key = keyName(name);
    DigitalInput& k = keys_[key];
    // Key repeat from the window layer must not re-press the bindings.
    if (k.heldBy(kDirect) == down) return;
    k.setSource(kDirect, down);
    // Only a real change from up to down gets this far, so a key repeat adds nothing to the list
    // that latch hands over as pressed_.
    if (down) fedDown_.push_back(key);
    keyMap_.apply(*this, key, down);
}

void Input::setAnalog(std::string_view control, float value) {
    const DerivedFeed within(*this);
    if (heard()) watcher_({.kind = InputFeed::Kind::Analog, .name = std::string(control), .value = value});
    const std::string name = keyName(control);
    if (!std::isfinite(value)) value = 0.0f;
    // analogs_ keeps only controls away from rest. The key map is still told of the 0 below, so
    // that what the control was driving can return to rest.
    if (value == 0.0f) analogs_.erase(name);
    else analogs_[name] = value;
    keyMap_.applyAnalog(*this, name, value);
}

// Holds a key for a named source without going through the key map, so the key reads as held but
// its bindings do not fire. It is not added to fedDown_ either.
void Input::holdKey(std::string_view key, std::string_view source, bool down) {
    const DerivedFeed within(*this);
    if (heard()) watcher_({.kind = InputFeed::Kind::HoldKey, .name = std::string(key), .source = std::string(source), .down = down});
    keys_[keyName(key)].setSource(source, down);
}

void Input::setPointerPosition(Vec2 position) {
    const DerivedFeed within(*this);
    if (heard()) watcher_({.kind = InputFeed::Kind::Pointer, .at = position});
    if (!havePointer_) mousePosition_ = position;  // the first position is not a movement
    fedPointer_ = position;
    havePointer_ = true;
}

void Input::setPointerButton(int button, bool down) {
    const DerivedFeed within(*this);
    if (heard()) watcher_({.kind = InputFeed::Kind::PointerButton, .down = down, .id = button});
    // A button number outside the table is ignored, though the watcher has already heard it.
    if (button < 0 || button >= kMouseButtons) return;
    mouseButtons_[static_cast<std::size_t>(button)].setSource(kDirect, down);
}

void Input::addScroll(Vec2 delta) {
    const DerivedFeed within(*this);
    if (heard()) watcher_({.kind = InputFeed::Kind::Scroll, .delta = delta});
    // Adds up, so several wheel events between two frames all count; latch takes the sum and
    // starts again from zero.
    fedScroll_ += delta;
}

void Input::setTouch(int id, Vec2 position, TouchPhase phase) {
    const DerivedFeed within(*this);
    if (heard()) watcher_({.kind = InputFeed::Kind::Touch, .at = position, .id = id, .phase = phase});
    touches_.feed(id, position, phase);
}

void Input::setAxis(std::string_view axis, std::string_view source, float value) {
    const DerivedFeed within(*this);
    if (heard()) watcher_({.kind = InputFeed::Kind::Axis, .name = std::string(axis), .source = std::string(source), .value = value});
    remember(knownAxes_, axis);
    // Each source has at most one entry per axis: a new value replaces its old one, and 0 removes
    // it. The change shows in getAxis only after latchControls has summed the sources.
    auto& sources = axes_[std::string(axis)].sources;
    auto it = std::find_if(sources.begin(), sources.end(), [&](const auto& s) { return s.first == source; });
    if (value == 0.0f) {
        if (it != sources.end()) sources.erase(it);
    } else if (it != sources.end()) {
        it->second = value;
    } else {
        sources.emplace_back(std::string(source), value);
    }
}

void Input::setButton(std::string_view button, std::string_view source, bool held) {
    const DerivedFeed within(*this);
    if (heard()) watcher_({.kind = InputFeed::Kind::Button, .name = std::string(button), .source = std::string(source), .down = held});
    remember(knownButtons_, button);
    buttons_[std::string(button)].setSource(source, held);
}

void Input::releaseSource(std::string_view source) {
    const DerivedFeed within(*this);
    if (heard()) watcher_({.kind = InputFeed::Kind::ReleaseSource, .source = std::string(source)});
    // Letting go for a source that does not hold a button queues no change, so the holds of other
    // sources stay as they are.
    for (auto& [name, b] : buttons_) b.setSource(source, false);
    for (auto& [name, a] : axes_)
        std::erase_if(a.sources, [&](const auto& s) { return s.first == source; });
}

// Buttons and axes are emptied directly, including what the key map was driving, so the map need
// not be told. The controls that were held still pass through their queues and read as up at a
// later latch.
void Input::releaseAll() {
    const DerivedFeed within(*this);
    if (heard()) watcher_({.kind = InputFeed::Kind::ReleaseAll});
    for (auto& [name, k] : keys_) k.releaseAll();
    for (auto& [name, b] : buttons_) b.releaseAll();
    for (auto& [name, a] : axes_) a.sources.clear();
    analogs_.clear();
    for (DigitalInput& m : mouseButtons_) m.releaseAll();
    touches_.cancelAll();
}

void Input::setKeyMap(KeyMap map) {
    // Collected first: letting go of a key that holds another changes the key table.
    std::vector<std::string> held;
    for (const auto& [name, k] : keys_)
        if (k.heldBy(kDirect)) held.push_back(name);
    // The old map must let go of its bindings before it is replaced, since the new one may not
    // know them and they would stay held. The keys and analog controls still in use are then
    // applied to the new map, so a held key carries over.
    for (const std::string& name : held) keyMap_.apply(*this, name, false);
    for (const auto& [name, value] : analogs_) keyMap_.applyAnalog(*this, name, 0.0f);
    keyMap_ = std::move(map);
    learnNames(keyMap_);
    for (const std::string& name : held) keyMap_.apply(*this, name, true);
    for (const auto& [name, value] : analogs_) keyMap_.applyAnalog(*this, name, value);
}

void Input::setBindings(KeyBindings bindings) {
    bindings_ = std::move(bindings);
    rebuildKeyMap();
}

void Input::setKeyMapLayer(KeyMapLayer layer) {
    layer_ = std::move(layer);
    rebuildKeyMap();
}

void Input::rebuildKeyMap() {
    KeyMap map = bindings_.toMap();
    // The layer runs on the map already built from the bindings, and runs again at every rebuild,
    // so its changes survive new bindings.
    if (layer_) layer_(map, bindings_);
    setKeyMap(std::move(map));
}

// ---------------------------------------------------------------- latching

void Input::readInput(Engine&) { latch(); }

void Input::latchControls() {
    for (auto it = buttons_.begin(); it != buttons_.end();) {
        it->second.latch();
        // idle() is false on the frame a button goes up, so that frame can still be read; the
        // entry is erased at a later latch.
        it = it->second.idle() ? buttons_.erase(it) : std::next(it);
    }
    for (auto& [name, a] : axes_) {
        float sum = 0;
        for (const auto& s : a.sources) sum += s.second;
        // Opposite sources cancel, 1 and -1 giving 0, while 0.8 and 0.7 add up to 1.5 and are cut
        // to 1.
        a.value = std::clamp(sum, -1.0f, 1.0f);
    }
}

void Input::latch() {
    anyHeld_ = anyDown_ = false;
    // pressed_ takes the keys that went down since the last latch, and the swap keeps both
    // buffers' storage for reuse.
    pressed_.swap(fedDown_);
    fedDown_.clear();
    for (auto it = keys_.begin(); it != keys_.end();) {
        it->second.latch();
        anyHeld_ |= it->second.held();
        anyDown_ |= it->second.down();
        it = it->second.idle() ? keys_.erase(it) : std::next(it);
    }
    // While deferred, buttons and axes keep their previous snapshot until latchControls is called;
    // keys, mouse and touches move on regardless.
    if (!deferControls_) latchControls();
    for (DigitalInput& m : mouseButtons_) {
        m.latch();
        anyHeld_ |= m.held();
        anyDown_ |= m.down();
    }
    // The delta must be taken before mousePosition_ moves. From (100, 50) to (130, 40) it is (30,
    // -10), however many positions were fed in between.
    mouseDelta_ = fedPointer_ - mousePosition_;
    mousePosition_ = fedPointer_;
    scroll_ = fedScroll_;
    fedScroll_ = Vec2(0.0f);
    touches_.latch();

    // A finger coming down makes this a touch player; a key or mouse button, a desktop one again.
    if (anyDown_) touchSeen_ = false;
    for (const Touch& t : touches_.touches())
        if (t.phase == TouchPhase::Began) touchSeen_ = true;

    // The primary press is the left mouse button or, failing that, the first finger that began
    // this frame. Without a finger the position stays that of the mouse.
    primaryDown_ = mouseButtons_[0].down();
    primaryPosition_ = mousePosition_;
    if (!primaryDown_)
        for (const Touch& t : touches_.touches())
            if (t.phase == TouchPhase::Began) {
                primaryDown_ = true;
                primaryPosition_ = t.position;
                break;
            }
}

// ---------------------------------------------------------------- reading

bool Input::getKey(std::string_view name) const {
    const DigitalInput* k = findControl(keys_, keyName(name));
    return k && k->held();
}

bool Input::getKeyDown(std::string_view name) const {
    const DigitalInput* k = findControl(keys_, keyName(name));
    return k && k->down();
}

bool Input::getKeyUp(std::string_view name) const {
    const DigitalInput* k = findControl(keys_, keyName(name));
    return k && k->up();
}

const DigitalInput* Input::button(std::string_view name) const {
    // Buttons nothing holds are forgotten at the latch, so a miss is the common case.
    const DigitalInput* b = findControl(buttons_, name);
    if (!b) unknown(knownButtons_, name, "button", "reads as never pressed");
    return b;
}

bool Input::getButton(std::string_view name) const {
    const DigitalInput* b = button(name);
    return b && b->held();
}

bool Input::getButtonDown(std::string_view name) const {
    const DigitalInput* b = button(name);
    return b && b->down();
}

bool Input::getButtonUp(std::string_view name) const {
    const DigitalInput* b = button(name);
    return b && b->up();
}

// Fed sources and mouse movement add up, so a control bound to a mouse axis works beside the
// mouse. Only the fed part is clamped. A mouse axis without an entry is normal and gives no
// warning.
float Input::getAxis(std::string_view name) const {
    float v = 0;
    if (auto it = axes_.find(name); it != axes_.end()) v = it->second.value;
    else if (!isMouseAxis(name)) unknown(knownAxes_, name, "axis", "reads as 0");
    if (name == Actions::MouseX) return v + mouseDelta_.x * mouseAxisScale_;
    if (name == Actions::MouseY) return v - mouseDelta_.y * mouseAxisScale_;  // screen y runs down
    // Three notches in one frame read as 0.3.
    if (name == Actions::MouseScrollWheel) return v + scroll_.y * kScrollAxisScale;
    return v;
}

bool Input::getMouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && mouseButtons_[static_cast<std::size_t>(button)].held();
}

bool Input::getMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && mouseButtons_[static_cast<std::size_t>(button)].down();
}

bool Input::getMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && mouseButtons_[static_cast<std::size_t>(button)].up();
}

// An index past the end throws, unlike a bad mouse button number, which simply reads false;
// callers stay below touchCount().
const Touch& Input::getTouch(int i) const {
    if (i < 0 || i >= touchCount())
        throw ContentError("touch " + std::to_string(i) + " past the end (there are " + std::to_string(touchCount()) +
                           ")");
    return touches()[static_cast<std::size_t>(i)];
}

}
