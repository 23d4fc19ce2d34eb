/*
 * Defines the shared colours as compile-time constants with float channels, where 1 is full
 * intensity. Part colours and vertex tints multiply together, so a constant can serve as either.
 * The helpers do not clamp, so a shade() factor above 1 can push a channel past 1.
 */
#pragma once
// The kit's colours: bright and few, so shapes read at phone size.
#include "platform/core/Math.h"

namespace trelm {

namespace Palette {
// Returns an opaque colour.
constexpr Color rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }
// Returns `c` with its red, green and blue scaled by `f` (alpha kept).
constexpr Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Neutral as a tint: multiplying by it leaves the other colour unchanged. Shaded by 0.45 it
// darkens any paint to 45 percent, so BusRed's red goes from 0.88 to 0.396.
inline constexpr Color White = rgb(1.0f, 1.0f, 1.0f);
inline constexpr Color Black = rgb(0.06f, 0.06f, 0.07f);
inline constexpr Color BusRed = rgb(0.88f, 0.16f, 0.13f);
inline constexpr Color SchoolYellow = rgb(0.99f, 0.74f, 0.05f);
inline constexpr Color CoachBlue = rgb(0.12f, 0.40f, 0.86f);
inline constexpr Color Tyre = rgb(0.09f, 0.09f, 0.10f);
inline constexpr Color Rim = rgb(0.75f, 0.77f, 0.80f);
inline constexpr Color Glass = rgb(0.20f, 0.36f, 0.50f);
inline constexpr Color Chassis = rgb(0.17f, 0.17f, 0.19f);
inline constexpr Color Metal = rgb(0.58f, 0.60f, 0.64f);
// Also lights the chest of the player's robot.
inline constexpr Color HeadLight = rgb(1.0f, 0.96f, 0.78f);
inline constexpr Color TailLight = rgb(0.95f, 0.10f, 0.08f);
inline constexpr Color Amber = rgb(1.0f, 0.62f, 0.10f);
// Also the eye colour of the player's robot, so a change here shows there too.
inline constexpr Color Thruster = rgb(0.35f, 0.85f, 1.0f);
inline constexpr Color EnemyRed = rgb(0.90f, 0.08f, 0.10f);
inline constexpr Color EnemyPaint = rgb(0.16f, 0.15f, 0.18f);
inline constexpr Color EnemyOlive = rgb(0.26f, 0.29f, 0.20f);
inline constexpr Color JetGrey = rgb(0.40f, 0.44f, 0.52f);
inline constexpr Color RobotEnemyPaint = rgb(0.30f, 0.22f, 0.38f);
inline constexpr Color Wreck = rgb(0.16f, 0.15f, 0.14f);
inline constexpr Color Asphalt = rgb(0.24f, 0.24f, 0.27f);
inline constexpr Color Marking = rgb(0.96f, 0.96f, 0.92f);
inline constexpr Color MarkingYellow = rgb(0.99f, 0.80f, 0.20f);
inline constexpr Color Pavement = rgb(0.70f, 0.69f, 0.66f);
inline constexpr Color Kerb = rgb(0.84f, 0.84f, 0.82f);
// Written out with braces because rgb() fixes alpha at 1, and this colour needs 0.85.
inline constexpr Color Water = {0.16f, 0.52f, 0.82f, 0.85f};
inline constexpr Color Bark = rgb(0.45f, 0.29f, 0.16f);
inline constexpr Color Leaves = rgb(0.33f, 0.70f, 0.26f);
inline constexpr Color PineLeaves = rgb(0.14f, 0.50f, 0.30f);
inline constexpr Color Roof = rgb(0.36f, 0.36f, 0.40f);
}

}
