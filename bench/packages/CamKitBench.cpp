// What the chase camera, the minimap and the floating texts cost a frame, and how many heap
// allocations each makes once warm (the counter "allocs"), in a street of 40 buildings.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/chasecam/ChaseCamera.h"
#include "platform/packages/floatingtext/FloatingTexts.h"
#include "platform/packages/minimap/MapPainter.h"
#include "platform/packages/minimap/Minimap.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
std::atomic<long> allocations{0};
}

// Every allocation of the program counts; memory comes from malloc and goes back to free. GCC
// cannot see that the two replacements belong together, hence the pragma.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace trelm {
namespace {

struct Street {
    Street() {
        engine.log().setEcho(false);
        engine.service<PhysicsWorld>();
        box({0, -1, 0}, {600, 2, 600});
        for (int side : {-1, 1})
            for (int i = 0; i < 20; ++i) box({side * 16.0f, 10, i * 14.0f - 140.0f}, {10, 20, 10});
        bus = &engine.createObject("Bus");
        bus->addComponent<BoxCollider>().setSize({2.5f, 3, 10});
        for (int i = 0; i < 20; ++i) {
            GameObject& e = engine.createObject("Enemy");
            e.setTag("Enemy");
            e.transform().setPosition({(i % 5) * 8.0f - 16.0f, 0, (i / 5) * 40.0f - 60.0f});
        }
        GameObject& cam = engine.createObject("Cam");
        cam.addComponent<Camera>();
        rig = &cam.addComponent<ChaseCamera>();
        rig->usePreset(ChasePreset::DrivingBus);
        rig->target = bus;
        GameObject& canvas = engine.createObject("Canvas");
        canvas.addComponent<Canvas>();
        GameObject& m = engine.createObject("Map", &canvas);
        RectTransform::of(m).place({1, 1}, {-20, -20}, {240, 240});
        map = &m.addComponent<Minimap>();
        MapPainter painter({{-300, -300}, {300, 300}}, 256, 256, {0.3f, 0.3f, 0.3f, 1});
        map->setMap(painter.texture("Map"), {-300, -300}, {300, 300});
        map->setTarget(bus);
        for (int i = 0; i < 60; ++i) step();
    }
    void box(Vec3 centre, Vec3 size) {
        GameObject& o = engine.createObject("Block");
        o.transform().setPosition(centre);
        o.addComponent<BoxCollider>().setSize(size);
    }
    // The bus drives up the street and back, so the camera keeps moving.
    void step() {
        ++frame;
        bus->transform().setPosition({2, 0, 100.0f * std::sin(frame * 0.01f)});
        engine.runFrame(1.0 / 60.0);
    }

    Engine engine;
    GameObject* bus = nullptr;
    ChaseCamera* rig = nullptr;
    Minimap* map = nullptr;
    int frame = 0;
};

template <class F>
void measure(benchmark::State& state, F&& work) {
    const long before = allocations.load();
    long iterations = 0;
    for (auto _ : state) {
        work();
        ++iterations;
    }
    state.counters["allocs"] = static_cast<double>(allocations.load() - before) / static_cast<double>(std::max(1L, iterations));
}

// The rig's late update: five rays through 42 boxes, the springs and the look; in an open
// street (0), and with a wall behind the bus that the rays meet every frame (1).
void ChaseRigUpdate(benchmark::State& state) {
    Street s;
    if (state.range(0) == 1) s.box({0, 5, -8}, {30, 10, 1});
    measure(state, [&] {
        if (state.range(0) == 0) s.bus->transform().setPosition({2, 0, 100.0f * std::sin(++s.frame * 0.01f)});
        else s.bus->transform().setPosition({2, 0, 0.5f * std::sin(++s.frame * 0.01f)});
        s.rig->lateUpdate();
    });
}
BENCHMARK(ChaseRigUpdate)->Arg(0)->Arg(1);

// The minimap's late update with 20 enemies, 6 within its radius.
void MinimapUpdate(benchmark::State& state) {
    Street s;
    measure(state, [&] {
        s.bus->transform().setPosition({2, 0, 100.0f * std::sin(++s.frame * 0.01f)});
        s.map->lateUpdate();
    });
    state.counters["dots"] = s.map->dotsShown();
}
BENCHMARK(MinimapUpdate);

// One show of a short text over an enemy, the pool warm.
void FloatingTextShow(benchmark::State& state) {
    Street s;
    FloatingTexts& texts = s.engine.service<FloatingTexts>();
    texts.Initialize();
    GameObject& target = *s.engine.findWithTag("Enemy");
    const std::string amount = "100";
    measure(state, [&] { texts.Show(amount, target); });
}
BENCHMARK(FloatingTextShow);

// Placing a full pool of texts over their objects for one frame.
void FloatingTextsPlace(benchmark::State& state) {
    Street s;
    FloatingTexts& texts = s.engine.service<FloatingTexts>();
    texts.style.motion.lifetimeSeconds = 1e6f;  // they stay up for the whole run
    std::vector<GameObject*> enemies = s.engine.findAllWithTag("Enemy");
    for (int i = 0; i < FloatingTexts::kPoolSize; ++i) texts.Show("42", *enemies[static_cast<std::size_t>(i)]);
    measure(state, [&] { texts.beginDraw(s.engine); });
    state.counters["texts"] = texts.showing();
}
BENCHMARK(FloatingTextsPlace);

// A whole frame of the street, with the rig, the map and a pool of texts, headless.
void StreetFrame(benchmark::State& state) {
    Street s;
    FloatingTexts& texts = s.engine.service<FloatingTexts>();
    texts.style.motion.lifetimeSeconds = 1e6f;
    std::vector<GameObject*> enemies = s.engine.findAllWithTag("Enemy");
    for (int i = 0; i < FloatingTexts::kPoolSize; ++i) texts.Show("42", *enemies[static_cast<std::size_t>(i)]);
    measure(state, [&] { s.step(); });
}
BENCHMARK(StreetFrame);

}
}

BENCHMARK_MAIN();
