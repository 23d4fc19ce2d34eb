// Pictures of the showcase for a look by eye (not a test): the city, the bus, the jet and the robot
// with the UI on top, offscreen at 1280x720 and 640x360. Writes showcase_WxH.png into the folder
// given (the current one without).
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/ui/UiSystem.h"
#include "scenes/BuildList.h"

namespace trelm {
namespace {

bool shoot(int width, int height, const std::string& path) {
    Engine engine;
    UiSystem& ui = engine.service<UiSystem>();
    Renderer& renderer = engine.service<Renderer>();
    std::string error;
    auto backend = GlBackend::offscreen(width, height, error);
    if (!backend) {
        std::fprintf(stderr, "no offscreen drawing here: %s\n", error.c_str());
        return false;
    }
    renderer.setBackend(std::move(backend));
    renderer.setOverlaySource([&ui, items = std::vector<UiDrawItem>()](std::vector<OverlayItem>& out) mutable {
        items.clear();
        ui.buildDrawList(items);
        for (const UiDrawItem& i : items) out.push_back({i.item, i.texture});
    });
    ui.setScreenSize(Vec2(static_cast<float>(width), static_cast<float>(height)));
    engine.setBuildList(buildList());
    engine.loadSceneNow(scene::Showcase);
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60);
    if (!renderer.screenshot(path, error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    const RenderStats& s = renderer.stats();
    std::printf("wrote %s (%u draws, %llu triangles)\n", path.c_str(), s.drawCalls,
                static_cast<unsigned long long>(s.triangles));
    engine.shutdown();
    return true;
}

}
}

int main(int argc, char** argv) {
    trelm::Log::setEcho(false);
    const std::string folder = argc > 1 ? argv[1] : ".";
    bool ok = true;
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{640, 360}})
        ok = trelm::shoot(w, h, folder + "/showcase_" + std::to_string(w) + "x" + std::to_string(h) + ".png") && ok;
    return ok ? 0 : 1;
}
