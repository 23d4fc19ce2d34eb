#pragma once
// The free-look rig's arithmetic, free of any engine: frame-rate independent smoothing, look and
// tilt angles and the turns they make, and the zoom from a wheel or two fingers.
//
// Angles are degrees. The look angle turns about world up, positive to the right (from +Z
// towards +X); the tilt turns about the pivot's right axis, positive looking down.
#include "platform/core/Math.h"

namespace trelm::freelook {

// Share of the remaining gap to close in a frame of `dt` seconds at `sharpnessPerSecond`:
// 1 - e^(-sharpness * dt), so the gap shrinks by the same share every second at any frame rate.
// A sharpness of 0 or less snaps (1); a frame with no time closes nothing (0).
float smoothingFactor(float sharpnessPerSecond, float dt);

// `degrees` brought into (-180, 180]; what is not a number reads as 0.
float wrapDegrees(float degrees);

// The tilt held within the two limits (given either way round).
float limitTilt(float tiltDeg, float minDeg, float maxDeg);
// The lowest tilt that keeps a camera `distance` metres behind a pivot `pivotHeight` metres above
// a floor at or over that floor: tilting up lowers the camera behind the pivot.
float lowestTiltAbove(float pivotHeight, float distance);

// The rig's turn for a look angle, about world up.
Quat lookRotation(float lookDeg);
// The pivot's turn for a tilt, about its own right axis.
Quat tiltRotation(float tiltDeg);
// The look angle of a rotation's forward axis (0 when it points straight up or down).
float lookAngleOf(const Quat& rotation);
// The tilt of a rotation's forward axis below the horizon.
float tiltAngleOf(const Quat& rotation);

// `current` turned towards `wanted` by the share smoothingFactor gives.
Quat turnToward(const Quat& current, const Quat& wanted, float sharpnessPerSecond, float dt);
// `current` moved towards `target` by that share.
Vec3 moveToward(Vec3 current, Vec3 target, float sharpnessPerSecond, float dt);

// How many pixels two fingers at `a` and `b`, each moved by its delta this frame, came apart
// (negative when they pinched together).
float pinchSpread(Vec2 a, Vec2 aDelta, Vec2 b, Vec2 bDelta);

// The camera distance after zooming in by `zoomInMetres` (negative zooms out), kept within the
// two limits (given either way round); a distance that is not a number falls back to the nearer.
float zoomedDistance(float distance, float zoomInMetres, float minDistance, float maxDistance);

}
