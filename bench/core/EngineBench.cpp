// Engine core costs: per-frame script dispatch, tag counting, object creation and cloning.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Script.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"

namespace trelm {
namespace {

// Times single engine operations against small scenes built in code. Each benchmark hands the
// engine a one-scene build list, loads scene 0 before its timed loop, and then repeats one
// operation on what the builder made. The two cloning benchmarks take their prefab pointer from
// inside the builder, so the load has to come before the pointer is used. Spinner is a minimal
// per-frame script, one addition per update; Driver and Aim add declared fields and references
// between objects.
class Spinner : public Script<Spinner> {
public:
    static constexpr const char* kTypeName = "Spinner";
    void update() override { angle += 1.0f; }
    float angle = 0;
};

// Cost of one frame with N objects that each carry a per-frame script, divided per script.
void BM_UpdateDispatch(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    engine.log().setEcho(false);
    engine.setBuildList({{"Bench", [n](Scene& s) {
                              for (int i = 0; i < n; ++i) s.create("S").addComponent<Spinner>();
                          }}});
    engine.loadSceneNow(0);
    // One untimed frame, so work done only on the first frame after loading stays out of the
    // measurement.
    engine.runFrame(1.0 / 60);
    for (auto _ : state) engine.runFrame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * n);
    // kIsRate divides the script updates by the measured time and kInvert turns that over, leaving
    // seconds per update: 10000 scripts in a 50 microsecond frame give 5e-9, or 5 ns.
    state.counters["ns_per_script"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Counting the active objects with one tag among many: walks only the tagged ones.
void BM_CountWithTag(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    const int tagged = static_cast<int>(state.range(1));
    Engine engine;
    engine.log().setEcho(false);
    engine.setBuildList({{"Bench", [&](Scene& s) {
                              for (int i = 0; i < total; ++i) {
                                  GameObject& o = s.create("O");
                                  // Spreads the tags evenly: 100000 objects with 1000 tagged gives
                                  // a stride of 100, so objects 0, 100, 200 and so on. The total
                                  // must be at least the tagged count, or the stride is zero and
                                  // the modulo divides by zero.
                                  if (i % (total / tagged) == 0) o.setTag("Enemy");
                              }
                          }}});
    engine.loadSceneNow(0);
    std::size_t n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(n = engine.countWithTag("Enemy"));
    state.counters["tagged"] = static_cast<double>(n);
}
// The first two pairs keep 1000 tagged while the total drops tenfold; the first and third keep the
// total while the tagged drop tenfold. Comparing them shows which number the cost follows.
BENCHMARK(BM_CountWithTag)->Args({100000, 1000})->Args({10000, 1000})->Args({100000, 100});

// Cloning a small prefab (root, three children, a script on each).
void BM_Instantiate(benchmark::State& state) {
    Engine engine;
    engine.log().setEcho(false);
    GameObject* prefab = nullptr;
    engine.setBuildList({{"Bench", [&](Scene& s) {
                              prefab = &s.create("Prefab");
                              prefab->addComponent<Spinner>();
                              for (int i = 0; i < 3; ++i) s.create("Part", prefab).addComponent<Spinner>();
                              prefab->setActive(false);
                          }}});
    engine.loadSceneNow(0);
    for (auto _ : state) {
        GameObject& copy = engine.instantiate(*prefab);
        // Removal is carried out by the frame that follows, so that frame is timed too; without it
        // the copies would pile up from one iteration to the next.
        engine.destroy(copy);
        engine.runFrame(1.0 / 60);
    }
}
BENCHMARK(BM_Instantiate);

// A vehicle-like script wired to parts of its own prefab, so every clone remaps its references.
class Driver : public Script<Driver> {
public:
    static constexpr const char* kTypeName = "Driver";
    // Declares the references and the tunable topSpeed; speed stays out, as it is running state
    // that only update changes.
    static void declare(Declare<Driver>& d) {
        d.field("body", &Driver::body);
        d.field("turret", &Driver::turret);
        d.field("wheels", &Driver::wheels);
        d.field("topSpeed", &Driver::topSpeed);
    }
    void update() override { speed += 0.1f; }
    Ref<GameObject> body;
    Ref<Spinner> turret;
    std::vector<Ref<GameObject>> wheels;
    float topSpeed = 30;
    float speed = 0;
};

// Has no update of its own, so it adds a reference to clone but no per-frame script work.
class Aim : public Script<Aim> {
public:
    static constexpr const char* kTypeName = "Aim";
    static void declare(Declare<Aim>& d) {
        d.field("barrel", &Aim::barrel);
        d.field("range", &Aim::range);
    }
    Ref<GameObject> barrel;
    float range = 80;
};

// Cloning a prefab of 20 objects the way the game spawns an enemy: a body with colliders and
// renderers on most parts, three scripts, and references into its own hierarchy.
void BM_InstantiatePrefab(benchmark::State& state) {
    Engine engine;
    engine.log().setEcho(false);
    GameObject* prefab = nullptr;
    auto mesh = std::make_shared<Mesh>("part", MeshData{});
    auto material = std::make_shared<Material>("paint");
    engine.setBuildList({{"Bench", [&](Scene& s) {
                              prefab = &s.create("Enemy");
                              prefab->setTag("Enemy");
                              prefab->addComponent<Rigidbody>().setMass(1200);
                              prefab->addComponent<BoxCollider>().setSize(Vec3(2, 1.5f, 4));
                              Driver& driver = prefab->addComponent<Driver>();
                              // Adds one rendered child under the given parent and returns it, so
                              // callers can attach more to it. Every part shares the same mesh and
                              // material.
                              const auto part = [&](const char* name, GameObject* parent) -> GameObject& {
                                  GameObject& o = s.create(name, parent);
                                  MeshRenderer& r = o.addComponent<MeshRenderer>();
                                  r.mesh = mesh;
                                  r.setSharedMaterial(material);
                                  return o;
                              };
                              // Has to be set before the lights, doors and seat below, which use
                              // it as their parent.
                              driver.body = part("Body", prefab);
                              for (int i = 0; i < 4; ++i) {
                                  GameObject& w = part("Wheel", prefab);
                                  w.addComponent<SphereCollider>();
                                  driver.wheels.push_back(Ref<GameObject>(w));
                              }
                              GameObject& turret = part("Turret", prefab);
                              driver.turret = turret.addComponent<Spinner>();
                              GameObject& barrel = part("Barrel", &turret);
                              // Root, turret, barrel and muzzle form the deepest chain, and this
                              // reference points back up it, from the muzzle to its parent.
                              part("Muzzle", &barrel).addComponent<Aim>().barrel = barrel;
                              for (int i = 0; i < 6; ++i) part("Light", driver.body.get());
                              for (int i = 0; i < 4; ++i) part("Door", driver.body.get());
                              part("Seat", driver.body.get());
                              prefab->setActive(false);
                          }}});
    engine.loadSceneNow(0);
    for (auto _ : state) {
        GameObject& copy = engine.instantiate(*prefab);
        engine.destroy(copy);
        engine.runFrame(1.0 / 60);
    }
    // Written by hand, so it must follow the builder: the root, body, four wheels, turret, barrel,
    // muzzle, six lights, four doors and seat make 20.
    state.counters["objects"] = 20;
}
BENCHMARK(BM_InstantiatePrefab)->Unit(benchmark::kMicrosecond);

}
}
