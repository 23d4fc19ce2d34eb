/*
 * Builds a one-off effect out of a fading flash sprite and one or more particle bursts, chosen by
 * style. spawn creates the object and sets its fields, start reads them to add the parts, play the
 * sound and book the object's removal, and update then animates only the flash. The style tables
 * hold values for size 1, which are scaled as the parts are added. Changing style or size after
 * start has no effect on the look.
 */
#include "platform/packages/weapons/CombatEffect.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/packages/weapons/EffectAssets.h"
#include "platform/packages/weapons/WeaponMath.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace trelm {
namespace {

// One burst at size 1. addBurst scales the speed and the two particle sizes; count, lifetime, cone
// and gravity stay as given, so a larger effect spreads wider in the same time. The tables below
// fill the fields by position, so their order matters.
struct Burst {
    int count;
    float lifetime, speed, cone, startSize, endSize;
    Color start, end;
    float gravity;  // m/s², up positive
    bool additive;
};

void addBurst(GameObject& o, const Burst& b, float scale, const TexturePtr& texture) {
    auto& p = o.addComponent<ParticleSystem>();
    // With no looping and no steady emission, the burst is all the system ever emits, which is why
    // maxParticles can equal the count.
    p.looping = false;
    p.emissionRate = 0.0f;
    p.duration = 0.01f;
    p.burst = b.count;
    p.lifetime = b.lifetime;
    p.speed = b.speed * scale;
    p.coneAngle = b.cone;
    p.startSize = b.startSize * scale;
    p.endSize = b.endSize * scale;
    p.startColor = b.start;
    p.endColor = b.end;
    p.gravity = Vec3(0, b.gravity, 0);
    p.additive = b.additive;
    p.texture = texture;
    p.maxParticles = b.count;
    p.play();  // set up after it was switched on, so the burst is fired now
}

// The looks, by style. Fire is added light; smoke is blended over it, rising as it spreads.
const Burst kMuzzleSparks{6, 0.07f, 30.0f, 10.0f, 0.45f, 0.15f, {1, 0.9f, 0.6f, 1}, {1, 0.5f, 0.1f, 0}, 0.0f, true};
const Burst kLaunchSmoke{14, 1.2f, 3.0f, 35.0f, 0.8f, 3.0f, {0.85f, 0.84f, 0.8f, 0.7f}, {0.6f, 0.6f, 0.6f, 0}, 0.5f, false};
const Burst kHitSparks{24, 0.4f, 12.0f, 70.0f, 0.55f, 0.15f, {1, 0.92f, 0.55f, 1}, {1, 0.4f, 0.1f, 0}, -9.8f, true};
const Burst kHitPuff{4, 0.8f, 1.5f, 40.0f, 0.5f, 1.6f, {0.3f, 0.3f, 0.3f, 0.6f}, {0.4f, 0.4f, 0.4f, 0}, 0.5f, false};
const Burst kFire{50, 0.8f, 6.0f, 180.0f, 3.0f, 5.0f, {1, 0.62f, 0.2f, 0.9f}, {0.7f, 0.12f, 0.02f, 0}, 2.0f, true};
const Burst kSmoke{26, 2.6f, 2.5f, 180.0f, 2.5f, 7.5f, {0.16f, 0.15f, 0.14f, 0.85f}, {0.35f, 0.34f, 0.33f, 0}, 2.5f, false};
const Burst kDebris{20, 0.9f, 18.0f, 180.0f, 0.3f, 0.1f, {1, 0.85f, 0.4f, 1}, {0.9f, 0.3f, 0.05f, 0}, -9.8f, true};

}

void CombatEffect::declare(Declare<CombatEffect>& d) {
    d.field("style", &CombatEffect::style);
    d.field("size", &CombatEffect::size);
    d.field("sound", &CombatEffect::sound);
}

GameObject& CombatEffect::spawn(Engine& engine, Style style, Vec3 at, Vec3 facing, float size, GameObject* parent) {
    GameObject* made = nullptr;
    // start chooses the look from style and size, so both are set inside the batch that creates
    // the object. The reference returned below relies on the batch having run by then.
    engine.buildBatch([&] {
        made = &engine.createObject("CombatEffect", parent);
        made->transform().setPosition(at);
        made->transform().setRotation(weapons::facing(facing));
        auto& e = made->addComponent<CombatEffect>();
        e.style = style;
        e.size = size;
    });
    return *made;
}

// Each time outlasts the longest particle of its style, so nothing is cut off: launch smoke lives
// 1.2 s of 1.4, explosion smoke 2.6 s of 2.8. Lengthening a burst means lengthening its entry
// here.
float CombatEffect::lifeSeconds() const {
    switch (style) {
    case Style::MuzzleFlash: return 0.2f;
    case Style::Launch: return 1.4f;
    case Style::Sparks: return 1.0f;
    case Style::Explosion: return 2.8f;
    }
    return 1.0f;
}

void CombatEffect::addFlash(float flashSize, Color color, float seconds) {
    auto& s = gameObject().addComponent<SpriteRenderer>();
    s.texture = engine().service<EffectAssets>().softDot;
    s.additive = true;
    s.size = Vec2(flashSize);
    s.color = color;
    // update fades the sprite through this pointer, always working from the stored starting size
    // and colour so that the steps do not build up.
    flash_ = &s;
    flashSize_ = flashSize;
    flashSeconds_ = seconds;
    flashColor_ = color;
}

// A blast of radius 16 m uses size 2, by the r / 8 rule: its flash starts 12 across and its fire
// particles at 6.
void CombatEffect::start() {
    EffectAssets& assets = engine().service<EffectAssets>();
    GameObject& o = gameObject();
    const TexturePtr& dot = assets.softDot;
    std::shared_ptr<const AudioClip> clip;
    switch (style) {
    case Style::MuzzleFlash:
        addFlash(1.4f * size, {1, 0.85f, 0.5f, 1}, 0.06f);
        addBurst(o, kMuzzleSparks, size, dot);
        clip = assets.gunShot;
        break;
    case Style::Launch:
        addFlash(2.2f * size, {1, 0.7f, 0.35f, 1}, 0.12f);
        addBurst(o, kLaunchSmoke, size, dot);
        clip = assets.missileLaunch;
        break;
    case Style::Sparks:
        addFlash(3.0f * size, {1, 0.9f, 0.6f, 1}, 0.1f);
        addBurst(o, kHitSparks, size, dot);
        addBurst(o, kHitPuff, size, dot);
        clip = assets.spark;
        break;
    case Style::Explosion:
        addFlash(6.0f * size, {0.9f, 0.7f, 0.4f, 1}, 0.2f);
        addBurst(o, kSmoke, size, dot);
        addBurst(o, kFire, size, dot);
        addBurst(o, kDebris, size, dot);
        clip = assets.blast;
        break;
    }
    if (sound && clip) engine().service<Audio>().playClipAtPoint(clip, o.transform().position());
    // Removal is booked at once, counted from start, so update needs no check on the effect's age.
    engine().destroy(o, lifeSeconds());
}

void CombatEffect::update() {
    age_ += time().deltaTime();
    if (!flash_) return;
    // The flash swells a little as it fades.
    const float k = flashSeconds_ > 0.0f ? glm::clamp(age_ / flashSeconds_, 0.0f, 1.0f) : 1.0f;
    flash_->size = Vec2(flashSize_ * (1.0f + 0.5f * k));
    flash_->color = {flashColor_.r, flashColor_.g, flashColor_.b, flashColor_.a * (1.0f - k)};
    if (k >= 1.0f) {
        flash_->setEnabled(false);
        // Dropping the pointer ends the animation; the disabled sprite stays on the object until
        // that is destroyed.
        flash_ = nullptr;
    }
}

}
