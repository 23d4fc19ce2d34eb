#include "platform/packages/weapons/LockOnMarker.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/packages/weapons/CombatHooks.h"
#include "platform/packages/weapons/EffectAssets.h"
#include "platform/packages/weapons/Projectile.h"
#include "platform/packages/weapons/WeaponLauncher.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace trelm {
namespace {

constexpr float kTowardViewer = 0.6f;  // share of the way from the target to the camera

}

void LockOnMarker::declare(Declare<LockOnMarker>& d) {
    d.field("color", &LockOnMarker::color);
    d.field("sizeMetres", &LockOnMarker::sizeMetres);
    d.runtime(&LockOnMarker::sprite_);
    d.runtime(&LockOnMarker::marked_);
}

void LockOnMarker::start() {
    GameObject& s = engine().createObject("LockRing", &gameObject());
    auto& r = s.addComponent<SpriteRenderer>();
    r.texture = engine().service<EffectAssets>().lockRing;
    r.color = color;
    r.size = Vec2(sizeMetres);
    r.additive = true;
    s.setActive(false);
    sprite_ = &s;
}

void LockOnMarker::lateUpdate() {
    GameObject* s = sprite_.get();
    if (!s) return;
    GameObject* target = nullptr;
    if (const GameObject* player = engine().service<CombatHooks>().currentPlayer())
        for (const WeaponLauncher* w : player->getComponentsInChildren<WeaponLauncher>())
            if (GameObject* locked = w->lockedTarget().get()) {
                target = locked;
                break;
            }
    marked_ = target;
    s->setActive(target != nullptr);
    if (!target) return;
    const float t = static_cast<float>(time().time());
    // Drawn most of the way toward the viewer and shrunk to match, so it looks the same size
    // but the ground under a car no longer cuts the ring in half.
    Vec3 at = aimPoint(*target);
    float scale = 1.0f + 0.08f * std::sin(t * 8.0f);
    if (const Camera* view = engine().service<Renderer>().activeCamera()) {
        const Vec3 eye = view->gameObject().transform().position();
        at = glm::mix(at, eye, kTowardViewer);
        scale *= 1.0f - kTowardViewer;
    }
    s->transform().setPosition(at);
    s->transform().setLocalScale(Vec3(scale));
    s->transform().setRotation(quatFromEuler(Vec3(0, 0, t * 90.0f)));
}

}
