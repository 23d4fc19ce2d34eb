/*
 * Checks the object hierarchy: world poses, look-up by path, name, tag and type, cloning, handles
 * to removed objects and refused parenting. Raw pointers caught in the load callback give the
 * tests direct access to their objects, while Ref handles serve where a removal has to be noticed.
 * Destruction has two stages that the tests keep apart: tag counts drop at once, but a handle
 * reads as empty only after the next frame has run.
 */
#include <glm/gtc/epsilon.hpp>

#include "support/World.h"

namespace trelm::test {
namespace {

using Objects = World;

// Compares component by component; each of the three must lie within 1e-4, which absorbs float
// rounding from the rotations.
bool near(Vec3 a, Vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

TEST_F(Objects, WorldPoseFollowsParentsAndSurvivesReparenting) {
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    load([&](Scene& s) {
        parent = &s.create("Parent");
        child = &s.create("Child", parent);
    });
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    parent->transform().setLocalScale(Vec3(2));
    child->transform().setLocalPosition({0, 0, 1});
    // +Z of a parent turned 90 degrees about Y points along world +X; scale 2 doubles the offset.
    EXPECT_TRUE(near(child->transform().position(), {12, 0, 0}));
    EXPECT_TRUE(near(child->transform().forward(), {1, 0, 0}));
    const auto before = child->transform().version();
    // Detaching keeps the world pose by rewriting the local one: the parent's scale of 2 moves
    // into the child's own local scale, and the position stays at (12, 0, 0).
    child->setParent(nullptr);
    EXPECT_GT(child->transform().version(), before);  // moved in the world, so it counts as a change
    EXPECT_TRUE(near(child->transform().position(), {12, 0, 0}));
    EXPECT_TRUE(near(child->transform().localScale(), Vec3(2)));
    EXPECT_EQ(parent->childCount(), 0u);
}

TEST_F(Objects, FindingByPathChildNameAndTag) {
    load([](Scene& s) {
        auto& canvas = s.create("Canvas");
        auto& pause = s.create("Pause", &canvas);
        s.create("Resume", &pause);
        s.create("Enemy").setTag("Enemy");
        auto& off = s.create("Hidden");
        // Shares the tag with the active Enemy, so a count of 1 below shows that inactive objects
        // are left out.
        off.setTag("Enemy");
        off.setActive(false);
    });
    EXPECT_EQ(engine.find("Canvas/Pause/Resume")->name(), "Resume");
    // A path has to name each level, and Resume sits under Pause.
    EXPECT_FALSE(engine.find("Canvas/Resume"));
    EXPECT_EQ(engine.find("Canvas")->findChild("Pause/Resume")->path(), "Canvas/Pause/Resume");
    EXPECT_EQ(engine.countWithTag("Enemy"), 1u);
    EXPECT_EQ(engine.findWithTag("Enemy")->name(), "Enemy");
    engine.find("Enemy")->setTag("Untagged");
    // Changing the tag updates the look-up at once, with no frame in between.
    EXPECT_EQ(engine.countWithTag("Enemy"), 0u);
    EXPECT_FALSE(engine.findWithTag("Enemy"));
    // requireChild throws on a miss, where findChild gives back an empty result.
    EXPECT_THROW(engine.find("Canvas")->requireChild("Nope"), ContentError);
    // By name alone: anywhere in the hierarchy, active objects only.
    EXPECT_EQ(engine.findByName("Resume")->path(), "Canvas/Pause/Resume");
    EXPECT_FALSE(engine.findByName("Hidden"));
}

TEST_F(Objects, TagIndexStaysRightThroughDestruction) {
    std::vector<GameObject*> made;
    load([&](Scene& s) {
        for (int i = 0; i < 5; ++i) {
            made.push_back(&s.create("E" + std::to_string(i)));
            made.back()->setTag("Enemy");
        }
    });
    engine.destroy(*made[1]);
    engine.destroy(*made[3]);
    // No frame has run yet, so the two destroyed objects still exist and are only passed over.
    EXPECT_EQ(engine.countWithTag("Enemy"), 3u);  // destroyed ones no longer count
    frames(1);
    std::vector<std::string> names;
    for (GameObject* o : engine.findAllWithTag("Enemy")) names.push_back(o->name());
    // Sorted because the order of the tagged objects is not part of what is checked.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"E0", "E2", "E4"}));
}

TEST_F(Objects, CloneCopiesFieldsAndRemapsReferencesInsideTheCopiedHierarchy) {
    GameObject* outside = nullptr;
    GameObject* prefab = nullptr;
    load([&](Scene& s) {
        outside = &s.create("Outside");
        prefab = &s.create("Enemy");
        prefab->setTag("Enemy");
        auto& gun = s.create("Gun", prefab);
        auto& root = prefab->addComponent<Probe>();
        auto& inner = gun.addComponent<Probe>();
        // The root refers to an object and a component inside the prefab, and its list mixes one
        // object outside with one inside, so the copy has to tell the two kinds apart.
        root.target = gun;
        root.peer = inner;
        root.items.push_back(Ref<GameObject>(*outside));
        root.items.push_back(Ref<GameObject>(gun));
        root.hits = 5;
        prefab->transform().setLocalPosition({1, 2, 3});
    });
    // Drops the prefab's own waking, so the later comparison sees only the copy's entries.
    journal().clear();
    GameObject& copy = engine.instantiate(*prefab);
    auto* p = copy.getComponent<Probe>();
    GameObject& copiedGun = copy.child(0);
    // Only the root of the copy gets the suffix; its child is still called Gun in the entries
    // below.
    EXPECT_EQ(copy.name(), "Enemy(Clone)");
    EXPECT_EQ(copy.tag(), "Enemy");
    EXPECT_EQ(p->hits, 5);
    // Compares addresses, so a handle still pointing at the prefab's Gun would fail although the
    // names match.
    EXPECT_EQ(p->target.get(), &copiedGun);
    EXPECT_EQ(p->peer.get(), copiedGun.getComponent<Probe>());
    EXPECT_EQ(p->items[0].get(), outside);    // outside the hierarchy: kept
    EXPECT_EQ(p->items[1].get(), &copiedGun);  // inside: remapped
    EXPECT_TRUE(near(copy.transform().position(), {1, 2, 3}));
    // The copy wakes as a whole after wiring.
    EXPECT_EQ(entries(), (std::vector<std::string>{"Enemy(Clone):wake", "Enemy(Clone):enable", "Gun:wake", "Gun:enable"}));
    EXPECT_EQ(engine.countWithTag("Enemy"), 2u);
}

TEST_F(Objects, HandlesReadNoneOnceTheTargetIsRemoved) {
    GameObject* a = nullptr;
    load([&](Scene& s) { a = &s.create("A"); });
    Ref<GameObject> ref(*a);
    // A handle to a component empties together with the object that owns the component.
    Ref<Probe> probe(a->addComponent<Probe>());
    engine.destroy(*a);
    EXPECT_TRUE(ref);  // removal takes effect at the end of the frame
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe);
    EXPECT_TRUE(ref == nullptr);
    // Using an emptied handle raises a content error, which is what lets a script callback fail
    // without ending the frame.
    EXPECT_THROW(ref->name(), ContentError);
}

TEST_F(Objects, FirstObjectOfATypeSkipsInactiveOnes) {
    load([](Scene& s) {
        // Created first, so a search that did not skip inactive objects would return this one.
        auto& off = s.create("Off");
        off.addComponent<Probe>();
        off.setActive(false);
        s.create("On").addComponent<Probe>();
    });
    EXPECT_EQ(engine.findObjectOfType<Probe>()->name(), "On");
    EXPECT_EQ(engine.findObjectOfType<Probe>(true)->name(), "Off");
    EXPECT_EQ(engine.findObjectsOfType<Probe>().size(), 1u);
}

TEST_F(Objects, ParentingUnderOwnDescendantIsRefused) {
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    load([&](Scene& s) {
        a = &s.create("A");
        b = &s.create("B", a);
    });
    // This would close a loop, A under B under A. The call leaves the hierarchy as it was and logs
    // one error naming both objects instead of throwing.
    a->setParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(errorsAbout({"'A'", "'B'"}), 1u);
}

}
}
