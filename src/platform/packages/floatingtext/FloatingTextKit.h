#pragma once
// The floating-text kit: short texts that rise over the scene and fade.
//
// Components and services:
//   FloatingTexts  the facility, an engine service: Initialize, and Show a text over an object
//                  (placed through the drawing camera each frame) or at a point of the screen;
//                  it keeps a small pool on a canvas of its own in the active scene.
//   RiseAndFade    for a UI element a scene shows itself (a floating score cloned onto the
//                  driving controls): each time it is switched on it rises from its start and
//                  fades, then switches its object off.
//   FloatingLabel  a text with an outline, its size, colour and outline settable; the facility's
//                  texts are these, and a scene's floating score can be one too.
// FloatingTextMath holds the rise and fade over time and the projection onto the screen.
//
// Services used: Renderer (the drawing camera), the UI toolkit (canvas, rect transforms, groups,
// texts). Phases: FloatingTexts places its texts at the start of drawing (phase 7), after every
// late update, so they sit on their objects wherever the cameras went; RiseAndFade runs in the
// per-frame pass. FloatingTexts is the kit's one engine system.
//
// A scene wires: nothing for the facility (it makes its layer on Initialize or the first show;
// its `style` sets the look); for a floating score, a switched-off template under the canvas it
// shows on, with a RectTransform at the start point, a FloatingLabel (or a Text) and RiseAndFade.
#include "platform/packages/floatingtext/FloatingLabel.h"
#include "platform/packages/floatingtext/FloatingTextMath.h"
#include "platform/packages/floatingtext/FloatingTexts.h"
#include "platform/packages/floatingtext/RiseAndFade.h"
