#pragma once
// The arithmetic of the character kit, free of any engine: health after a hit, the pointer-lock
// rules, and the motor's speeds, headings and ground tests.
#include "platform/core/Math.h"

namespace trelm::character {

// ---- Health
// Whether a hit counts at all: only a living character that accepts damage takes it.
bool takesDamage(float health, bool acceptsDamage, bool dead);
// Health after a hit of `amount` scaled by `multiplier`, kept within 0..maxHealth (a negative
// product heals, up to the maximum).
float healthAfterHit(float health, float amount, float multiplier, float maxHealth);

// ---- Pointer lock
// The step's own lock state after this frame's presses: escape switches it off, then a press of
// the primary pointer button switches it on (both in one frame leave it on).
bool ownLockAfter(bool own, bool escapeDown, bool pointerDown);
// Whether the pointer is held and hidden: only while the own state is on and the game allows it.
bool pointerHeld(bool own, bool gameAllows);

// ---- Motor
// World direction of stick `axes` (x right, y forward) seen from a view facing `viewForward`:
// flat on the ground, as long as the stick is pushed (at most 1).
Vec3 moveDirection(Vec2 axes, Vec3 viewForward);
// Heading in degrees of a flat direction: 0 along +Z, 90 along +X.
float headingOf(Vec3 direction);
// `current` heading turned toward `target` by at most `maxStep` degrees, the short way round;
// the result is in [0, 360).
float turnToward(float current, float target, float maxStep);
// `current` moved toward `target` by at most `maxDelta` (a vector, so it does not overshoot).
Vec3 approach(Vec3 current, Vec3 target, float maxDelta);
// A flat velocity bent onto the ground plane of `normal`, keeping its horizontal part, so walking
// up or down a slope neither pushes into it nor leaves it.
Vec3 alongGround(Vec3 flatVelocity, Vec3 normal);
// Whether ground with this (unit) normal can be stood on, at slopes up to `maxSlope` degrees.
bool walkable(Vec3 normal, float maxSlope);
// Upward speed that reaches `height` metres under gravity `g` (positive).
float jumpSpeed(float height, float g);
// How far above the ground point straight below the bottom of a sphere of `radius` rests on a
// slope of that normal (0 on flat ground).
float restingLift(float radius, Vec3 normal);

}
