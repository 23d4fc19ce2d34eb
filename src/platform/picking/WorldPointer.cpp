/*
 * Turns presses the UI left unclaimed into pointer-down events on world objects. readInput drains
 * those presses from the UI service and hands each one to pressAt, which builds a ray from the
 * active camera, casts it through the physics world and delivers the event through the router. A
 * missing camera, hit or handler ends the press quietly with nullptr.
 */
#include "platform/picking/WorldPointer.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

namespace trelm {

WorldRay rayThroughScreenPoint(Vec3 position, Quat rotation, float fovYDegrees, Vec2 screen, Vec2 point) {
    // A view with no width or height counts as one pixel, which keeps the divisions below finite.
    const float w = std::max(screen.x, 1.0f), h = std::max(screen.y, 1.0f);
    const float ndcX = 2.0f * point.x / w - 1.0f;
    // Pixel y grows downwards and ndcY upwards, hence the flip: in an 800 by 600 view (400, 300)
    // gives (0, 0) and (800, 0) gives (1, 1).
    const float ndcY = 1.0f - 2.0f * point.y / h;
    const float t = std::tan(glm::radians(fovYDegrees) * 0.5f);
    // At depth 1 the view reaches t up and t * w / h sideways, so no separate horizontal field of
    // view is needed.
    const Vec3 local(ndcX * t * (w / h), ndcY * t, 1.0f);
    return {position, glm::normalize(rotation * local)};
}

WorldPointer::WorldPointer(Engine& engine) : engine_(engine), router_(engine) {}

void WorldPointer::readInput(Engine& engine) {
    for (const UiSystem::Press& p : engine.service<UiSystem>().takeUnclaimedPresses()) pressAt(p.point, p.pointer);
}

GameObject* WorldPointer::pressAt(Vec2 point, int pointer) {
    Camera* cam = engine_.service<Renderer>().activeCamera();
    if (!cam) return nullptr;
    const Transform& t = cam->gameObject().transform();
    const WorldRay ray = rayThroughScreenPoint(t.position(), t.rotation(), cam->fieldOfView,
                                               engine_.service<UiSystem>().screenSize(), point);
    const std::optional<RaycastHit> hit =
        engine_.service<PhysicsWorld>().raycast(ray.origin, ray.direction, reachMetres, QueryTriggers::Ignore);
    if (!hit || !hit->collider) return nullptr;
    GameObject* target = PointerRouter::handlerFor(&hit->collider->gameObject(), kPointerDown);
    if (!target) return nullptr;
    PointerEventData e;
    e.pointerId = pointer;
    e.position = point;
    e.pressPosition = point;
    router_.deliver(*target, kPointerDown, e);
    return target;
}

}
