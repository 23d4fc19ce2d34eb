#include "bot/Pilot.h"

#include <algorithm>
#include <cmath>

#include "gameplay/TrelmPlay.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/packages/minimap/Minimap.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/Tags.h"

namespace trelm::bot {
namespace {

constexpr const char* kSource = "bot";
constexpr float kCannonReach = 110.0f;     // a little inside the cannon's 120 m
constexpr float kFightMetres = 38.0f;      // hold off and shoot from here
constexpr float kParkHoldSeconds = 3.0f;   // the bay's bar fills in two
constexpr float kFlyAbove = 8.0f;          // a jet is anything this high
constexpr float kFarFinishMetres = 220.0f; // a finish further than this is flown to
constexpr float kGroundEnemyReach = 150.0f;// a car or robot nearer than this is fought on the ground
constexpr float kCruiseAltitude = 38.0f;   // over the roofs
constexpr double kBodyHoldSeconds = 8.0;   // a body is kept at least this long
constexpr double kHeadwaySeconds = 3.0;    // this long without 3 m nearer is no headway
constexpr double kShutSeconds = 25.0;      // a street found shut is avoided this long
constexpr float kShutMetres = 9.0f;

float flatAngle(Vec3 forward, Vec3 right, Vec3 to) {
    return std::atan2(glm::dot(Vec2(right.x, right.z), Vec2(to.x, to.z)), glm::dot(Vec2(forward.x, forward.z), Vec2(to.x, to.z)));
}


bool visible(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

bool shownFully(const Ref<GameObject>& panel) { return visible(panel) && panel->transform().localScale().x > 0.99f; }

}

Pilot::Pilot(Engine& engine, int level) : engine_(engine), screen_(engine), level_(level) { result_.level = level; }

TrelmPlay* Pilot::play() const { return engine_.findObjectOfType<TrelmPlay>(); }

void Pilot::steer(float vertical, float horizontal) {
    Input& input = engine_.service<Input>();
    input.setAxis("Vertical", kSource, std::clamp(vertical, -1.0f, 1.0f));
    input.setAxis("Horizontal", kSource, std::clamp(horizontal, -1.0f, 1.0f));
}

void Pilot::release() {
    engine_.service<Input>().releaseSource(kSource);
    fireHeld_ = false;
    missileHeld_ = false;
}

bool Pilot::act() {
    ++frame_;
    now_ = engine_.time().unscaledTime();
    TrelmPlay* p = play();
    if (!p) return false;
    Input& input = engine_.service<Input>();
    // A tap is one frame held.
    if (fireHeld_) {
        input.setButton("Fire1", kSource, false);
        fireHeld_ = false;
    }
    if (missileHeld_) {
        input.setButton("Fire2", kSource, false);
        missileHeld_ = false;
    }
    if (readOutcome(*p)) return true;
    if (decidedAt_ >= 0) return false;
    if (visible(p->storyPanel)) {
        goal_ = "reading the briefing";
        if (now_ - lastClick_ > 1.0 && screen_.click("TrelmPlay", "StartLevel")) lastClick_ = now_;
        return false;
    }
    if (!p->levelStarted) return false;
    if (startedAt_ < 0) startedAt_ = engine_.time().time();
    if (roads_.empty())
        if (auto* map = engine_.findObjectOfType<Minimap>(); map && map->mapImage && map->mapImage->sprite())
            roads_ = RoadGrid(map->mapImage->sprite()->data(), map->area());
    GameObject* body = p->mainPlayer.get();
    if (!body || !body->activeInHierarchy()) {
        // The body went behind a fade at a bay: take the bus again where it was put away.
        goal_ = "taking the bus again";
        steer(0, 0);
        changeBody("bus");
        return false;
    }
    const float dt = engine_.time().unscaledDeltaTime();
    const Target t = chooseTarget(*p, *body);
    goal_ = t.what;
    const Body now = bodyOf(*p, *body);
    if (now == Body::Bus && t.air && now_ - bodyChangedAt_ > kBodyHoldSeconds) {
        goal_ = "taking the flying bus: " + t.what;
        changeBody("fly");
    }
    switch (now) {
    case Body::Bus:
        drive(*body, t, dt);
        fire(*body);
        break;
    case Body::Fly:
        if (!t.air && now_ - bodyChangedAt_ > kBodyHoldSeconds) {
            // Down onto the street first: the bus comes out where the flying bus is.
            Target down{roads_.empty() ? body->transform().position() : roads_.nearestRoad(body->transform().position()),
                        "landing to drive: " + t.what, false, false, false};
            down.at.y = 0;
            goal_ = down.what;
            fly(*body, down);
            if (body->transform().position().y < 4.0f) changeBody("bus");
        } else {
            fly(*body, t);
        }
        fireFromAir(*body);
        break;
    case Body::Robot:
        walk(*body, t);
        fire(*body);
        break;
    }
    return false;
}

void Pilot::changeBody(const char* mode) {
    if (now_ - lastClick_ < 1.0) return;
    lastClick_ = now_;
    // Whatever the last body held is let go: the next one starts from rest.
    release();
    if (screen_.click("TrelmPlay", "ChangeMode", std::string(mode))) bodyChangedAt_ = now_;
}

Pilot::Body Pilot::bodyOf(TrelmPlay& play, GameObject& body) const {
    if (&body == play.flyBike.get()) return Body::Fly;
    if (&body == play.robot.get()) return Body::Robot;
    return Body::Bus;
}

bool Pilot::readOutcome(TrelmPlay& p) {
    const bool won = visible(p.levelCompletePanel), lost = visible(p.gameOverPanel);
    if (!won && !lost) return false;
    if (decidedAt_ < 0) {
        decidedAt_ = now_;
        release();
        result_.won = won;
        result_.seconds = startedAt_ < 0 ? 0 : engine_.time().time() - startedAt_;
        result_.kills = Screen::number(p.killedEnemyText ? &p.killedEnemyText->gameObject() : nullptr, 0);
        result_.health = p.healthBar ? static_cast<int>(std::lround(p.healthBar->fillAmount() * 100)) : 0;
        const int needed = Screen::number(p.totalEnemyText ? &p.totalEnemyText->gameObject() : nullptr, 0);
        if (won) {
            result_.cause = result_.kills >= needed ? "kills" : engine_.findWithTag(tags::Finish) ? "finish" : "parking";
        } else {
            result_.cause = "lost";
            for (Text* text : engine_.findObjectsOfType<Text>())
                if (text->gameObject().name() == "Reason" || text->gameObject().name() == "FailReason") result_.cause = text->text();
        }
        goal_ = won ? "level won" : "level lost";
    }
    return shownFully(won ? p.levelCompletePanel : p.gameOverPanel);
}

Pilot::Target Pilot::chooseTarget(TrelmPlay&, GameObject& body) {
    const Vec3 at = body.transform().position();
    if (GameObject* finish = engine_.findWithTag(tags::Finish).get()) {
        const Vec3 gate = finish->transform().position();
        // Far away, or the street to it found shut twice: over the roofs.
        const bool air = flatDistance(gate, at) > kFarFinishMetres || shutCount_ >= 2;
        return {gate, air ? "flying to the finish" : "driving to the finish", false, false, air};
    }
    // The level's bays, in order, each held until its bar has filled.
    const std::string holder = "Level" + std::to_string(level_) + "/Parking";
    if (const Ref<GameObject> bay = engine_.find(holder + std::to_string(parkIndex_)); visible(bay)) {
        const Vec3 stop = bay->transform().position();
        if (flatDistance(stop, at) < 3.0f) {
            if (parkedSince_ < 0) parkedSince_ = now_;
            if (now_ - parkedSince_ > kParkHoldSeconds) {
                ++parkIndex_;
                parkedSince_ = -1;
            }
        } else if (parkedSince_ >= 0 && now_ - parkedSince_ > kParkHoldSeconds * 0.5) {
            // Pushed out of the bay: try it again.
            parkedSince_ = -1;
        }
        return {stop, "parking in bay " + std::to_string(parkIndex_), true, false};
    }
    // The nearest enemy on the ground while one is near; else the nearest jet, from the air.
    GameObject* ground = nullptr;
    GameObject* jet = nullptr;
    float groundDistance = 1e9f, jetDistance = 1e9f;
    for (GameObject* e : engine_.findAllWithTag(tags::Enemy)) {
        const Vec3 ep = e->transform().position();
        const float d = glm::length(ep - at);
        if (ep.y > kFlyAbove) {
            if (d < jetDistance) jetDistance = d, jet = e;
        } else if (d < groundDistance) {
            groundDistance = d, ground = e;
        }
    }
    if (ground && (!jet || groundDistance < kGroundEnemyReach))
        return {ground->transform().position(), "hunting " + ground->name(), false, true, false};
    if (jet) return {jet->transform().position(), "hunting a jet", false, true, true};
    return {at, "waiting for enemies", false, true, false};
}

void Pilot::drive(GameObject& body, const Target& t, float dt) {
    Transform& tr = body.transform();
    const Vec3 at = tr.position();
    const auto* rb = body.getComponent<Rigidbody>();
    const float speed = rb ? glm::length(rb->velocity()) : 0.0f;
    Input& input = engine_.service<Input>();
    input.setButton("Handbrake", kSource, false);
    const float direct = flatDistance(t.at, at);
    // Near an enemy: face it and let the cannon work; when it is on us, back off a little.
    if (t.fight && (direct < kFightMetres || t.what == "waiting for enemies" || t.at.y > kFlyAbove)) {
        const float angle = flatAngle(tr.forward(), tr.right(), t.at - at);
        if (t.what == "waiting for enemies" || t.at.y > kFlyAbove) {
            steer(speed > 2 ? -0.3f : 0.0f, 0);
            return;
        }
        // Facing it, back away while the cannon works, so a rammer arrives slowly if at all.
        const bool ahead = std::abs(angle) < 0.5f;
        if (ahead) steer(direct < 22.0f ? -0.7f : (speed > 3 ? -0.4f : 0.0f), -angle * 2.0f * (direct < 22.0f ? 1.0f : 0.0f));
        else steer(0.6f, angle * 2.0f);
        return;
    }
    // Back off when stuck against something.
    if (now_ < reverseUntil_) {
        steer(-0.8f, reverseSteer_);
        return;
    }
    // No headway for a while on the way (a wreck or a pile-up across the street): back off and
    // go round by another street.
    if (!t.park || direct > 10.0f) {
        if (progressAt_ < 0 || direct < progressDistance_ - 3.0f) {
            progressAt_ = now_;
            progressDistance_ = direct;
        } else if (now_ - progressAt_ > kHeadwaySeconds) {
            blocked_.push_back({at + tr.forward() * 8.0f, now_ + kShutSeconds});
            ++shutCount_;
            progressAt_ = now_;
            progressDistance_ = direct;
            reverseUntil_ = now_ + 1.5;
            reverseSteer_ = 0;
            routeAt_ = -10;
            return;
        }
    }
    std::erase_if(blocked_, [&](const Blocked& b) { return b.until < now_; });
    if (glm::length(t.at - routeEnd_) > 12.0f || now_ - routeAt_ > 4.0 || routeStep_ >= route_.size()) {
        std::vector<Vec3> shut;
        for (const Blocked& b : blocked_)
            if (flatDistance(b.at, t.at) > kShutMetres + 3.0f) shut.push_back(b.at);
        route_ = roads_.empty() ? std::vector<Vec3>{t.at} : roads_.path(at, t.at, shut, kShutMetres);
        if (route_.empty() && !shut.empty()) route_ = roads_.path(at, t.at);
        if (route_.empty()) route_ = {t.at};
        routeStep_ = 0;
        routeEnd_ = t.at;
        routeAt_ = now_;
    }
    // Steer by a point a little ahead on the way, skipping the ones already passed.
    while (routeStep_ + 1 < route_.size() && flatDistance(route_[routeStep_], at) < 7.0f) ++routeStep_;
    const Vec3 aim = route_[routeStep_];
    const float angle = flatAngle(tr.forward(), tr.right(), aim - at);
    const float left = direct;
    float throttle = std::abs(angle) > 0.9f ? 0.45f : 1.0f;
    float wanted = std::abs(angle) > 0.5f ? 9.0f : 20.0f;
    if (t.park) wanted = std::min(wanted, std::max(0.0f, left - 1.0f) * 1.2f);
    if (roads_.nearWater(at + tr.forward() * 10.0f, 6.0f)) wanted = std::min(wanted, 5.0f);
    if (speed > wanted) throttle = speed > wanted + 3 ? -0.6f : 0.0f;
    if (t.park && left < 2.5f) {
        throttle = speed > 0.5f ? -0.3f : 0.0f;
        input.setButton("Handbrake", kSource, true);
    }
    steer(throttle, angle * 2.0f);
    // No headway for a while, pressing on: reverse out, steering the other way.
    if (throttle > 0.3f && speed < 1.0f) {
        if (slowSince_ < 0) slowSince_ = now_;
        if (now_ - slowSince_ > 1.5) {
            reverseUntil_ = now_ + 1.2;
            reverseSteer_ = angle > 0 ? -1.0f : 1.0f;
            slowSince_ = -1;
            routeAt_ = -10;
        }
    } else {
        slowSince_ = -1;
    }
    (void)dt;
}

void Pilot::fly(GameObject& body, const Target& t) {
    Input& input = engine_.service<Input>();
    const Transform& tr = body.transform();
    const Vec3 at = tr.position();
    const float angle = flatAngle(tr.forward(), tr.right(), t.at - at);
    const float distance = flatDistance(t.at, at);
    // Over the roofs on the way; a jet's height once near it; the ground when landing.
    float altitude = kCruiseAltitude;
    if (t.fight && t.air) altitude = std::clamp(t.at.y, kCruiseAltitude, 80.0f);
    if (!t.fight && !t.air) altitude = distance < 20.0f ? 0.0f : kCruiseAltitude;
    // Down through a gate: a glide from the roofs onto its middle.
    if (t.air && !t.fight && distance < 90.0f) altitude = std::clamp(t.at.y + 1.0f + (distance - 30.0f) * 0.6f, t.at.y + 1.0f, kCruiseAltitude);
    input.setAxis("Horizontal", kSource, std::clamp(angle * 1.5f, -1.0f, 1.0f));
    input.setAxis("Mouse X", kSource, std::clamp(angle * 0.8f, -0.6f, 0.6f));
    input.setAxis("Mouse Y", kSource, std::clamp((altitude - at.y) / 12.0f, -0.7f, 0.9f));
    input.setButton("Forward", kSource, distance > 120.0f && std::abs(angle) < 0.5f);
}

void Pilot::fireFromAir(GameObject& body) {
    const Vec3 at = body.transform().position();
    const Vec3 nose = body.transform().forward();
    for (GameObject* e : engine_.findAllWithTag(tags::Enemy)) {
        const Vec3 to = e->transform().position() - at;
        const float d = glm::length(to);
        const float cosine = d > 0 ? glm::dot(nose, to) / d : 0.0f;
        Input& input = engine_.service<Input>();
        // A homing missile when one is roughly ahead, the gun when it is dead ahead.
        if (d < 250.0f && cosine > 0.9f && now_ - lastMissile_ > 0.6) {
            input.setButton("Fire2", kSource, true);
            lastMissile_ = now_;
            missileHeld_ = true;
            return;
        }
        if (d < 120.0f && cosine > 0.98f && frame_ - lastShot_ >= 6) {
            input.setButton("Fire1", kSource, true);
            fireHeld_ = true;
            lastShot_ = frame_;
            return;
        }
    }
}

void Pilot::walk(GameObject& body, const Target& t) {
    const Vec3 at = body.transform().position();
    const float angle = flatAngle(body.transform().forward(), body.transform().right(), t.at - at);
    steer(std::abs(angle) < 0.6f ? 1.0f : 0.3f, angle * 2.0f);
}

void Pilot::fire(GameObject& body) {
    if (frame_ - lastShot_ < 6) return;
    const Vec3 at = body.transform().position();
    const Vec3 forward = body.transform().forward();
    for (GameObject* e : engine_.findAllWithTag(tags::Enemy)) {
        const Vec3 to = e->transform().position() - at;
        const float d = glm::length(to);
        if (d < kCannonReach && glm::dot(Vec2(forward.x, forward.z), Vec2(to.x, to.z)) > 0.3f * d) {
            engine_.service<Input>().setButton("Fire1", kSource, true);
            fireHeld_ = true;
            lastShot_ = frame_;
            return;
        }
    }
}

}
