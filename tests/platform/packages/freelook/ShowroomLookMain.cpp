// A showroom drawn offscreen, for a look by eye and as a check that the rig lands on its views:
// a bus on a slowly turning turntable, seen through a free-look rig that starts switched off,
// is switched on and dragged at the first touch, then turns to the paint view and to the tyre
// view on request. Writes showroom_start.png, showroom_drag.png, showroom_paint.png and
// showroom_tyre.png into the folder given (the current one without); exits 1 when drawing fails
// or the rig did not reach the angles asked for.
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/packages/freelook/FreeLookKit.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlBackend.h"
#include "scenes/ModelSpawner.h"
#include "scenes/models/MaterialSlot.h"
#include "scenes/models/MeshBuilder.h"
#include "scenes/models/ModelKit.h"
#include "scenes/SkyLook.h"
#include "support/Look.h"

namespace trelm {
namespace {

using test::shoot;

class Turntable : public Script<Turntable> {
public:
    static constexpr const char* kTypeName = "Turntable";
    float degreesPerSecond = 4.0f;
    void update() override { gameObject().transform().rotate({0, degreesPerSecond * time().deltaTime(), 0}); }
};

// What the showroom's paint and tyre buttons would raise.
class ViewButtons : public Script<ViewButtons>, public FreeLookRequests {
public:
    static constexpr const char* kTypeName = "ViewButtons";
    bool tyre = false, paint = false, tyreRot = false, paintRot = false;
    bool takeTyreView() override { return std::exchange(tyre, false); }
    bool takePaintView() override { return std::exchange(paint, false); }
    bool takeTyreTilt() override { return std::exchange(tyreRot, false); }
    bool takePaintTilt() override { return std::exchange(paintRot, false); }
};

Model stage() {
    Model m("showroom.stage");
    MeshBuilder b;
    b.plane({0, 0, 0}, {80, 80}, 8, 8);
    m.addPart("Floor", MaterialSlot::Concrete, {0.55f, 0.56f, 0.6f, 1}, b.take());
    b.cylinder({0, 0.1f, 0}, 7.0f, 0.2f, 48);
    m.addPart("Turntable", MaterialSlot::Metal, {0.32f, 0.33f, 0.38f, 1}, b.take());
    for (int i = 0; i < 6; ++i) {
        const float a = glm::radians(60.0f * static_cast<float>(i) + 30.0f);
        b.box({std::sin(a) * 18.0f, 3.0f, std::cos(a) * 18.0f}, {1.2f, 6.0f, 1.2f});
    }
    m.addPart("Pillars", MaterialSlot::Wall, {0.8f, 0.8f, 0.78f, 1}, b.take());
    return m;
}

int run(const std::string& folder) {
    Engine engine;
    Renderer& renderer = engine.service<Renderer>();
    if (!test::drawOffscreen(engine)) return 1;
    // A grey studio sky, without haze.
    applySky(renderer, {"Sky", {0.35f, 0.45f, 0.65f, 1}, {0.75f, 0.78f, 0.85f, 1}, {0.35f, 0.35f, 0.38f, 1},
                        {0.5f, 0.5f, 0.56f, 1}, renderer.fog});
    Scene& scene = engine.activeScene();
    ModelSpawner spawner;

    GameObject& sun = engine.createObject("Sun");
    sun.transform().setEulerAngles({55, 30, 0});
    sun.addComponent<Light>().intensity = 1.1f;
    spawner.spawn(scene, stage());
    GameObject& table = engine.createObject("Table");
    table.addComponent<Turntable>();
    table.transform().setEulerAngles({0, 80, 0});
    spawner.spawn(scene, ModelKit::bus(), &table).transform().setLocalPosition({0, 0.21f, 0});

    // The rig: its object over the bus's roof line, a pivot, and the camera behind it, high
    // enough that the tyre view's upward tilt keeps the camera off the floor. It waits,
    // switched off, for the first touch.
    GameObject& focus = engine.createObject("Focus");
    focus.transform().setPosition({0, 2.7f, 0});
    GameObject& rigObject = engine.createObject("Rig");
    rigObject.transform().setPosition(focus.transform().position());
    rigObject.transform().setRotation(freelook::lookRotation(-40));
    GameObject& pivot = engine.createObject("Pivot", &rigObject);
    pivot.transform().setLocalRotation(freelook::tiltRotation(12));
    GameObject& cam = engine.createObject("Camera", &pivot);
    cam.addComponent<Camera>().fieldOfView = 50;
    auto& rig = rigObject.addComponent<FreeLookRig>();
    rig.target = focus;
    rig.pivot = pivot;
    rig.cameraObject = cam;
    rig.distance = 9;
    rig.minDistance = 6;
    rig.maxDistance = 16;
    rig.minTiltDeg = -20;  // the tyre view looks up from below, at -15
    rig.maxTiltDeg = 50;
    rig.setEnabled(false);
    auto& buttons = rigObject.addComponent<ViewButtons>();
    cam.transform().setLocalPosition({0, 0, -rig.distance});

    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60.0);
    };
    frames(30);
    if (!shoot(engine, folder + "/showroom_start.png")) return 1;

    // The first touch switches the rig on; the finger then drags to the left.
    Input& in = engine.service<Input>();
    rig.setEnabled(true);
    in.setTouch(0, {700, 400}, TouchPhase::Began);
    frames(1);
    for (int i = 1; i <= 20; ++i) {
        in.setTouch(0, {700.0f - 12.0f * static_cast<float>(i), 400}, TouchPhase::Moved);
        frames(1);
    }
    in.setTouch(0, {460, 400}, TouchPhase::Ended);
    frames(60);
    std::printf("after the drag: look %.1f, tilt %.1f\n", rig.lookAngle(), rig.tiltAngle());
    if (!shoot(engine, folder + "/showroom_drag.png")) return 1;

    bool ok = true;
    const auto view = [&](bool tyre, float look, float tilt, const char* name) {
        buttons.tyre = buttons.tyreRot = tyre;
        buttons.paint = buttons.paintRot = !tyre;
        frames(150);
        const float nowLook = freelook::lookAngleOf(rigObject.transform().rotation());
        const float nowTilt = freelook::tiltAngleOf(pivot.transform().localRotation());
        std::printf("%s: wanted look %.2f tilt %.2f, the rig is at %.2f, %.2f\n", name, rig.lookAngle(), rig.tiltAngle(),
                    nowLook, nowTilt);
        ok = ok && std::abs(nowLook - look) < 0.05f && std::abs(nowTilt - tilt) < 0.05f;
        ok = shoot(engine, folder + "/" + name + ".png") && ok;
    };
    view(false, rig.paintViewLookDeg, rig.paintViewTiltDeg, "showroom_paint");
    view(true, rig.tyreViewLookDeg, rig.tyreViewTiltDeg, "showroom_tyre");
    if (!ok) std::fprintf(stderr, "the rig did not settle on the views asked for\n");
    return ok ? 0 : 1;
}

}
}

int main(int argc, char** argv) {
    return trelm::run(argc > 1 ? argv[1] : ".");
}
