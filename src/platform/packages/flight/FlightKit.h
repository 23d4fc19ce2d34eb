#pragma once
// The flight kit: flying a heavy aircraft (the flying bus, the enemy jets) from a controller's
// inputs, its camera views, and the kit's own display. Its guns and missiles are the weapons
// kit's (platform/packages/weapons/WeaponsKit.h).
//
// Components:
//   Aircraft          flies the Rigidbody beside it: bank and pitch from the stick, heading from
//                     the bank and the turn inputs, cruise speed from the throttle, lift, and
//                     landing on whatever lies below.
//   CameraSwitcher    cycles an aircraft's camera views.
//   GameDisplay       score and kills, and the game-over screen that takes the controls away.
//
// Services: PhysicsWorld (bodies, the ground below) and Renderer (the display's labels). Frame
// phases: aircraft move in the fixed step; the display draws in the immediate-mode pass. No
// engine system of its own.
//
// A scene wires: a Rigidbody and solid colliders on each aircraft; the camera objects of a
// switcher. The game binds GameDisplay::controlsActive.
#include "platform/packages/flight/Aircraft.h"
#include "platform/packages/flight/CameraSwitcher.h"
#include "platform/packages/flight/FlightMath.h"
#include "platform/packages/flight/GameDisplay.h"
