/*
 * Checks when a TransformWatch tells its watcher that a transform has changed, be it through the
 * object itself or through a parent above it. The fixture builds a small hierarchy in a fresh
 * Engine; tests watch Leaf, then move, reparent or destroy objects and count what a Recorder
 * heard. A watch whose mark was kept stays quiet until clearMoved(), so tests clear it before they
 * expect another report. The last test compares two ways of writing a pose.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace trelm::test {
namespace {

// Writes down which watches it heard of; keeps the mark unless told otherwise.
struct Recorder : TransformWatcher {
    // The result decides what the watch does next: true leaves it marked and silent until
    // clearMoved(), false drops the mark so that the next change is reported too.
    bool transformMoved(TransformWatch& w) override {
        heard.push_back(&w);
        return keep;
    }
    std::vector<TransformWatch*> heard;
    bool keep = true;
};

// Root / Mid / Leaf, with Other and Aside as separate roots.
class TransformWatchTest : public ::testing::Test {
protected:
    void SetUp() override { engine.log().setEcho(false); }

    Engine engine;
    GameObject& root = engine.createObject("Root");
    GameObject& mid = engine.createObject("Mid", &root);
    GameObject& leaf = engine.createObject("Leaf", &mid);
    GameObject& other = engine.createObject("Other");
    GameObject& aside = engine.createObject("Aside");
    Recorder recorder;
};

struct Change {
    const char* name;
    bool reaches;  // whether a watch on Leaf hears of it
    // Takes the objects as arguments because the cases are built outside the fixture, before its
    // objects exist.
    std::function<void(GameObject& root, GameObject& mid, GameObject& leaf, GameObject& other)> apply;
};

class WatchedChangeTest : public TransformWatchTest, public ::testing::WithParamInterface<Change> {};

// Runs once per Change on a newly built hierarchy. A change that reaches Leaf must give exactly
// one report, even when the call writes several parts of the pose.
TEST_P(WatchedChangeTest, LeafHearsOfChangesOnItsChainOnly) {
    TransformWatch watch;
    watch.watch(leaf.transform(), recorder);
    GetParam().apply(root, mid, leaf, other);
    if (!GetParam().reaches) {
        EXPECT_TRUE(recorder.heard.empty());
        EXPECT_FALSE(watch.moved());
        return;
    }
    ASSERT_EQ(recorder.heard.size(), 1u);
    EXPECT_EQ(recorder.heard[0], &watch);
    EXPECT_TRUE(watch.moved());
    EXPECT_EQ(watch.transform(), &leaf.transform());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WatchedChangeTest,
    ::testing::Values(
        Change{"OwnPosition", true, [](auto&, auto&, auto& l, auto&) { l.transform().setLocalPosition({1, 0, 0}); }},
        Change{"ParentRotation", true, [](auto&, auto& m, auto&, auto&) { m.transform().setEulerAngles({0, 30, 0}); }},
        Change{"GrandparentScale", true, [](auto& r, auto&, auto&, auto&) { r.transform().setLocalScale(Vec3(2)); }},
        Change{"OwnNewParent", true, [](auto&, auto&, auto& l, auto& o) { l.setParent(&o); }},
        Change{"ParentNewParentKeepingLocals", true, [](auto&, auto& m, auto&, auto& o) { m.setParent(&o, false); }},
        Change{"WorldPoseAtOnce", true,
               [](auto&, auto&, auto& l, auto&) { l.transform().setPositionAndRotation({1, 2, 3}, quatFromEuler({0, 45, 0})); }},
        Change{"UnrelatedObject", false, [](auto&, auto&, auto&, auto& o) { o.transform().setLocalPosition({5, 0, 0}); }},
        Change{"ChildOfWatched", false,
               [](auto&, auto&, auto& l, auto&) {
                   // A child of the watched object moving leaves the watched pose alone.
                   GameObject& below = l.engine().createObject("Below", &l);
                   // Creating Below under Leaf must go unreported as well as this move, since the
                   // list is checked after the whole lambda has run.
                   below.transform().setLocalPosition({0, 1, 0});
               }}),
    [](const auto& info) { return std::string(info.param.name); });

// Three moves at three levels of the chain give one report, because the mark set by the first is
// still there for the other two.
TEST_F(TransformWatchTest, AKeptMarkIsReportedOnceUntilCleared) {
    TransformWatch watch;
    watch.watch(leaf.transform(), recorder);
    root.transform().setLocalPosition({1, 0, 0});
    mid.transform().setLocalPosition({0, 1, 0});
    leaf.transform().setLocalPosition({0, 0, 1});
    EXPECT_EQ(recorder.heard.size(), 1u) << "one report however often it moves before the watcher looks";
    watch.clearMoved();
    root.transform().setLocalPosition({2, 0, 0});
    EXPECT_EQ(recorder.heard.size(), 2u);

    // A watcher that declines the mark hears every change.
    Recorder declining;
    declining.keep = false;
    TransformWatch second;
    second.watch(leaf.transform(), declining);
    leaf.transform().setLocalPosition({0, 0, 2});
    leaf.transform().setLocalPosition({0, 0, 3});
    EXPECT_EQ(declining.heard.size(), 2u);
    EXPECT_FALSE(second.moved());
    EXPECT_EQ(recorder.heard.size(), 2u) << "the first watch still holds its mark";
}

TEST_F(TransformWatchTest, ReparentingCarriesTheWatchToTheNewChain) {
    TransformWatch watch;
    watch.watch(leaf.transform(), recorder);
    mid.setParent(&other);  // Mid and Leaf now sit under Other
    // Reparenting Mid has marked the watch. If the mark stayed, the list below would be empty for
    // the wrong reason, as a marked watch reports nothing.
    watch.clearMoved();
    recorder.heard.clear();

    root.transform().setLocalPosition({3, 0, 0});
    EXPECT_TRUE(recorder.heard.empty()) << "the old root no longer leads to the watch";
    other.transform().setLocalPosition({0, 3, 0});
    EXPECT_EQ(recorder.heard.size(), 1u) << "the new root does";

    // Back to a root of its own, then to Aside: each hop leaves nothing behind.
    watch.clearMoved();
    // Mid becomes a root with Leaf still below it, then Leaf leaves it for Aside. After that Root,
    // Other and Mid no longer lie above Leaf.
    mid.setParent(nullptr);
    leaf.setParent(&aside);
    watch.clearMoved();
    recorder.heard.clear();
    for (GameObject* o : {&root, &other, &mid}) o->transform().setLocalPosition({1, 1, 1});
    EXPECT_TRUE(recorder.heard.empty());
    aside.transform().setLocalScale(Vec3(3));
    EXPECT_EQ(recorder.heard.size(), 1u);
}

TEST_F(TransformWatchTest, WatchesComeAndGoIndependently) {
    Recorder otherRecorder;
    TransformWatch a, b;
    a.watch(leaf.transform(), recorder);
    b.watch(leaf.transform(), otherRecorder);
    root.transform().setLocalPosition({1, 0, 0});
    EXPECT_EQ(recorder.heard.size(), 1u);
    EXPECT_EQ(otherRecorder.heard.size(), 1u);

    a.unwatch();
    // The first move of Root marked b, so it would miss the second one without this.
    b.clearMoved();
    root.transform().setLocalPosition({2, 0, 0});
    EXPECT_EQ(recorder.heard.size(), 1u) << "unwatched";
    EXPECT_EQ(otherRecorder.heard.size(), 2u) << "the other watch stays";
    EXPECT_EQ(a.transform(), nullptr);

    // Watching again moves the watch, with a clear mark.
    b.watch(other.transform(), otherRecorder);
    EXPECT_FALSE(b.moved());
    root.transform().setLocalPosition({3, 0, 0});
    EXPECT_EQ(otherRecorder.heard.size(), 2u);
    other.transform().setLocalPosition({3, 0, 0});
    EXPECT_EQ(otherRecorder.heard.size(), 3u);
}

TEST_F(TransformWatchTest, AWatchOutlivingItsObjectLetsGo) {
    TransformWatch watch;
    watch.watch(leaf.transform(), recorder);
    engine.destroy(root);
    // The watch is examined after a whole frame, so the test does not depend on Leaf being gone as
    // soon as destroy() returns.
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(watch.transform(), nullptr);
    watch.unwatch();  // nothing left to unlink
    other.transform().setLocalPosition({1, 0, 0});
    EXPECT_TRUE(recorder.heard.empty());
}

// Mid gets the pose in two calls and Leaf gets it in one, both below Root. Root is moved, turned
// and unevenly scaled, so turning the world pose into local values takes real work.
TEST_F(TransformWatchTest, PositionAndRotationAtOnceMatchSettingThemInTurn) {
    root.transform().setPosition({4, -2, 1});
    root.transform().setEulerAngles({10, 70, -20});
    root.transform().setLocalScale({2, 0.5f, 1.5f});
    const Vec3 p(1.25f, 3.5f, -7.0f);
    const Quat q = quatFromEuler({33, -12, 80});
    mid.transform().setPosition(p);
    mid.transform().setRotation(q);
    leaf.setParent(&root, false);
    // Read after the reparenting, so that just the combined write lies between the two versions.
    const auto before = leaf.transform().version();
    leaf.transform().setPositionAndRotation(p, q);
    EXPECT_EQ(leaf.transform().version(), before + 1) << "one change";
    // Bit for bit, so a run repeats whichever way the pose was written.
    const Vec3 pa = mid.transform().localPosition(), pb = leaf.transform().localPosition();
    const Quat qa = mid.transform().localRotation(), qb = leaf.transform().localRotation();
    // Comparing bytes is stricter than comparing floats with ==, which takes 0.0 and -0.0 as
    // equal.
    EXPECT_EQ(0, std::memcmp(&pa, &pb, sizeof pa));
    EXPECT_EQ(0, std::memcmp(&qa, &qb, sizeof qa));
}

}
}
