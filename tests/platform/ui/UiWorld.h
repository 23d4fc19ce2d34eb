#pragma once
// Test fixture for UI: a fresh engine per test, a scene built in code with small helpers for
// canvases and elements, and a probe script that records pointer events and bound calls.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Script.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace trelm::test {

// What the probes of one engine recorded, in order.
inline PerEngine<std::vector<std::string>> uiJournalOf;
inline std::vector<std::string>& uiJournal(Engine& engine) { return uiJournalOf(engine); }

class UiProbe : public Script<UiProbe> {
public:
    static constexpr const char* kTypeName = "UiProbe";
    static void declare(Declare<UiProbe>& d) {
        d.op("Clicked", &UiProbe::Clicked);
        d.op("Choose", &UiProbe::Choose);
        d.op("Volume", &UiProbe::Volume);
        d.op("OnPress", &UiProbe::OnPress);
    }
    void onPointerDown(const PointerEventData&) override { note("down"); }
    void onPointerUp(const PointerEventData&) override { note("up"); }
    void onPointerClick(const PointerEventData&) override { note("click"); }
    void onDrag(const PointerEventData& e) override {
        note("drag " + std::to_string(int(e.delta.x)) + "," + std::to_string(int(e.delta.y)));
    }
    void Clicked() { note("Clicked"); }
    void Choose(int n) { note("Choose " + std::to_string(n)); }
    void Volume(float v) { note("Volume " + std::to_string(v).substr(0, 4)); }
    void OnPress(bool down) { note(std::string("OnPress ") + (down ? "true" : "false")); }
    void note(const std::string& what) { uiJournal(engine()).push_back(gameObject().name() + ":" + what); }
};

// A script that only takes bound calls, so pointer events pass it by.
class CallProbe : public Script<CallProbe> {
public:
    static constexpr const char* kTypeName = "CallProbe";
    static void declare(Declare<CallProbe>& d) {
        d.op("Clicked", &CallProbe::Clicked);
        d.op("OnPress", &CallProbe::OnPress);
    }
    void Clicked() { uiJournal(engine()).push_back(gameObject().name() + ":Clicked"); }
    void OnPress(bool down) { uiJournal(engine()).push_back(gameObject().name() + ":OnPress " + (down ? "true" : "false")); }
};

class UiWorld : public ::testing::Test {
protected:
    UiWorld() {
        engine.log().setEcho(false);
        engine.setBuildList({{"Ui", [this](Scene& s) {
                                  if (build) build(s);
                              }}});
    }

    void load(std::function<void(Scene&)> b) {
        build = std::move(b);
        engine.loadSceneNow(0);
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60.0);
    }
    UiSystem& ui() { return engine.service<UiSystem>(); }
    Input& input() { return engine.service<Input>(); }

    // A root canvas with a 1280x720 reference laid out on `screen`.
    static GameObject& canvas(Scene& s, Vec2 screen = {1280, 720}, const char* name = "Canvas") {
        GameObject& o = s.create(name);
        o.addComponent<Canvas>().setScreenSize(screen);
        return o;
    }
    // An element with an image, anchored and pivoted at `anchor` of its parent.
    static GameObject& box(Scene& s, GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
        GameObject& o = s.create(name, &parent);
        o.addComponent<RectTransform>().place(anchor, position, size);
        o.addComponent<Image>();
        return o;
    }
    // The same element centred on its parent.
    static GameObject& centred(Scene& s, GameObject& parent, const char* name, Vec2 size) {
        return box(s, parent, name, {0.5f, 0.5f}, {0, 0}, size);
    }

    std::vector<std::string>& uiJournal() { return test::uiJournal(engine); }
    std::size_t logged(std::string_view text) const { return engine.log().count(text); }

    Engine engine;
    std::function<void(Scene&)> build;
};

}
