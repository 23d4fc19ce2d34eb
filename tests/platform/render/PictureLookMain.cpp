// Pictures of the showcase for a look by eye (not a test): the city, the bus, the jet and the robot
// with the UI on top, offscreen at 1280x720 and 640x360, at the default quality and the low one;
// then the view from above the city's middle towards each of its edges. Writes showcase_*.png
// into the folder given (the current one without).
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/ui/UiSystem.h"
#include "scenes/BuildList.h"
#include "support/Look.h"
#include "support/GameData.h"

namespace trelm {
using test::useSourceContent;
namespace {

struct View {
    bool moved = false;  // else the showcase's own camera
    Vec3 position{0.0f};
    Vec3 target{0.0f};
    bool busMoved = false;  // else where the showcase parks it
    Vec3 bus{0.0f};
};

bool shoot(int width, int height, const RenderQuality& quality, View view, const std::string& path) {
    Engine engine;
    engine.log().setEcho(false);
    UiSystem& ui = engine.service<UiSystem>();
    Renderer& renderer = engine.service<Renderer>();
    std::string error;
    auto backend = GlBackend::offscreen(width, height, error);
    if (!backend) {
        std::fprintf(stderr, "no offscreen drawing here: %s\n", error.c_str());
        return false;
    }
    renderer.setBackend(std::move(backend));
    renderer.setQuality(quality);
    test::drawUiOver(engine);
    ui.setScreenSize(Vec2(static_cast<float>(width), static_cast<float>(height)));
    useSourceContent(engine);
    engine.setBuildList(buildList());
    engine.loadSceneNow(scene::Showcase);
    if (view.busMoved) {
        Ref<GameObject> bus = engine.find("Bus");
        bus->transform().setPosition(view.bus);
        bus->transform().setEulerAngles({0, 90, 0});
    }
    if (view.moved) {
        Camera* camera = renderer.activeCamera();
        camera->gameObject().transform().setPosition(view.position);
        camera->gameObject().transform().lookAt(view.target);
    }
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60);
    if (!renderer.screenshot(path, error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    const RenderStats& s = renderer.stats();
    std::printf("wrote %s (%u draws, %u of them into the shadow map, %llu triangles)\n", path.c_str(), s.drawCalls,
                s.shadowDrawCalls, static_cast<unsigned long long>(s.triangles));
    engine.shutdown();
    return true;
}

}
}

int main(int argc, char** argv) {
    using namespace trelm;
    const std::string folder = std::string(argc > 1 ? argv[1] : ".") + "/showcase_";
    bool ok = true;
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{640, 360}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        ok = shoot(w, h, Renderer::defaultQuality, {}, folder + size + ".png") && ok;
        ok = shoot(w, h, Renderer::lowQuality, {}, folder + "low_" + size + ".png") && ok;
    }
    const Vec3 above(0, 20, 0);
    const std::pair<const char*, Vec3> edges[] = {
        {"north", {0, 0, 1}}, {"east", {1, 0, 0}}, {"south", {0, 0, -1}}, {"west", {-1, 0, 0}}};
    for (const auto& [name, dir] : edges)
        ok = shoot(1280, 720, Renderer::defaultQuality, {true, above, above + dir * 100.0f + Vec3(0, -12, 0)},
                   folder + name + ".png") &&
             ok;
    // The bus out in the sun on a cross street, to see it stand on its shadow.
    ok = shoot(1280, 720, Renderer::defaultQuality, {true, {8, 5, -67}, {20, 1, -58}, true, {20, 0, -58}},
               folder + "sunlit_bus.png") &&
         ok;
    return ok ? 0 : 1;
}
