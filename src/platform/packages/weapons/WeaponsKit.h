#pragma once
// The weapons kit: guns and missiles on any vehicle (an aircraft, a car's turret, a robot's arm),
// what they fire, what a hit, a blast or a crash leaves behind, and the marker over a lock.
//
// Components:
//   WeaponController  a vehicle's list of launchers and the current one; Fire fires it.
//   WeaponLauncher    fires clones of a Projectile template from its muzzles, at a rate, while
//                     ammunition lasts; with seeking on it locks the nearest target in its cone.
//   Projectile        flies by swept rays each fixed step (ProjectileSweep.h); on a contact the
//                     game accepts it hits directly or blasts (Explosion.h), shows its effect,
//                     and is removed.
//   CombatEffect      muzzle flashes, launch puffs, hit sparks and blasts: light, particles, sound.
//   AircraftCrash     reports a crash into scenery (hazard tags) to the game.
//   Gunner            shoots a ground enemy's launcher (a car's turret, a robot's arm) at the
//                     player in range and in sight; tuned per kind and level (GunnerTuning.h).
//   LockOnMarker      a ring over whatever the player's seeking launcher has locked.
//
// Services: PhysicsWorld (rays, sphere queries, bodies), Renderer (particles, sprites, meshes),
// Audio (one-shots in the world), CombatHooks (what the game decides: which contacts count, what
// a hit, a blast or a crash deals, who the player is) and EffectAssets (the shared pictures and
// sounds). Frame phases: projectiles move in the fixed step; controllers, gunners, launchers
// (their locks) and effects run in the per-frame pass. No engine system of its own.
//
// A scene wires: launchers with an inactive projectile template (its object tagged "Bullet" or
// "EnemyBullet"), muzzles and target tags. The game binds CombatHooks. Templates stay inactive,
// so they never fly or play themselves.
#include "platform/packages/weapons/AircraftCrash.h"
#include "platform/packages/weapons/CombatEffect.h"
#include "platform/packages/weapons/CombatHooks.h"
#include "platform/packages/weapons/Explosion.h"
#include "platform/packages/weapons/Gunner.h"
#include "platform/packages/weapons/GunnerTuning.h"
#include "platform/packages/weapons/LockOnMarker.h"
#include "platform/packages/weapons/Projectile.h"
#include "platform/packages/weapons/WeaponController.h"
#include "platform/packages/weapons/WeaponLauncher.h"
#include "platform/packages/weapons/WeaponMath.h"
