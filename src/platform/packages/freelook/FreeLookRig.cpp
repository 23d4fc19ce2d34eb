/*
 * Steers the camera rig from drags, axes, the wheel and one-shot requests. Each lateUpdate moves
 * the rig, has readInput boil the devices down to one look and zoom amount, updates the wanted
 * angles look_ and tilt_ and the distance, then eases the rotations towards those angles. Because
 * the wanted angles are kept apart from the transforms, input adds to the goal and not to a
 * half-finished turn. start seeds them from the scene, while fingers_ and mouseDrag_ carry over
 * from frame to frame which presses may steer.
 */
#include "platform/packages/freelook/FreeLookRig.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Actions.h"
#include "platform/input/Input.h"
#include "platform/packages/freelook/FreeLookMath.h"
#include "platform/packages/freelook/FreeLookRequests.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace trelm {
namespace {

bool down(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; }


}

void FreeLookRig::declare(Declare<FreeLookRig>& d) {
    d.field("target", &FreeLookRig::target);
    d.field("pivot", &FreeLookRig::pivot);
    d.field("cameraObject", &FreeLookRig::cameraObject);
    d.field("dragArea", &FreeLookRig::dragArea);
    d.field("lookInput", &FreeLookRig::lookInput);
    d.field("turnSpeedDeg", &FreeLookRig::turnSpeedDeg);
    d.field("dragUnitsPerPixel", &FreeLookRig::dragUnitsPerPixel);
    d.field("minTiltDeg", &FreeLookRig::minTiltDeg);
    d.field("keepAboveFloor", &FreeLookRig::keepAboveFloor);
    d.field("floorHeightMetres", &FreeLookRig::floorHeightMetres);
    d.field("maxTiltDeg", &FreeLookRig::maxTiltDeg);
    d.field("turnSharpness", &FreeLookRig::turnSharpness);
    d.field("followSharpness", &FreeLookRig::followSharpness);
    d.field("distance", &FreeLookRig::distance);
    d.field("minDistance", &FreeLookRig::minDistance);
    d.field("maxDistance", &FreeLookRig::maxDistance);
    d.field("wheelZoomMetres", &FreeLookRig::wheelZoomMetres);
    d.field("pinchZoomMetresPerPixel", &FreeLookRig::pinchZoomMetresPerPixel);
    d.field("tyreViewLookDeg", &FreeLookRig::tyreViewLookDeg);
    d.field("paintViewLookDeg", &FreeLookRig::paintViewLookDeg);
    d.field("tyreViewTiltDeg", &FreeLookRig::tyreViewTiltDeg);
    d.field("paintViewTiltDeg", &FreeLookRig::paintViewTiltDeg);
}

// The look comes from the world rotation and the tilt from the pivot's local one, the same spaces
// lateUpdate writes them back in. The pivot must be wired by now.
void FreeLookRig::start() {
    look_ = freelook::lookAngleOf(gameObject().transform().rotation());
    tilt_ = freelook::tiltAngleOf(pivot->transform().localRotation());
}

// A finger still down is judged again by its press position, but a held mouse button steers only
// after a new press.
void FreeLookRig::onEnable() {
    fingers_.clear();
    mouseDrag_ = false;
}

bool FreeLookRig::onDragArea(Vec2 point) {
    const RectTransform* area = dragArea.get();
    if (!area) return true;
    UiSystem& ui = engine().service<UiSystem>();
    const UiRect r = ui.screenRect(*area);
    if (!(r.width > 0 && r.height > 0 && point.x >= r.x && point.x <= r.x + r.width && point.y >= r.y &&
          point.y <= r.y + r.height))
        return false;
    const GameObject* hit = ui.hitTest(point);
    // A point where nothing is hit is accepted too, so the area itself need not be something
    // hitTest finds.
    return !hit || hit->within(&area->gameObject());
}

FreeLookRig::Frame FreeLookRig::readInput(const Input& in) {
    Frame f;
    f.zoomInMetres = in.mouseScrollDelta().y * wheelZoomMetres;

    // Fingers are judged once, where they came down, so one that rests on a button or a stick
    // never turns the camera; the list forgets fingers that have lifted.
    std::vector<const Touch*> ours;
    std::vector<Finger> still;
    for (const Touch& t : in.touches()) {
        if (!down(t)) continue;
        auto known = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& k) { return k.id == t.fingerId; });
        const bool mine = known != fingers_.end() ? known->ours : onDragArea(t.pressPosition);
        still.push_back({t.fingerId, mine});
        if (mine) ours.push_back(&t);
    }
    fingers_ = std::move(still);

    // Fingers zoom in both input modes, using the first two of ours. Two that part by 20 pixels in
    // a frame zoom in 0.4 m at the default 0.02 m per pixel.
    if (ours.size() >= 2) {
        f.zoomInMetres += freelook::pinchSpread(ours[0]->position, ours[0]->deltaPosition, ours[1]->position,
                                                ours[1]->deltaPosition) * pinchZoomMetresPerPixel;
    }
    if (lookInput == LookInput::Axes) {
        f.look = {in.getAxis(Actions::MouseX), in.getAxis(Actions::MouseY)};
        return f;
    }

    // Screen y runs down; a drag upwards looks up, as the mouse axis does.
    const auto fromPixels = [&](Vec2 d) { return Vec2(d.x, -d.y) * dragUnitsPerPixel; };
    // Any listed touch, even one that is not ours or has just lifted, ends a mouse drag. With two
    // or more of our fingers down the look stays still and they only zoom.
    if (!in.touches().empty()) {
        mouseDrag_ = false;
        if (ours.size() == 1) f.look = fromPixels(ours[0]->deltaPosition);
        return f;
    }
    if (in.getMouseButtonDown(0)) mouseDrag_ = onDragArea(in.mousePosition());
    if (!in.getMouseButton(0)) mouseDrag_ = false;
    if (mouseDrag_) f.look = fromPixels(in.mouseDelta());
    return f;
}

void FreeLookRig::lateUpdate() {
    // Leaving before input and requests are read keeps a request made during a pause raised until
    // time runs again.
    if (time().timeScale() <= 0.0f) return;
    const float dt = time().deltaTime();
    Transform& rig = gameObject().transform();
    if (const GameObject* followed = target.get())
        rig.setPosition(freelook::moveToward(rig.position(), followed->transform().position(), followSharpness, dt));

    const Frame in = readInput(engine().service<Input>());
    const std::vector<FreeLookRequests*> hooks = gameObject().getComponents<FreeLookRequests>();
    // Stops at the first hook that had the request raised, so no other is lowered with it.
    const auto raised = [&](bool (FreeLookRequests::*take)()) {
        return std::any_of(hooks.begin(), hooks.end(), [&](FreeLookRequests* h) { return (h->*take)(); });
    };

    // Wrapping keeps the angle bounded, and turnToward takes the short way, so going from 179 to
    // -179 turns 2 degrees and not 358.
    look_ = freelook::wrapDegrees(look_ + in.look.x * turnSpeedDeg);
    if (raised(&FreeLookRequests::takeTyreView)) look_ = tyreViewLookDeg;
    else if (raised(&FreeLookRequests::takePaintView)) look_ = paintViewLookDeg;

    tilt_ = freelook::limitTilt(tilt_ - in.look.y * turnSpeedDeg, minTiltDeg, maxTiltDeg);
    if (raised(&FreeLookRequests::takeTyreTilt)) tilt_ = tyreViewTiltDeg;
    else if (raised(&FreeLookRequests::takePaintTilt)) tilt_ = paintViewTiltDeg;
    // Zoomed first, so the floor holds for the distance the camera will be at.
    distance = freelook::zoomedDistance(distance, in.zoomInMetres, minDistance, maxDistance);
    if (keepAboveFloor) {
        const float aboveFloor = pivot->transform().position().y - floorHeightMetres;
        // Applied after the requests, so the floor outranks them: with the pivot 1 m above the
        // floor and a distance of 8 m, a wanted tilt of -15 is raised to about -7.2.
        tilt_ = std::max(tilt_, freelook::lowestTiltAbove(aboveFloor, distance));
    }

    rig.setRotation(freelook::turnToward(rig.rotation(), freelook::lookRotation(look_), turnSharpness, dt));
    Transform& p = pivot->transform();
    p.setLocalRotation(freelook::turnToward(p.localRotation(), freelook::tiltRotation(tilt_), turnSharpness, dt));

    Transform& c = cameraObject->transform();
    const Vec3 at = c.localPosition();
    // Zoom takes effect at once, without smoothing; the camera's own sideways and vertical offsets
    // are kept.
    c.setLocalPosition(Vec3(at.x, at.y, -distance));
}

}
