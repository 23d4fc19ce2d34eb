#include "platform/packages/carphysics/EnemyDriver.h"

#include <algorithm>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/packages/carphysics/CarController.h"
#include "platform/packages/carphysics/CarMath.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {
namespace {

constexpr float kFullLockDegrees = 30.0f;
constexpr float kProgressMetres = 2.0f;    // less than this in a look-back window is stuck
constexpr float kTurnRoundKmh = 25.0f;     // the most it takes into a turn for a goal behind it
constexpr double kBlockerLookSeconds = 0.1;
constexpr float kGapSeconds = 1.0f;        // of its speed it keeps clear ahead of another body
constexpr float kPassMetres = 4.0f;        // how far aside it steers to pass one
constexpr float kHoldMetres = 3.0f;        // nearer than this it stops rather than push it
constexpr double kPlanEverySeconds = 1.0;  // the target moves: the way to it is looked up again
constexpr float kOnStreetMetres = 8.0f;    // how near a street a car counts as on it
constexpr float kEyeMetres = 1.0f;         // height of the line it looks along
constexpr float kFloorNormal = 0.7f;       // a surface facing up this much is ground, not a wall
constexpr long kStraight = -1;
constexpr float kOverheadMetres = 10.0f;   // a target this far above it flies
constexpr float kBeneathMetres = 8.0f;     // how near under such a target it stops


}

void EnemyDriver::declare(Declare<EnemyDriver>& d) {
    d.field("targetTag", &EnemyDriver::targetTag);
    d.value("tuning", &EnemyDriver::tuning_);
    d.value("patrol", &EnemyDriver::patrol);
    d.value("roads", &EnemyDriver::roads);  // shared: nothing changes a finished graph
    d.field("reachedMetres", &EnemyDriver::reachedMetres);
    d.field("stuckSeconds", &EnemyDriver::stuckSeconds);
    d.field("reverseSeconds", &EnemyDriver::reverseSeconds);
    d.field("backOffSeconds", &EnemyDriver::backOffSeconds);
    d.field("giveUpSeconds", &EnemyDriver::giveUpSeconds);
    d.field("closedSeconds", &EnemyDriver::closedSeconds);
    d.field("lookEverySeconds", &EnemyDriver::lookEverySeconds);
    d.field("halfWidthMetres", &EnemyDriver::halfWidthMetres);
    d.field("halfLengthMetres", &EnemyDriver::halfLengthMetres);
}

void EnemyDriver::holdStill(bool held) {
    setEnabled(!held);
    if (!held) return;
    if (auto* car = gameObject().getComponent<CarController>()) {
        car->setThrottle(0);
        car->setBrake(1);
    }
}

void EnemyDriver::start() {
    car_ = &gameObject().requireComponent<CarController>();
    car_->useAxes = false;
    restartWindow();
    // Start from the nearest point of the route.
    const Vec3 at = gameObject().transform().position();
    float best = 1e30f;
    for (std::size_t i = 0; i < patrol.size(); ++i)
        if (const float d = glm::length(patrol[i] - at); d < best) best = d, nextPoint_ = i;
}

void EnemyDriver::update() {
    if (!car_) return;
    const float dt = time().deltaTime();
    const DriverTuning& k = tuning();
    const Vec3 at = gameObject().transform().position();
    const GameObject* target = engine().findWithTag(targetTag).get();
    chasing_ = target && glm::length(target->transform().position() - at) < k.chaseRange;

    if (reverseLeft_ > 0.0f) {
        reverseLeft_ -= dt;
        car_->setBrake(0.0f);
        car_->setThrottle(-1.0f);
        car_->setSteer(reverseSteer_);
        if (reverseLeft_ <= 0.0f) restartWindow();
        return;
    }
    long way = -3;  // the patrol
    if (chasing_) {
        chase(*target, k.chaseKmh);
        way = straight_ || routeAt_ >= route_.size() ? kStraight
                                                     : (routeAt_ > 0 ? route_[routeAt_ - 1] + 1L : 0L) * 100000L + route_[routeAt_];
    } else if (!patrol.empty()) {
        straight_ = true;
        if (glm::length(patrol[nextPoint_] - at) < reachedMetres) nextPoint_ = (nextPoint_ + 1) % patrol.size();
        driveToward(patrol[nextPoint_], k.patrolKmh);
    } else {
        car_->setThrottle(0.0f);
        car_->setBrake(1.0f);
        restartWindow();
        return;
    }
    // Meaning to go but not getting anywhere: something is in the way. A car scraping along a
    // wall still has some speed, so what counts is how far it got in the last `stuckSeconds`.
    // Stuck seconds add up on one way until the car gets well going again, or takes another way.
    if (way != wayKey_) {
        wayKey_ = way;
        stuckOnWay_ = 0.0f;
    }
    windowSeconds_ += dt;
    if (windowSeconds_ < stuckSeconds) return;
    const float moved = flatDistance(at, windowStart_);
    restartWindow();
    if (moved >= kProgressMetres) {
        if (++goodWindows_ >= 2) stuckOnWay_ = 0.0f;
        return;
    }
    goodWindows_ = 0;
    stuckOnWay_ += stuckSeconds;
    reverseLeft_ = reverseSeconds;
    reverseSteer_ = car_->steer() >= 0.0f ? -1.0f : 1.0f;
    if (chasing_ && stuckOnWay_ >= giveUpSeconds) giveUp();
}

void EnemyDriver::restartWindow() {
    windowStart_ = gameObject().transform().position();
    windowSeconds_ = 0.0f;
}

void EnemyDriver::chase(const GameObject& target, float kmh) {
    const Vec3 goal = target.transform().position();
    const double now = time().time();
    // A target high overhead (a flying bus) cannot be rammed: it stops beneath it for its gun.
    const Vec3 at = gameObject().transform().position();
    if (goal.y - at.y > kOverheadMetres && flatDistance(goal, at) < kBeneathMetres) {
        car_->setThrottle(0.0f);
        car_->setBrake(1.0f);
        restartWindow();
        return;
    }
    const bool open = straightWayOpen(target) && now >= straightClosedUntil_;
    if (!roads || roads->empty() || open) {
        straight_ = true;
        route_.clear();
        driveToward(goal, kmh);
        return;
    }
    if (straight_ || now >= nextPlan_ || roads->nearest(goal) != goalNode_) plan(goal);
    straight_ = false;
    while (routeAt_ < route_.size() && flatDistance(roads->node(route_[routeAt_]), at) < reachedMetres)
        lastNode_ = route_[routeAt_++];
    // No way along the roads, or at the crossing nearest the target: straight for it.
    driveToward(routeAt_ < route_.size() ? roads->node(route_[routeAt_]) : goal, kmh);
}

bool EnemyDriver::straightWayOpen(const GameObject& target) {
    const double now = time().time();
    if (now < nextLook_) return lineOpen_;
    nextLook_ = now + lookEverySeconds;
    const Transform& t = gameObject().transform();
    const Vec3 lift(0, kEyeMetres, 0);
    const Vec3 from = t.position() + lift, to = target.transform().position() + lift;
    Vec3 across = to - from;
    const float far = glm::length(across);
    lineOpen_ = true;
    if (far < 1.0f) return lineOpen_;
    const Vec3 dir = across / far;
    Vec3 side = glm::cross(Vec3(0, 1, 0), dir);
    side = glm::length(side) > 1e-4f ? glm::normalize(side) * halfWidthMetres : Vec3(0.0f);
    PhysicsWorld& world = engine().service<PhysicsWorld>();
    for (const float s : {0.0f, -1.0f, 1.0f}) {
        // Only what stands still and upright blocks it: bodies move off, and the ground is driven on.
        for (const RaycastHit& hit : world.raycastAll(from + side * s, dir, far, QueryTriggers::Ignore))
            if (!hit.rigidbody && hit.normal.y < kFloorNormal) {
                lineOpen_ = false;
                return lineOpen_;
            }
    }
    return lineOpen_;
}

void EnemyDriver::plan(Vec3 to) {
    const double now = time().time();
    nextPlan_ = now + kPlanEverySeconds;
    closed_.erase(std::remove_if(closed_.begin(), closed_.end(), [now](const Closed& c) { return c.until <= now; }),
                  closed_.end());
    std::vector<ClosedStreet> streets;
    for (const Closed& c : closed_) streets.push_back(c.street);
    // The nearest crossing it has not given up driving to from where it stood.
    const Vec3 at = gameObject().transform().position();
    int start = -1;
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < roads->nodeCount(); ++i) {
        const bool refused = std::any_of(streets.begin(), streets.end(), [i](const ClosedStreet& s) { return s.first < 0 && s.second == i; });
        if (const float d = flatDistance(roads->node(i), at); !refused && d < best) start = i, best = d;
    }
    goalNode_ = roads->nearest(to);
    route_ = findRoute(*roads, start, goalNode_, streets);
    routeAt_ = joinRouteAt(*roads, route_, at, kOnStreetMetres);
}

void EnemyDriver::giveUp() {
    ++givenUp_;
    stuckOnWay_ = 0.0f;
    const double until = time().time() + closedSeconds;
    if (straight_ || routeAt_ >= route_.size()) {
        straightClosedUntil_ = until;
    } else {
        // The street it was on, or (still making for the route's first crossing) that approach.
        const int to = route_[routeAt_];
        const int from = routeAt_ > 0 ? route_[routeAt_ - 1] : -1;
        closed_.push_back({{from, to}, until});
    }
    nextPlan_ = 0.0;
}

void EnemyDriver::onCollisionEnter(const Collision& collision) {
    const GameObject* other = collision.rigidbody ? &collision.rigidbody->gameObject() : collision.gameObject;
    if (!other || !other->compareTag(targetTag)) return;
    reverseLeft_ = backOffSeconds;
    reverseSteer_ = 0.0f;
}

void EnemyDriver::senseAhead() {
    const double now = time().time();
    if (now < nextBlockerLook_) return;
    nextBlockerLook_ = now + kBlockerLookSeconds;
    blockerGap_ = -1.0f;
    const Transform& t = gameObject().transform();
    Vec3 ahead = t.forward();
    ahead.y = 0.0f;
    if (glm::length(ahead) < 1e-4f) return;
    ahead = glm::normalize(ahead);
    const float speed = glm::max(car_->forwardSpeedKmh(), 0.0f) / 3.6f;
    // From its middle, so a body already against its nose is still seen.
    const Vec3 from = t.position() + Vec3(0, kEyeMetres, 0);
    const float reach = halfLengthMetres + kHoldMetres + 2.0f + speed * kGapSeconds;
    for (const RaycastHit& hit : engine().service<PhysicsWorld>().raycastAll(from, ahead, reach, QueryTriggers::Ignore)) {
        if (!hit.rigidbody) return;  // scenery first: the stuck rule deals with that
        const GameObject& other = hit.rigidbody->gameObject();
        if (&other == &gameObject()) continue;
        // Another body in the way (a fellow enemy, traffic): not the target, which it means to hit.
        if (other.compareTag(targetTag)) return;
        blockerGap_ = glm::max(hit.distance - halfLengthMetres, 0.0f);
        blockerRight_ = glm::dot(other.transform().position() - t.position(), t.right()) > 0.0f;
        return;
    }
}

void EnemyDriver::driveToward(Vec3 goal, float kmh) {
    const Transform& t = gameObject().transform();
    senseAhead();
    // Round a body ahead on its far side, rather than pushing it on into the target.
    if (blockerGap_ >= 0.0f) goal += t.right() * (blockerRight_ ? -kPassMetres : kPassMetres);
    const Vec3 toGoal = goal - t.position();
    const float steer = steerToward(t.forward(), toGoal, kFullLockDegrees);
    car_->setSteer(steer);
    // Slower into sharp turns, slower still to turn round for a goal behind, and off the pedal
    // above the speed it holds.
    float wanted = kmh * (1.0f - 0.5f * glm::abs(steer));
    if (glm::dot(Vec2(t.forward().x, t.forward().z), Vec2(toGoal.x, toGoal.z)) < 0.0f) wanted = glm::min(wanted, kTurnRoundKmh);
    const float speed = car_->forwardSpeedKmh();
    if (blockerGap_ >= 0.0f) {
        // Keep the gap: no faster than closes it in the gap time, and stop short of it.
        if (blockerGap_ < kHoldMetres) {
            car_->setThrottle(0.0f);
            car_->setBrake(1.0f);
            return;
        }
        wanted = glm::min(wanted, kmhFromMs((blockerGap_ - kHoldMetres) / kGapSeconds));
    }
    car_->setBrake(speed > wanted + 15.0f ? 0.5f : 0.0f);
    car_->setThrottle(speed < wanted ? 1.0f : 0.0f);
}

}
