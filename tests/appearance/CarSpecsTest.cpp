/*
 * Checks how a vehicle model takes its look from choices stored under its id. CarSpecs fills in
 * missing choices and dresses the model when it starts, ShowChoices does the dressing again on
 * request, and StickerColor follows the stored colour frame by frame. Stored choices count from 1
 * while the palettes count from 0, so a stored 3 shows kPaints[2]. Paint and tyres are written to
 * the VehicleData material arrays at entry id - 1, so those checks look there and not at the
 * model.
 */
#include <gtest/gtest.h>

#include "LooksWorld.h"
#include "appearance/CarSpecs.h"
#include "appearance/StickerColor.h"
#include "state/StoredKeys.h"

namespace trelm::test {
namespace {

class CarSpecsTest : public LooksWorld {
protected:
    GameObject& vehicle(Scene& s, int id, const std::string& name = "Bus") {
        GameObject& root = addModel(s, name, [](GameObject& sticker) { sticker.addComponent<StickerColor>(); });
        // The id is set while the scene is being built, before the first frame, because it decides
        // which stored keys and which material entry the start uses.
        root.addComponent<CarSpecs>().id = id;
        return root;
    }
    // i counts from 0, while shownSticker counts from 1 and returns 0 for none, so shown sticker 2
    // is read here with i = 1.
    Color stickerColour(GameObject& root, int i) { return stickerAt(root, i).getComponent<SpriteRenderer>()->color; }
};

TEST_F(CarSpecsTest, StoresTheFirstChoicesOnceForAVehicleWithNoneAndShowsThem) {
    GameObject* bus = nullptr;
    load([&](Scene& s) {
        addVehicleData(s);
        bus = &vehicle(s, 1);
    });
    frames(1);
    for (const std::string& key : {keys::carColor(1), keys::tyre(1), keys::tyreColor(1), keys::stickerColor(1)})
        EXPECT_EQ(store().getInt(key), 1) << key;
    // The fallback of -1 tells a key that was never written from one stored as 0. The other four
    // keys do get a first choice of 1.
    EXPECT_EQ(store().getInt(keys::currentSticker(1), -1), -1) << "no sticker stays unwritten";
    EXPECT_EQ(shownSticker(*bus), 0);
    EXPECT_EQ(data->carMats[0]->color(), kPaints[0]);
    EXPECT_EQ(data->tyreMats[0]->mainTexture(), data->tyreTextures[0]);
    EXPECT_EQ(data->tyreMats[0]->texture("_DetailAlbedoMap"), data->tyreTextures[0]);
    EXPECT_EQ(data->tyreMats[0]->color(), kTints[0]);
    EXPECT_EQ(engine.log().count(LogLevel::Warning), 0u);
}

TEST_F(CarSpecsTest, NeverOverwritesAChoiceAlreadyMadeAcrossStarts) {
    // None of the five values is 1, so a default written over any of them would show up in the
    // checks.
    store().setInt(keys::carColor(2), 3);
    store().setInt(keys::tyre(2), 2);
    store().setInt(keys::tyreColor(2), 2);
    store().setInt(keys::stickerColor(2), 3);
    store().setInt(keys::currentSticker(2), 2);
    GameObject* bus = nullptr;
    // The second visit starts a new model on keys that are already filled, which would catch a
    // start that resets them.
    for (int visit = 0; visit < 2; ++visit) {
        load([&](Scene& s) {
            addVehicleData(s);
            bus = &vehicle(s, 2);
        });
        frames(2);
    }
    EXPECT_EQ(store().getInt(keys::carColor(2)), 3);
    EXPECT_EQ(store().getInt(keys::tyre(2)), 2);
    EXPECT_EQ(store().getInt(keys::tyreColor(2)), 2);
    EXPECT_EQ(store().getInt(keys::stickerColor(2)), 3);
    EXPECT_EQ(store().getInt(keys::currentSticker(2)), 2);
    // The run kept the first visit's data, whose materials the second visit dressed.
    VehicleData& kept = VehicleData::find(engine);
    EXPECT_EQ(kept.carMats[1]->color(), kPaints[2]);
    EXPECT_EQ(kept.tyreMats[1]->color(), kTints[1]);
    EXPECT_EQ(shownSticker(*bus), 2);
    EXPECT_EQ(stickerColour(*bus, 1), kStickerTints[2]);
}

TEST_F(CarSpecsTest, StickersFollowTheirOwnVehiclesStoredColourLive) {
    // Both vehicles show the same sticker number, so the id is what separates their colours.
    store().setInt(keys::currentSticker(1), 1);
    store().setInt(keys::currentSticker(2), 1);
    GameObject *one = nullptr, *two = nullptr;
    load([&](Scene& s) {
        addVehicleData(s);
        one = &vehicle(s, 1, "One");
        two = &vehicle(s, 2, "Two");
    });
    frames(2);
    EXPECT_EQ(stickerColour(*one, 0), kStickerTints[0]);
    store().setInt(keys::stickerColor(1), 2);
    frames(1);
    EXPECT_EQ(stickerColour(*one, 0), kStickerTints[1]) << "on the next frame";
    EXPECT_EQ(stickerColour(*two, 0), kStickerTints[0]) << "another id keeps its colour";

    // An unusable colour shows the first and warns once, however many frames it stays.
    store().setInt(keys::stickerColor(1), 9);
    frames(30);
    EXPECT_EQ(stickerColour(*one, 0), kStickerTints[0]);
    EXPECT_EQ(warningsNaming(keys::stickerColor(1)), 1u);
    // A usable value ends the spell. One warning from the 30 frames and one after the second 9
    // make the total of 2 expected below.
    store().setInt(keys::stickerColor(1), 3);
    frames(1);
    EXPECT_EQ(stickerColour(*one, 0), kStickerTints[2]);
    store().setInt(keys::stickerColor(1), 9);
    frames(1);
    EXPECT_EQ(warningsNaming(keys::stickerColor(1)), 2u) << "a new spell of the bad value warns again";
}

TEST_F(CarSpecsTest, ShowChoicesRedressesAndShowsTheChosenStickerAlone) {
    store().setInt(keys::currentSticker(1), 1);
    GameObject* bus = nullptr;
    load([&](Scene& s) {
        addVehicleData(s);
        bus = &vehicle(s, 1);
    });
    frames(1);
    store().setInt(keys::carColor(1), 2);
    store().setInt(keys::tyre(1), 2);
    store().setInt(keys::currentSticker(1), 3);
    // The scene is already running, so the new choices reach the materials through this call. No
    // frame follows before the checks.
    bus->getComponent<CarSpecs>()->ShowChoices();
    EXPECT_EQ(data->carMats[0]->color(), kPaints[1]);
    EXPECT_EQ(data->tyreMats[0]->mainTexture(), data->tyreTextures[1]);
    EXPECT_EQ(shownSticker(*bus), 3);
    // 0 is a real choice for the sticker and hides it; it isn't replaced by 1.
    store().setInt(keys::currentSticker(1), 0);
    bus->getComponent<CarSpecs>()->ShowChoices();
    EXPECT_EQ(shownSticker(*bus), 0);
}

TEST_F(CarSpecsTest, ShowChoicesWorksOnAModelShownThisFrameBeforeItsFirstStart) {
    GameObject* bus = nullptr;
    load([&](Scene& s) {
        addVehicleData(s);
        bus = &vehicle(s, 1);
        // Hidden during the first frame, so CarSpecs hasn't started when the model is shown again
        // and ShowChoices is called.
        bus->setActive(false);
    });
    frames(1);
    bus->setActive(true);
    store().setInt(keys::carColor(1), 3);
    bus->getComponent<CarSpecs>()->ShowChoices();
    EXPECT_EQ(data->carMats[0]->color(), kPaints[2]);
    // This frame lets the delayed start run. It fills in defaults for missing choices, and the
    // stored 3 must come through unchanged.
    frames(1);
    EXPECT_EQ(data->carMats[0]->color(), kPaints[2]) << "its start keeps the choice";
    EXPECT_EQ(errors(), 0u);
}

TEST_F(CarSpecsTest, AnIdPastTheMaterialArraysIsAContentErrorAndTheSceneRunsOn) {
    GameObject* fine = nullptr;
    load([&](Scene& s) {
        addVehicleData(s);
        // Created before Fine, so the test also shows that a failed start doesn't keep a later
        // model from being dressed. The error is counted once over two frames.
        vehicle(s, 5, "Stray");
        fine = &vehicle(s, 1, "Fine");
    });
    frames(2);
    EXPECT_EQ(engine.log().count("past the end of 'tyreMats'"), 1u);
    EXPECT_EQ(data->carMats[0]->color(), kPaints[0]) << "the other model still dressed";
    EXPECT_EQ(shownSticker(*fine), 0);
}

}
}
