#include "platform/packages/chasecam/FinishingCamera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/packages/chasecam/CameraClearance.h"
#include "platform/packages/chasecam/ChaseMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace trelm {

void FinishingCamera::declare(Declare<FinishingCamera>& d) {
    d.field("target", &FinishingCamera::target);
    d.field("radiusMetres", &FinishingCamera::radiusMetres);
    d.field("heightMetres", &FinishingCamera::heightMetres);
    d.field("lookHeightMetres", &FinishingCamera::lookHeightMetres);
    d.field("degreesPerSecond", &FinishingCamera::degreesPerSecond);
    d.field("collisionRadiusMetres", &FinishingCamera::collisionRadiusMetres);
}

GameObject* FinishingCamera::body() const {
    if (GameObject* t = target.get()) return t;
    return gameObject().parent();
}

void FinishingCamera::onEnable() {
    // Behind the body, where the chase rig was, so the cut to this shot is a small one.
    if (GameObject* b = body()) angle_ = std::remainder(headingDeg(b->transform().forward()) + 180.0f, 360.0f);
}

void FinishingCamera::lateUpdate() {
    GameObject* b = body();
    if (!b) return;
    // Anticlockwise seen from above is a falling heading (heading runs from +Z towards +X).
    angle_ = std::remainder(angle_ - degreesPerSecond * time().deltaTime(), 360.0f);  // kept small, so it stays exact
    const float a = glm::radians(angle_);
    const Vec3 centre = b->transform().position();
    const Vec3 anchor = centre + Vec3(0, lookHeightMetres, 0);
    const Vec3 wanted = centre + Vec3(std::sin(a) * radiusMetres, heightMetres, std::cos(a) * radiusMetres);

    ClearanceQuery q;
    q.from = anchor;
    q.to = wanted;
    q.radiusMetres = collisionRadiusMetres;
    q.ignore = b;
    const float clear = clearDistance(engine().service<PhysicsWorld>(), q);
    const Vec3 span = wanted - anchor;
    const float length = glm::length(span);
    Transform& t = gameObject().transform();
    t.setPosition(length > 1e-4f ? anchor + span * (clear / length) : wanted);
    t.lookAt(anchor);
}

}
