/*
 * Checks when StoreService writes its settings to disk: at a scene load, on pausing and at
 * shutdown, but not on a plain frame or on resuming. The saving tests change a value through the
 * service or a script, drive the engine to one of these moments and then read the file through a
 * separate RawDatabase, so a value still held only in memory shows up as an empty result. Until
 * useFile is called the service runs on a store that has no file.
 */
#include "platform/store/StoreService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RawDatabase.h"
#include "TempFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Script.h"

namespace trelm {
namespace {

using test::RawDatabase;
using test::TempFolder;

// Writes to the store while it is being removed, as a score keeper saving on quit would.
class SavesOnDestroy : public Script<SavesOnDestroy> {
public:
    static constexpr const char* kTypeName = "SavesOnDestroy";
    void onDestroy() override { engine().service<StoreService>().store().setInt("Coins", 250); }
};

class StoreServiceTest : public ::testing::Test {
protected:
    StoreServiceTest() {
        engine.log().setEcho(false);
        // The callback reads withSaver at each load, not here, so a test can set it after
        // construction as long as it does so before loading.
        engine.setBuildList({{"Level", [this](Scene& s) {
                                  if (withSaver) s.create("Score").addComponent<SavesOnDestroy>();
                              }}});
    }

    StoreService& service() { return engine.service<StoreService>(); }
    void useFile() { service().setStore(SettingsStore::open(file, engine.log())); }
    // What the file holds under `key`, read past the store.
    std::vector<std::string> onDisk(const std::string& key) {
        return RawDatabase(file).column("SELECT value FROM settings WHERE key = '" + key + "'");
    }

    TempFolder folder;
    // Built from folder, so it must stay declared after it.
    std::filesystem::path file = folder / "settings.db";
    bool withSaver = false;
    Engine engine;  // after the folder, so it is gone before the folder is removed
};

TEST_F(StoreServiceTest, RunsFromMemoryUntilTheApplicationSetsAStore) {
    EXPECT_TRUE(service().store().file().empty());
    service().store().setInt("Coins", 5);
    engine.loadSceneNow(0);
    EXPECT_EQ(service().store().getInt("Coins"), 5);

    service().setStore(nullptr);
    EXPECT_EQ(service().store().getInt("Coins"), 5) << "a null store must not drop the values";

    useFile();
    EXPECT_EQ(service().store().file(), file);
}

TEST_F(StoreServiceTest, SavesAtTheEndOfTheFrameThatLoadsAScene) {
    useFile();
    service().store().setInt("LevelLock", 3);
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(onDisk("LevelLock").empty()) << "a frame without a load writes nothing";

    engine.loadScene(0);
    EXPECT_TRUE(onDisk("LevelLock").empty()) << "the load takes effect at the end of the frame";
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(onDisk("LevelLock"), std::vector<std::string>{"3"});

    service().store().setInt("LevelLock", 4);
    // loadSceneNow saves before it returns, with no frame run in between.
    engine.loadSceneNow(0);
    EXPECT_EQ(onDisk("LevelLock"), std::vector<std::string>{"4"});
}

TEST_F(StoreServiceTest, SavesWhenTheApplicationIsPausedNotWhenItComesBack) {
    useFile();
    service().store().setInt("VehicleNumber", 2);
    engine.setApplicationPaused(false);
    EXPECT_TRUE(onDisk("VehicleNumber").empty());
    engine.setApplicationPaused(true);
    EXPECT_EQ(onDisk("VehicleNumber"), std::vector<std::string>{"2"});
}

TEST_F(StoreServiceTest, ShutdownSavesWhatDestroyCallbacksWrote) {
    withSaver = true;
    useFile();
    engine.loadSceneNow(0);
    EXPECT_TRUE(onDisk("Coins").empty());
    // Coins is first set by onDestroy during this call, so the save has to come after the scripts
    // are destroyed. Saving first would leave the file without the row.
    engine.shutdown();
    EXPECT_EQ(onDisk("Coins"), std::vector<std::string>{"250"});
}

}
}
