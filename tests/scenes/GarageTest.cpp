#include "appearance/Garage.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "appearance/VehicleData.h"
#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "scenes/BuildList.h"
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
        engine.shutdown();
        std::filesystem::remove_all(folder);
    }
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
        Button* b = engine.service<UiSystem>().findButton(op, std::holds_alternative<std::monostate>(arg) ? nullptr : &arg);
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

TEST_F(GarageTest, OpensOnlyForAnOwnedVehicleFromTheShop) {
    shop();
    EXPECT_TRUE(engine.find("Canvas/Play/Garage")->activeInHierarchy()) << "the first bus is owned";
    ASSERT_TRUE(click("Next"));
    EXPECT_FALSE(engine.find("Canvas/Play/Garage")->activeInHierarchy()) << "the school bus is for sale";
    ASSERT_TRUE(click("Previous"));
    ASSERT_TRUE(click("Open"));
    EXPECT_EQ(garage->vehicleId(), 1);
    EXPECT_FALSE(engine.find("Canvas")->activeSelf());
    EXPECT_TRUE(engine.find("GarageCanvas")->activeSelf());
    EXPECT_TRUE(engine.find("GarageRig")->activeSelf());
}

TEST_F(GarageTest, EveryStepIsStoredShownAtOnceAndTurnsTheCameraToItsPart) {
    store().setInt(keys::vehicleType(2), 0);  // the school bus is owned
    shop();
    ASSERT_TRUE(click("Next"));
    ASSERT_TRUE(click("Open"));
    ASSERT_EQ(garage->vehicleId(), 2);
    Material& paint = *data().carMats[1];
    Material& tyres = *data().tyreMats[1];

    ASSERT_TRUE(click("Paint", 1));
    EXPECT_EQ(store().getInt(keys::carColor(2)), 2);
    EXPECT_EQ(paint.color(), data().carColors[1]);
    EXPECT_EQ(data().carMats[0]->color(), data().carColors[0]) << "the city bus keeps its paint";
    EXPECT_EQ(engine.find("GarageCanvas/Choices/Paint/Value")->requireComponent<Text>().text(), "Paint 2 of 10");
    // Back past the first wraps round to the last.
    ASSERT_TRUE(click("Paint", -1));
    ASSERT_TRUE(click("Paint", -1));
    EXPECT_EQ(store().getInt(keys::carColor(2)), static_cast<int>(data().carColors.size()));
    EXPECT_EQ(paint.color(), data().carColors[data().carColors.size() - 1]);

    GameObject& stickers = engine.find("Turntable/VehicleModels/SchoolBus")->requireChild("Chassis/Body/Stickers");
    ASSERT_TRUE(click("Sticker", 1));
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
    EXPECT_FALSE(state().fromTyre);
    EXPECT_FALSE(state().fromTyreRot);
    const FreeLookRig& rig = engine.find("GarageRig")->requireComponent<FreeLookRig>();
    EXPECT_TRUE(rig.enabled());
    EXPECT_FLOAT_EQ(rig.lookAngle(), 12);
    EXPECT_FLOAT_EQ(rig.tiltAngle(), -15);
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
        auto before = SettingsStore::open(folder / "settings.db");
        EXPECT_EQ(before->getInt(keys::carColor(1)), 0) << "not on disk while the garage is open";
    }
    ASSERT_TRUE(click("Close"));
    auto disk = SettingsStore::open(folder / "settings.db");
    EXPECT_EQ(disk->getInt(keys::carColor(1)), 2);
    EXPECT_EQ(disk->getInt(keys::currentSticker(1)), 6);
    EXPECT_TRUE(engine.find("Canvas")->activeSelf());
    EXPECT_FALSE(engine.find("GarageCanvas")->activeSelf());
    EXPECT_FALSE(engine.find("GarageRig")->activeSelf());
    EXPECT_EQ(garage->vehicleId(), 0);
    // Steps while closed change nothing.
    garage->Paint(1);
    EXPECT_EQ(store().getInt(keys::carColor(1)), 2);
}

}
}
