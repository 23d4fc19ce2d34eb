#pragma once
// Small road networks and a flat world with cars for the traffic tests.
#include <cmath>
#include <memory>
#include <string>

#include "platform/packages/traffic/RoadNetwork.h"
#include "platform/packages/traffic/TrafficCar.h"
#include "platform/packages/traffic/TrafficRoads.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"
#include "support/World.h"

namespace trelm::test {

constexpr float kLaneOffset = 2.6f;
constexpr float kReach = 9.0f;
constexpr float kPitch = 60.0f;

// `n` by `n` junctions `kPitch` apart, with two-way streets between neighbours; junction (i, j)
// is number i * n + j, at x = i * kPitch, z = j * kPitch.
inline std::shared_ptr<RoadNetwork> gridRoads(int n) {
    auto roads = std::make_shared<RoadNetwork>();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            roads->addJunction(Vec3(static_cast<float>(i) * kPitch, 0, static_cast<float>(j) * kPitch), kReach);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            if (i + 1 < n) roads->addStreet(i * n + j, (i + 1) * n + j, kLaneOffset);
            if (j + 1 < n) roads->addStreet(i * n + j, i * n + j + 1, kLaneOffset);
        }
    roads->finish();
    return roads;
}

// The street lane that runs from junction `from` to junction `to`.
inline int streetLane(const RoadNetwork& roads, int from, int to) {
    for (int l : roads.junction(from).leaving)
        for (int a : roads.junction(to).arriving)
            if (l == a) return l;
    ADD_FAILURE() << "no street from " << from << " to " << to;
    return -1;
}

// What a car or box covers of the ground: a rectangle along its own axes.
struct Footprint {
    Vec2 centre, forward;
    float halfLength, halfWidth;
};
inline Footprint footprint(const GameObject& o, float length, float width) {
    const Vec3 f = o.transform().forward();
    return {traffic::flat(o.transform().position()), glm::normalize(Vec2(f.x, f.z)), length * 0.5f, width * 0.5f};
}
inline Footprint footprint(const TrafficCar& c) { return footprint(c.gameObject(), c.lengthM, c.widthM); }
// Whether two footprints overlap (no axis of either separates them).
inline bool overlap(const Footprint& a, const Footprint& b) {
    for (const Footprint* f : {&a, &b})
        for (Vec2 axis : {f->forward, traffic::rightOf(f->forward)}) {
            auto reach = [&](const Footprint& g) {
                return g.halfLength * std::abs(glm::dot(g.forward, axis)) +
                       g.halfWidth * std::abs(glm::dot(traffic::rightOf(g.forward), axis));
            };
            if (std::abs(glm::dot(b.centre - a.centre, axis)) > reach(a) + reach(b)) return false;
        }
    return true;
}

// A flat world and cars built like the model kit's traffic cars: 4.5 m long, 1.8 m wide, axles
// at z 1.4 and -1.4, front wheels steering and rear ones pulling, 1200 kg.
class TrafficWorld : public World {
protected:
    TrafficWorld() {
        GameObject& ground = engine.createObject("Ground");
        ground.transform().setPosition({0, -1, 0});
        ground.addComponent<BoxCollider>().setSize({2000, 2, 2000});
    }

    void useRoads(std::shared_ptr<RoadNetwork> n) {
        network = std::move(n);
        roads = std::make_shared<TrafficRoads>(network);
    }

    static GameObject& buildCar(Engine& engine, const std::string& name) {
        GameObject& car = engine.createObject(name);
        auto& box = car.addComponent<BoxCollider>();
        box.setSize({1.8f, 1.25f, 4.5f});
        box.setCenter({0, 0.9f, 0});
        auto& body = car.addComponent<Rigidbody>();
        body.setMass(1200);
        body.setCenterOfMass({0, 0.5f, 0});
        auto& vehicle = car.addComponent<RaycastVehicle>();
        for (float z : {1.4f, -1.4f})
            for (float x : {0.8f, -0.8f}) {
                WheelSettings w;
                w.radius = 0.33f;
                w.suspensionRestLength = 0.28f;
                w.suspensionTravel = 0.18f;
                w.suspensionStiffness = 32;
                w.dampingCompression = 2.4f;
                w.dampingRelaxation = 3.2f;
                w.frictionSlip = 1.2f;
                w.rollInfluence = 0.1f;
                // Hung so the loaded wheel centre sits at its radius: the body's origin stays on the road.
                w.connectionPoint = {x, w.radius + w.suspensionRestLength - 9.81f / (4 * w.suspensionStiffness), z};
                w.steered = z > 0;
                w.driven = z < 0;
                vehicle.addWheel(w);
            }
        car.addComponent<TrafficCar>();
        return car;
    }

    // A car on `lane` with its middle `s` metres along it, driving at `speed`.
    TrafficCar& car(const std::string& name, int lane, float s, float speed = 0) {
        GameObject& o = buildCar(engine, name);
        TrafficCar& c = o.requireComponent<TrafficCar>();
        c.placeOnLane(roads, lane, s, speed);
        return c;
    }

    // A solid box standing on the road (a wreck, a parked truck) with its near face at `s` on `lane`.
    GameObject& block(const std::string& name, int lane, float s, Vec3 size = {2.0f, 1.5f, 2.0f}, float lateral = 0) {
        const traffic::LanePoint at = network->pointOn(lane, s + size.z * 0.5f);
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(at.position + Vec3(traffic::rightOf(at.direction).x, 0, traffic::rightOf(at.direction).y) * lateral +
                                  Vec3(0, size.y * 0.5f, 0));
        o.transform().setRotation(traffic::headingRotation(at.direction));
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }

    // Metres between the front bumper of `back` and the rear bumper of `front` (driving one behind the other).
    static float bumperGap(const TrafficCar& back, const TrafficCar& front) {
        const Vec3 d = front.gameObject().transform().position() - back.gameObject().transform().position();
        return glm::length(Vec2(d.x, d.z)) - 0.5f * back.lengthM - 0.5f * front.lengthM;
    }

    std::shared_ptr<RoadNetwork> network;
    std::shared_ptr<TrafficRoads> roads;
};

}
