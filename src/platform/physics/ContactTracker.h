#pragma once
// Turns a step's Bullet manifolds into one entry per touching collider pair and compares them
// with the previous step's, giving enter, stay and exit events (internal to physics). It reads
// each manifold during the step, right after Bullet updated it (see ManifoldObserver).
// Pairs and events are ordered by the colliders' creation sequence, never by address. Most pairs
// carry on from the step before, whose list is already in that order: a hit finds its old pair
// through a per-collider index, and only the pairs that are new are sorted and merged in.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/BulletSpace.h"

namespace trelm {

class Collider;
class PhysicsRegistry;
struct ColliderRef;

// Solid contacts count from this separation on, so a resting contact that breathes a little is
// still one contact.
constexpr float kContactOffset = 0.01f;

enum class ContactKind { Enter, Stay, Exit };

struct ContactPair {
    std::uint64_t low = 0, high = 0;  // the two colliders' sequences; `a` has `low`
    Collider* a = nullptr;
    Collider* b = nullptr;
    int refA = -1;          // a's row in the registry's ColliderRef table
    bool trigger = false;
    bool enteredA = false;  // side a was told of the enter (so it must hear the exit)
    bool enteredB = false;
    bool dead = false;      // a side left the simulation; nothing more is reported for it
};

// A contact point as seen from side a of its pair.
struct PairContact {
    Vec3 point{0.0f};
    Vec3 normalTowardA{0.0f};
    float separation = 0.0f;
};

struct ContactEvent {
    ContactKind kind = ContactKind::Enter;
    std::size_t pair = 0;             // enter and stay: index into pairs()
    ContactPair gone;                 // exit: the pair as it last was
    std::size_t contactsBegin = 0;    // solid enters: range in contacts()
    std::size_t contactsEnd = 0;
    Vec3 velocityA{0.0f}, velocityB{0.0f};  // solid enters: body velocities before the step
};

class ContactTracker : public ManifoldObserver {
public:
    // Before the step: last step's pairs become the ones to carry on from.
    void beginStep(const PhysicsRegistry& registry);
    // After the step, before any callback can change the world: this step's pairs and events.
    void collect(const PhysicsRegistry& registry);
    // This step's events, in pair order.
    const std::vector<ContactEvent>& events() const { return events_; }
    ContactPair& pair(std::size_t i) { return pairs_[i]; }
    const std::vector<PairContact>& contacts() const { return contacts_; }
    // Ends every pair of `c`; returns the trigger pairs whose sides must now hear an exit.
    std::vector<ContactPair> drop(const Collider& c);
    // Pairs touching after the last step (dropped ones included until the next step).
    std::size_t pairCount() const { return pairs_.size(); }

    void narrowPhaseStarted() override;
    void manifoldUpdated(const btPersistentManifold& m) override;

private:
    // Touching points of a pair that did not touch after the last step.
    struct Hit {
        std::uint64_t low, high;
        Collider* a;
        Collider* b;
        int refA;
        bool trigger;
        bool swapped;  // a is the manifold's second body
        const btPersistentManifold* manifold;
        std::uint8_t points;  // bit set of the manifold's points that belong to this pair
    };
    // Where a collider's pairs as side a sit in pairs_, valid for the step it was written in.
    struct Range {
        std::uint32_t step = 0;
        std::uint32_t begin = 0, end = 0;
    };
    void note(int ref0, int ref1, bool trigger, const btPersistentManifold& m, std::uint8_t points);
    void addPair(const ContactPair& pair);
    void recordContacts(std::size_t hitBegin, std::size_t hitEnd, ContactEvent& ev);

    const std::vector<ColliderRef>* refs_ = nullptr;  // the registry's, for the step under way
    int narrowPhases_ = 0;                            // in the step under way

    std::vector<Hit> fresh_;
    std::vector<ContactPair> pairs_;
    std::vector<ContactPair> previous_;
    // Dense copies beside pairs_ and previous_, for finding a carried pair: its b side, and
    // whether it was dropped.
    std::vector<std::uint64_t> highs_, previousHighs_;
    std::vector<std::uint8_t> dropped_, previousDropped_;
    std::vector<std::uint8_t> carried_;  // by previous_: touching again this step
    std::vector<Range> ranges_;          // by ColliderRef row
    std::uint32_t step_ = 1;
    std::vector<ContactEvent> events_;
    std::vector<PairContact> contacts_;
};

}
