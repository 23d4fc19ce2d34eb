/*
 * Checks the smaller appearance scripts, with scenes built inside load and then run for a frame or
 * more so that the scripts start. Stored choices and shared colours are set before the load that
 * should pick them up. The results are read from materials, sprite colours, active flags and the
 * warning log. Several tests also include something that must stay untouched, such as a second
 * renderer or a sibling child, to show that a script changes no more than it should.
 */
#include <gtest/gtest.h>

#include "LooksWorld.h"
#include "appearance/AssignCarColor.h"
#include "appearance/AssignStickerColor.h"
#include "appearance/GetStickerColor.h"
#include "appearance/MaterialChanger.h"
#include "appearance/OnCustomCar1.h"
#include "appearance/OnCustomCar2.h"
#include "appearance/SetCarPos.h"
#include "state/StoredKeys.h"
#include "state/TrelmManager.h"

namespace trelm::test {
namespace {

using AppearanceScripts = LooksWorld;

// The object from the first load has to live in the persistent scene to outlast the second load,
// which brings its own copy.
TEST_F(AppearanceScripts, VehicleDataSurvivesLoadsAndALaterCopyStepsAside) {
    VehicleData* first = nullptr;
    load([&](Scene& s) { first = &addVehicleData(s); });
    frames(1);
    load([&](Scene& s) { addVehicleData(s); });
    frames(1);
    EXPECT_EQ(&VehicleData::find(engine), first);
    // A count of one shows that the later copy is gone, which the find above can't prove by
    // itself.
    EXPECT_EQ(engine.findObjectsOfType<VehicleData>(true).size(), 1u);
    EXPECT_EQ(&first->gameObject().scene(), &engine.persistentScene());
}

TEST_F(AppearanceScripts, AssignCarColorPaintsItsOwnCopyInTheGameStatesBodyColour) {
    auto shared = std::make_shared<Material>("Paint");
    shared->setColor({0.5f, 0.5f, 0.5f, 1});
    MeshRenderer *painted = nullptr, *other = nullptr;
    load([&](Scene& s) {
        painted = &s.create("Painted").addComponent<MeshRenderer>();
        painted->gameObject().addComponent<AssignCarColor>();
        other = &s.create("Other").addComponent<MeshRenderer>();
        // Both renderers start on the same material, so painting it in place would recolour Other
        // as well. The grey start makes such a leak visible.
        for (MeshRenderer* r : {painted, other}) r->setSharedMaterial(shared);
    });
    frames(1);
    // Nothing sets the body colour, so it is still all zero.
    EXPECT_EQ(painted->drawnMaterial()->color(), (Color{0, 0, 0, 0}));
    EXPECT_EQ(other->drawnMaterial()->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(shared->color(), (Color{0.5f, 0.5f, 0.5f, 1}));

    // Set between the two loads, so Later finds green when it starts. The shared material is still
    // grey at this point, which means the green has to come from the manager.
    TrelmManager::Instance(engine).bodyMainColor = {0, 1, 0, 1};
    GameObject* later = nullptr;
    load([&](Scene& s) {
        later = &s.create("Later");
        later->addComponent<MeshRenderer>().setSharedMaterial(shared);
        later->addComponent<AssignCarColor>();
    });
    frames(1);
    EXPECT_EQ(later->getComponent<MeshRenderer>()->drawnMaterial()->color(), (Color{0, 1, 0, 1}));
}

TEST_F(AppearanceScripts, AStickerTakesTheNearestHoldersColourOnceAsItStarts) {
    GameObject *model = nullptr, *sticker = nullptr;
    load([&](Scene& s) {
        model = &s.create("Model");
        model->addComponent<GetStickerColor>().stickerColor = {0, 0, 1, 1};
        GameObject& inner = s.create("Inner", model);
        // The sticker has two holders above it, blue on Model and red on Inner. Red is expected
        // because Inner is its direct parent.
        inner.addComponent<GetStickerColor>().stickerColor = {1, 0, 0, 1};
        sticker = &s.create("Sticker", &inner);
        sticker->addComponent<SpriteRenderer>();
        sticker->addComponent<AssignStickerColor>();
    });
    frames(1);
    EXPECT_EQ(sticker->getComponent<SpriteRenderer>()->color, (Color{1, 0, 0, 1}));
    // Changes the very holder the sticker copied from. Staying red over two more frames shows that
    // the colour was copied at the start and isn't followed.
    model->requireChild("Inner").getComponent<GetStickerColor>()->stickerColor = {0, 1, 0, 1};
    frames(2);
    EXPECT_EQ(sticker->getComponent<SpriteRenderer>()->color, (Color{1, 0, 0, 1})) << "once only";
}

// Vehicle numbers 0 to 2 index the textures directly, so vehicle 2 gives textures[2] and yellow on
// the head and antenna. Numbers 3 and -1 lie outside that range and must leave the materials as
// they were.
TEST_F(AppearanceScripts, MaterialChangerDressesAfterTheFirstThreeVehiclesOnly) {
    struct Case {
        int vehicle;
        int texture;  // -1: left as it was
        Color colour;
    } cases[] = {{0, 0, {1, 0, 0, 1}}, {1, 1, {0, 0, 1, 1}}, {2, 2, {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}},
                 {3, -1, {0.5f, 0.5f, 0.5f, 1}}, {-1, -1, {0.5f, 0.5f, 0.5f, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vehicle);
        store().setInt(keys::VehicleNumber, c.vehicle);
        MaterialChanger* changer = nullptr;
        // New materials are made on each pass, so a colour or texture from the previous case can't
        // carry over and hide a missing change.
        load([&](Scene& s) {
            changer = &s.create("Robot").addComponent<MaterialChanger>();
            changer->bodyMaterial = std::make_shared<Material>("Body");
            changer->headMaterial = std::make_shared<Material>("Head");
            changer->antenaMaterial = std::make_shared<Material>("Antenna");
            // The grey matches the colour expected in the two untouched rows of the table.
            for (auto* m : {&changer->headMaterial, &changer->antenaMaterial}) (*m)->setColor({0.5f, 0.5f, 0.5f, 1});
            for (int i = 0; i < 3; ++i)
                changer->textures.push_back(std::make_shared<Texture>("T" + std::to_string(i), TextureData::blank(1, 1)));
        });
        frames(1);
        EXPECT_EQ(changer->bodyMaterial->mainTexture(),
                  c.texture < 0 ? nullptr : changer->textures[static_cast<std::size_t>(c.texture)]);
        EXPECT_EQ(changer->headMaterial->color(), c.colour);
        EXPECT_EQ(changer->antenaMaterial->color(), c.colour);
    }
}

// Choices count from 1, so choice 3 turns on child 2, while 0 means no choice and gives no
// warning. Choice 4 is past the three children: nothing changes, and each script warns once,
// naming its own key.
TEST_F(AppearanceScripts, CustomCarsShowTheChosenVariantAndLeaveTheRest) {
    struct Case {
        int choice;
        std::vector<bool> active;  // of the three children, the second of which starts on
        bool warns;
    } cases[] = {{0, {false, true, false}, false},
                 {1, {true, true, false}, false},
                 {3, {false, true, true}, false},
                 {4, {false, true, false}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        // Cleared on each pass so that the warning counts below belong to this case alone.
        engine.log().clear();
        store().setInt(keys::CustomCar1, c.choice);
        store().setInt(keys::CustomCar2, c.choice);
        GameObject *one = nullptr, *two = nullptr;
        load([&](Scene& s) {
            one = &s.create("Custom1");
            two = &s.create("Custom2");
            // Child 1 starts on and must stay on in every row, which shows that the scripts turn
            // on the chosen variant without turning off its siblings.
            for (GameObject* holder : {one, two})
                for (int i = 0; i < 3; ++i) s.create("Variant" + std::to_string(i), holder).setActive(i == 1);
            one->addComponent<OnCustomCar1>();
            two->addComponent<OnCustomCar2>();
        });
        frames(1);
        for (GameObject* holder : {one, two})
            for (int i = 0; i < 3; ++i) EXPECT_EQ(holder->child(i).activeSelf(), c.active[i]) << holder->name() << " " << i;
        EXPECT_EQ(warningsNaming("CustomCar1"), c.warns ? 1u : 0u);
        EXPECT_EQ(warningsNaming("CustomCar2"), c.warns ? 1u : 0u);
    }
}

TEST_F(AppearanceScripts, SetCarPosPutsAHiddenModelBackAtDisplayHeight) {
    GameObject* car = nullptr;
    load([&](Scene& s) {
        GameObject& stand = s.create("Stand");
        // The raised parent separates world height from local height: a local y of 1.3 would come
        // out as 3.3 in the world and fail the check.
        stand.transform().setPosition({0, 2, 0});
        car = &s.create("Car", &stand);
        car->addComponent<SetCarPos>();
    });
    frames(1);
    car->transform().setPosition({3, 4, -7});
    car->setActive(false);
    // No frame runs before the check, so the height has to be set during activation itself. x and
    // z keep the values given while the model was being moved.
    car->setActive(true);
    EXPECT_EQ(car->transform().position(), Vec3(3, 1.3f, -7));
}

}
}
