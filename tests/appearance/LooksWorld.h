#pragma once
// Test fixture for the appearance scripts: the world fixture with a small vehicle data object
// (three paints, two tyre patterns, two tints, three sticker colours, two entries per material
// array) and display models built the way the scenes lay them out.
#include <string>
#include <vector>

#include "appearance/VehicleData.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/StoreService.h"

namespace trelm::test {

inline constexpr Color kPaints[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
inline constexpr Color kTints[] = {{0.1f, 0.1f, 0.1f, 1}, {0.9f, 0.9f, 0.9f, 1}};
inline constexpr Color kStickerTints[] = {{1, 1, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}};
inline constexpr int kStickers = 3;

class LooksWorld : public World {
protected:
    // The vehicle data, made in `s`.
    VehicleData& addVehicleData(Scene& s) {
        auto& d = s.create("VehicleData").addComponent<VehicleData>();
        for (auto* list : {&d.carMats, &d.carMats2, &d.carMats3, &d.tyreMats, &d.tyreMats2, &d.tyreMats3})
            for (int i = 0; i < 2; ++i) list->push_back(std::make_shared<Material>("M" + std::to_string(i)));
        for (Color c : kPaints) d.carColors.push_back(c);
        for (Color c : kTints) d.tyreColors.push_back(c);
        for (Color c : kStickerTints) d.stickerColors.push_back(c);
        for (const char* n : {"TreadA", "TreadB"}) d.tyreTextures.push_back(std::make_shared<Texture>(n, TextureData::blank(2, 2)));
        data = &d;
        return d;
    }

    // A model root with "Chassis/Body/Stickers" and kStickers switched-off sticker sprites under
    // it; `onSticker` dresses each sticker object.
    template <class OnSticker>
    GameObject& addModel(Scene& s, const std::string& name, OnSticker onSticker) {
        GameObject& root = s.create(name);
        GameObject& chassis = s.create("Chassis", &root);
        GameObject& body = s.create("Body", &chassis);
        GameObject& holder = s.create("Stickers", &body);
        for (int i = 0; i < kStickers; ++i) {
            GameObject& sticker = s.create("Sticker" + std::to_string(i + 1), &holder);
            sticker.addComponent<SpriteRenderer>();
            onSticker(sticker);
            sticker.setActive(false);
        }
        return root;
    }

    GameObject& stickerAt(GameObject& root, int i) { return root.requireChild("Chassis/Body/Stickers").child(i); }
    // Which sticker is shown: its position from 1, 0 for none, -1 for more than one.
    int shownSticker(GameObject& root) {
        int shown = 0;
        for (int i = 0; i < kStickers; ++i)
            if (stickerAt(root, i).activeSelf()) shown = shown == 0 ? i + 1 : -1;
        return shown;
    }

    SettingsStore& store() { return engine.service<StoreService>().store(); }
    // Warnings so far about `key` (they open with it; "ColorModel1" must not count those about
    // "TyreColorModel1").
    std::size_t warningsNaming(const std::string& key) const {
        std::size_t n = 0;
        for (const LogLine& l : engine.log().lines())
            if (l.level == LogLevel::Warning && l.text.rfind(key + " ", 0) == 0) ++n;
        return n;
    }
    std::size_t errors() const { return engine.log().count(LogLevel::Error); }

    VehicleData* data = nullptr;
};

}
