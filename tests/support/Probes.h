#pragma once
// Scripts that write down what they were told, for tests to compare against: the lifecycle
// probe, the pointer and bound-call probes of the UI, and the physics callback log. Probes note
// "object:what" lines into the journal of their engine, in order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Script.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"

namespace trelm::test {

// What the probes of one engine noted, in order.
inline PerEngine<std::vector<std::string>> journalOf;
inline std::vector<std::string>& journal(Engine& engine) { return journalOf(engine); }

// Notes every lifecycle callback and the calls by name it declares.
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

// Notes the pointer events it is given and the bound calls it takes.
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
    void note(const std::string& what) { journal(engine()).push_back(gameObject().name() + ":" + what); }
};

// A script that only takes bound calls, so pointer events pass it by.
class CallProbe : public Script<CallProbe> {
public:
    static constexpr const char* kTypeName = "CallProbe";
    static void declare(Declare<CallProbe>& d) {
        d.op("Clicked", &CallProbe::Clicked);
        d.op("OnPress", &CallProbe::OnPress);
    }
    void Clicked() { journal(engine()).push_back(gameObject().name() + ":Clicked"); }
    void OnPress(bool down) { journal(engine()).push_back(gameObject().name() + ":OnPress " + (down ? "true" : "false")); }
};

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

}
