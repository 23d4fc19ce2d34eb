#pragma once
// The chase camera kit: the cameras that follow the player's bodies.
//
// Components, each on a camera's object (beside its Camera):
//   ChaseCamera      follows one body from behind, smoothly, and never ends inside a wall or
//                    under the ground; presets for the driving bus, the flying bus and the robot
//                    (over the shoulder, turned by "Mouse X"/"Mouse Y").
//   FinishingCamera  the finishing shot on a body's "RotateCam" child: circles the body slowly
//                    at a fixed height, looking at it.
// The arithmetic (springs, where each style wants the camera) is in ChaseMath, the wall and
// floor test in CameraClearance.
//
// Services: PhysicsWorld (rays from the body to the camera; triggers, the body's own colliders
// and, unless told otherwise, bodies that move on their own do not count), Input ("Mouse X",
// "Mouse Y", the pointer's movement), PointerLock (whether the pointer is held).
// Phase: the late per-frame pass, after the bodies moved in the fixed step and per-frame pass.
// No engine system of its own.
//
// A scene wires: per body a camera object with a Camera and a ChaseCamera whose `target` is the
// body and whose settings come from usePreset (DrivingBus, FlyingBus, Robot); the game switches
// the rig objects on and off with their bodies, and a rig switched on cuts straight to its body.
// Per body a "RotateCam" child, switched off, with a Camera of a higher priority than the rigs'
// and a FinishingCamera; switching it on takes over the view.
#include "platform/packages/chasecam/CameraClearance.h"
#include "platform/packages/chasecam/ChaseCamera.h"
#include "platform/packages/chasecam/ChaseMath.h"
#include "platform/packages/chasecam/ChaseTuning.h"
#include "platform/packages/chasecam/FinishingCamera.h"
