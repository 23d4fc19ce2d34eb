// Every appearance key at 0, at the first choice, at the last and past the end, on every kind of
// display model: the look stays valid (an unusable choice shows the first entry, or no sticker),
// an unusable choice warns once naming its key, and the model's entry in its own material arrays
// is the one dressed.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "LooksWorld.h"
#include "appearance/AssignStickerColor.h"
#include "appearance/CarSpecs.h"
#include "appearance/DummyModels.h"
#include "appearance/DummyModels2.h"
#include "appearance/DummyModels3.h"
#include "appearance/GetStickerColor.h"
#include "appearance/SpecsModel1.h"
#include "appearance/SpecsModel2.h"
#include "appearance/StickerColor.h"
#include "state/StoredKeys.h"

namespace trelm::test {
namespace {

constexpr int kId = 2;  // the second entry of each array, so entry arithmetic is checked

struct Kind {
    const char* name;
    bool perVehicle;
    MaterialArray body, tyres;
    SlotKeys keys;  // for the per-vehicle model, its own keys for kId
    std::function<void(GameObject& root)> setUp;
};

template <class T>
Kind slotKind(const char* name) {
    return {name, false, T::kBodyMats, T::kTyreMats, T::kKeys, [](GameObject& root) {
                root.addComponent<GetStickerColor>();
                root.addComponent<T>().id = kId;
            }};
}

// Keys of the per-vehicle model, kept alive for the string views in its SlotKeys.
const std::string kCarColor = keys::carColor(kId), kTyre = keys::tyre(kId), kTyreColor = keys::tyreColor(kId),
                  kCurrentSticker = keys::currentSticker(kId), kStickerColor = keys::stickerColor(kId);

std::vector<Kind> kinds() {
    return {
        {"CarSpecs", true, &VehicleData::carMats, &VehicleData::tyreMats,
         {kCurrentSticker, kCarColor, kTyre, kTyreColor, kStickerColor},
         [](GameObject& root) { root.addComponent<CarSpecs>().id = kId; }},
        slotKind<DummyModels>("DummyModels"),
        slotKind<DummyModels2>("DummyModels2"),
        slotKind<DummyModels3>("DummyModels3"),
        slotKind<SpecsModel1>("SpecsModel1"),
        slotKind<SpecsModel2>("SpecsModel2"),
    };
}

enum class Key { BodyColor, Tyre, TyreColor, Sticker, StickerColor };
enum class Value { Zero, First, Last, PastTheEnd };

struct Case {
    int kind;
    Key key;
    Value value;
};

const char* keyName(Key k) {
    static const char* names[] = {"BodyColor", "Tyre", "TyreColor", "Sticker", "StickerColor"};
    return names[static_cast<int>(k)];
}
const char* valueName(Value v) {
    static const char* names[] = {"Zero", "First", "Last", "PastTheEnd"};
    return names[static_cast<int>(v)];
}

std::string_view keyOf(const Kind& kind, Key k) {
    switch (k) {
    case Key::BodyColor: return kind.keys.bodyColor;
    case Key::Tyre: return kind.keys.tyre;
    case Key::TyreColor: return kind.keys.tyreColor;
    case Key::Sticker: return kind.keys.sticker;
    default: return kind.keys.stickerColor;
    }
}

int paletteSize(Key k) {
    switch (k) {
    case Key::BodyColor: return 3;
    case Key::Tyre: case Key::TyreColor: return 2;
    case Key::Sticker: return kStickers;
    default: return 3;
    }
}

int stored(Key k, Value v) {
    switch (v) {
    case Value::Zero: return 0;
    case Value::First: return 1;
    case Value::Last: return paletteSize(k);
    default: return paletteSize(k) + 1;
    }
}

class AppearanceChoices : public LooksWorld, public ::testing::WithParamInterface<Case> {};

TEST_P(AppearanceChoices, ShowAValidLookAndWarnOnceNamingAnUnusableKey) {
    const Case c = GetParam();
    const Kind kind = kinds()[static_cast<std::size_t>(c.kind)];
    const std::string key(keyOf(kind, c.key));
    const int value = stored(c.key, c.value);
    store().setInt(key, value);
    // The sticker colour shows on a sticker, so one is chosen when that key is under test.
    if (c.key == Key::StickerColor) store().setInt(kind.keys.sticker, 1);

    GameObject* root = nullptr;
    load([&](Scene& s) {
        addVehicleData(s);
        root = &addModel(s, "Model", [&](GameObject& sticker) {
            if (kind.perVehicle) sticker.addComponent<StickerColor>();
            else sticker.addComponent<AssignStickerColor>();
        });
        kind.setUp(*root);
    });
    frames(5);

    // A per-vehicle model stores the first choice where there was none, so 0 reads as 1 there;
    // a sticker needs no choice, so 0 shows none.
    const bool defaulted = kind.perVehicle && c.value == Value::Zero && c.key != Key::Sticker;
    const bool usable = c.value == Value::First || c.value == Value::Last || defaulted;
    const bool noSticker = c.key == Key::Sticker && c.value == Value::Zero;
    const int index = usable ? (defaulted ? 0 : value - 1) : 0;  // the entry shown

    Material& body = *(data->*kind.body)[1];
    Material& tyres = *(data->*kind.tyres)[1];
    switch (c.key) {
    case Key::BodyColor: EXPECT_EQ(body.color(), kPaints[index]); break;
    case Key::Tyre:
        EXPECT_EQ(tyres.mainTexture(), data->tyreTextures[static_cast<std::size_t>(index)]);
        EXPECT_EQ(tyres.texture("_DetailAlbedoMap"), tyres.mainTexture());
        break;
    case Key::TyreColor: EXPECT_EQ(tyres.color(), kTints[index]); break;
    case Key::Sticker: EXPECT_EQ(shownSticker(*root), usable ? value : 0); break;
    case Key::StickerColor:
        ASSERT_EQ(shownSticker(*root), 1);
        EXPECT_EQ(stickerAt(*root, 0).getComponent<SpriteRenderer>()->color, kStickerTints[index]);
        if (!kind.perVehicle) {
            EXPECT_EQ(root->getComponent<GetStickerColor>()->stickerColor, kStickerTints[index]);
        }
        break;
    }
    EXPECT_TRUE(tyres.isKeywordEnabled("_DetailAlbedoMap"));
    // The first entry of each array belongs to another model and is left alone.
    EXPECT_EQ((data->*kind.body)[0]->color(), (Color{1, 1, 1, 1}));
    EXPECT_EQ((data->*kind.tyres)[0]->mainTexture(), nullptr);

    EXPECT_EQ(warningsNaming(key), usable || noSticker ? 0u : 1u) << "over five frames";
    if (defaulted) EXPECT_EQ(store().getInt(key), 1);
    else EXPECT_EQ(store().getInt(key), value);
    EXPECT_EQ(errors(), 0u);
}

std::vector<Case> allCases() {
    std::vector<Case> out;
    for (int k = 0; k < static_cast<int>(kinds().size()); ++k)
        for (Key key : {Key::BodyColor, Key::Tyre, Key::TyreColor, Key::Sticker, Key::StickerColor})
            for (Value v : {Value::Zero, Value::First, Value::Last, Value::PastTheEnd}) out.push_back({k, key, v});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryKindKeyAndValue, AppearanceChoices, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(kinds()[static_cast<std::size_t>(info.param.kind)].name) + "_" +
                                    keyName(info.param.key) + "_" + valueName(info.param.value);
                         });

}
}
