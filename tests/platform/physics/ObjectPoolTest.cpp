/*
 * Tests ObjectPool with a type that counts its live objects, so a missed or doubled destructor
 * call shows as a wrong count. One run takes ten objects from chunks of four, frees one and reuses
 * its slot, and borrows one more through makeUnique.
 */
#include "platform/physics/ObjectPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace trelm::test {
namespace {

// Over-aligned like Bullet's bodies, and counting its lives.
struct alignas(16) Tracked {
    explicit Tracked(int v) : value(v) { ++alive; }
    ~Tracked() { --alive; }
    int value;
    static inline int alive = 0;
};

TEST(ObjectPoolTest, MakesAlignedObjectsAcrossChunksAndReusesFreedSlots) {
    {
        ObjectPool<Tracked, 4> pool;
        std::vector<Tracked*> made;
        for (int i = 0; i < 10; ++i) made.push_back(pool.make(i));  // three chunks
        EXPECT_EQ(Tracked::alive, 10);
        std::set<Tracked*> distinct(made.begin(), made.end());
        EXPECT_EQ(distinct.size(), made.size());
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(made[static_cast<std::size_t>(i)]->value, i);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(made[static_cast<std::size_t>(i)]) % 16, 0u);
        }
        EXPECT_EQ(made[1], made[0] + 1) << "side by side within a chunk";

        pool.destroy(made[6]);
        EXPECT_EQ(Tracked::alive, 9);
        Tracked* again = pool.make(60);
        EXPECT_EQ(again, made[6]) << "the freed slot comes back first";
        EXPECT_EQ(again->value, 60);

        // The owner gives its object back on reset, so the count goes 10, 11, 10.
        auto owned = pool.makeUnique(7);
        EXPECT_EQ(Tracked::alive, 11);
        owned.reset();
        EXPECT_EQ(Tracked::alive, 10);
        // made[6] and again are the same slot, so the loop skips it and it is destroyed once.
        for (Tracked* t : made)
            if (t != made[6]) pool.destroy(t);
        pool.destroy(again);
    }
    EXPECT_EQ(Tracked::alive, 0);
}

}
}
