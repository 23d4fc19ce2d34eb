#include "combat/EnemyPilot.h"

#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/packages/flight/Aircraft.h"
#include "platform/packages/weapons/CombatHooks.h"
#include "platform/packages/flight/FlightMath.h"
#include "platform/packages/weapons/Projectile.h"
#include "platform/packages/weapons/WeaponLauncher.h"
#include "platform/packages/weapons/WeaponMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {
namespace {

constexpr float kHeadingGain = 1.5f;     // degrees per second of turn per degree off course
constexpr float kFloorBuffer = 6.0f;     // metres over the floor it aims to stay
constexpr float kFloorLookAhead = 2.0f;  // seconds of sink it looks ahead for the floor
constexpr float kSpeedGain = 0.5f;       // throttle per m/s off its cruise
constexpr float kOrbitLead = 25.0f;      // degrees ahead on the circle it steers for
constexpr float kObstacleLookAheadSeconds = 4.0f;  // of flight it looks ahead for scenery
constexpr double kBurstGapSeconds = 0.12;          // between the rounds of a strafing burst
constexpr float kRunSpreadShare = 0.5f;
constexpr double kLookEverySeconds = 0.1;
constexpr double kPullUpTimeShare = 1.5;
constexpr float kMergeMetres = 60.0f;       // a dogfight target this near and this far off the nose
constexpr float kMergeAngleDegrees = 45.0f; // is inside its turn: it flies out first
constexpr float kExtendMetres = 160.0f;     // and turns back in from this far
constexpr int kRunWays = 8;                 // directions round a target it tries a run from
constexpr double kRunLookEverySeconds = 0.5;
constexpr float kRunStartMoved = 10.0f;     // metres the target moves before it looks again  // of the time the pull-up's run out takes at its speed

}

void EnemyPilot::declare(Declare<EnemyPilot>& d) {
    d.field("battleCenter", &EnemyPilot::battleCenter);
    d.field("fixedFloor", &EnemyPilot::fixedFloor);
    d.field("floorMargin", &EnemyPilot::floorMargin);
    d.field("orbitRadius", &EnemyPilot::orbitRadius);
    d.field("orbitHeight", &EnemyPilot::orbitHeight);
    d.field("chaseRange", &EnemyPilot::chaseRange);
    d.field("fireRange", &EnemyPilot::fireRange);
    d.field("fireConeDegrees", &EnemyPilot::fireConeDegrees);
    d.value("tuning", &EnemyPilot::tuning_);
    d.field("lowMetres", &EnemyPilot::lowMetres);
    d.field("pullUpMetres", &EnemyPilot::pullUpMetres);
    d.field("breakMetres", &EnemyPilot::breakMetres);
    d.field("extendMetres", &EnemyPilot::extendMetres);
    d.field("runStartMetres", &EnemyPilot::runStartMetres);
    d.field("wingMetres", &EnemyPilot::wingMetres);
    d.field("runBurstRounds", &EnemyPilot::runBurstRounds);
    d.field("launcher", &EnemyPilot::launcher);
}

Vec3 EnemyPilot::centre() const {
    if (const GameObject* c = battleCenter.get()) return c->transform().position();
    return home_;
}

float EnemyPilot::floorHeight() const { return centre().y - floorMargin; }

void EnemyPilot::start() {
    craft_ = &gameObject().requireComponent<Aircraft>();
    craft_->simpleControl = true;
    home_ = gameObject().transform().position();
    if (!launcher) launcher = gameObject().getComponentInChildren<WeaponLauncher>();
}

void EnemyPilot::update() {
    if (!craft_) return;
    const PilotTuning& k = tuning();
    const Vec3 at = gameObject().transform().position();
    GameObject* player = engine().service<CombatHooks>().currentPlayer();
    chasing_ = player && glm::length(aimPoint(*player) - at) < chaseRange;
    // A pull-up flies its course out even once the player is out of reach, so it comes round again.
    if (!chasing_ && phase_ != Phase::PullUp) phase_ = Phase::Fight;
    const Vec3 goal = chasing_ || phase_ == Phase::PullUp
                          ? (player ? attackGoal(*player) : pullUpTo_)
                          : weapons::orbitPoint(centre(), orbitRadius, orbitHeight, at, kOrbitLead);
    // A dive may go under the floor, down to the run's own; everything else keeps above it.
    float floor = fixedFloor ? floorHeight() : std::numeric_limits<float>::lowest();
    const bool dive = phase_ == Phase::Dive && player;
    if (dive) {
        const float run = aimPoint(*player).y + pullUpMetres;
        floor = fixedFloor ? glm::min(floor, run) : run;
    }
    // The aircraft itself holds the floor too, should steering come late.
    craft_->minAltitude = floor;
    // A dive points the nose at the player itself, not at a point over the floor.
    steer(goal, k, floor, !dive);
    if (chasing_ && phase_ != Phase::PullUp) shoot(*player, k);
}

Vec3 EnemyPilot::attackGoal(const GameObject& player) {
    const Vec3 at = gameObject().transform().position();
    const Vec3 target = aimPoint(player);
    Vec3 across = target - at;
    across.y = 0.0f;
    const float flat = glm::length(across);
    const bool low = at.y - target.y > lowMetres;
    switch (phase_) {
    case Phase::Fight:
        if (!low) return dogfight(target);
        // A run needs the way down clear: among towers it first flies to where a street opens
        // a clear line down onto the target, over the floor, and dives from there.
        if (!clearWay(player)) return runStart(target);
        phase_ = Phase::Dive;
        [[fallthrough]];
    case Phase::Dive:
        // Too near to bring the nose onto it, or as low as a run goes: break off ahead, high.
        if (flat < breakMetres || at.y - target.y < pullUpMetres + kFloorBuffer) {
            phase_ = Phase::PullUp;
            const Vec3 ahead = flat > 1.0f ? across / flat : gameObject().transform().forward();
            pullUpTo_ = target + ahead * extendMetres;
            // Well over the floor, so the next run has height to dive from.
            pullUpTo_.y = glm::max(floorHeight(), target.y + 2.0f * lowMetres) + orbitHeight;
            // Turning wide of the point, it could circle it for good: the pull-up has a time too.
            pullUpEnds_ = time().time() + extendMetres / glm::max(tuning_.speed, 10.0f) * kPullUpTimeShare;
            return pullUpTo_;
        }
        // A tower came between: back over the floor to line up again.
        if (!clearWay(player)) {
            phase_ = Phase::Fight;
            return runStart(target);
        }
        return target;
    case Phase::PullUp: {
        Vec3 left = pullUpTo_ - at;
        left.y = 0.0f;
        // Far enough out and back up: turn for the next run.
        if (glm::length(left) < breakMetres || flat > extendMetres || time().time() >= pullUpEnds_)
            phase_ = low ? Phase::Dive : Phase::Fight;
        return phase_ == Phase::PullUp ? pullUpTo_ : target;
    }
    }
    return target;
}

Vec3 EnemyPilot::dogfight(Vec3 target) {
    const Transform& t = gameObject().transform();
    const Vec3 to = target - t.position();
    const float distance = glm::length(to);
    // A target inside its turning circle it would only circle round: it flies straight on, out
    // of the circle, and turns in again from far enough to bring its nose to bear.
    if (!extending_ && distance < kMergeMetres && weapons::angleBetween(t.forward(), to) > kMergeAngleDegrees) extending_ = true;
    if (extending_ && distance > kExtendMetres) extending_ = false;
    if (!extending_) return target;
    Vec3 ahead = t.forward();
    ahead.y = 0.0f;
    return t.position() + (glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : Vec3(0, 0, 1)) * 100.0f +
           Vec3(0.0f, target.y - t.position().y, 0.0f);
}

Vec3 EnemyPilot::runStart(Vec3 target) {
    const double now = time().time();
    if (now < nextRunLook_ && glm::length(Vec2(runTarget_.x - target.x, runTarget_.z - target.z)) < kRunStartMoved)
        return runStart_;
    nextRunLook_ = now + kRunLookEverySeconds;
    runTarget_ = target;
    runStart_ = target;
    // Of the points round the target with a clear line down onto it, the one nearest where
    // the aircraft is heading, so it turns onto its run the least.
    const Transform& t = gameObject().transform();
    const Vec3 heading = t.position() + t.forward() * runStartMetres;
    const float height = glm::max(floorHeight() + kFloorBuffer, target.y + 2.0f * lowMetres) + 0.5f * orbitHeight;
    PhysicsWorld& world = engine().service<PhysicsWorld>();
    float best = std::numeric_limits<float>::infinity();
    for (int k = 0; k < kRunWays; ++k) {
        const float yaw = glm::radians(360.0f * static_cast<float>(k) / kRunWays);
        Vec3 p = target + Vec3(std::sin(yaw), 0.0f, std::cos(yaw)) * runStartMetres;
        p.y = height;
        const float d = glm::length(p - heading);
        if (d >= best) continue;
        const Vec3 from = target + Vec3(0, 2, 0);
        const float far = glm::length(p - from);
        const auto hit = world.raycast(from, (p - from) / far, far, QueryTriggers::Ignore);
        if (hit && !hit->rigidbody) continue;
        best = d;
        runStart_ = p;
    }
    return runStart_;
}

void EnemyPilot::steer(Vec3 goal, const PilotTuning& k, float floorAt, bool goalOverFloor) {
    Aircraft& a = *craft_;
    const Transform& t = gameObject().transform();
    const Vec3 at = t.position();
    const bool floored = floorAt > std::numeric_limits<float>::lowest();
    const float floor = floorAt + kFloorBuffer;
    if (floored && goalOverFloor) goal.y = glm::max(goal.y, floor);

    const float off = flight::wrap180(weapons::headingTo(at, goal) - a.heading());
    const float rate = glm::clamp(off * kHeadingGain, -k.turnRate, k.turnRate);
    a.Turn(rate / glm::max(a.yawSpeed, 1.0f));

    float pitch = glm::clamp(weapons::pitchTo(at, goal), -a.maxPitch, a.maxPitch);
    if (floored) {
        // Pull up before the floor, by as much as the sink it sees coming.
        const Rigidbody* body = gameObject().getComponent<Rigidbody>();
        const float sink = body ? glm::min(body->velocity().y, 0.0f) : 0.0f;
        const float ahead = at.y + sink * kFloorLookAhead;
        if (ahead < floor) pitch = glm::max(pitch, glm::min(a.maxPitch, (floor - ahead) * 2.0f));
    }
    // Something standing up in the way (a tower), under the nose or a wing tip: climb over it.
    // What it meets below the floor (the ground under a dive) the floor rule above answers.
    // Looked at ten times a second: a tower seconds ahead does not move, and rays cost.
    if (time().time() >= nextLook_) {
        nextLook_ = time().time() + kLookEverySeconds;
        climbing_ = sceneryAhead(floor);
    }
    if (climbing_) pitch = a.maxPitch;
    a.setStick(Vec2(0.0f, a.maxPitch > 0.0f ? pitch / a.maxPitch : 0.0f));
    a.Throttle(glm::clamp((k.speed - a.cruiseSpeed()) * kSpeedGain, -1.0f, 1.0f));
}

bool EnemyPilot::sceneryAhead(float floor) const {
    const Transform& t = gameObject().transform();
    const float reach = glm::max(craft_->cruiseSpeed(), 10.0f) * kObstacleLookAheadSeconds;
    PhysicsWorld& world = engine().service<PhysicsWorld>();
    for (const float side : {0.0f, -wingMetres, wingMetres}) {
        const auto hit = world.raycast(t.position() + t.right() * side, t.forward(), reach, QueryTriggers::Ignore);
        if (hit && !hit->rigidbody && hit->point.y > floor) return true;
    }
    return false;
}

bool EnemyPilot::clearWay(const GameObject& player) {
    // Looked at ten times a second, as the scenery ahead is.
    if (time().time() >= nextWayLook_) {
        nextWayLook_ = time().time() + kLookEverySeconds;
        clearWay_ = clearShotAt(player);
    }
    return clearWay_;
}

bool EnemyPilot::clearShotAt(const GameObject& player) const {
    const Vec3 at = gameObject().transform().position();
    const Vec3 to = aimPoint(player) - at;
    const float far = glm::length(to);
    if (far < 1.0f) return true;
    const auto hit = engine().service<PhysicsWorld>().raycast(at, to / far, far, QueryTriggers::Ignore);
    // Only still scenery blocks a run: the player's own body, traffic and the like do not.
    return !hit || hit->rigidbody;
}

void EnemyPilot::shoot(const GameObject& player, const PilotTuning& k) {
    WeaponLauncher* gun = launcher.get();
    if (!gun || !gun->ready()) return;
    // A strafing run fires its rounds in a short burst; each burst waits out the tuning's interval.
    const double since = time().time() - lastShot_;
    const bool inBurst = burstLeft_ > 0 && since + kTimeEps >= kBurstGapSeconds;
    if (!inBurst && since + kTimeEps < k.fireIntervalSeconds) return;
    const Transform& t = gameObject().transform();
    const Vec3 at = t.position();
    const Vec3 target = aimPoint(player);
    if (glm::length(target - at) > fireRange) return;
    if (weapons::angleBetween(t.forward(), target - at) > fireConeDegrees) return;
    // Lead the player by its own motion, then miss by as much as the tuning allows.
    float shotSpeed = 0.0f;
    if (const GameObject* model = gun->projectile.get())
        if (const auto* p = model->getComponent<Projectile>()) shotSpeed = p->speed;
    Vec3 velocity{0.0f};
    if (const auto* body = player.getComponent<Rigidbody>()) velocity = body->velocity();
    const Vec3 aim = shotSpeed > 0.0f ? weapons::leadPoint(at, target, velocity, shotSpeed) - at : target - at;
    // A run holds the nose steady on its mark: half the spread of a turning fight.
    const float spread = phase_ == Phase::Dive ? k.spreadDegrees * kRunSpreadShare : k.spreadDegrees;
    const Vec3 dir = weapons::spreadDirection(aim, spread, random().value(), random().value());
    if (!gun->fireAt(at + dir * glm::length(aim))) return;
    lastShot_ = time().time();
    burstLeft_ = inBurst ? burstLeft_ - 1 : (phase_ == Phase::Dive ? runBurstRounds - 1 : 0);
}

}
