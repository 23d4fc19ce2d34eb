// Combat that fights back, cell by cell: in levels 1, 11 and 20, each body the player has (the
// bus, the flying bus held at 6 m and at 50 m, the robot) against each kind of enemy the level
// sends. In each cell, in the real level scene:
//   - hurt: the body, kept alive, standing (or hovering) where the level starts, is hurt by that
//     kind's fire within 60 s of game time; a car's rams are counted apart from its shots, and
//     against the bus (whose health they take) one must land within that minute too;
//   - kill: the player kills one of that kind with that body within 60 s, steering and firing
//     only through the named inputs, as a person at the controls would.
// The kinds come from the level data, so a level that gains a kind gains its cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "combat/CombatRules.h"
#include "combat/DamageManager.h"
#include "combat/Spawner.h"
#include "gameplay/TrelmPlay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Actions.h"
#include "platform/input/Input.h"
#include "platform/packages/carphysics/CarController.h"
#include "platform/packages/character/CharacterHealth.h"
#include "platform/packages/flight/Aircraft.h"
#include "platform/packages/weapons/CombatHooks.h"
#include "platform/packages/weapons/Projectile.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/store/StoreService.h"
#include "platform/ui/UiSystem.h"
#include "scenes/BuildList.h"
#include "scenes/StoredSettings.h"
#include "state/StoredKeys.h"
#include "state/Tags.h"
#include "support/GameData.h"

namespace trelm {
namespace {

constexpr int kLevelScene = 4;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kMinute = 60 * 60;  // frames
constexpr const char* kSource = "table";

enum class Body { Bus, Fly6, Fly50, Robot };

struct Cell {
    int level;
    Body body;
    std::string kind;
};

const char* bodyName(Body b) {
    switch (b) {
    case Body::Bus: return "Bus";
    case Body::Fly6: return "FlyAt6m";
    case Body::Fly50: return "FlyAt50m";
    case Body::Robot: return "Robot";
    }
    return "";
}

bool flies(Body b) { return b == Body::Fly6 || b == Body::Fly50; }
float holdHeight(Body b) { return b == Body::Fly6 ? 6.0f : 50.0f; }

// Every level of the table with each kind its waves send, by every body.
std::vector<Cell> cells() {
    std::vector<Cell> out;
    const GameContent& content = *test::sourceContent();
    for (const int level : {1, 11, 20}) {
        std::vector<std::string> kinds;
        for (const EnemyWave& w : content.level(level).waves)
            if ((w.kept() || w.count > 0) && std::find(kinds.begin(), kinds.end(), w.kind) == kinds.end()) kinds.push_back(w.kind);
        for (const Body body : {Body::Bus, Body::Fly6, Body::Fly50, Body::Robot})
            for (const std::string& kind : kinds) out.push_back({level, body, kind});
    }
    return out;
}

void PrintTo(const Cell& c, std::ostream* out) { *out << "level " << c.level << ", " << bodyName(c.body) << ", " << c.kind; }

float flatLength(Vec3 v) { return glm::length(Vec2(v.x, v.z)); }
float wrap180(float d) { return std::remainder(d, 360.0f); }
// Heading in degrees, 0 along +Z and 90 along +X, as the bodies count it.
float headingOf(Vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); }

class CombatCell : public ::testing::TestWithParam<Cell> {
protected:
    CombatCell() {
        engine.log().setEcho(false);
        engine.service<Input>();
        engine.service<UiSystem>();
        engine.service<Renderer>();
        engine.service<PhysicsWorld>();
        test::useSourceContent(engine);
        engine.setBuildList(withStoredSettings(buildList()));
    }

    void SetUp() override {
        const Cell& c = GetParam();
        kind = test::sourceContent()->kind(c.kind);
        ASSERT_NE(kind, nullptr);
        engine.service<StoreService>().store().setInt(keys::CurrentLevel, c.level);
        engine.loadSceneNow(kLevelScene);
        frames(2);
        play().StartLevel();
        frames(2);
        // Only the enemy a phase places fights.
        for (Spawner* s : engine.findObjectsOfType<Spawner>()) s->setEnabled(false);
        for (GameObject* e : engine.findAllWithTag(tags::Enemy)) engine.destroy(*e);
        if (c.body == Body::Bus) play().mainPlayer->requireComponent<CarController>().setHandbrake(false);
        if (flies(c.body)) play().ChangeMode("fly");
        if (c.body == Body::Robot) play().ChangeMode("robot");
        frames(2);
        body = play().mainPlayer.get();
        ASSERT_NE(body, nullptr);
        start = test::sourceContent()->level(c.level).start.position;
        watchHits();
    }

    TrelmPlay& play() { return *TrelmPlay::trelmPlayScript(engine); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kFrame);
    }

    // Every hit the weapons kit deals goes through the game's hooks: note who hit whom, then let
    // the game's rule deal it.
    void watchHits() {
        CombatHooks& hooks = engine.service<CombatHooks>();
        auto direct = hooks.directHit;
        hooks.directHit = [this, direct](const ProjectileContact& c) {
            heard(c.object, c.projectile.owner.get());
            if (direct) direct(c);
        };
        auto blast = hooks.explosionHit;
        hooks.explosionHit = [this, blast](Projectile& p, Collider& collider) {
            heard(CombatRules::vehicleOf(collider), p.owner.get());
            if (blast) blast(p, collider);
        };
        auto crash = hooks.crash;
        hooks.crash = [this, crash](const CrashReport& r) {
            if (&r.aircraft == enemy.get()) enemyLastHitBy = nullptr;
            if (crash) crash(r);
        };
    }
    void heard(GameObject& hit, GameObject* by) {
        if (&hit == body && by && by == enemy.get()) ++shotHits;
        if (&hit == enemy.get()) enemyLastHitBy = by;
    }

    // An enemy of the cell's kind where its level sends it: a kept wave's copy drops from its
    // spawner, a placed one stands on its first spawn point.
    GameObject& placeEnemy() {
        const LevelRow& row = test::sourceContent()->level(GetParam().level);
        Vec3 at = start;
        for (const EnemyWave& w : row.waves)
            if (w.kind == kind->name) {
                at = w.spawnPoints.front();
                if (w.kept()) at += Vec3(0, kind->brain == Brain::Pilot ? Spawner::kDropHeight : 1.0f, 0);
                break;
            }
        GameObject* model = nullptr;
        engine.forEachObject([&](GameObject& o) {
            if (!model && !o.activeSelf() && o.compareTag(tags::Enemy) && o.name() == templateName()) model = &o;
        });
        EXPECT_NE(model, nullptr) << templateName();
        GameObject& e = engine.instantiate(*model, at, Quat(1, 0, 0, 0));
        e.setActive(true);
        enemy = &e;
        enemyLastHitBy = nullptr;
        return e;
    }
    std::string templateName() const {
        std::string out = "Enemy";
        bool up = true;
        for (char ch : kind->name) {
            if (ch == '_' || ch == ' ') {
                up = true;
                continue;
            }
            out += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
            up = false;
        }
        return out;
    }

    // The body kept alive; its damage since the last call, in hit points.
    int keepAlive() {
        int lost = 0;
        if (auto* d = body->getComponent<DamageManager>()) {
            lost = kFull - d->HP;
            d->HP = kFull;
        } else if (auto* h = body->getComponent<CharacterHealth>()) {
            lost = static_cast<int>(std::lround(h->maxHealth - h->health));
            h->health = h->maxHealth;
        }
        return lost;
    }

    // ---- The player's hands: named axes and buttons only.
    Input& input() { return engine.service<Input>(); }
    void axis(const char* name, float v) { input().setAxis(name, kSource, glm::clamp(v, -1.0f, 1.0f)); }
    // Fire is read on the frame a button goes down: a person taps it, every other frame at best.
    void tap(const char* name, int frame) { input().setButton(name, kSource, frame % 2 == 0); }

    // Hovering: the flying bus put back at its hold point each frame, slow (a set-up, as a
    // scenario's `place` is: it cannot hover by itself).
    void hold(Vec3 at) {
        body->transform().setPosition(at);
        if (auto* rb = body->getComponent<Rigidbody>()) rb->setVelocity(Vec3(0.0f));
        axis(Actions::MouseY, -1.0f);
    }

    // Steers the body toward the enemy and fires, one frame of inputs.
    void fight(int frame) {
        const Cell& c = GetParam();
        const Transform& t = body->transform();
        const Vec3 to = enemy->transform().position() - t.position();
        const float off = wrap180(headingOf(to) - headingOf(t.forward()));
        const float distance = flatLength(to);
        if (c.body == Body::Bus) {
            // Turn the bus to face it; close in on a far one, stand off a near one.
            const bool behind = std::abs(off) > 110.0f && distance < 50.0f;
            axis(Actions::Horizontal, behind ? -off / 30.0f : off / 30.0f);
            axis(Actions::Vertical, behind ? -1.0f : distance > 35.0f ? 0.8f : 0.0f);
            tap(Actions::Fire1, frame);
        } else if (c.body == Body::Robot) {
            // The stick is relative to the camera, as the player sees it.
            const Transform& view = play().roboCam->transform();
            Vec3 fwd = view.forward(), right = view.right();
            fwd.y = right.y = 0.0f;
            const Vec3 way = distance > 1e-3f ? Vec3(to.x, 0, to.z) / distance : Vec3(0.0f);
            const float push = distance > 25.0f ? 1.0f : 0.15f;  // close in, then only turn to it
            axis(Actions::Horizontal, glm::dot(way, glm::normalize(right)) * push);
            axis(Actions::Vertical, glm::dot(way, glm::normalize(fwd)) * push);
            tap(Actions::Fire1, frame);
        } else {
            // Fly at the held height, turn onto it, and loose missiles (they lock within 30
            // degrees) and the cannon.
            const float height = t.position().y - groundUnder(t.position());
            axis(Actions::Horizontal, off / 20.0f);
            axis(Actions::MouseY, (holdHeight(c.body) - height) * 0.15f);
            input().setButton(Actions::Forward, kSource, distance > 60.0f);
            tap(Actions::Fire2, frame);
            tap(Actions::Fire1, frame + 1);
        }
    }
    float groundUnder(Vec3 p) {
        for (const RaycastHit& h : engine.service<PhysicsWorld>().raycastAll(p + Vec3(0, 1, 0), Vec3(0, -1, 0), 200, QueryTriggers::Ignore))
            if (!h.rigidbody) return h.point.y;
        return 0.0f;
    }

    // A set-up for the kill: the body put where a person would have flown or driven it, on the
    // enemy's street, a clear stretch away from it, facing it.
    void approach() {
        const Cell& c = GetParam();
        if (kind->brain == Brain::Pilot) return;  // a jet comes to the body
        const Vec3 target = enemy->transform().position();
        const float reach = flies(c.body) ? 140.0f : 70.0f;
        const float y = groundUnder(target + Vec3(0, 10, 0)) + holdHeight(c.body);
        for (const Vec3 way : {Vec3(0, 0, -1), Vec3(0, 0, 1), Vec3(-1, 0, 0), Vec3(1, 0, 0)}) {
            Vec3 from = target + way * reach;
            const float ground = groundUnder(from + Vec3(0, 10, 0));
            if (std::abs(ground - groundUnder(target + Vec3(0, 10, 0))) > 1.5f) continue;  // a roof, or the harbour
            from.y = flies(c.body) ? y : ground + (c.body == Body::Bus ? 0.6f : 0.2f);
            // In sight of it from there: a person flies down the street, not across the roofs.
            if (!clearLine(from + Vec3(0, 1.5f, 0), target + Vec3(0, 1.5f, 0))) continue;
            body->transform().setPosition(from);
            body->transform().setEulerAngles({0, headingOf(-way), 0});
            if (auto* rb = body->getComponent<Rigidbody>()) rb->setVelocity(Vec3(0.0f));
            return;
        }
    }
    bool clearLine(Vec3 a, Vec3 b) {
        const float far = glm::length(b - a);
        for (const RaycastHit& h : engine.service<PhysicsWorld>().raycastAll(a, (b - a) / far, far, QueryTriggers::Ignore))
            if (!h.rigidbody && h.normal.y < 0.7f) return false;
        return true;
    }

    static constexpr int kFull = 1 << 24;
    Engine engine;
    const EnemyKind* kind = nullptr;
    GameObject* body = nullptr;
    Vec3 start{0.0f};
    Ref<GameObject> enemy;
    GameObject* enemyLastHitBy = nullptr;
    int shotHits = 0;
};

TEST_P(CombatCell, TheKindHurtsTheBodyAndTheBodyKillsTheKind) {
    const Cell& c = GetParam();
    if (auto* d = body->getComponent<DamageManager>()) d->HP = kFull;

    // Hurt: the body stands (or hovers) at the level's start; the enemy comes as the level sends it.
    const Vec3 post = flies(c.body) ? start + Vec3(0, holdHeight(c.body), 0) : start;
    body->transform().setPosition(post);
    placeEnemy();
    // A car that rams (the bus has the health its contact hazard takes) must be seen to ram too.
    const bool rammer = c.body == Body::Bus && kind->brain == Brain::Driver && kind->ramDamage > 0;
    int rams = 0, hurtFrame = -1, ramFrame = -1;
    keepAlive();
    for (int f = 0; f < kMinute && (hurtFrame < 0 || (rammer && ramFrame < 0)); ++f) {
        if (flies(c.body)) hold(post);
        const int shotsBefore = shotHits;
        frames(1);
        // A car's contact hazard takes its ram damage off the bus without a projectile.
        if (keepAlive() > 0 && shotHits == shotsBefore && c.body == Body::Bus) ++rams;
        if (shotHits > 0 && hurtFrame < 0) hurtFrame = f;
        if (rams > 0 && ramFrame < 0) ramFrame = f;
    }
    RecordProperty("hurt_seconds", hurtFrame < 0 ? -1 : hurtFrame / 60);
    RecordProperty("rams", rams);
    EXPECT_GE(hurtFrame, 0) << "the " << c.kind << "'s fire never hurt the " << bodyName(c.body) << " in a minute";
    if (rammer) {
        EXPECT_GE(ramFrame, 0) << "the " << c.kind << " never rammed the bus in a minute";
    }

    // Kill: a fresh one, met as a player meets it, fought with the controls alone.
    if (enemy) engine.destroy(*enemy);
    frames(1);
    input().releaseSource(kSource);
    placeEnemy();
    frames(30);  // a jet gets its speed, a car lands
    approach();
    bool killed = false;
    int f = 0;
    for (; f < kMinute && !killed; ++f) {
        fight(f);
        frames(1);
        keepAlive();
        killed = !enemy || !enemy->compareTag(tags::Enemy);
    }
    input().releaseSource(kSource);
    RecordProperty("kill_seconds", killed ? f / 60 : -1);
    ASSERT_TRUE(killed) << "the " << bodyName(c.body) << " did not kill the " << c.kind << " in a minute";
    EXPECT_EQ(enemyLastHitBy, body) << "the last hit was the player's, not a crash";
}

INSTANTIATE_TEST_SUITE_P(Levels, CombatCell, ::testing::ValuesIn(cells()), [](const ::testing::TestParamInfo<Cell>& info) {
    return "Level" + std::to_string(info.param.level) + "_" + bodyName(info.param.body) + "_" + info.param.kind;
});

}
}
