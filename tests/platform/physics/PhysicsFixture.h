#pragma once
// A small world for the physics tests: an engine with a scene built in code, shape helpers and
// a recording script, stepped one fixed step per frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Script.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace trelm::test {

constexpr double kStep = 1.0 / 50.0;

// Writes down every physics callback it gets, as "kind other-object" lines.
struct ContactLog : Script<ContactLog> {
    static constexpr const char* kTypeName = "ContactLog";

    struct Hit {
        std::string other;
        Collider* self = nullptr;
        Collider* collider = nullptr;
        Rigidbody* rigidbody = nullptr;
        Vec3 relativeVelocity{0.0f};
        std::vector<ContactPoint> contacts;
    };

    void onTriggerEnter(Collider& other) override { note("enter", other, onEnter); }
    void onTriggerStay(Collider& other) override { note("stay", other, onStay); }
    void onTriggerExit(Collider& other) override { note("exit", other, onExit); }
    void onCollisionEnter(const Collision& c) override {
        events.push_back("hit " + c.gameObject->name());
        journal->push_back(events.back());
        hits.push_back({c.gameObject->name(), c.thisCollider, c.collider, c.rigidbody, c.relativeVelocity, c.contacts});
        if (onHit) onHit(c);
    }
    std::size_t count(const std::string& line) const {
        std::size_t n = 0;
        for (const auto& e : events) n += e == line;
        return n;
    }

    std::vector<std::string> events;
    // The same lines, readable after the script's object is gone.
    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
    std::vector<Collider*> selves;  // what currentTriggerSelf() said in each trigger callback
    std::vector<Hit> hits;
    std::function<void(Collider&)> onEnter, onStay, onExit;
    std::function<void(const Collision&)> onHit;

private:
    void note(const char* kind, Collider& other, const std::function<void(Collider&)>& hook) {
        // Reading the other side's name proves it is still alive.
        events.push_back(std::string(kind) + " " + other.gameObject().name());
        journal->push_back(events.back());
        selves.push_back(engine().service<PhysicsWorld>().currentTriggerSelf());
        if (hook) hook(other);
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override { engine.log().setEcho(false); }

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

    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kStep);
    }

    Engine engine;
};

}
