#pragma once
// A gun or missile rack: fires clones of its projectile template from its muzzles (taking turns),
// at most `shotsPerSecond`, while ammunition lasts. With `seeking` on (lock-on zones switch it) it
// keeps a lock on the nearest object carrying one of `targetTags` inside its lock cone, and its
// shots leave toward it and home on it. A launcher switched off, or on an inactive object, does
// not fire.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Script.h"

namespace trelm {

class WeaponLauncher : public Script<WeaponLauncher> {
public:
    static constexpr const char* kTypeName = "WeaponLauncher";
    static void declare(Declare<WeaponLauncher>& d);

    // Wired by the scene.
    Ref<GameObject> projectile;                // the template, kept inactive; carries a Projectile
    CheckedList<Ref<GameObject>> muzzles;      // none: the launcher's own object
    Ref<GameObject> owner;                     // who the shots belong to; none: the body it rides on
    float shotsPerSecond = 6.0f;               // 0: no limit
    int ammo = 100;
    bool infiniteAmmo = true;
    bool muzzleFlash = true;
    // Seeking.
    bool seeking = false;
    std::vector<std::string> targetTags{"Enemy"};
    float lockAngle = 25.0f;                   // degrees either side of the first muzzle's nose
    float lockRange = 400.0f;                  // metres
    // Which of the targets in the cone it may lock (one in sight, say); empty: any of them.
    std::function<bool(const GameObject&)> canLock;

    // Fires one shot along the muzzle's nose; false when it may not fire now.
    bool Fire();
    // Fires one shot along `direction` instead, under the same rules.
    bool fireToward(Vec3 direction);
    // Fires one shot from the next muzzle straight at `point` (a pilot's aim: guns converge on it).
    bool fireAt(Vec3 point);
    // Whether a shot would leave now: switched on, loaded, and the last shot far enough back.
    bool ready() const;

    // The locked target, none while not seeking or when nothing is in the cone (for a marker).
    Ref<GameObject> lockedTarget() const { return locked_; }
    // Who its shots belong to.
    GameObject& shooter() const;
    int shotsFired() const { return shotsFired_; }

    void update() override;
    void onDisable() override;

private:
    bool shoot(std::optional<Vec3> direction, std::optional<Vec3> point);
    GameObject& muzzle(std::size_t i) const;
    void refreshLock();
    void setLocked(GameObject* target);

    Ref<GameObject> locked_;
    const GameObject* lockedSeen_ = nullptr;  // identity only, to tell a lost lock from no lock
    double lastShot_ = -1e9;
    std::size_t nextMuzzle_ = 0;
    int shotsFired_ = 0;
};

}
