// One physics step of a level-sized city: 400 static buildings and 1,000 trees and lamps under
// sixteen district objects, 50 trigger zones at crossings, 30 two-part vehicles driving along
// the streets (wrapped round at the city's edge) and 50 fast projectiles fired down them again
// and again. Scripts listen on the vehicles, zones and projectiles. Each iteration drives, fires
// and steps once; the same city in Bullet alone does the same, so the ratio is the layer's cost.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "AllocationCount.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Script.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/BenchSupport.h"
#include "support/RawBulletWorld.h"
#include "support/ContactCounter.h"

namespace trelm {
namespace {

constexpr float kCityStep = 0.02f;
// At 0.02 s a step this is 3 s of city time, run before anything is measured.
constexpr int kCityWarmUpSteps = 150;
constexpr int kBlocks = 20;           // blocks along each side, one building each
constexpr float kPitch = 40.0f;       // block to block, street included
// 20 blocks of 40 m give 800 m, so the city runs from -400 to 400 on x and z.
constexpr float kHalfCity = kBlocks * kPitch * 0.5f;
constexpr int kDistricts = 4;         // along each side
constexpr int kTrees = 600;
constexpr int kLamps = 400;
constexpr int kZones = 50;
constexpr int kVehicles = 30;
constexpr int kProjectiles = 50;
constexpr float kDriveForce = 12000.0f;  // newtons, a little over what friction takes
constexpr float kVehicleMass = 1500.0f;
constexpr float kShotSpeed = 90.0f;
// A shot covers 90 * 0.02 = 1.8 m a step, so an unhindered one is fired again after 67 steps.
constexpr float kShotRange = 120.0f;
const Vec3 kHull(2.5f, 1.5f, 8.0f);
const Vec3 kCabin(2.3f, 1.0f, 3.0f);
const Vec3 kCabinAt(0.0f, 1.25f, 1.0f);

// Full edge lengths, not half extents; the Bullet side halves them when it makes its shapes.
struct Box {
    Vec3 centre, size;
};
struct Post {
    Vec3 base;
    bool tree;  // a capsule trunk; a lamp is a thin box
};
struct Run {
    Vec3 start, direction;  // on a street, along it
};

// Street centre lines lie between the blocks.
float street(int i) { return -kHalfCity + static_cast<float>(i) * kPitch; }

// Where everything starts, worked out once and read by both scenes so that they simulate the same
// city. Heights are measured from the ground's surface at y = 0. The random calls share one seed,
// so adding or removing a call shifts everything placed after it.
struct CityLayout {
    CityLayout() {
        std::uint32_t seed = 2024;
        // The top 24 bits of the seed become a fraction from 0 up to but not including 1, which a
        // float holds exactly, and that is scaled to lo..hi.
        const auto random = [&](float lo, float hi) {
            seed = seed * 1664525u + 1013904223u;
            return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int x = 0; x < kBlocks; ++x)
            for (int z = 0; z < kBlocks; ++z) {
                // Buildings sit in the middle of their block. The widest reaches 13 m from the
                // centre, which leaves at least 7 m to the street's centre line, so the posts at 5
                // m stay outside the walls. Using h / 2 as the centre height puts the base on the
                // ground.
                const float w = random(16, 26), d = random(16, 26), h = random(8, 60);
                buildings.push_back({Vec3(street(x) + kPitch * 0.5f, h * 0.5f, street(z) + kPitch * 0.5f), Vec3(w, h, d)});
            }
        // Posts line the kerbs, 5 m off each street's centre line and clear of the crossings.
        for (int i = 0; i < kTrees + kLamps; ++i) {
            // There is one more street line than blocks, since both edges of the city count: 21
            // lines, 0 to 20.
            const int line = i % (kBlocks + 1);
            // Picks a block from 0 to 19 and a spot within 10 m of its middle. Crossings lie 20 m
            // from the middle, so a post keeps at least 10 m away.
            const float along = street(static_cast<int>(random(0, kBlocks - 0.01f))) + kPitch * 0.5f + random(-10, 10);
            // The side changes after each pass over the 21 lines. As 21 is odd, the axis chosen
            // below changes for a given line at the same time.
            const float side = (i / (kBlocks + 1)) % 2 ? 5.0f : -5.0f;
            const bool alongX = i % 2 == 0;
            const Vec3 at = alongX ? Vec3(along, 0, street(line) + side) : Vec3(street(line) + side, 0, along);
            posts.push_back({at, i < kTrees});
        }
        // The indices run from 1 to 19, which leaves out the edge streets: zone 1 is at street(8),
        // street(4), or x = -80, z = -240. The pattern repeats every 19 zones, so the 50 zones
        // share 19 crossings and some overlap completely.
        for (int i = 0; i < kZones; ++i)
            zones.push_back({Vec3(street(1 + (i * 7) % (kBlocks - 1)), 2.0f, street(1 + (i * 3) % (kBlocks - 1))), Vec3(6, 4, 6)});
        for (int i = 0; i < kVehicles; ++i) {
            const bool alongX = i % 2 == 0;
            // Two vehicles get the same line number only when their indices differ by 19. That is
            // odd, so one drives along x and the other along z, and each starts with a street to
            // itself. They can still meet at crossings.
            const float lane = street(1 + (i * 5) % (kBlocks - 1)) + (i % 4 < 2 ? 2.0f : -2.0f);
            // Starts within 380 m of the centre, inside the 390 m at which wrap() acts.
            const float along = random(-kHalfCity + 20, kHalfCity - 20);
            const float sign = i % 3 ? 1.0f : -1.0f;
            vehicles.push_back(alongX ? Run{Vec3(along, 0.8f, lane), Vec3(sign, 0, 0)} : Run{Vec3(lane, 0.8f, along), Vec3(0, 0, sign)});
        }
        for (int i = 0; i < kProjectiles; ++i) {
            // Odd shots fly towards +x and even ones towards -z, at a height where they can hit
            // the vehicles.
            const bool alongX = i % 2 == 1;
            const float lane = street(1 + (i * 11) % (kBlocks - 1)) + random(-3, 3);
            // Starting within 200 m of the centre and flying about 120 m, a shot on its course
            // stays clear of the city's edge.
            const float along = random(-kHalfCity * 0.5f, kHalfCity * 0.5f);
            shots.push_back(alongX ? Run{Vec3(along, 1.5f, lane), Vec3(1, 0, 0)} : Run{Vec3(lane, 1.5f, along), Vec3(0, 0, -1)});
        }
    }
    static int districtOf(Vec3 p) {
        const auto cell = [](float v) {
            // Maps -400..400 to cells 0 to 3. The clamp matters for posts outside the edge
            // streets: at 405 the sum gives 4.025, which would be a fifth cell, and is brought
            // back to 3.
            return std::min(kDistricts - 1, std::max(0, static_cast<int>((v + kHalfCity) / (2 * kHalfCity) * kDistricts)));
        };
        return cell(p.x) * kDistricts + cell(p.z);
    }
    // Undoes the numbering of districtOf, x first: district 6 is cell x = 1, z = 2, centred on
    // (-100, 0, 100).
    static Vec3 districtCentre(int d) {
        const float size = 2 * kHalfCity / kDistricts;
        return Vec3(-kHalfCity + (static_cast<float>(d / kDistricts) + 0.5f) * size, 0,
                    -kHalfCity + (static_cast<float>(d % kDistricts) + 0.5f) * size);
    }
    // A vehicle past the edge comes back in on the other side.
    static bool wrap(Vec3& p) {
        bool moved = false;
        // Each axis is tested on its own. The 0.95 lands the vehicle inside the limit, so it does
        // not jump back on the next step: 391 becomes about -371.
        for (float* v : {&p.x, &p.z})
            if (std::abs(*v) > kHalfCity - 10) {
                *v = -*v * 0.95f;
                moved = true;
            }
        return moved;
    }

    std::vector<Box> buildings;
    std::vector<Post> posts;
    std::vector<Box> zones;
    std::vector<Run> vehicles;
    std::vector<Run> shots;
};

// Built on the first call and kept for the rest of the program, so each scene gets the same
// object.
const CityLayout& layout() {
    static const CityLayout city;
    return city;
}

using bench::ContactCounter;

// The city through the engine and the physics layer; driving and firing move transforms and push
// bodies as scripts would.
struct CityLayerScene {
    CityLayerScene() {
        engine.log().setEcho(false);
        const CityLayout& c = layout();
        GameObject& ground = engine.createObject("Ground");
        ground.transform().setPosition({0, -1, 0});
        // The top face is at y = 0, and the ground reaches 20 m past the city on each side.
        ground.addComponent<BoxCollider>().setSize({2 * kHalfCity + 40, 2, 2 * kHalfCity + 40});
        std::vector<GameObject*> districts;
        // Created in index order, because districtOf's result is used directly as an index into
        // this vector.
        for (int d = 0; d < kDistricts * kDistricts; ++d) {
            districts.push_back(&engine.createObject("District"));
            districts.back()->transform().setPosition(CityLayout::districtCentre(d));
        }
        for (const Box& b : c.buildings) {
            GameObject& o = engine.createObject("Building", districts[static_cast<std::size_t>(CityLayout::districtOf(b.centre))]);
            o.transform().setPosition(b.centre);
            o.addComponent<BoxCollider>().setSize(b.size);
        }
        for (const Post& p : c.posts) {
            GameObject& o = engine.createObject(p.tree ? "Tree" : "Lamp", districts[static_cast<std::size_t>(CityLayout::districtOf(p.base))]);
            o.transform().setPosition(p.base + Vec3(0, 3, 0));
            if (p.tree) {
                auto& trunk = o.addComponent<CapsuleCollider>();
                trunk.setRadius(0.3f);
                trunk.setHeight(6.0f);
            } else {
                o.addComponent<BoxCollider>().setSize({0.2f, 6.0f, 0.2f});
            }
        }
        for (const Box& z : c.zones) {
            GameObject& o = engine.createObject("Zone");
            o.transform().setPosition(z.centre);
            auto& box = o.addComponent<BoxCollider>();
            box.setSize(z.size);
            box.setIsTrigger(true);
            o.addComponent<ContactCounter>();
        }
        for (const Run& v : c.vehicles) {
            GameObject& o = engine.createObject("Vehicle");
            o.transform().setPosition(v.start);
            o.transform().lookAt(v.start + v.direction);
            o.addComponent<BoxCollider>().setSize(kHull);
            // The cabin has a collider but no Rigidbody of its own; it belongs to the vehicle's
            // body, as the second box of the compound in the raw scene does.
            GameObject& cabin = engine.createObject("Cabin", &o);
            cabin.transform().setLocalPosition(kCabinAt);
            cabin.addComponent<BoxCollider>().setSize(kCabin);
            auto& rb = o.addComponent<Rigidbody>();
            rb.setMass(kVehicleMass);
            // Turning about y stays free, so a hit can swing a vehicle round but not tip it over.
            rb.setConstraints(kFreezeRotationX | kFreezeRotationZ);
            o.addComponent<ContactCounter>();
            vehicles.push_back({&o, &rb, v.direction});
        }
        for (const Run& s : c.shots) {
            GameObject& o = engine.createObject("Shot");
            o.transform().setPosition(s.start);
            o.addComponent<SphereCollider>().setRadius(0.1f);
            auto& rb = o.addComponent<Rigidbody>();
            rb.setMass(0.05f);
            rb.setUseGravity(false);
            rb.setVelocity(s.direction * kShotSpeed);
            o.addComponent<ContactCounter>();
            shots.push_back({&o, &rb, s});
        }
        for (int i = 0; i < kCityWarmUpSteps; ++i) step();
        // The counters are static and have been counting through the warm-up; clearing them here
        // leaves only the measured steps.
        ContactCounter::reset();
    }
    void step() {
        for (Vehicle& v : vehicles) {
            Vec3 p = v.object->transform().position();
            if (CityLayout::wrap(p)) v.object->transform().setPosition(p);
            v.body->addForce(v.direction * kDriveForce);
        }
        // Distance is measured from the start in any direction, so deflected shots count too. A
        // shot stopped short of the range is not fired again until something carries it past.
        for (Shot& s : shots)
            if (glm::length(s.object->transform().position() - s.run.start) > kShotRange) {
                s.object->transform().setPosition(s.run.start);
                s.body->setVelocity(s.run.direction * kShotSpeed);
            }
        world.physicsStep(engine, kCityStep);
    }

    struct Vehicle {
        GameObject* object;
        Rigidbody* body;
        Vec3 direction;
    };
    struct Shot {
        GameObject* object;
        Rigidbody* body;
        Run run;
    };
    Engine engine;
    // Must stay below engine: members are initialised in declaration order, and this one asks the
    // engine for its service.
    PhysicsWorld& world = engine.service<PhysicsWorld>();
    std::vector<Vehicle> vehicles;
    std::vector<Shot> shots;
};

btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }

// The same city in Bullet alone, set up the way the layer sets it up.
struct CityRawScene : bench::RawBulletWorld {
    CityRawScene() {
        // Bullet multiplies the friction of the two bodies in contact, so the square root gives
        // 0.6 for each pair.
        const float friction = std::sqrt(0.6f);
        const CityLayout& c = layout();
        // Bullet keeps plain pointers to shapes and objects, so both are handed to the base
        // class's vectors to stay alive. Moving a unique_ptr into a vector leaves the object's
        // address unchanged.
        const auto addStatic = [&](std::unique_ptr<btCollisionShape> shape, Vec3 centre, bool trigger) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shape.get());
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(centre)));
            // With no contact response, a zone still produces contacts but pushes nothing.
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
            o->setFriction(friction);
            // Bullet skips a pair when neither side is active, so a static left active would keep
            // its contacts with sleeping bodies being worked out.
            o->forceActivationState(ISLAND_SLEEPING);
            // The mask leaves out the static group, so touching statics, such as buildings on the
            // ground, never form pairs.
            world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            shapes.push_back(std::move(shape));
            statics.push_back(std::move(o));
        };
        // btBoxShape takes half extents.
        const auto box = [](Vec3 size) { return std::make_unique<btBoxShape>(bt(size * 0.5f)); };
        addStatic(box({2 * kHalfCity + 40, 2, 2 * kHalfCity + 40}), {0, -1, 0}, false);
        for (const Box& b : c.buildings) addStatic(box(b.size), b.centre, false);
        // Bullet's capsule height leaves out the round ends: 5.4 + 2 * 0.3 is the layer's 6 m
        // trunk. Bases are at ground level, so raising the centre by 3 stands the post on the
        // ground.
        for (const Post& p : c.posts)
            addStatic(p.tree ? std::unique_ptr<btCollisionShape>(std::make_unique<btCapsuleShape>(0.3f, 5.4f)) : box({0.2f, 6, 0.2f}),
                      p.base + Vec3(0, 3, 0), false);
        for (const Box& z : c.zones) addStatic(box(z.size), z.centre, true);

        // A vehicle's two boxes around their volume-weighted centre, as the layer builds them.
        const float hullV = kHull.x * kHull.y * kHull.z, cabinV = kCabin.x * kCabin.y * kCabin.z;
        // The hull's centre is the origin and adds nothing to the sum. With volumes of 30 and 6.9
        // the cabin's share is about 0.187, which puts the centre about 0.23 m up and 0.19 m
        // forward.
        const Vec3 com = kCabinAt * (cabinV / (hullV + cabinV));
        // Bullet scales angular velocity by (1 - damping) to the power of the step time. This
        // value makes that factor 1 / (1 + 0.02 * 0.05), so each step divides the spin by 1.001.
        // It depends on kCityStep and holds only for that step length.
        const float angularDamping = 1.0f - std::pow(1.0f / (1.0f + kCityStep * 0.05f), 1.0f / kCityStep);
        for (const Run& v : c.vehicles) {
            auto compound = std::make_unique<btCompoundShape>(false);
            shapes.push_back(box(kHull));
            // Bullet takes a body's origin as its centre of mass, so both boxes are shifted back
            // by com.
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), bt(-com)), shapes.back().get());
            shapes.push_back(box(kCabin));
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), bt(kCabinAt - com)), shapes.back().get());
            btVector3 inertia;
            compound->calculateLocalInertia(kVehicleMass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(kVehicleMass, nullptr, compound.get(), inertia);
            // The angle about y that turns +z to the driving direction: 90 degrees for +x, 180 for
            // -z.
            const btQuaternion facing(btVector3(0, 1, 0), std::atan2(v.direction.x, v.direction.z));
            // The offset is applied on the right, in the vehicle's own axes, so the hull's centre
            // lands on v.start whichever way it faces.
            info.m_startWorldTransform = btTransform(facing, bt(v.start)) * btTransform(btQuaternion::getIdentity(), bt(com));
            auto b = std::make_unique<btRigidBody>(info);
            b->setFriction(friction);
            b->setDamping(0.0f, angularDamping);
            b->setAngularFactor(btVector3(0, 1, 0));
            world.addRigidBody(b.get());
            vehicles.push_back({b.get(), v.direction, com});
            shapes.push_back(std::move(compound));
            bodies.push_back(std::move(b));
        }
        for (const Run& s : c.shots) {
            shapes.push_back(std::make_unique<btSphereShape>(0.1f));
            btVector3 inertia;
            shapes.back()->calculateLocalInertia(0.05f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(0.05f, nullptr, shapes.back().get(), inertia);
            info.m_startWorldTransform.setOrigin(bt(s.start));
            auto b = std::make_unique<btRigidBody>(info);
            b->setFriction(friction);
            b->setDamping(0.0f, angularDamping);
            // Has to be set before addRigidBody, which otherwise gives the body the world's
            // gravity.
            b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            world.addRigidBody(b.get());
            b->setGravity(btVector3(0, 0, 0));
            b->setLinearVelocity(bt(s.direction * kShotSpeed));
            shots.push_back({b.get(), s});
            bodies.push_back(std::move(b));
        }
        for (int i = 0; i < kCityWarmUpSteps; ++i) step();
    }
    void step() {
        for (Vehicle& v : vehicles) {
            // This is the centre of mass rather than the hull's centre; wrap() changes only x and
            // z, so the height carries over.
            btTransform t = v.body->getCenterOfMassTransform();
            Vec3 p(t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z());
            if (CityLayout::wrap(p)) {
                t.setOrigin(bt(p));
                v.body->setCenterOfMassTransform(t);
                v.body->activate(true);
            }
            // Applying a force does not wake a sleeping body in Bullet, so without this a vehicle
            // that had come to rest would stay there.
            v.body->activate();
            // Bullet clears forces after each step, so the push is repeated every time. Its
            // direction is fixed in the world and does not follow a vehicle that has been turned.
            v.body->applyCentralForce(bt(v.direction * kDriveForce));
        }
        for (Shot& s : shots) {
            const btVector3 at = s.body->getCenterOfMassPosition();
            if ((at - bt(s.run.start)).length() > kShotRange) {
                s.body->setCenterOfMassTransform(btTransform(btQuaternion::getIdentity(), bt(s.run.start)));
                s.body->setLinearVelocity(bt(s.run.direction * kShotSpeed));
                // Setting a velocity does not wake the body either.
                s.body->activate();
            }
        }
        // With 0 as the maximum number of substeps, Bullet takes exactly one step of the given
        // length instead of saving up time for fixed ones.
        world.stepSimulation(kCityStep, 0, kCityStep);
    }

    struct Vehicle {
        btRigidBody* body;
        Vec3 direction;
        Vec3 com;
    };
    struct Shot {
        btRigidBody* body;
        Run run;
    };
    std::vector<Vehicle> vehicles;
    std::vector<Shot> shots;
};

void BM_CityLayerStep(benchmark::State& state) {
    CityLayerScene scene;
    // Read after the scene is built and warmed up, so the difference below covers only the
    // measured steps. The counter is shared by the whole program, so allocations on other threads
    // would count as well.
    const long allocations = gAllocations;
    for (auto _ : state) scene.step();
    const auto perStep = [&](long n) { return benchmark::Counter(static_cast<double>(n) / static_cast<double>(state.iterations())); };
    state.counters["allocations/step"] = perStep(gAllocations - allocations);
    state.counters["colliders"] = benchmark::Counter(static_cast<double>(scene.world.colliderCount()));
    // No starting value is subtracted here, unlike for allocations, because the scene's
    // constructor has just reset these counters.
    state.counters["triggerEvents/step"] = perStep(ContactCounter::events);
    state.counters["contactPoints/step"] = perStep(ContactCounter::hits);
}

void BM_CityRawBulletStep(benchmark::State& state) {
    CityRawScene scene;
    for (auto _ : state) scene.step();
    // A snapshot after the last step, not an average per step.
    state.counters["manifolds"] = benchmark::Counter(static_cast<double>(scene.dispatcher.getNumManifolds()));
}

// Both cities stepped back to back in every iteration; the reported time is the layer's.
void BM_CityLayerOverRaw(benchmark::State& state) {
    CityLayerScene layer;
    CityRawScene raw;
    bench::layerOverRaw(state, raw, layer);
}

// 400 steps cover 8 s of city time. The count is the same for all three benchmarks, so each
// measures the same stretch after the warm-up.
BENCHMARK(BM_CityRawBulletStep)->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(BM_CityLayerStep)->Unit(benchmark::kMicrosecond)->Iterations(400);
// With manual time the library reports what the benchmark sets for each iteration; its own timer
// would include both cities.
BENCHMARK(BM_CityLayerOverRaw)->Unit(benchmark::kMicrosecond)->Iterations(400)->UseManualTime();

}
}
