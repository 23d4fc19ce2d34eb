#pragma once
// A camera rig that follows a target and looks around it: the rig's object moves after the
// target and turns to a look angle about world up, its pivot child tilts within a range, and the
// camera, a child of the pivot, sits a zoomable distance behind the pivot. Input sets the angles
// the rig wants; the rig turns towards them smoothly. Nothing moves while the global time scale
// is 0.
//
// Every frame it turns (each late per-frame pass with time running), in this order: the rig
// closes on the target; the horizontal input is added to the look angle, then a tyre-view
// request sets it (else a paint-view request); the vertical input tilts and the tilt is held
// within its range, then a tyre-tilt request sets it (else a paint-tilt request), past the range
// if need be, so that frame's tilt is exactly the one asked for; the rig and pivot turn towards
// the angles; the wheel and two fingers zoom. Requests come from FreeLookRequests on the object.
#include <vector>

#include "platform/core/Script.h"

namespace trelm {

class Input;
class RectTransform;

// Where the rig's look input comes from.
enum class LookInput {
    Drag,  // a finger, or the left mouse button, dragged from a point on the drag area
    Axes,  // the named axes "Mouse X" and "Mouse Y" (the mouse, a gamepad's right stick)
};

class FreeLookRig : public Script<FreeLookRig> {
public:
    static constexpr const char* kTypeName = "FreeLookRig";
    static void declare(Declare<FreeLookRig>& d);

    // Wired by the scene.
    Ref<GameObject> target;        // followed; with none the rig stays where it is
    Ref<GameObject> pivot;         // a child of the rig: tilts
    Ref<GameObject> cameraObject;  // a child of the pivot: kept `distance` behind it
    // Drags and pinches count when they start on this element and not on another element drawn
    // over it (a button); with none, anywhere on the screen.
    Ref<RectTransform> dragArea;

    // Looking.
    LookInput lookInput = LookInput::Drag;
    float turnSpeedDeg = 1.5f;       // degrees per unit of look input
    float dragUnitsPerPixel = 0.1f;  // look input per pixel dragged, as the mouse axes count
    float minTiltDeg = -25.0f;
    float maxTiltDeg = 70.0f;
    // When set, the camera never goes below this world height, whatever the tilt, the zoom or a
    // view request asks (a showroom keeps it above the podium, so it never looks up from under
    // the floor).
    bool keepAboveFloor = false;
    float floorHeightMetres = 0.0f;
    float turnSharpness = 8.0f;      // per second: how fast the rig turns to the wanted angles; 0 snaps
    float followSharpness = 6.0f;    // per second: how fast it closes on the target; 0 snaps
    // Distance, metres from the pivot to the camera, changed by zooming.
    float distance = 8.0f;
    float minDistance = 3.0f;
    float maxDistance = 20.0f;
    float wheelZoomMetres = 1.0f;    // per notch of the mouse wheel
    float pinchZoomMetresPerPixel = 0.02f;
    // The angles the one-shot requests turn to.
    float tyreViewLookDeg = 12.0f;
    float paintViewLookDeg = -18.0f;
    float tyreViewTiltDeg = -15.0f;
    float paintViewTiltDeg = 1.2f;

    // The angles the rig wants and turns towards, degrees (see FreeLookMath.h for the signs).
    float lookAngle() const { return look_; }
    float tiltAngle() const { return tilt_; }

    // Takes the angles the scene placed the rig and pivot at, so switching it on does not jump.
    void start() override;
    // Fingers and buttons held from before are judged afresh.
    void onEnable() override;
    void lateUpdate() override;

private:
    struct Finger {
        int id;
        bool ours;  // it came down on the drag area
    };
    struct Frame {
        Vec2 look{0.0f};  // x right, y up
        float zoomInMetres = 0;
    };

    Frame readInput(const Input& in);
    // Whether a press at `point` lands on the drag area.
    bool onDragArea(Vec2 point);

    float look_ = 0;
    float tilt_ = 0;
    std::vector<Finger> fingers_;
    bool mouseDrag_ = false;
};

}
