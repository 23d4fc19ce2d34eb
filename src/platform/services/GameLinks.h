#pragma once
// The game's outside pages. Links::open refuses anything that is not https, so these must stay so.
#include <string_view>

namespace trelm::links {

// This game's page in the store, where players rate it.
inline constexpr std::string_view StorePage = "https://trelm.example/store";
// The maker's other games.
inline constexpr std::string_view MoreGames = "https://trelm.example/games";
// The privacy policy.
inline constexpr std::string_view PrivacyPolicy = "https://trelm.example/privacy";

}
