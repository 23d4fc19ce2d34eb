#pragma once
// Test fixture: a fresh engine per test, a scene built in code, frames stepped by hand, and a
// probe script that records its callbacks into a shared journal.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Script.h"

namespace trelm::test {

// What the probes of one engine noted, in order.
inline PerEngine<std::vector<std::string>> journalOf;
inline std::vector<std::string>& journal(Engine& engine) { return journalOf(engine); }

class Probe : public Script<Probe> {
public:
    static constexpr const char* kTypeName = "Probe";
    static void declare(Declare<Probe>& d) {
        d.op("Ping", &Probe::Ping);
        d.op("Count", &Probe::Count);
        d.op("Say", &Probe::Say);
        d.field("target", &Probe::target);
        d.field("peer", &Probe::peer);
        d.field("items", &Probe::items);
        d.field("hits", &Probe::hits);
    }
    void awake() override { note("wake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixed"); }
    void update() override {
        note("update");
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void Ping() { note("Ping"); }
    void Count(int n) { note("Count " + std::to_string(n)); }
    void Say(std::string s) { note("Say " + s); }

    void note(const std::string& what) {
        if (quiet) return;
        journal(engine()).push_back(gameObject().name() + ":" + what);
    }

    Ref<GameObject> target;
    Ref<Probe> peer;
    CheckedList<Ref<GameObject>> items;
    int hits = 0;
    bool quiet = false;
    std::function<void(Probe&)> onUpdate;
};

class World : public ::testing::Test {
protected:
    World() {
        engine.log().setEcho(false);
        engine.setBuildList({{"Test", [this](Scene& s) {
                                  if (build) build(s);
                              }}});
    }

    // Builds the scene with `b` (fields wired before anything wakes).
    void load(std::function<void(Scene&)> b) {
        build = std::move(b);
        engine.loadSceneNow(0);
    }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
    // Journal entries that start with `prefix`, in order; fixed steps only when asked, since
    // at 60 frames a second only some frames have one.
    std::vector<std::string> entries(const std::string& prefix = "", bool withFixed = false) {
        std::vector<std::string> out;
        for (const auto& e : test::journal(engine))
            if (e.rfind(prefix, 0) == 0 && (withFixed || e.find(":fixed") == std::string::npos)) out.push_back(e);
        return out;
    }

    std::vector<std::string>& journal() { return test::journal(engine); }
    std::size_t logged(std::string_view text) const { return engine.log().count(text); }

    Engine engine;
    std::function<void(Scene&)> build;
};

}
