// Clones copy what the declarations list and nothing else, and refuse types that hold a
// reference no declaration covers.
#include <functional>

#include "support/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace trelm::test {
namespace {

// Wired by the scene, but the declaration forgot it.
class Forgetful : public Script<Forgetful> {
public:
    static constexpr const char* kTypeName = "Forgetful";
    static void declare(Declare<Forgetful>& d) { d.field("speed", &Forgetful::speed); }
    float speed = 1;
    Ref<GameObject> wired;
};

// A reference tucked into a record declared as a plain copied value.
struct Wiring {
    Ref<GameObject> muzzle;
    float spread = 0;
};
class Tucked : public Script<Tucked> {
public:
    static constexpr const char* kTypeName = "Tucked";
    // value() copies the record as a whole, so nothing would turn the reference inside it towards
    // the clone's own objects.
    static void declare(Declare<Tucked>& d) { d.value("wiring", &Tucked::wiring); }
    Wiring wiring;
};

// A base with a reference but no declareBase: the derived type's declaration cannot see it.
class Aimer : public ScriptBase {
public:
    // Gunner inherits this reference, but nothing in its own type says that it exists.
    Ref<GameObject> sight;
};
class Gunner : public ComponentType<Gunner, Aimer> {
public:
    static constexpr const char* kTypeName = "Gunner";
    std::uint32_t callbacks() const override { return 0; }
};

// A custom field that forgets to say how a clone copies it.
class Sloppy : public Script<Sloppy> {
public:
    static constexpr const char* kTypeName = "Sloppy";
    static void declare(Declare<Sloppy>& d) {
        FieldInfo f;
        // Gives a name and marks the field as a list, but sets nothing that could copy its
        // contents, which makes building the type's information throw.
        f.name = "routes";
        f.isList = true;
        d.custom(std::move(f));
    }
};

// Settings, a runtime reference and runtime state, declared the way a script would.
class Turret : public Script<Turret> {
public:
    static constexpr const char* kTypeName = "Turret";
    static void declare(Declare<Turret>& d) {
        // The declaration decides what a clone gets: field() carries a setting or reference
        // across, with references into the prefab pointed at the clone's own objects, and value()
        // copies as it stands.
        d.field("barrel", &Turret::barrel);
        d.field("range", &Turret::range);
        d.value("onFire", &Turret::onFire);
        // Counts as covered, so the type may be cloned, but the clone's reference starts
        // unassigned.
        d.runtime(&Turret::lockedOn);
    }
    void update() override { ++shotsFired; }
    Ref<GameObject> barrel;
    float range = 10;
    std::function<int()> onFire;
    Ref<GameObject> lockedOn;  // found while playing
    // Not declared at all, which is allowed because it is no reference; a clone begins at zero.
    int shotsFired = 0;
};

class Clones : public World {
protected:
    // A prefab carrying T on a child cannot be cloned, and trying leaves nothing behind.
    template <class T>
    void expectRefused(const char* type) {
        SCOPED_TRACE(type);
        GameObject& prefab = engine.createObject("Enemy");
        // The component sits on a child, so the refusal must search below the prefab's root and
        // give the path 'Enemy/Gun'.
        GameObject& gun = engine.createObject("Gun", &prefab);
        gun.addComponent<T>();
        // Counted after the prefab and its child are made, so any difference later comes from the
        // attempted clone.
        std::size_t before = 0;
        engine.forEachObject([&](GameObject&) { ++before; });
        try {
            engine.instantiate(prefab);
            // Records the failure without leaving the function, so the object count and the
            // clean-up below still run.
            ADD_FAILURE() << "the clone was made";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("cannot clone 'Enemy'"), std::string::npos) << what;
            EXPECT_NE(what.find(std::string(type) + " on 'Enemy/Gun'"), std::string::npos) << what;
        }
        std::size_t after = 0;
        engine.forEachObject([&](GameObject&) { ++after; });
        EXPECT_EQ(after, before) << "a refused clone leaves nothing half made";
        // Removes the prefab so that the next type tried starts without another "Enemy" in the
        // world.
        engine.destroy(prefab);
        frames(1);
    }
};

TEST_F(Clones, AReferenceNoDeclarationCoversIsRefused) {
    load([](Scene&) {});
    expectRefused<Forgetful>("Forgetful");
    expectRefused<Tucked>("Tucked");
    expectRefused<Gunner>("Gunner");

    // From a script, the refusal is that step's content error and the scene runs on.
    GameObject& prefab = engine.createObject("Enemy");
    prefab.addComponent<Forgetful>();
    auto& spawner = engine.createObject("Spawner").addComponent<Probe>();
    spawner.quiet = true;
    // Tries the clone in every update. The lambda holds the prefab by reference, which stays valid
    // because the prefab is not destroyed in this test.
    spawner.onUpdate = [&](Probe& self) { self.engine().instantiate(prefab); };
    frames(2);
    // Two frames give two errors, so the first failure did not switch the spawner off.
    EXPECT_EQ(errorsAbout({"'Spawner'", "update", "clone", "'Enemy'", "Forgetful"}), 2u);
    EXPECT_FALSE(engine.find("Enemy(Clone)"));

    // A custom field with no copy would be dropped by every clone; the type fails at first use.
    EXPECT_THROW(Sloppy::staticTypeInfo(), std::logic_error);
}

TEST_F(Clones, ACloneTakesDeclaredFieldsAndStartsItsRuntimeStateFresh) {
    GameObject* prefab = nullptr;
    GameObject* outside = nullptr;
    load([&](Scene& s) {
        outside = &s.create("Target");
        prefab = &s.create("Tower");
        GameObject& barrel = s.create("Barrel", prefab);
        Turret& t = prefab->addComponent<Turret>();
        // The barrel is the prefab's own child, while the target assigned later lies outside it.
        t.barrel = barrel;
        t.range = 42;
        t.onFire = [] { return 7; };
    });
    Turret& original = *prefab->getComponent<Turret>();
    // Gives the original something to lose; an empty reference would make the check on the clone
    // pass for no reason.
    original.lockedOn = *outside;
    // Builds up three shots on the original, one per update. No frame runs after the cloning, so
    // the copy's count must still be zero.
    frames(3);
    ASSERT_EQ(original.shotsFired, 3);

    GameObject& copy = engine.instantiate(*prefab);
    const Turret& t = *copy.getComponent<Turret>();
    // Points to the copy's child and not to the prefab's, or the new tower would turn the old
    // one's barrel.
    EXPECT_EQ(t.barrel.get(), &copy.child(0));
    EXPECT_EQ(t.range, 42);
    ASSERT_TRUE(t.onFire);
    EXPECT_EQ(t.onFire(), 7);
    // Must be as if never set, not a reference that was copied and then emptied.
    EXPECT_FALSE(t.lockedOn.assigned());
    EXPECT_EQ(t.shotsFired, 0);
}

TEST_F(Clones, EngineComponentsKeepTheirSettingsButNotTheirState) {
    GameObject* prefab = nullptr;
    // Mesh, material and texture are shared resources: the clone is later expected to hold these
    // same pointers, not duplicates.
    auto mesh = std::make_shared<Mesh>("hull", MeshData{});
    auto paint = std::make_shared<Material>("paint");
    auto sprite = std::make_shared<Texture>("icon", TextureData::solid(2, 2, Color{1, 0, 0, 1}));
    load([&](Scene& s) {
        prefab = &s.create("Tank");
        Rigidbody& body = prefab->addComponent<Rigidbody>();
        body.setMass(1200);
        body.setDrag(0.3f);
        body.setConstraints(kFreezeRotation);
        body.setCenterOfMass({0, -0.5f, 0});
        BoxCollider& box = prefab->addComponent<BoxCollider>();
        box.setSize({2, 1, 4});
        box.setFriction(0.1f);
        box.setIsTrigger(true);
        MeshRenderer& hull = prefab->addComponent<MeshRenderer>();
        hull.mesh = mesh;
        hull.maxDistance = 300;
        hull.setSharedMaterial(paint);
        // Gives the renderer a material of its own, coloured green, while the shared one stays
        // "paint"; the clone has to keep both facts.
        hull.material().setColor({0, 1, 0, 1});
        prefab->addComponent<Camera>().priority = 5;
        GameObject& icon = s.create("Icon", prefab);
        Image& image = icon.addComponent<Image>();
        image.setSprite(sprite);
        image.setFillAmount(0.25f);
        image.setRaycastTarget(false);
        Button& button = icon.addComponent<Button>();
        button.setInteractable(false);
        // A reference between two components of one object, and the binding below points up to the
        // root. Both must end up inside the clone.
        button.setTargetGraphic(&image);
        button.addBinding(OpBinding::toObject(*prefab, "Ping"));
        icon.addComponent<Text>().setText("Fire");
        prefab->addComponent<Probe>().quiet = true;
    });
    // Motion is state and not a setting, so it is set on the original only to see that it is left
    // behind.
    prefab->getComponent<Rigidbody>()->setVelocity({5, 0, 0});

    GameObject& copy = engine.instantiate(*prefab);
    const Rigidbody& body = *copy.getComponent<Rigidbody>();
    EXPECT_EQ(body.mass(), 1200);
    EXPECT_FLOAT_EQ(body.drag(), 0.3f);
    EXPECT_TRUE(body.freezeRotation());
    EXPECT_EQ(body.centerOfMass(), Vec3(0, -0.5f, 0));
    EXPECT_EQ(body.velocity(), Vec3(0.0f));  // the motion stays with the original
    const BoxCollider& box = *copy.getComponent<BoxCollider>();
    EXPECT_EQ(box.size(), Vec3(2, 1, 4));
    EXPECT_FLOAT_EQ(box.friction(), 0.1f);  // declared once, by Collider, for every shape
    EXPECT_TRUE(box.isTrigger());
    MeshRenderer& hull = *copy.getComponent<MeshRenderer>();
    EXPECT_EQ(hull.mesh, mesh);
    EXPECT_EQ(hull.maxDistance, 300);
    EXPECT_EQ(hull.sharedMaterial(), paint);
    // Asked before material() is called on the copy, so the answer comes from the cloning alone.
    ASSERT_TRUE(hull.hasOwnMaterial());
    // Same colour but a separate object, so recolouring one tank leaves the other as it was.
    EXPECT_NE(&hull.material(), &prefab->getComponent<MeshRenderer>()->material());
    EXPECT_EQ(hull.material().color(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(copy.getComponent<Camera>()->priority, 5);

    GameObject& icon = copy.child(0);
    const Image& image = *icon.getComponent<Image>();
    EXPECT_EQ(image.sprite(), sprite);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.25f);
    EXPECT_FALSE(image.raycastTarget());
    const Button& button = *icon.getComponent<Button>();
    EXPECT_FALSE(button.interactable());
    // The cast gives both sides the same pointer type, and the image compared is the copy's, not
    // the prefab's.
    EXPECT_EQ(button.targetGraphic(), static_cast<const Graphic*>(&image));
    ASSERT_EQ(button.bindings().size(), 1u);
    // The binding was made to the prefab's root; pressing the cloned button must reach the cloned
    // tank.
    EXPECT_EQ(button.bindings()[0].object.get(), &copy);
    EXPECT_EQ(icon.getComponent<Text>()->text(), "Fire");
}

}
}
