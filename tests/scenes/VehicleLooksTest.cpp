/*
 * Checks how buses are dressed, from a single spawned model up to the game's real scenes. Choices
 * go into the settings store first, then a scene is loaded and run for one frame, and only then
 * are the objects inspected. What they wear is compared with the materials, colours and pictures
 * held by the engine's VehicleData. Vehicle ids and stored choices count from one, while the lists
 * they pick from count from zero.
 */
#include "scenes/VehicleLooks.h"

#include <set>

#include <gtest/gtest.h>

#include "appearance/CarSpecs.h"
#include "appearance/StickerColor.h"
#include "appearance/VehicleData.h"
#include "effects/fpsDisplay.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/StoreService.h"
#include "scenes/BuildList.h"
#include "scenes/models/MaterialSlot.h"
#include "scenes/models/ModelKit.h"
#include "state/StoredKeys.h"
#include "support/GameData.h"

namespace trelm {
using test::useSourceContent;
namespace {

// googletest builds a new fixture for each test, so no engine, scene or object carries over from
// one test to the next.
class VehicleLooksTest : public ::testing::Test {
protected:
    VehicleLooksTest() {
        engine.log().setEcho(false);
        useSourceContent(engine);
        // The game's own scenes are the default. Tests that need a lone bus replace this list with
        // a one-scene list before loading.
        engine.setBuildList(buildList());
    }
    SettingsStore& store() { return engine.service<StoreService>().store(); }

    Engine engine;
};

TEST_F(VehicleLooksTest, ADressedBusHasTheLayoutItsScriptsLookFor) {
    GameObject* bus = nullptr;
    // The builder runs during the load, not here, so `bus` stays null until loadSceneNow. It
    // captures by reference, which holds because the load happens while these locals are alive.
    engine.setBuildList({{"Test", [&](Scene& s) {
                              ModelSpawner spawner;
                              GameObject& stand = s.create("Stand");
                              // The stand is moved and turned so that world axes differ from the
                              // bus's own. A part placed in world space by mistake would then fail
                              // the position and direction checks below.
                              stand.transform().setPosition({5, 0.3f, 0});
                              stand.transform().setEulerAngles({0, 40, 0});
                              bus = &VehicleLooks::spawnFleetBus(s, spawner, 2, &stand);
                          }}});
    engine.loadSceneNow(0);
    engine.runFrame(1.0 / 60);
    const VehicleData& data = VehicleData::find(engine);
    ASSERT_EQ(bus->requireComponent<CarSpecs>().id, 2);

    // Paint under the chassis, the trim and sticker designs under the paint, and each part where
    // the model drew it whatever it hangs under.
    GameObject& body = bus->requireChild("Chassis/Body");
    // Id 2 wears the second entry of each material list, index 1.
    EXPECT_EQ(body.requireComponent<MeshRenderer>().sharedMaterial(), data.carMats[1]);
    // The body hangs two levels down, yet its origin must coincide with the bus's: hanging a part
    // under another must not shift it.
    EXPECT_LT(glm::distance(body.transform().position(), bus->transform().position()), 1e-4f);
    int tyres = 0;
    for (GameObject* part : bus->children())
        if (part->name().rfind("Tyre_", 0) == 0) {
            EXPECT_EQ(part->requireComponent<MeshRenderer>().sharedMaterial(), data.tyreMats[1]) << part->name();
            ++tyres;
        }
    EXPECT_EQ(tyres, 4);

    GameObject& stickers = bus->requireChild("Chassis/Body/Stickers");
    const std::vector<std::string> designs{"Flames", "Stripes", "Stars", "Number", "Bolt", "Chequer"};
    // An assertion, not an expectation, because the loop below indexes the children by the length
    // of this list.
    ASSERT_EQ(stickers.childCount(), designs.size());
    for (std::size_t i = 0; i < designs.size(); ++i) {
        GameObject& design = stickers.child(i);
        SCOPED_TRACE(design.name());
        EXPECT_EQ(design.name(), designs[i]) << "in choice order";
        EXPECT_FALSE(design.activeSelf()) << "no sticker until one is chosen";
        // One picture on each flank, lying flat on it and reading the right way from outside.
        ASSERT_EQ(design.childCount(), 1u);
        // The design object carries one flank's picture itself and its only child carries the
        // other, so both go through the same checks.
        for (GameObject* side : {&design, &design.child(0)}) {
            const SpriteRenderer& sprite = side->requireComponent<SpriteRenderer>();
            EXPECT_EQ(sprite.facing, SpriteFacing::Object);
            ASSERT_TRUE(sprite.texture);
            EXPECT_NE(side->getComponent<StickerColor>(), nullptr);
            // Position and direction are both taken into the bus's own space, where x runs across
            // the bus. The direction needs only the rotation undone, since moving the bus does not
            // change it.
            const Vec3 local = bus->transform().inverseTransformPoint(side->transform().position());
            const Vec3 outward = glm::inverse(bus->transform().rotation()) * side->transform().forward();
            EXPECT_GT(std::abs(local.x), 1.25f) << "just off the paint";
            // The product is positive only when the picture faces the side it sits on. At x = -1.3
            // facing -1 it gives 1.3; turned inward it gives -1.3.
            EXPECT_GT(outward.x * local.x, 0.99f) << "facing out of its flank";
        }
    }
    EXPECT_EQ(engine.log().count(LogLevel::Error), 0u);
}

TEST_F(VehicleLooksTest, ACopyOfADressedBusIsDressedTheSame) {
    // Stored before the load so that the bus finds it when it is dressed. Choice 2 is the second
    // design, Stripes.
    store().setInt(keys::currentSticker(3), 2);
    GameObject* bus = nullptr;
    engine.setBuildList({{"Test", [&](Scene& s) {
                              ModelSpawner spawner;
                              bus = &VehicleLooks::spawnFleetBus(s, spawner, 3);
                          }}});
    engine.loadSceneNow(0);
    engine.runFrame(1.0 / 60);
    // The copy is taken after the original has run a frame, then gets a frame of its own before it
    // is checked.
    GameObject& copy = engine.instantiate(*bus, Vec3(10, 0, 0), Quat(1, 0, 0, 0));
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(copy.requireComponent<CarSpecs>().id, 3);
    EXPECT_TRUE(copy.requireChild("Chassis/Body/Stickers/Stripes").activeSelf());
    EXPECT_EQ(copy.requireChild("Chassis/Body").requireComponent<MeshRenderer>().sharedMaterial(),
              VehicleData::find(engine).carMats[2]);
    // No sticker colour was stored, so the first in the palette is expected.
    EXPECT_EQ(copy.requireChild("Chassis/Body/Stickers/Stripes").requireComponent<SpriteRenderer>().color,
              VehicleData::find(engine).stickerColors[0]);
    EXPECT_EQ(engine.log().count(LogLevel::Error), 0u);
}

TEST_F(VehicleLooksTest, TheRunMakesOneVehicleDataWithPalettesWorthChoosingFrom) {
    engine.loadSceneNow(scene::VehicleSelection);
    engine.runFrame(1.0 / 60);
    VehicleData* first = &VehicleData::find(engine);
    engine.loadSceneNow(scene::MainMenu);
    engine.runFrame(1.0 / 60);
    // The same address after a scene change shows that the object outlived the first scene, and
    // the count of one shows that the second scene added no other.
    EXPECT_EQ(&VehicleData::find(engine), first);
    EXPECT_EQ(engine.findObjectsOfType<VehicleData>(true).size(), 1u);

    const VehicleData& d = *first;
    EXPECT_GE(d.carColors.size(), 8u);
    EXPECT_GE(d.tyreTextures.size(), 4u);
    EXPECT_GE(d.stickerColors.size(), 8u);
    EXPECT_GE(d.tyreColors.size(), 4u);
    EXPECT_GE(VehicleLooks::stickerDesigns().size(), 6u);
    // Each list needs one material per vehicle, or looking up an id's entry would run off its end.
    for (const auto* mats : {&d.carMats, &d.carMats2, &d.carMats3, &d.tyreMats, &d.tyreMats2, &d.tyreMats3})
        EXPECT_EQ(mats->size(), static_cast<std::size_t>(VehicleLooks::kIds));
    // Every pattern and design is a picture of its own.
    std::set<std::vector<std::uint8_t>> pictures;
    // The set is keyed by the pixel bytes, so two identical pictures collapse into one and the
    // total at the end falls short.
    for (const TexturePtr& t : d.tyreTextures) pictures.insert(t->data().pixels);
    for (const auto& p : VehicleLooks::stickerDesigns()) {
        pictures.insert(p.texture->data().pixels);
        // Some of the picture is clear, so the paint shows round it.
        std::size_t clear = 0;
        // Four bytes make a pixel and the fourth is its alpha, so this counts the fully clear
        // pixels.
        for (std::size_t i = 3; i < p.texture->data().pixels.size(); i += 4) clear += p.texture->data().pixels[i] == 0;
        // A sixteenth of the bytes is a quarter of the pixels. A 64 x 64 picture has 16384 bytes
        // and 4096 pixels, so more than 1024 must be clear, and fewer than 3896, which leaves over
        // 200 painted.
        EXPECT_GT(clear, p.texture->data().pixels.size() / 16) << p.name;
        EXPECT_LT(clear, p.texture->data().pixels.size() / 4 - 200) << p.name;
    }
    EXPECT_EQ(pictures.size(), d.tyreTextures.size() + VehicleLooks::stickerDesigns().size());
}

TEST_F(VehicleLooksTest, MenusShowTheChosenBusInItsLooks) {
    // The chosen vehicle is stored counting from zero, but the colour and sticker keys take its
    // id, counting from one. So 1 here and 2 below both mean the school bus.
    store().setInt(keys::VehicleNumber, 1);
    store().setInt(keys::carColor(2), 4);
    store().setInt(keys::currentSticker(2), 3);
    for (int position : {scene::Start, scene::MainMenu, scene::LevelSelection}) {
        SCOPED_TRACE(position);
        // The start scene is opened with consent not yet given, the other two with it given.
        store().setInt(keys::Consent, position == scene::Start ? 0 : 1);
        engine.loadSceneNow(position);
        engine.runFrame(1.0 / 60);
        Ref<GameObject> models = engine.find("Turntable/VehicleModels");
        ASSERT_TRUE(models);
        EXPECT_FALSE(models->requireChild("CityBus").activeSelf());
        GameObject& school = models->requireChild("SchoolBus");
        EXPECT_TRUE(school.activeSelf());
        EXPECT_FALSE(models->requireChild("Coach").activeSelf());
        EXPECT_TRUE(school.requireChild("Chassis/Body/Stickers/Stars").activeSelf());
        // The colour is set on the material for id 2 itself, and stored choice 4 is the fourth
        // palette entry, index 3.
        EXPECT_EQ(VehicleData::find(engine).carMats[1]->color(), VehicleData::find(engine).carColors[3]);
    }
}

TEST_F(VehicleLooksTest, EverySceneCarriesTheFrameRateReadoutAsTheSettingSays) {
    for (int on : {0, 1}) {
        store().setInt(keys::ShowFrameRate.name, on);
        store().setInt(keys::Consent, 1);
        for (int position = 0; position < engine.buildListSize(); ++position) {
            SCOPED_TRACE(std::to_string(position) + (on ? " on" : " off"));
            engine.loadSceneNow(position);
            engine.runFrame(1.0 / 60);
            const auto readouts = engine.findObjectsOfType<fpsDisplay>();
            // There must be exactly one readout even with the setting off: it is then disabled,
            // not absent.
            ASSERT_EQ(readouts.size(), 1u);
            EXPECT_EQ(readouts.front()->enabled(), on == 1);
        }
    }
    // A stored value out of its range is held to it, as the settings are.
    for (int stored : {7, -2}) {
        store().setInt(keys::ShowFrameRate.name, stored);
        engine.loadSceneNow(scene::MainMenu);
        // 7 counts as on and -2 as off, so the sign of the stored number gives the expected state.
        EXPECT_EQ(engine.findObjectsOfType<fpsDisplay>().front()->enabled(), stored > 0) << stored;
    }
}

}
}
