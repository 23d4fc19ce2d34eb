#pragma once
// What the picture programs (the *_look executables) share: an engine drawing offscreen with its
// UI over the picture, and screenshots that say where they went. Each program keeps only its
// scene and its shots.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/ui/UiSystem.h"

namespace trelm::test {

// Gives `engine`'s renderer an offscreen GL backend of `width` x `height` pixels and returns it,
// for programs that read pixels back; null, with the reason on stderr, where nothing can draw.
inline GlBackend* drawOffscreen(Engine& engine, int width = 1280, int height = 720) {
    std::string error;
    std::unique_ptr<GlBackend> backend = GlBackend::offscreen(width, height, error);
    if (!backend) {
        std::fprintf(stderr, "no offscreen drawing here: %s\n", error.c_str());
        return nullptr;
    }
    GlBackend* gl = backend.get();
    engine.service<Renderer>().setBackend(std::move(backend));
    return gl;
}

// Draws the engine's UI over every frame, as the game does.
inline void drawUiOver(Engine& engine) {
    UiSystem& ui = engine.service<UiSystem>();
    engine.service<Renderer>().setOverlaySource([&ui, items = std::vector<UiDrawItem>()](std::vector<OverlayItem>& out) mutable {
        items.clear();
        ui.buildDrawList(items);
        for (const UiDrawItem& i : items) out.push_back({i.item, i.texture});
    });
}

// Writes the current frame to `path` as a PNG and says so; false, with the reason, when it cannot.
inline bool shoot(Engine& engine, const std::string& path) {
    std::string error;
    if (!engine.service<Renderer>().screenshot(path, error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    std::printf("wrote %s\n", path.c_str());
    return true;
}

}
