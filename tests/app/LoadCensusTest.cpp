/*
 * Checks how a load's counts are judged against those the same load had in run 1, and that a
 * census of a live engine counts what it holds. The verdict tests feed hand-made censuses to a
 * LoadWatch in run order, because the first run sets the baseline for later ones. The last test
 * compares two censuses of one engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/LoadCensus.h"
#include "platform/core/Engine.h"

namespace trelm {
namespace {

using V = LoadWatch::Verdict;

// One load's counts over the runs, and what the watch says of each.
struct Case {
    const char* what;
    std::vector<Census> runs;
    std::vector<V> verdicts;
};

TEST(LoadWatch, ALoadHoldingMoreRunAfterRunIsALeakAndOnceIsNot) {
    // The counts are objects, routines, pending calls and voices, in that order.
    const Census base{100, 2, 1, 1};
    const Case cases[] = {
        {"the same every run", {base, base, base}, {V::Baseline, V::Same, V::Same}},
        {"an object more each run", {base, {101, 2, 1, 1}, {102, 2, 1, 1}}, {V::Baseline, V::MoreOnce, V::Leak}},
        {"a routine kept from run 2 on", {base, {100, 3, 1, 1}, {100, 3, 1, 1}, {100, 3, 1, 1}},
         {V::Baseline, V::MoreOnce, V::Leak, V::Leak}},
        {"a call left pending", {base, {100, 2, 2, 1}, {100, 2, 2, 1}}, {V::Baseline, V::MoreOnce, V::Leak}},
        {"a sound ringing out now and then", {base, {100, 2, 1, 2}, base, {100, 2, 1, 2}, base},
         {V::Baseline, V::MoreOnce, V::Same, V::MoreOnce, V::Same}},
        {"fewer is no leak", {base, {99, 2, 1, 0}, {99, 2, 1, 0}}, {V::Baseline, V::Fewer, V::Fewer}},
    };
    for (const Case& c : cases) {
        // A new watch for each case, since they all use the same load key and would otherwise
        // share a baseline.
        LoadWatch watch;
        // Index 0 goes in as run 1. Routines of 2, 3, 3, 3 give MoreOnce, then Leak twice: staying
        // above the baseline is enough, without further growth.
        for (std::size_t run = 0; run < c.runs.size(); ++run)
            EXPECT_EQ(watch.note(static_cast<int>(run) + 1, {4, 7}, c.runs[run]), c.verdicts[run]) << c.what << ", run " << run + 1;
    }
}

TEST(LoadWatch, EachLoadIsKeptApartAndOneTheFirstRunNeverMadeIsNotJudged) {
    LoadWatch watch;
    watch.note(1, {4, 1}, {100, 0, 0, 0});
    watch.note(1, {4, 2}, {120, 0, 0, 0});
    // Level 2's load holds more than level 1's did, as it should: each is judged against its own.
    EXPECT_EQ(watch.note(2, {4, 2}, {120, 0, 0, 0}), V::Same);
    EXPECT_EQ(watch.note(2, {4, 1}, {100, 0, 0, 0}), V::Same);
    // Run 1 had no such load, so there is no baseline, and checked() stays at 2.
    EXPECT_EQ(watch.note(2, {4, 3}, {500, 0, 0, 0}), V::Unknown);
    EXPECT_EQ(watch.checked(), 2);
    EXPECT_EQ(watch.differing(), 0);
    ASSERT_NE(watch.baseline({4, 2}), nullptr);
    EXPECT_EQ(watch.baseline({4, 2})->objects, 120u);
}

TEST(Census, CountsTheObjectsCallsAndRoutinesAnEngineHolds) {
    Engine engine;
    const Census empty = Census::of(engine);
    engine.createObject("A");
    // The parent is an object too, so this line adds two.
    engine.createObject("B", &engine.createObject("Parent"));
    const Census three = Census::of(engine);
    EXPECT_EQ(three.objects, empty.objects + 3);
    EXPECT_EQ(three.calls, empty.calls);
    EXPECT_EQ(three.describe(), std::to_string(three.objects) + " objects, 0 routines, 0 pending calls, 0 voices");
}

}
}
