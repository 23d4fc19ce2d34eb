#pragma once
// A physics world with the weapons kit: projectile templates, launchers, targets, and
// hooks that write down what the kit reported.
#include <string>
#include <vector>

#include "platform/packages/weapons/CombatHooks.h"
#include "platform/packages/weapons/Projectile.h"
#include "platform/packages/weapons/WeaponLauncher.h"
#include "platform/physics/Collider.h"
#include "support/World.h"

namespace trelm::test {

class WeaponsFixture : public World {
protected:
    struct Hit {
        std::string object;
        std::string collider;
        std::string shooter;
        int damage = 0;
        Vec3 point{0.0f};
    };

    void SetUp() override {
        World::SetUp();
        CombatHooks& h = hooks();
        h.directHit = [this](const ProjectileContact& c) {
            hits.push_back({c.object.name(), c.collider.gameObject().name(), ownerName(c.projectile), c.projectile.damage, c.point});
        };
        h.explosionHit = [this](Projectile& p, Collider& c) {
            blasts.push_back({c.gameObject().name(), c.gameObject().name(), ownerName(p), p.damage, p.gameObject().transform().position()});
        };
    }

    CombatHooks& hooks() { return engine.service<CombatHooks>(); }

    static std::string ownerName(const Projectile& p) { return p.owner ? p.owner->name() : std::string("none"); }

    // An inactive template of a shot tagged `tag`.
    GameObject& shotTemplate(const std::string& tag = "Bullet", float speed = 300.0f, int damage = 10) {
        GameObject& o = object("Shot");
        o.setTag(tag);
        auto& p = o.addComponent<Projectile>();
        p.speed = speed;
        p.damage = damage;
        o.setActive(false);
        return o;
    }
    // A launcher on `on` (a new object at `position` facing +Z when none), firing `shot`.
    WeaponLauncher& launcher(GameObject& shot, Vec3 position = Vec3(0.0f), GameObject* on = nullptr) {
        GameObject& o = on ? *on : object("Gun", position);
        auto& l = o.addComponent<WeaponLauncher>();
        l.projectile = &shot;
        l.muzzleFlash = false;
        return l;
    }
    // A static box of `size` at `position`, tagged.
    GameObject& wall(const std::string& name, Vec3 position, Vec3 size, const std::string& tag = "Untagged") {
        GameObject& o = object(name, position);
        o.setTag(tag);
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }
    // Projectiles still flying.
    std::size_t inFlight() const {
        std::size_t n = 0;
        for (Projectile* p : engine.findObjectsOfType<Projectile>()) n += !p->spent() && !p->gameObject().destroyed();
        return n;
    }

    std::vector<Hit> hits;
    std::vector<Hit> blasts;
};

}
