#pragma once
// The finishing shot of a body (its "RotateCam" child): once switched on, the camera circles the
// body slowly at a fixed height, starting from behind it and always looking at it. Walls between
// the body and the circle pull it in, as they do a chase rig.
#include "platform/core/Script.h"

namespace trelm {

class FinishingCamera : public Script<FinishingCamera> {
public:
    static constexpr const char* kTypeName = "FinishingCamera";
    static void declare(Declare<FinishingCamera>& d);

    // The body circled; its parent when unset (the usual place of a finishing camera).
    Ref<GameObject> target;
    float radiusMetres = 16.0f;
    float heightMetres = 6.0f;       // above the body's origin
    float lookHeightMetres = 1.5f;   // the point of the body it looks at
    float degreesPerSecond = 15.0f;  // positive turns anticlockwise seen from above
    float collisionRadiusMetres = 0.35f;

    // Where on the circle it is, degrees of heading seen from the body (-180..180).
    float angleDeg() const { return angle_; }

    void onEnable() override;
    void lateUpdate() override;

private:
    GameObject* body() const;
    float angle_ = 0.0f;
};

}
