#pragma once
// The tags with a meaning in the game, spelled once. Scripts compare and set them through these;
// kits that look for a tag keep it as a setting of their own, which the scenes set from here.
#include <string_view>

namespace trelm::tags {

inline constexpr std::string_view Player = "Player";            // the body the player controls
inline constexpr std::string_view Enemy = "Enemy";              // a live enemy
inline constexpr std::string_view Untagged = "Untagged";        // a dead player or enemy, and every object at first
inline constexpr std::string_view TrafficCar = "TrafficCar";    // switched off, not removed, when it dies
inline constexpr std::string_view Bullet = "Bullet";            // the player's projectiles
inline constexpr std::string_view EnemyBullet = "EnemyBullet";  // enemy projectiles
inline constexpr std::string_view Scene = "Scene";              // what an aircraft crashes into
inline constexpr std::string_view Airport = "Airport";          // where an aircraft may land
inline constexpr std::string_view Water = "Water";              // a volume that fails the level
inline constexpr std::string_view Finish = "Finish";            // a volume that finishes it
inline constexpr std::string_view LifterPoint = "LifterPoint";  // a level-complete trigger's target

}
