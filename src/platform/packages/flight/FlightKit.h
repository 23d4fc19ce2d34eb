#pragma once
// The flight and weapons kit: flying a heavy aircraft (the flying bus, the enemy jets) from a
// controller's inputs, its guns and missiles, the enemy pilots, and the kit's own display.
//
// Components:
//   Aircraft          flies the Rigidbody beside it: bank and pitch from the stick, heading from
//                     the bank and the turn inputs, cruise speed from the throttle, lift, and
//                     landing on whatever lies below.
//   WeaponController  a vehicle's list of launchers and the current one; Fire fires it.
//   WeaponLauncher    fires clones of a Projectile template from its muzzles, at a rate, while
//                     ammunition lasts; with seeking on it locks the nearest target in its cone.
//   Projectile        flies by swept rays each fixed step; on a contact the game accepts it hits
//                     directly or blasts (Explosion.h), shows its effect, and is removed.
//   CombatEffect      muzzle flashes, launch puffs, hit sparks and blasts: light, particles, sound.
//   AircraftCrash     reports a crash into scenery (hazard tags) to the game.
//   CameraSwitcher    cycles an aircraft's camera views.
//   GameDisplay       score and kills, and the game-over screen that takes the controls away.
//   EnemyPilot        flies an Aircraft round a battle centre and after the player, and shoots;
//                     its difficulty comes from one table (PilotTuning.h).
//   Gunner            shoots a ground enemy's launcher (a car's turret, a robot's arm) at the
//                     player in range and in sight; tuned per kind and level (GunnerTuning.h).
//   LockOnMarker      a ring over whatever the player's seeking launcher has locked.
//
// Services: PhysicsWorld (rays, sphere queries, bodies), Renderer (particles, sprites, meshes and
// labels), Audio (one-shots in the world), CombatHooks (what the game decides: which contacts
// count, what a hit, a blast or a crash deals, who the player is) and EffectAssets (the shared
// pictures and sounds). Frame phases: projectiles and aircraft move in the fixed step;
// controllers, pilots, launchers (their locks) and effects run in the per-frame pass; the display
// draws in the immediate-mode pass. No engine system of its own.
//
// A scene wires: a Rigidbody and solid colliders on each aircraft; launchers with an inactive
// projectile template (its object tagged "Bullet" or "EnemyBullet"), muzzles and target tags; a
// battle centre for each pilot; the camera objects of a switcher. The game binds CombatHooks and
// GameDisplay::controlsActive. Templates stay inactive, so they never fly or play themselves.
#include "platform/packages/flight/Aircraft.h"
#include "platform/packages/flight/AircraftCrash.h"
#include "platform/packages/flight/CameraSwitcher.h"
#include "platform/packages/flight/CombatEffect.h"
#include "platform/packages/flight/CombatHooks.h"
#include "platform/packages/flight/EnemyPilot.h"
#include "platform/packages/flight/Explosion.h"
#include "platform/packages/flight/FlightMath.h"
#include "platform/packages/flight/GameDisplay.h"
#include "platform/packages/flight/Gunner.h"
#include "platform/packages/flight/GunnerTuning.h"
#include "platform/packages/flight/LockOnMarker.h"
#include "platform/packages/flight/PilotTuning.h"
#include "platform/packages/flight/Projectile.h"
#include "platform/packages/flight/WeaponController.h"
#include "platform/packages/flight/WeaponLauncher.h"
#include "platform/packages/flight/WeaponMath.h"
