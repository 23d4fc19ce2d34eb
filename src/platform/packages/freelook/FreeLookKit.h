#pragma once
// The free-look kit: a camera rig for showing a vehicle off, turned by dragging or by the mouse.
//
// Components:
//   FreeLookRig       on the rig's object: follows a target, looks around it and zooms (the
//                     frame's order is in FreeLookRig.h).
//   FreeLookRequests  an interface, not a component: code above the kit derives a script on the
//                     rig's object from it to raise the tyre and paint views' one-shot angles.
//
// Services: Input (fingers, the left mouse button and its movement, the wheel, the axes "Mouse X"
// and "Mouse Y"), UiSystem (where the drag area lies on screen, and what is drawn over it).
// Frame phase: the late per-frame pass, after the target has moved. No engine system of its own.
//
// A scene wires: the rig's object with a child pivot and, under the pivot, the object that holds
// the Camera; the target; optionally the UI element drags start on. The rig may start switched
// off and be switched on later (at the first touch, say): it takes up the angles it stands at.
#include "platform/packages/freelook/FreeLookMath.h"
#include "platform/packages/freelook/FreeLookRequests.h"
#include "platform/packages/freelook/FreeLookRig.h"
