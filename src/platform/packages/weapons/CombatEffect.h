#pragma once
// A short-lived burst of light, particles and sound where a weapon fired or something was hit:
// a muzzle flash, a missile's launch puff, sparks off a hit, or a blast of fire and smoke. It
// builds its look when it starts, plays its sound as a one-shot in the world (so it outlives the
// effect), and removes itself once its particles are done. Templates carry only this component.
#include "platform/core/Script.h"

namespace trelm {

class SpriteRenderer;

class CombatEffect : public Script<CombatEffect> {
public:
    static constexpr const char* kTypeName = "CombatEffect";
    static void declare(Declare<CombatEffect>& d);

    enum class Style { MuzzleFlash, Launch, Sparks, Explosion };

    Style style = Style::Sparks;
    float size = 1.0f;   // scales the whole effect; a blast of radius r looks right at r / 8
    bool sound = true;

    // Makes an effect at `at`, its forward along `facing` (a surface normal, a muzzle's nose),
    // under `parent` when given so it moves with a muzzle.
    static GameObject& spawn(Engine& engine, Style style, Vec3 at, Vec3 facing, float size,
                             GameObject* parent = nullptr);

    // How long the effect lives, seconds.
    float lifeSeconds() const;

    void start() override;
    void update() override;

private:
    void addFlash(float size, Color color, float seconds);

    SpriteRenderer* flash_ = nullptr;
    float flashSize_ = 0.0f;
    float flashSeconds_ = 0.0f;
    Color flashColor_{};
    float age_ = 0.0f;
};

}
