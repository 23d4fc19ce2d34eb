#pragma once
// The test world: a fresh, quiet engine per test, a scene built in code, frames stepped by hand,
// and small builders for the objects tests keep making (bodies and triggers, canvases and UI
// elements). The probe scripts that write into its journal live in Probes.h.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/geometry/MeshData.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/LogLines.h"
#include "support/Probes.h"

namespace trelm::test {

// One physics step: a frame of this length runs exactly one fixed step.
constexpr double kStep = 1.0 / 50.0;

class World : public ::testing::Test {
protected:
    World() {
        engine.log().setEcho(false);
        engine.setBuildList({{"Test", [this](Scene& s) {
                                  if (build) build(s);
                              }}});
    }

    // ---- Scene and frames
    // Builds the scene with `b` (fields wired before anything wakes).
    void load(std::function<void(Scene&)> b) {
        build = std::move(b);
        engine.loadSceneNow(0);
    }
    // Runs `n` frames of `dt` seconds.
    void frames(int n = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
    // Runs `n` frames of one physics step each.
    void steps(int n) { frames(n, kStep); }

    // ---- What happened
    std::vector<std::string>& journal() { return test::journal(engine); }
    // Journal entries that start with `prefix`, in order; fixed steps only when asked, since
    // at 60 frames a second only some frames have one.
    std::vector<std::string> entries(const std::string& prefix = "", bool withFixed = false) {
        std::vector<std::string> out;
        for (const auto& e : journal())
            if (e.rfind(prefix, 0) == 0 && (withFixed || e.find(":fixed") == std::string::npos)) out.push_back(e);
        return out;
    }
    // Log lines that contain `text`.
    std::size_t logged(std::string_view text) const { return engine.log().count(text); }
    // Error lines that mention every one of `names`.
    std::size_t errorsAbout(std::initializer_list<std::string_view> names) const {
        return test::errorsAbout(engine.log(), names);
    }

    // ---- Bodies (made in the active scene, no load needed)
    PhysicsWorld& world() { return engine.service<PhysicsWorld>(); }
    GameObject& object(const std::string& name, Vec3 position = Vec3(0.0f), GameObject* parent = nullptr) {
        GameObject& o = engine.createObject(name, parent);
        o.transform().setPosition(position);
        return o;
    }
    // A static box whose top face is at `top`.
    GameObject& groundBox(float top = 0.0f, Vec3 size = Vec3(40.0f, 2.0f, 40.0f)) {
        GameObject& g = object("Ground", Vec3(0.0f, top - size.y * 0.5f, 0.0f));
        g.addComponent<BoxCollider>().setSize(size);
        return g;
    }
    // A static two-triangle floor at height `top`.
    GameObject& groundMesh(float top = 0.0f, float half = 20.0f) {
        GameObject& g = object("Ground", Vec3(0.0f, top, 0.0f));
        MeshData m;
        for (Vec3 p : {Vec3(-half, 0, -half), Vec3(half, 0, -half), Vec3(half, 0, half), Vec3(-half, 0, half)})
            m.vertices.push_back({p});
        m.indices = {0, 2, 1, 0, 3, 2};
        g.addComponent<MeshCollider>().setMesh(std::move(m));
        return g;
    }
    GameObject& ball(const std::string& name, Vec3 position, float radius = 0.5f, float mass = 1.0f) {
        GameObject& b = object(name, position);
        b.addComponent<SphereCollider>().setRadius(radius);
        b.addComponent<Rigidbody>().setMass(mass);
        return b;
    }
    GameObject& crate(const std::string& name, Vec3 position, Vec3 size = Vec3(1.0f), float mass = 1.0f) {
        GameObject& b = object(name, position);
        b.addComponent<BoxCollider>().setSize(size);
        b.addComponent<Rigidbody>().setMass(mass);
        return b;
    }
    GameObject& triggerBox(const std::string& name, Vec3 position, Vec3 size = Vec3(2.0f)) {
        GameObject& t = object(name, position);
        auto& box = t.addComponent<BoxCollider>();
        box.setSize(size);
        box.setIsTrigger(true);
        return t;
    }
    static Rigidbody& body(GameObject& o) { return o.requireComponent<Rigidbody>(); }

    // ---- User interface (made inside a scene builder)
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

    Engine engine;
    std::function<void(Scene&)> build;
};

}
