#pragma once
// The robot character kit: a third-person character that walks, jumps, takes hits and dies.
//
// Components, on the character's object:
//   CharacterHealth  health, maximum health, damage multiplier and the accepts-damage flag; the
//                    damage step and the death notification.
//   CharacterMotor   walks the CapsuleCollider and Rigidbody beside it; the player's input or code.
//   PointerLockStep  holds the mouse pointer while a character is being controlled.
//   EnemyWalker      walks a robot enemy up to the player, keeps its distance, backs off when
//                    crowded; tuned per level in WalkerTuning.h.
// Code above the kit reacts to deaths and fatal hits with a script on the same object that also
// derives from CharacterHealthHooks.
//
// Services: Input (the axes "Horizontal" and "Vertical", the buttons "Run" and "Jump", the
// escape key and the left mouse button), PhysicsWorld (ground rays, gravity), PointerLock.
// Frame phases: the motor reads input per frame and moves in the fixed step; the pointer-lock
// step runs in the late per-frame pass. No engine system of its own.
//
// A scene wires: a vertical CapsuleCollider and a Rigidbody beside the motor, the motor's `view`
// (the camera its stick directions are taken from), and, once, the PointerLock gate (the game's
// switch for when a lock is allowed).
#include "platform/packages/character/CharacterHealth.h"
#include "platform/packages/character/CharacterHealthHooks.h"
#include "platform/packages/character/CharacterMotor.h"
#include "platform/packages/character/EnemyWalker.h"
#include "platform/packages/character/PointerLockStep.h"
