/*
 * Reads wheel positions and radii from a model's named parts and builds a car's physics from them
 * on the root object. wheelParts gathers the wheels, rigWheels sizes the chassis and adds a
 * physics wheel for each, and rig adds a controller and hands it the part and wheel index pairs
 * that rigWheels returned.
 */
#include "scenes/CarRig.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ContentError.h"
#include "platform/core/GameObject.h"
#include "platform/packages/carphysics/CarController.h"
#include "platform/packages/carphysics/CarMath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/models/Model.h"

namespace trelm {
namespace {

constexpr std::string_view kWheel = "Wheel_";
constexpr std::string_view kTyre = "Tyre_";
// The chassis box stops this share of a wheel's radius above the road, clear of bumps.
constexpr float kClearanceShare = 0.8f;
// Heavy parts (engine, floor, axles) sit low: the centre of mass is this share of the height up.
constexpr float kMassHeightShare = 0.35f;

struct WheelPart {
    std::string tag;  // "FR", "ML", ...
    Vec3 centre;
    float radius;
};

std::vector<WheelPart> wheelParts(const Model& model) {
    std::vector<WheelPart> out;
    for (const ModelPart& p : model.parts()) {
        if (p.name.rfind(kWheel, 0) != 0) continue;
        const std::string tag = p.name.substr(kWheel.size());
        // The tyre is the round outside; the model stands on it, so its centre height is its radius.
        const ModelPart* tyre = model.find(std::string(kTyre) + tag);
        // Without a matching tyre the wheel part's own centre height serves: a centre at 0.35
        // gives a radius of 0.35.
        const float radius = tyre ? tyre->position.y : p.position.y;
        out.push_back({tag, p.position, radius});
    }
    return out;
}

}

CarRig::Wheels CarRig::rigWheels(GameObject& root, const Model& model, const CarTuning& tuning) {
    const std::vector<WheelPart> wheels = wheelParts(model);
    // Thrown before anything is added to the root, and ahead of the front() calls below, which
    // need at least one wheel.
    if (wheels.empty()) throw ContentError("model '" + model.name() + "' has no wheel parts to drive on");
    float rearmost = wheels.front().centre.z, radius = wheels.front().radius;
    for (const WheelPart& w : wheels) {
        rearmost = std::min(rearmost, w.centre.z);
        radius = std::min(radius, w.radius);
    }

    const Aabb bounds = model.bounds();
    // The higher of the model's lowest point and the clearance height. With a smallest radius of
    // 0.4, a lowest point of 0 and a top of 1.5, bottom is 0.32, so the box is 1.18 high and
    // centred at 0.91.
    const float bottom = std::max(bounds.min.y, radius * kClearanceShare);
    auto& box = root.addComponent<BoxCollider>();
    box.setSize(Vec3(bounds.size().x, bounds.max.y - bottom, bounds.size().z));
    box.setCenter(Vec3(bounds.center().x, (bounds.max.y + bottom) * 0.5f, bounds.center().z));
    auto& body = root.addComponent<Rigidbody>();
    body.setMass(tuning.massKg);
    body.setCenterOfMass(Vec3(bounds.center().x, bounds.max.y * kMassHeightShare, bounds.center().z));

    Wheels out;
    auto& vehicle = root.addComponent<RaycastVehicle>();
    out.vehicle = &vehicle;
    const int count = static_cast<int>(wheels.size());
    for (const WheelPart& w : wheels) {
        const bool steered = w.tag.front() == 'F';
        // Exact comparison works because rearmost is copied from one of these values, so at least
        // one wheel is driven. Wheels of the rear axle must share the same z to pull together.
        const bool driven = w.centre.z == rearmost;
        const int index = vehicle.addWheel(placedWheel(tuning, w.centre, w.radius, count, steered, driven));
        // Rim and tyre share one wheel index; a part the root lacks is left out, while its physics
        // wheel stays.
        for (std::string_view prefix : {kWheel, kTyre})
            if (Ref<GameObject> part = root.findChild(std::string(prefix) + w.tag)) out.parts.emplace_back(part.get(), index);
    }
    return out;
}

CarController& CarRig::rig(GameObject& root, const Model& model, const CarTuning& tuning, bool useAxes) {
    const Wheels wheels = rigWheels(root, model, tuning);
    auto& car = root.addComponent<CarController>();
    car.tuning = tuning;
    car.useAxes = useAxes;
    for (const auto& [part, wheel] : wheels.parts) car.addWheelObject(*part, wheel);
    return car;
}

}
