#pragma once
// A script that counts the contact points and trigger events its body sees, so a physics
// benchmark can report how busy its scene was per step. The counts are shared by every copy;
// a benchmark zeroes them after its warm-up.
#include "platform/core/Script.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace trelm::bench {

struct ContactCounter : Script<ContactCounter> {
    static constexpr const char* kTypeName = "BenchContactCounter";
    void onCollisionEnter(const Collision& c) override { hits += static_cast<long>(c.contactCount()); }
    void onTriggerEnter(Collider&) override { ++events; }
    void onTriggerStay(Collider&) override { ++events; }
    void onTriggerExit(Collider&) override { ++events; }
    static void reset() { hits = events = 0; }
    static inline long hits = 0;
    static inline long events = 0;
};

}
