/*
 * Drives one car along the road network by setting engine force, brake and steering on its
 * RaycastVehicle. Each fixed step first brings the route up to date, then asks the junction claims
 * where to stop, looks along the planned path, lets the pass manoeuvre decide on a sideways
 * offset, and turns the result into an acceleration and a steering angle. The route follows the
 * rear axle, while gaps and stopping distances count from the front bumper, so frontFromRear() is
 * applied between the two. Claims have to be released while the roads they were made on are still
 * held.
 */
#include "platform/packages/traffic/TrafficCar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/packages/traffic/DrivingMath.h"
#include "platform/packages/traffic/PathSensor.h"
#include "platform/packages/traffic/TrafficRoads.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {
namespace {

using traffic::flat;

constexpr std::size_t kPlanLanes = 4;     // the lane it is on and three chosen after it
constexpr float kLostBeyondM = 3.5f;      // this far off its line it looks for a lane afresh
constexpr float kFindLaneM = 8.0f;        // how far it looks
// Below this speed the blocked timer may run and drive() holds the car on its brakes.
constexpr float kStandingMs = 0.3f;
constexpr float kHoldBrakeMs2 = 4.0f;     // holds a standing car on a slope or against a push
constexpr float kBlockedGapM = 2.0f;      // standing within minGap plus this of an obstacle is blocked
constexpr int kSensorPieces = 3;
constexpr std::size_t kWidePieces = 2;    // the nearer pieces look across the whole width

// Keeps a car that points straight up or down from dividing by a zero length.
Vec2 unitOr(Vec2 v, Vec2 fallback) {
    const float l = glm::length(v);
    return l > 1e-5f ? v / l : fallback;
}

}

void TrafficCar::declare(Declare<TrafficCar>& d) {
    d.field("cruiseSpeedMs", &TrafficCar::cruiseSpeedMs);
    d.field("maxAccelMs2", &TrafficCar::maxAccelMs2);
    d.field("comfortBrakeMs2", &TrafficCar::comfortBrakeMs2);
    d.field("maxBrakeMs2", &TrafficCar::maxBrakeMs2);
    d.field("cornerAccelMs2", &TrafficCar::cornerAccelMs2);
    d.field("minGapM", &TrafficCar::minGapM);
    d.field("timeGapS", &TrafficCar::timeGapS);
    d.field("senseRangeM", &TrafficCar::senseRangeM);
    d.field("sensorHeightM", &TrafficCar::sensorHeightM);
    d.field("maxSteerDeg", &TrafficCar::maxSteerDeg);
    d.field("lengthM", &TrafficCar::lengthM);
    d.field("widthM", &TrafficCar::widthM);
    d.field("blockedWaitS", &TrafficCar::blockedWaitS);
    d.field("obstacleGapM", &TrafficCar::obstacleGapM);
    d.field("passOffsetM", &TrafficCar::passOffsetM);
    d.field("passSpeedMs", &TrafficCar::passSpeedMs);
    d.field("wheelObjects", &TrafficCar::wheelObjects);
    d.field("wheelOfObject", &TrafficCar::wheelOfObject);
}

// The two lists run in parallel: entry k of one belongs to entry k of the other, and lateUpdate()
// indexes both with the same k.
void TrafficCar::addWheelObject(GameObject& object, int wheel) {
    wheelObjects.push_back(Ref<GameObject>(object));
    wheelOfObject.push_back(wheel);
}

// Signed along the car's nose, so it is negative in reverse and leaves out sideways sliding.
float TrafficCar::speedMs() const {
    const Rigidbody* rb = gameObject().getComponent<Rigidbody>();
    return rb ? glm::dot(rb->velocity(), gameObject().transform().forward()) : 0.0f;
}

// Wheels at z 1.4 and -1.3 give a rear axle at -1.3 and a wheelbase of 2.7. Without wheels nothing
// is marked as measured, so a later call tries again.
void TrafficCar::measureAxles() {
    if (axlesMeasured_) return;
    const RaycastVehicle& v = gameObject().requireComponent<RaycastVehicle>();
    if (v.wheelCount() == 0) return;
    float front = v.wheel(0).connectionPoint.z, rear = front;
    for (int i = 1; i < v.wheelCount(); ++i) {
        front = std::max(front, v.wheel(i).connectionPoint.z);
        rear = std::min(rear, v.wheel(i).connectionPoint.z);
    }
    rearAxleM_ = rear;
    wheelbaseM_ = std::max(front - rear, 0.5f);
    axlesMeasured_ = true;
}

void TrafficCar::start() { measureAxles(); }

// The second value is the distance from rear axle to rear bumper, taking the car's origin as its
// middle: 4.4 m long with the axle at -1.3 gives 0.9.
JunctionClaims::Car TrafficCar::claimant(float speed) const {
    return {frontFromRear(), 0.5f * lengthM + rearAxleM_, speed, comfortBrakeMs2};
}

void TrafficCar::placeOnLane(std::shared_ptr<TrafficRoads> roads, int lane, float s, float speedMs) {
    measureAxles();
    // Must come before roads_ is replaced, since the claims were made on the old roads.
    claims_.releaseAll(roads_.get());
    roads_ = std::move(roads);
    const RoadNetwork& net = roads_->network();
    const traffic::LanePoint at = net.pointOn(lane, s);
    Transform& t = gameObject().transform();
    t.setPosition(at.position);
    t.setRotation(traffic::headingRotation(at.direction));
    if (Rigidbody* rb = gameObject().getComponent<Rigidbody>()) {
        rb->setVelocity(Vec3(at.direction.x, 0.0f, at.direction.y) * speedMs);
        rb->setAngularVelocity(Vec3(0.0f));
    }
    // The origin sits at s but the route follows the rear axle: s of 20 with the axle at -1.3
    // starts it at 18.7.
    route_.start(net, lane, s + rearAxleM_);
    pass_.reset();
    blockedFor_ = 0;
    gap_ = std::numeric_limits<float>::infinity();
}

// Unlike onDisable(), this also lets go of the roads, so followRoads() will not look for a lane
// until placeOnLane() is called again.
void TrafficCar::leaveRoads() {
    claims_.releaseAll(roads_.get());
    route_.clear();
    roads_.reset();
    pass_.reset();
}

void TrafficCar::onDisable() {
    // A car switched off (dead, or put away) holds no junction; where it is again is decided
    // when it comes back.
    claims_.releaseAll(roads_.get());
    // roads_ is kept, so the empty route makes followRoads() search for a lane on the first step
    // after the car is enabled again.
    route_.clear();
    pass_.reset();
}

bool TrafficCar::followRoads(Vec3 rear, Vec2 heading, float speed) {
    if (!roads_) return false;
    if (!route_.empty()) {
        route_.track(rear);
        // A passing car is off its lane on purpose, so the limit grows with the offset: 3 m out,
        // it counts as lost beyond 6.5 m.
        if (route_.offLane() > kLostBeyondM + std::abs(pass_.offset())) route_.clear();
    }
    if (route_.empty()) {
        // Pushed off its line (or switched back on): the nearest lane going its way, if any.
        pass_.reset();
        const LaneSpot spot = roads_->network().nearestLane(rear, heading, kFindLaneM);
        if (!spot.found()) {
            claims_.releaseAll(roads_.get());
            return false;
        }
        route_.start(roads_->network(), spot.lane, spot.s);
        route_.track(rear);
    }
    // Only tops the plan up: lanes already chosen stay, and a random number is drawn only when one
    // has been left behind.
    route_.plan(kPlanLanes, [this] { return random().value(); });
    claims_.releaseBehind(*roads_, route_, claimant(speed));
    return true;
}

float TrafficCar::desiredSpeed() const {
    const RoadNetwork& net = roads_->network();
    float want = std::min(cruiseSpeedMs, traffic::cornerSpeed(net.lane(route_.lane()).curvature, cornerAccelMs2));
    // Slow down in time for the bends ahead; braking gently, short of the planned rate.
    for (std::size_t i = 1; i < route_.size(); ++i) {
        // Distance from the front bumper to the start of lane i. It grows with i, so the first
        // lane out of range ends the search.
        const float d = route_.toEndOf(i - 1) - frontFromRear();
        if (d > 2.0f * senseRangeM) break;
        const float bend = traffic::cornerSpeed(net.lane(route_.lane(i)).curvature, cornerAccelMs2);
        want = std::min(want, traffic::approachSpeed(bend, d, 0.6f * comfortBrakeMs2));
    }
    if (pass_.passing()) want = std::min(want, passSpeedMs);
    return want;
}

void TrafficCar::fixedUpdate() {
    Rigidbody& body = gameObject().requireComponent<Rigidbody>();
    if (body.isKinematic()) return;
    measureAxles();
    const Transform& t = gameObject().transform();
    const Vec3 forward = t.forward();
    const Vec2 heading = unitOr(flat(forward), Vec2(0, 1));
    const float v = glm::dot(body.velocity(), forward);
    const Vec3 rear = t.position() + forward * rearAxleM_;
    // With no lane to follow, the car brakes as hard as it may with its wheels straight, and tries
    // again next step.
    if (!followRoads(rear, heading, v)) {
        gap_ = std::numeric_limits<float>::infinity();
        drive(-maxBrakeMs2, 0.0f, v);
        return;
    }
    const float dt = time().deltaTime();
    // Needs the route as followRoads() has just planned it; a finite result is the distance at
    // which the car has to stop.
    const float stopAt = claims_.approach(*roads_, route_, claimant(v));

    // Look along the road it is about to drive, from its own bumper; while edging out to pass,
    // along the line it is making for.
    PhysicsWorld& world = engine().service<PhysicsWorld>();
    const Vec3 up(0.0f, sensorHeightM, 0.0f);
    const Vec3 bumper = t.position() + forward * (0.5f * lengthM + 0.05f) + up;
    std::vector<Vec3> path{bumper};
    for (int k = 1; k <= kSensorPieces; ++k) {
        // Points at each third of the range beyond the bumper: a range of 30 m with the bumper 3.5
        // m ahead of the axle gives 13.5, 23.5 and 33.5 m along the route.
        const float d = frontFromRear() + senseRangeM * static_cast<float>(k) / kSensorPieces;
        path.push_back(route_.pointAhead(d, pass_.target()).position + up);
    }
    const Obstacle ahead = senseAlong(world, path, 0.5f * widthM - 0.1f, &body, kWidePieces);
    gap_ = ahead.gap;
    // Traffic moves off by itself, so it queues close; anything else it keeps room to go round.
    const bool queue = ahead.found() && isTraffic(*ahead.collider);
    const float standGap = !ahead.found() || queue ? minGapM : obstacleGapM;

    const bool standing = std::abs(v) < kStandingMs;
    // Driving clears the timer, but standing with nothing seen, or waiting at a junction, merely
    // pauses it, so an obstacle lost from view for a moment does not start the wait over.
    if (standing && ahead.found() && ahead.gap < standGap + kBlockedGapM && !claims_.waiting()) blockedFor_ += dt;
    else if (!standing) blockedFor_ = 0;
    const PassManoeuvre::Car me{world, &body, bumper, frontFromRear(), 0.5f * lengthM + rearAxleM_, 0.5f * widthM, sensorHeightM};
    // Runs after sensing, so a pass that begins here moves the line looked along from the next
    // step on.
    if (pass_.step(me, {blockedWaitS, passOffsetM}, route_, roads_->network(), ahead, queue, blockedFor_, dt)) blockedFor_ = 0;

    traffic::FollowTuning follow{maxAccelMs2, comfortBrakeMs2, standGap, timeGapS};
    const float want = desiredSpeed();
    float accel = traffic::followAcceleration(v, want, ahead.gap, v - ahead.speed, follow);
    // A junction it must wait at is a standing obstacle at its edge.
    follow.minGap = minGapM;
    // Adding minGapM cancels the gap that following keeps, so the bumper comes to rest at the edge
    // and not short of it. The lower of the two accelerations wins.
    if (std::isfinite(stopAt)) accel = std::min(accel, traffic::followAcceleration(v, want, stopAt + minGapM, v, follow));
    accel = glm::clamp(accel, -maxBrakeMs2, maxAccelMs2);

    // Steer the rear axle onto a point ahead on its line, further ahead the faster it goes.
    const float look = glm::clamp(3.0f + 0.45f * std::abs(v), 3.5f, 12.0f);
    // Steers by offset(), which shifts gradually, while the sensing above uses target(), the line
    // it will end up on.
    const Vec2 aim = flat(route_.pointAhead(look, pass_.offset()).position) - flat(rear);
    const Vec2 local(glm::dot(aim, traffic::rightOf(heading)), glm::dot(aim, heading));
    drive(accel, traffic::pursuitSteerDeg(local, wheelbaseM_, maxSteerDeg), v);
}

// Looks up through the parents, so a collider on a part of a car counts too. A car that is
// disabled or off the roads won't move off by itself and is treated as something to pass.
bool TrafficCar::isTraffic(const Collider& c) {
    const TrafficCar* other = c.gameObject().getComponentInParent<TrafficCar>();
    return other && other->isActiveAndEnabled() && other->onRoads();
}

void TrafficCar::drive(float accel, float steerDeg, float speed) {
    RaycastVehicle& vehicle = gameObject().requireComponent<RaycastVehicle>();
    const float mass = gameObject().requireComponent<Rigidbody>().mass();
    float engineN = accel > 0 ? mass * accel : 0.0f;
    float brakeN = accel < 0 ? mass * -accel : 0.0f;
    // The small margin above zero lets a standing car roll only once it really wants to move. At
    // 1200 kg the hold is at least 4800 N, shared by all wheels.
    if (std::abs(speed) < kStandingMs && accel <= 0.05f) {
        engineN = 0;
        brakeN = std::max(brakeN, mass * kHoldBrakeMs2);
    }
    int driven = 0;
    for (int i = 0; i < vehicle.wheelCount(); ++i) driven += vehicle.wheel(i).driven ? 1 : 0;
    const int wheels = std::max(vehicle.wheelCount(), 1);
    for (int i = 0; i < vehicle.wheelCount(); ++i) {
        const WheelSettings& w = vehicle.wheel(i);
        const bool pulls = driven == 0 || w.driven;
        // Driven wheels share the force: 1800 N over two is 900 each. If none is marked as driven,
        // all of them pull.
        vehicle.setEngineForce(i, pulls ? engineN / static_cast<float>(driven == 0 ? wheels : driven) : 0.0f);
        vehicle.setBrake(i, brakeN / static_cast<float>(wheels));
        if (w.steered) vehicle.setSteering(i, steerDeg);
    }
}

void TrafficCar::lateUpdate() {
    if (wheelObjects.empty()) return;
    const RaycastVehicle& v = gameObject().requireComponent<RaycastVehicle>();
    const Quat bodyTurn = gameObject().transform().rotation();
    for (std::size_t k = 0; k < wheelObjects.size(); ++k)
        wheels_.place(k, wheelObjects[k]->transform(), v, wheelOfObject[k], bodyTurn);
}

}
