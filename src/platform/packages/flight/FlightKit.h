#pragma once
// The flight kit: flying a heavy aircraft (the flying bus) from a controller's stick, turn,
// throttle and forward-speed inputs. Its weapons (a weapon controller beside the aircraft, its
// launchers and projectiles) are to join it in this folder.
//
// Components, on the aircraft's object:
//   Aircraft  flies the Rigidbody beside it: bank and pitch from the stick, heading from the
//             bank and the turn inputs, cruise speed from the throttle, lift, and landing on
//             whatever lies below.
//
// Services: PhysicsWorld (the floor ray, gravity). Frame phases: inputs arrive in the per-frame
// pass (turn and throttle in proportion to the frame time) and the aircraft moves in the fixed
// step. No engine system of its own.
//
// A scene wires: a Rigidbody and solid colliders on the aircraft's object (its underside is the
// lowest point of those colliders), and the tuning fields; a controller script writes the inputs.
#include "platform/packages/flight/Aircraft.h"
#include "platform/packages/flight/FlightMath.h"
