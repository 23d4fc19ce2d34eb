// The same bus in three stored looks, drawn offscreen in the shop's garage and probed where its
// paint and a tyre show: the pixels must follow the choices (red body and black tyres, then blue
// and white, then lime and red). Writes looks_1.png .. looks_3.png, garage.png (the last look
// with the garage's panel) and garage_tyres.png (its tyre view) into the folder
// given (the current one without); exits 1 when drawing fails or a probe reads the wrong colour.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "appearance/Garage.h"
#include "appearance/VehicleData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/store/StoreService.h"
#include "platform/ui/UiSystem.h"
#include "scenes/BuildList.h"
#include "state/StoredKeys.h"
#include "state/TrelmManager.h"
#include "support/Look.h"
#include "support/GameData.h"

namespace trelm {
using test::useSourceContent;
namespace {

using test::shoot;

constexpr int kWidth = 1280, kHeight = 720;

struct Look {
    int paint, tyre, tint, sticker, stickerColor;
    const char* what;
};

struct Rgb {
    float r = 0, g = 0, b = 0;
    float lum() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

// The average of the 5 x 5 pixels round a screen point.
Rgb sample(const std::vector<std::uint8_t>& px, Vec2 at) {
    Rgb sum;
    int n = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
            const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kWidth + x) * 4];
            sum.r += p[0] / 255.0f;
            sum.g += p[1] / 255.0f;
            sum.b += p[2] / 255.0f;
            ++n;
        }
    if (n > 0) sum = {sum.r / n, sum.g / n, sum.b / n};
    return sum;
}

// Where a world point lands on the screen, pixels from the top left.
Vec2 onScreen(const RenderList& list, Vec3 world) {
    const glm::vec4 clip = list.camera.projection * list.camera.view * glm::vec4(world, 1);
    const Vec2 ndc = Vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * kWidth, (0.5f - ndc.y * 0.5f) * kHeight};
}

int run(const std::string& folder) {
    Engine engine;
    engine.log().setEcho(false);
    GlBackend* gl = test::drawOffscreen(engine, kWidth, kHeight);
    if (!gl) return 1;
    // The UI over the frame, as the game draws it.
    test::drawUiOver(engine);
    useSourceContent(engine);
    engine.setBuildList(buildList());
    SettingsStore& store = engine.service<StoreService>().store();

    const Look looks[] = {
        {1, 1, 1, 0, 1, "red paint, black road tyres, no sticker"},
        {3, 2, 3, 1, 3, "blue paint, white block tyres, yellow flames"},
        {4, 4, 4, 4, 4, "lime paint, red knobby tyres, a red number"},
    };
    bool ok = true;
    std::vector<Rgb> bodies, tyres;
    for (std::size_t i = 0; i < std::size(looks); ++i) {
        const Look& l = looks[i];
        store.setInt(keys::carColor(1), l.paint);
        store.setInt(keys::tyre(1), l.tyre);
        store.setInt(keys::tyreColor(1), l.tint);
        store.setInt(keys::currentSticker(1), l.sticker);
        store.setInt(keys::stickerColor(1), l.stickerColor);
        engine.loadSceneNow(scene::VehicleSelection);
        engine.runFrame(1.0 / 60);
        engine.findObjectOfType<Garage>()->Open();
        for (int f = 0; f < 90; ++f) engine.runFrame(1.0 / 60);  // the rig settles on the paint view

        // Probe the flank that faces the camera: the paint below the trim line, and a tyre's wall
        // inside its arch, on whichever end of the bus stands clear of the garage's panel.
        RenderList list;
        engine.service<Renderer>().buildList(list);
        const Transform& bus = engine.find("Turntable/VehicleModels/CityBus")->transform();
        const Vec3 eye = list.camera.position();
        const float side = glm::dot(bus.rotation() * Vec3(1, 0, 0), eye - bus.position()) > 0 ? 1.0f : -1.0f;
        // The paint is probed clear of the sticker spot (the middle of the flank) and of the
        // trim line; the tyre all round its wall between the rim and the tread, below the arch.
        Vec2 body{0};
        std::vector<Vec2> tyre;
        for (float axle : {3.2f, -3.0f}) {
            const Vec2 b = onScreen(list, bus.transformPoint({side * 1.26f, 1.05f, axle > 0 ? 2.0f : -4.3f}));
            std::vector<Vec2> ring;
            for (float deg : {160.0f, 200.0f, 240.0f, 270.0f, 300.0f, 340.0f, 20.0f}) {
                const float a = glm::radians(deg);
                ring.push_back(onScreen(list, bus.transformPoint({side * 1.22f, 0.5f + 0.4f * std::sin(a),
                                                                   axle + 0.4f * std::cos(a)})));
            }
            const auto clear = [](Vec2 p) { return p.x > 20 && p.x < 760; };
            if (clear(b) && std::all_of(ring.begin(), ring.end(), clear)) {
                body = b;
                tyre = ring;
                break;
            }
        }
        const std::vector<std::uint8_t> px = gl->pixels();
        bodies.push_back(sample(px, body));
        Rgb wall;
        for (Vec2 p : tyre) {
            const Rgb at = sample(px, p);
            wall = {wall.r + at.r / tyre.size(), wall.g + at.g / tyre.size(), wall.b + at.b / tyre.size()};
        }
        tyres.push_back(wall);
        const Vec2 tyreAt = tyre.empty() ? Vec2(0) : tyre[3];
        std::printf("look %zu (%s): body at (%.0f, %.0f) reads %.2f %.2f %.2f, tyre at (%.0f, %.0f) reads %.2f %.2f %.2f\n",
                    i + 1, l.what, body.x, body.y, bodies.back().r, bodies.back().g, bodies.back().b, tyreAt.x, tyreAt.y,
                    tyres.back().r, tyres.back().g, tyres.back().b);
        ok = shoot(engine, folder + "/looks_" + std::to_string(i + 1) + ".png") && ok;
        if (i + 1 == std::size(looks)) {
            ok = shoot(engine, folder + "/garage.png") && ok;
            TrelmManager& state = TrelmManager::Instance(engine);
            state.fromTyre = state.fromTyreRot = true;
            for (int f = 0; f < 90; ++f) engine.runFrame(1.0 / 60);
            ok = shoot(engine, folder + "/garage_tyres.png") && ok;
        }
        engine.findObjectOfType<Garage>()->Close();
    }

    const auto check = [&](bool holds, const char* what) {
        if (!holds) std::fprintf(stderr, "probe: %s\n", what);
        ok = ok && holds;
    };
    const Rgb& red = bodies[0];
    const Rgb& blue = bodies[1];
    const Rgb& lime = bodies[2];
    check(red.r > red.g + 0.25f && red.r > red.b + 0.25f, "the first body is red");
    check(blue.b > blue.r + 0.2f && blue.b > blue.g + 0.1f, "the second body is blue");
    check(lime.g > lime.r + 0.15f && lime.g > lime.b + 0.2f, "the third body is lime");
    check(tyres[0].lum() < 0.2f, "the first tyres are black");
    check(tyres[1].lum() > tyres[0].lum() + 0.3f, "the second tyres are white");
    check(tyres[2].r > tyres[2].g + 0.15f && tyres[2].r > tyres[2].b + 0.15f, "the third tyres are red");
    if (engine.log().count(LogLevel::Error) > 0) {
        for (const LogLine& line : engine.log().lines())
            if (line.level == LogLevel::Error) std::fprintf(stderr, "logged: %s\n", line.text.c_str());
        ok = false;
    }
    engine.shutdown();
    return ok ? 0 : 1;
}

}
}

int main(int argc, char** argv) {
    return trelm::run(argc > 1 ? argv[1] : ".");
}
