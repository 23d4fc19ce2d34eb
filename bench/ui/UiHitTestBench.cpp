// Cost of finding what the pointer is over on a busy canvas, paid on every pointer event, and of
// listing a frame's UI for drawing.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace trelm {
namespace {

// 500 elements on one canvas: `panels` panels side by side, each holding a grid of buttons with
// an image and a label behind a text child, as a level-select or shop screen would.
struct BusyCanvas {
    explicit BusyCanvas(int panels) {
        engine.log().setEcho(false);
        engine.setBuildList({{"Bench", [panels](Scene& s) {
                                  GameObject& root = s.create("Canvas");
                                  root.addComponent<Canvas>().setScreenSize({1280, 720});
                                  const int perPanel = 500 / panels - 1;
                                  for (int p = 0; p < panels; ++p) {
                                      GameObject& panel = s.create("Panel" + std::to_string(p), &root);
                                      auto& prt = panel.addComponent<RectTransform>();
                                      prt.setAnchors({float(p) / panels, 0}, {float(p + 1) / panels, 1});
                                      prt.setSizeDelta({0, 0});
                                      panel.addComponent<Image>();
                                      for (int i = 0; i < perPanel; ++i) {
                                          GameObject& b = s.create("B" + std::to_string(i), &panel);
                                          auto& rt = b.addComponent<RectTransform>();
                                          rt.place({0.5f, 1}, {0, -10.0f - 12.0f * float(i % 50)}, {40, 10});
                                          b.addComponent<Image>();
                                          b.addComponent<Button>();
                                      }
                                  }
                              }}});
        engine.loadSceneNow(0);
    }
    Engine engine;
    UiSystem& ui = engine.service<UiSystem>();
};

// The point lies over only the first panel's background, so every element is tested.
void BM_HitTestMissesEveryButton(benchmark::State& state) {
    BusyCanvas c(static_cast<int>(state.range(0)));
    const Vec2 point{2, 715};
    for (auto _ : state) benchmark::DoNotOptimize(c.ui.hitTest(point));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HitTestMissesEveryButton)->Arg(1)->Arg(10)->Arg(50);

// A full click: a hit test for the press, one for the release, and the handler look-ups.
void BM_ClickOnAButton(benchmark::State& state) {
    BusyCanvas c(static_cast<int>(state.range(0)));
    const Vec2 point = [&] {
        const UiRect r = c.engine.find("Canvas/Panel0/B0")->getComponent<RectTransform>()->screenRect();
        return Vec2(r.x + r.width / 2, r.y + r.height / 2);
    }();
    for (auto _ : state) benchmark::DoNotOptimize(c.ui.clickAt(point));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClickOnAButton)->Arg(1)->Arg(10)->Arg(50);

void BM_BuildDrawList(benchmark::State& state) {
    BusyCanvas c(10);
    std::vector<UiDrawItem> items;
    for (auto _ : state) {
        items.clear();
        c.ui.buildDrawList(items);
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(items.size()));
}
BENCHMARK(BM_BuildDrawList);

}
}
