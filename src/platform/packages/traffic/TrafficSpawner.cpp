/*
 * Keeps a pool of cloned cars and moves each one between driving, put away and dead. setRoads
 * turns the street lanes into a fixed list of candidate spots; each update then brings the car
 * states up to date and fills the shortage. spawnOne looks for a spot first and a car second, so
 * no clone is made without a place to put it. All distances and angles are measured on the ground
 * plane from the spawner's own transform. Dead cars keep their places in the pool, so fewer than
 * `population` cars may drive while some of them rest.
 */
#include "platform/packages/traffic/TrafficSpawner.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/packages/traffic/PathSensor.h"
#include "platform/packages/traffic/TrafficCar.h"
#include "platform/packages/traffic/TrafficRoads.h"
#include "platform/physics/PhysicsWorld.h"

namespace trelm {
namespace {

using traffic::flat;

constexpr float kSpotStepM = 8.0f;     // between places a car may appear on a street
constexpr float kSpotEndsM = 6.0f;     // none this close to a junction
constexpr float kRoomRadiusM = 1.2f;   // spheres that look for room for a new car
constexpr float kRoomHeightM = 1.3f;   // their centres, so they clear the road surface

}

void TrafficSpawner::declare(Declare<TrafficSpawner>& d) {
    d.field("carTemplates", &TrafficSpawner::carTemplates);
    d.field("population", &TrafficSpawner::population);
    d.field("radiusM", &TrafficSpawner::radiusM);
    d.field("spawnMinDistanceM", &TrafficSpawner::spawnMinDistanceM);
    d.field("viewHalfAngleDeg", &TrafficSpawner::viewHalfAngleDeg);
    d.field("hiddenBeyondM", &TrafficSpawner::hiddenBeyondM);
    d.field("despawnDistanceM", &TrafficSpawner::despawnDistanceM);
    d.field("clearanceM", &TrafficSpawner::clearanceM);
    d.field("deadCooldownS", &TrafficSpawner::deadCooldownS);
    d.field("stuckRecycleS", &TrafficSpawner::stuckRecycleS);
    d.field("spawnsPerFrame", &TrafficSpawner::spawnsPerFrame);
    d.field("spawnSpeedMs", &TrafficSpawner::spawnSpeedMs);
    d.field("fillAtStart", &TrafficSpawner::fillAtStart);
}

// Junction connectors are skipped, so cars appear on streets alone. A 30 m lane gives spots at 6,
// 14 and 22 m, and a lane shorter than 12 m gives none.
void TrafficSpawner::setRoads(std::shared_ptr<const RoadNetwork> network) {
    roads_ = std::make_shared<TrafficRoads>(std::move(network));
    spots_.clear();
    const RoadNetwork& net = roads_->network();
    for (int i = 0; i < net.laneCount(); ++i) {
        const Lane& l = net.lane(i);
        if (l.junction >= 0) continue;
        for (float s = kSpotEndsM; s <= l.length - kSpotEndsM; s += kSpotStepM) spots_.push_back({i, s, net.pointOn(i, s)});
    }
}

std::vector<GameObject*> TrafficSpawner::cars() const {
    std::vector<GameObject*> out;
    for (const Slot& s : slots_)
        if (GameObject* o = s.car.get()) out.push_back(o);
    return out;
}

// Counts by recorded state, not by whether the car is switched on, so a car switched off by the
// game still counts until refresh has seen it.
int TrafficSpawner::drivingCars() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.state == State::Driving; }));
}

TrafficSpawner::View TrafficSpawner::view() const {
    const Transform& t = gameObject().transform();
    const Vec2 look = flat(t.forward());
    // The forward vector loses its vertical part in `flat`, so a short result means a view within
    // about 6 degrees of vertical. It is then not normalised, which would divide by almost
    // nothing.
    const bool down = glm::length(look) < 0.1f;
    return {flat(t.position()), look, down ? Vec2(0.0f) : glm::normalize(look), down,
            std::cos(glm::radians(viewHalfAngleDeg))};
}

float TrafficSpawner::groundDistance(const View& v, Vec3 p) { return glm::length(flat(p) - v.at); }

// Comparing a dot product with the cosine saves an angle per spot. At the default 50 degrees
// cosHalf is about 0.64, so a point 60 m away and 30 degrees off the view (0.87) is in view, while
// one 60 degrees off (0.5) is not.
bool TrafficSpawner::inView(const View& v, Vec3 p) const {
    const Vec2 to = flat(p) - v.at;
    const float d = glm::length(to);
    if (d > hiddenBeyondM) return false;
    // Looking down there is no direction to compare, so everything nearer than the spawn distance
    // counts as seen.
    if (v.down) return d < spawnMinDistanceM;
    // A point at the spawner's own place has no direction; answering here avoids dividing by zero.
    if (d < 1e-3f) return true;
    return glm::dot(to / d, v.look) >= v.cosHalf;
}

bool TrafficSpawner::inView(Vec3 p) const { return inView(view(), p); }

// One flag serves every message, which keeps update from logging the same complaint each frame.
void TrafficSpawner::warnOnce(const std::string& what) {
    if (warned_) return;
    warned_ = true;
    log().warning("TrafficSpawner on '" + gameObject().name() + "': " + what);
}

// The state has to change along with the switch: a car left as Driving while off would be taken
// for dead by the next refresh and rest for the cool-down.
void TrafficSpawner::putAway(Slot& slot) {
    slot.driver->leaveRoads();
    slot.car->setActive(false);
    slot.state = State::PutAway;
}

// Notices cars switched off by others (dead), frees the dead after their cool-down, and puts
// away cars that fell behind or stand stuck out of sight.
void TrafficSpawner::refresh(double now) {
    // This must come before the loop, which dereferences each car. Forgetting a slot also makes
    // room in the population for a new clone.
    std::erase_if(slots_, [](const Slot& s) { return !s.car; });  // removed by someone: forget it
    const View v = view();
    for (Slot& slot : slots_) {
        GameObject& car = *slot.car;
        switch (slot.state) {
            case State::Driving:
                if (!car.activeSelf()) {
                    slot.state = State::Dead;
                    // The cool-down counts from the pass that noticed the car was off: one noticed
                    // at 100 s is free again at 120 s with the default 20 s.
                    slot.since = now;
                } else if (groundDistance(v, car.transform().position()) > despawnDistanceM) {
                    // This holds in every direction. The default 150 m lies beyond the 120 m spawn
                    // radius, so a car placed at the edge is not put away at once.
                    putAway(slot);
                } else if (!inView(v, car.transform().position()) &&
                           (slot.driver->blockedSeconds() > stuckRecycleS || !slot.driver->onRoads())) {
                    putAway(slot);
                }
                break;
            case State::Dead:
                // The small tolerance keeps rounding in the clock from holding the car back for
                // another frame.
                if (now - slot.since + kTimeEps >= deadCooldownS) slot.state = State::PutAway;
                break;
            case State::PutAway:
                break;
        }
    }
}

// Reuses a car that is put away before cloning another. Needs a non-empty usable_, which update
// checks. The returned pointer lasts only until slots_ next grows or shrinks.
TrafficSpawner::Slot* TrafficSpawner::freeSlot() {
    for (Slot& s : slots_)
        if (s.state == State::PutAway && !s.car->activeSelf()) return &s;
    // Slots are counted whatever their state: with a population of 16 and 2 cars dead, 14 can
    // drive and no clone replaces the other two.
    if (static_cast<int>(slots_.size()) >= population) return nullptr;
    const std::size_t pick = usable_[static_cast<std::size_t>(random().range(0, static_cast<int>(usable_.size())))];
    GameObject& car = engine().instantiate(*carTemplates[pick]);
    car.setActive(false);
    // A new clone enters as PutAway, matching its being switched off; spawnOne makes it Driving.
    slots_.push_back({Ref<GameObject>(car), &car.requireComponent<TrafficCar>(), State::PutAway, 0});
    return &slots_.back();
}

// Collects the spots within range, splits them into those ahead of the spawner and the rest, then
// tries random ones until one has room. `out` is written only on success.
bool TrafficSpawner::findSpot(bool anywhere, Spot& out) {
    // Runs most frames while the streets are short of cars, over every spot of the city: the
    // spots' places are worked out once, the spawner's view once a call.
    const View v = view();
    PhysicsWorld& physics = engine().service<PhysicsWorld>();
    std::vector<std::size_t>& ahead = ahead_;
    std::vector<std::size_t>& other = other_;
    ahead.clear();
    other.clear();
    // In normal running the defaults leave a ring from 55 to 120 m. Straight ahead only its part
    // beyond 100 m qualifies, since anything nearer there is in view. The first fill starts at 12
    // m instead.
    const float nearest = anywhere ? clearanceM : spawnMinDistanceM;
    for (std::size_t i = 0; i < spots_.size(); ++i) {
        const Vec3 p = spots_[i].at.position;
        const float d = groundDistance(v, p);
        if (d > radiusM || d < nearest) continue;
        if (!anywhere && inView(v, p)) continue;
        (glm::dot(flat(p) - v.at, v.forward) > 0 ? ahead : other).push_back(i);
    }
    auto roomAt = [&](const Spot& spot) {
        const traffic::LanePoint& at = spot.at;
        for (const Slot& s : slots_)
            if (s.state == State::Driving &&
                glm::length(flat(s.car->transform().position()) - flat(at.position)) < clearanceM)
                return false;
        // Lane directions are flat, so their y is the world's z. Three spheres of 1.2 m radius,
        // set 2 m apart along the lane, cover about 6.4 m of it, roughly a car's length.
        const Vec3 along(at.direction.x, 0.0f, at.direction.y), up(0.0f, kRoomHeightM, 0.0f);
        return clearAround(physics, {at.position + up, at.position + up + along * 2.0f, at.position + up - along * 2.0f},
                           kRoomRadiusM, nullptr);
    };
    // Ahead first, so the traffic comes toward where the view is going; a few tries at random.
    for (std::vector<std::size_t>* pool : {&ahead, &other}) {
        for (int tries = 0; tries < 8 && !pool->empty(); ++tries) {
            const int pick = random().range(0, static_cast<int>(pool->size()));
            const Spot spot = spots_[(*pool)[static_cast<std::size_t>(pick)]];
            if (roomAt(spot)) {
                out = spot;
                return true;
            }
            // A spot that failed is dropped so that it is not drawn again. The pools hold indices
            // into spots_, so the spots themselves stay untouched.
            pool->erase(pool->begin() + pick);
        }
    }
    return false;
}

bool TrafficSpawner::spawnOne(bool anywhere) {
    // Returns false when no spot has room or no car is free. Either way update stops trying until
    // the next frame.
    Spot spot{};
    if (!findSpot(anywhere, spot)) return false;
    Slot* slot = freeSlot();
    if (!slot) return false;
    slot->car->setActive(true);
    slot->driver->placeOnLane(roads_, spot.lane, spot.s, spawnSpeedMs);
    slot->state = State::Driving;
    return true;
}

// Templates that are gone or carry no TrafficCar are left out, each said once.
void TrafficSpawner::checkTemplates() {
    if (checked_) return;
    checked_ = true;
    for (std::size_t i = 0; i < carTemplates.size(); ++i) {
        const GameObject* t = carTemplates[i].get();
        if (t && t->getComponent<TrafficCar>()) usable_.push_back(i);
        else
            log().error("TrafficSpawner on '" + gameObject().name() + "': car template " + std::to_string(i) +
                       (t ? " '" + t->name() + "' has no TrafficCar" : " is missing") + "; it is left out");
    }
}

void TrafficSpawner::update() {
    if (!roads_) return warnOnce("no roads to drive; it places no cars");
    checkTemplates();
    if (usable_.empty()) return warnOnce("no car templates; it places no cars");
    refresh(time().time());
    // Only the first update that has both roads and templates can be the full fill, because
    // filled_ is set even when fillAtStart is off. That pass may place up to `population` cars;
    // later ones place `spawnsPerFrame`, so a shortage is made up over several frames.
    const bool first = !filled_ && fillAtStart;
    filled_ = true;
    const int budget = first ? population : spawnsPerFrame;
    for (int n = 0; n < budget && drivingCars() < population; ++n)
        if (!spawnOne(first)) break;
}

}
