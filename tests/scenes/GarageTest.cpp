/*
 * Drives the vehicle shop and its garage as a player would, by clicking buttons, and checks the
 * result in the stored settings, the shared materials and the scene objects. The fixture gives the
 * engine a settings file in a temporary folder, and shop() must run before a test clicks or uses
 * the garage pointer. From there a click goes through the UI system to the bound operation, and
 * one more frame runs so that scripts and the camera rig can react before the checks.
 */
#include "appearance/Garage.h"

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "appearance/VehicleData.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/packages/freelook/FreeLookRig.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "scenes/BuildList.h"
#include "scenes/Showroom.h"
#include "state/StoredKeys.h"
#include "state/TrelmManager.h"
#include "support/GameData.h"

namespace trelm {
using test::useSourceContent;
namespace {

// The vehicle shop of the real build list, on a settings file of its own.
class GarageTest : public ::testing::Test {
protected:
    GarageTest() {
        engine.log().setEcho(false);
        // The test's name is part of the folder's name, so tests of one run don't share settings.
        // Whatever an earlier run left there is removed before the store is opened.
        folder = std::filesystem::temp_directory_path() /
                 ("trelm-garage-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine.service<StoreService>().setStore(SettingsStore::open(folder / "settings.db"));
        useSourceContent(engine);
        engine.setBuildList(buildList());
    }
    ~GarageTest() override {
        // The engine shuts down first, since its store lives in the folder deleted next.
        engine.shutdown();
        std::filesystem::remove_all(folder);
    }
    // Loads the shop afresh and looks the garage up again, so a test may call it twice. A failed
    // assertion here leaves this helper but not the test that called it.
    void shop() {
        engine.loadSceneNow(scene::VehicleSelection);
        frames(2);
        garage = engine.findObjectOfType<Garage>();
        ASSERT_NE(garage, nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60);
    }
    // Clicks the shown button bound to `op` (with `arg`), through the pointer.
    bool click(const std::string& op, Arg arg = {}) {
        // An empty arg is passed as null rather than as a value to match, so Next and Open are
        // found by operation alone, while Paint with 1 and Paint with -1 are two different
        // buttons.
        Button* b = engine.service<UiSystem>().findButton(op, std::holds_alternative<std::monostate>(arg) ? nullptr : &arg);
        // A hidden button counts as a failed click, as a player couldn't press it.
        if (!b || !b->gameObject().activeInHierarchy()) return false;
        const bool took = b->click();
        frames(1);
        return took;
    }
    SettingsStore& store() { return engine.service<StoreService>().store(); }
    VehicleData& data() { return VehicleData::find(engine); }
    TrelmManager& state() { return TrelmManager::Instance(engine); }

    std::filesystem::path folder;
    Engine engine;
    Garage* garage = nullptr;
};

TEST_F(GarageTest, EachVehicleWearsItsOwnPaintUntilThePlayerPicksOne) {
    shop();
    struct Case {
        int id, paint;
        const char* what;
    } cases[] = {{1, 1, "the city bus, red"}, {2, 2, "the school bus, yellow"}, {3, 3, "the coach, blue"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(store().getInt(keys::carColor(c.id)), c.paint);
        // Vehicle ids and stored paint numbers start at 1 and the lists at 0: vehicle 2 with paint
        // 2 compares carMats[1] with carColors[1].
        EXPECT_EQ(data().carMats[static_cast<std::size_t>(c.id - 1)]->color(),
                  data().carColors[static_cast<std::size_t>(c.paint - 1)]);
        ASSERT_TRUE(click("Next"));
    }
    // A paint once chosen is kept.
    store().setInt(keys::carColor(2), 5);
    // Loading the shop again gives its default paints a chance to overwrite the 5, which must
    // survive.
    shop();
    EXPECT_EQ(store().getInt(keys::carColor(2)), 5);
}

TEST_F(GarageTest, TheCameraNeverSinksBelowThePodiumTopWhateverThePlayerDoes) {
    shop();
    ASSERT_TRUE(click("Open"));
    const FreeLookRig* rig = engine.findObjectOfType<FreeLookRig>();
    ASSERT_NE(rig, nullptr);
    const GameObject& camera = *rig->cameraObject;
    Input& in = engine.service<Input>();
    float lowest = 1e9f;
    // The height is sampled after every single frame, so a brief dip during a camera move is
    // caught as well as the resting place.
    const auto watch = [&](int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            lowest = std::min(lowest, camera.transform().position().y);
        }
    };
    // Zoomed all the way out, then dragged far up the screen (looking up from low down), then the
    // tyre view, which looks up at the wheels.
    in.setPointerPosition({300, 400});
    in.addScroll({0, -40});
    watch(30);
    in.setPointerButton(0, true);
    watch(1);
    // The drag goes up 30 pixels a step, from y 400 to y -200 at step 20, with two frames a step
    // for the rig to follow.
    for (int step = 1; step <= 20; ++step) {
        in.setPointerPosition({300, 400 - 30.0f * static_cast<float>(step)});
        watch(2);
    }
    in.setPointerButton(0, false);
    watch(120);
    ASSERT_TRUE(click("Tyre", 1));
    watch(120);
    EXPECT_GE(lowest, Showroom::kPodiumTop) << "lowest camera height " << lowest;
    // And it did look up as far as the floor lets it: close to the limit, not stuck level.
    EXPECT_LT(lowest, 1.5f);
}

TEST_F(GarageTest, ThePodiumAndItsRimShareNoPlaneWithTheFloor) {
    shop();
    // Gives the lowest and highest y of the named object's mesh. The bounds come from the mesh
    // itself, without the object's transform applied.
    const auto span = [&](const char* name) {
        const Mesh& m = *engine.find(name)->requireComponent<MeshRenderer>().mesh;
        return std::pair{m.boundsMin().y, m.boundsMax().y};
    };
    const float floorY = span("Floor").second;
    for (const char* part : {"Podium", "PodiumGlow"}) {
        SCOPED_TRACE(part);
        const auto [bottom, top] = span(part);
        // The margins demand a real gap from the floor's top, because surfaces in one plane
        // flicker when drawn.
        EXPECT_LT(bottom, floorY - 0.01f) << "its bottom is sunk into the floor, not lying in its plane";
        EXPECT_GT(top, floorY + 0.05f);
    }
    EXPECT_NEAR(span("Podium").second, Showroom::kPodiumTop, 1e-4f);
}

TEST_F(GarageTest, OpensOnlyForAnOwnedVehicleFromTheShop) {
    shop();
    EXPECT_TRUE(engine.find("Canvas/Play/Garage")->activeInHierarchy()) << "the first bus is owned";
    ASSERT_TRUE(click("Next"));
    EXPECT_FALSE(engine.find("Canvas/Play/Garage")->activeInHierarchy()) << "the school bus is for sale";
    ASSERT_TRUE(click("Previous"));
    ASSERT_TRUE(click("Open"));
    EXPECT_EQ(garage->vehicleId(), 1);
    // Opening swaps the shop's canvas for the garage's canvas and camera rig.
    EXPECT_FALSE(engine.find("Canvas")->activeSelf());
    EXPECT_TRUE(engine.find("GarageCanvas")->activeSelf());
    EXPECT_TRUE(engine.find("GarageRig")->activeSelf());
}

TEST_F(GarageTest, EveryStepIsStoredShownAtOnceAndTurnsTheCameraToItsPart) {
    store().setInt(keys::vehicleType(2), 0);  // the school bus is owned
    store().setInt(keys::carColor(2), 1);     // and repainted red once, off its own yellow
    shop();
    ASSERT_TRUE(click("Next"));
    ASSERT_TRUE(click("Open"));
    ASSERT_EQ(garage->vehicleId(), 2);
    // References to the materials the vehicle data holds, so the later steps show in them without
    // a new lookup.
    Material& paint = *data().carMats[1];
    Material& tyres = *data().tyreMats[1];

    ASSERT_TRUE(click("Paint", 1));
    EXPECT_EQ(store().getInt(keys::carColor(2)), 2);
    EXPECT_EQ(paint.color(), data().carColors[1]);
    EXPECT_EQ(data().carMats[0]->color(), data().carColors[0]) << "the city bus keeps its paint";
    EXPECT_EQ(engine.find("GarageCanvas/Choices/Paint/Value")->requireComponent<Text>().text(), "Paint 2 of 10");
    // Back past the first wraps round to the last.
    ASSERT_TRUE(click("Paint", -1));
    // The first click back goes from paint 2 to 1, and this one from 1 to the last, which is 10 by
    // the label above.
    ASSERT_TRUE(click("Paint", -1));
    EXPECT_EQ(store().getInt(keys::carColor(2)), static_cast<int>(data().carColors.size()));
    EXPECT_EQ(paint.color(), data().carColors[data().carColors.size() - 1]);

    GameObject& stickers = engine.find("Turntable/VehicleModels/SchoolBus")->requireChild("Chassis/Body/Stickers");
    ASSERT_TRUE(click("Sticker", 1));
    // Sticker 0 means none, so stored number 1 shows child 0 and number 2 shows child 1.
    EXPECT_EQ(store().getInt(keys::currentSticker(2)), 1);
    EXPECT_TRUE(stickers.child(0).activeSelf());
    ASSERT_TRUE(click("Sticker", 1));
    EXPECT_FALSE(stickers.child(0).activeSelf()) << "one sticker at a time";
    EXPECT_TRUE(stickers.child(1).activeSelf());
    EXPECT_EQ(engine.find("GarageCanvas/Choices/Sticker/Value")->requireComponent<Text>().text(), "Stripes");
    ASSERT_TRUE(click("StickerPaint", 1));
    frames(1);
    EXPECT_EQ(stickers.child(1).requireComponent<SpriteRenderer>().color, data().stickerColors[1]);

    // Tyre choices ask for the tyre view, which the rig takes on its next frame.
    ASSERT_TRUE(click("Tyre", 1));
    EXPECT_EQ(tyres.mainTexture(), data().tyreTextures[1]);
    ASSERT_TRUE(click("TyreTint", 1));
    EXPECT_EQ(tyres.color(), data().tyreColors[1]);
    // Both requests are already cleared, because click() runs the frame in which the rig takes
    // them.
    EXPECT_FALSE(state().fromTyre);
    EXPECT_FALSE(state().fromTyreRot);
    const FreeLookRig& rig = engine.find("GarageRig")->requireComponent<FreeLookRig>();
    EXPECT_TRUE(rig.enabled());
    EXPECT_FLOAT_EQ(rig.lookAngle(), 12);
    EXPECT_FLOAT_EQ(rig.tiltAngle(), -15);
    // A paint step must bring the camera back from the tyre view to the body's angles.
    ASSERT_TRUE(click("Paint", 1));
    EXPECT_FLOAT_EQ(rig.lookAngle(), -18);
    EXPECT_FLOAT_EQ(rig.tiltAngle(), 1.2f);
    EXPECT_EQ(engine.log().count(LogLevel::Error), 0u);
    EXPECT_EQ(engine.log().count(LogLevel::Warning), 0u);
}

TEST_F(GarageTest, ClosingSavesTheChoicesToDiskAndGivesTheShopBack) {
    shop();
    ASSERT_TRUE(click("Open"));
    ASSERT_TRUE(click("Paint", 1));
    ASSERT_TRUE(click("Sticker", -1));  // from none back round to the last design
    {
        // A second store opened on the same file sees what has been written out, not what the
        // engine's store holds in memory.
        auto before = SettingsStore::open(folder / "settings.db");
        EXPECT_EQ(before->getInt(keys::carColor(1)), 0) << "not on disk while the garage is open";
    }
    ASSERT_TRUE(click("Close"));
    auto disk = SettingsStore::open(folder / "settings.db");
    // Paint went from the default 1 to 2, and the sticker from 0 back round to 6, the last design.
    EXPECT_EQ(disk->getInt(keys::carColor(1)), 2);
    EXPECT_EQ(disk->getInt(keys::currentSticker(1)), 6);
    EXPECT_TRUE(engine.find("Canvas")->activeSelf());
    EXPECT_FALSE(engine.find("GarageCanvas")->activeSelf());
    EXPECT_FALSE(engine.find("GarageRig")->activeSelf());
    // Vehicle 0 means the garage is closed. Paint is then called directly, since click() would
    // refuse the hidden button.
    EXPECT_EQ(garage->vehicleId(), 0);
    // Steps while closed change nothing.
    garage->Paint(1);
    EXPECT_EQ(store().getInt(keys::carColor(1)), 2);
}

}
}
