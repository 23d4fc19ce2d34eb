#pragma once
// The traffic kit: city cars that drive the streets around a spawner.
//
// Components:
//   TrafficSpawner  keeps a population of cars on the streets within a radius of its object
//                   (the game hangs it under the current camera): clones them from templates,
//                   places them out of view ahead, puts away those left far behind, and lets a
//                   car switched off by the game (dead) rest for a cool-down before reuse.
//   TrafficCar      on each car: keeps to its lane, turns at junctions, takes turns with
//                   crossing traffic, keeps its gap, stops before obstacles, drives round
//                   what does not move off. It drives the physics layer's RaycastVehicle
//                   itself, since it wants a steering angle and an acceleration, not a
//                   player's pedals and stick.
// Plain parts: RoadNetwork (lanes and junctions, built by the scene), TrafficRoads (who is on
// which junction connector), JunctionClaims (one car's share of that), LaneRoute (where a car
// is and goes), PassManoeuvre (driving round what blocks it), PathSensor (rays along the road
// ahead), and the geometry and driving arithmetic in LaneMath and DrivingMath, which are tested
// without an engine.
//
// Services: PhysicsWorld (rays and spheres ahead of the cars; the cars' bodies and wheels).
// Frame phases: cars steer, brake and pull in the fixed step, before the physics step applies
// it; wheel parts follow in the late per-frame pass; the spawner works in the per-frame pass.
// No engine system of its own.
//
// A scene wires: a finished RoadNetwork given to the spawner with setRoads (in code), and the
// spawner's carTemplates: switched-off cars, each with solid colliders above its wheels, a
// Rigidbody, a RaycastVehicle whose steered and driven flags say which wheels steer and pull,
// and a TrafficCar with its size and its wheel parts. Tag the templates as the game needs.
#include "platform/packages/traffic/DrivingMath.h"
#include "platform/packages/traffic/JunctionClaims.h"
#include "platform/packages/traffic/LaneMath.h"
#include "platform/packages/traffic/LaneRoute.h"
#include "platform/packages/traffic/PassManoeuvre.h"
#include "platform/packages/traffic/PathSensor.h"
#include "platform/packages/traffic/RoadNetwork.h"
#include "platform/packages/traffic/TrafficCar.h"
#include "platform/packages/traffic/TrafficRoads.h"
#include "platform/packages/traffic/TrafficSpawner.h"
