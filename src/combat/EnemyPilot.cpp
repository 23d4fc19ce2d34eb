#include "combat/EnemyPilot.h"

#include <limits>

#include "platform/core/Engine.h"
#include "platform/packages/flight/Aircraft.h"
#include "platform/packages/weapons/CombatHooks.h"
#include "platform/packages/flight/FlightMath.h"
#include "platform/packages/weapons/Projectile.h"
#include "platform/packages/weapons/WeaponLauncher.h"
#include "platform/packages/weapons/WeaponMath.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {
namespace {

constexpr float kHeadingGain = 1.5f;     // degrees per second of turn per degree off course
constexpr float kFloorBuffer = 6.0f;     // metres over the floor it aims to stay
constexpr float kFloorLookAhead = 2.0f;  // seconds of sink it looks ahead for the floor
constexpr float kSpeedGain = 0.5f;       // throttle per m/s off its cruise
constexpr float kOrbitLead = 25.0f;      // degrees ahead on the circle it steers for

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
    d.field("level", &EnemyPilot::level);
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
    // The aircraft itself holds the floor too, should steering come late.
    craft_->minAltitude = fixedFloor ? floorHeight() : std::numeric_limits<float>::lowest();
    const Vec3 at = gameObject().transform().position();
    GameObject* player = engine().service<CombatHooks>().currentPlayer();
    chasing_ = player && glm::length(aimPoint(*player) - at) < chaseRange;
    steer(chasing_ ? aimPoint(*player) : weapons::orbitPoint(centre(), orbitRadius, orbitHeight, at, kOrbitLead), k);
    if (chasing_) shoot(*player, k);
}

void EnemyPilot::steer(Vec3 goal, const PilotTuning& k) {
    Aircraft& a = *craft_;
    const Transform& t = gameObject().transform();
    const Vec3 at = t.position();
    const float floor = floorHeight() + kFloorBuffer;
    if (fixedFloor) goal.y = glm::max(goal.y, floor);

    const float off = flight::wrap180(weapons::headingTo(at, goal) - a.heading());
    const float rate = glm::clamp(off * kHeadingGain, -k.turnRate, k.turnRate);
    a.Turn(rate / glm::max(a.yawSpeed, 1.0f));

    float pitch = glm::clamp(weapons::pitchTo(at, goal), -a.maxPitch, a.maxPitch);
    if (fixedFloor) {
        // Pull up before the floor, by as much as the sink it sees coming.
        const Rigidbody* body = gameObject().getComponent<Rigidbody>();
        const float sink = body ? glm::min(body->velocity().y, 0.0f) : 0.0f;
        const float ahead = at.y + sink * kFloorLookAhead;
        if (ahead < floor) pitch = glm::max(pitch, glm::min(a.maxPitch, (floor - ahead) * 2.0f));
    }
    a.setStick(Vec2(0.0f, a.maxPitch > 0.0f ? pitch / a.maxPitch : 0.0f));
    a.Throttle(glm::clamp((k.speed - a.cruiseSpeed()) * kSpeedGain, -1.0f, 1.0f));
}

void EnemyPilot::shoot(const GameObject& player, const PilotTuning& k) {
    WeaponLauncher* gun = launcher.get();
    if (!gun || !gun->ready()) return;
    if (time().time() - lastShot_ + kTimeEps < k.fireIntervalSeconds) return;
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
    const Vec3 dir = weapons::spreadDirection(aim, k.spreadDegrees, random().value(), random().value());
    if (gun->fireAt(at + dir * glm::length(aim))) lastShot_ = time().time();
}

}
