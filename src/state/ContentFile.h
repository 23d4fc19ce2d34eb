#pragma once
// Reads the game's content from its data folder: levels.toml (the mission sets and one row per
// level) and enemies.toml (one row per enemy kind). Every field is checked as it is read; the
// first fault stops the read with FILE:LINE, the field's name and what is wrong, so a bad file
// never reaches a scene.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "state/GameContent.h"

namespace trelm {

class ContentFileError : public std::runtime_error {
public:
    explicit ContentFileError(const std::string& what) : std::runtime_error(what) {}
};

// What the reader cannot know by itself, given by whoever knows the city and the models.
struct ContentRules {
    // What is wrong with a spawn point or a start (inside a building, in the water), or "".
    std::function<std::string(Vec3 at)> place;
    // The models an enemy may wear, each with the brain its body suits; none: any name passes.
    struct Model {
        std::string name;
        Brain brain;
    };
    std::vector<Model> models;
};

inline constexpr std::string_view kLevelsFile = "levels.toml";
inline constexpr std::string_view kEnemiesFile = "enemies.toml";

// Reads both files of `folder`. Throws ContentFileError.
GameContent readContent(const std::filesystem::path& folder, const ContentRules& rules);
// The same from texts, named `levelsName` and `enemiesName` in the errors.
GameContent readContentText(std::string_view levels, const std::string& levelsName, std::string_view enemies,
                            const std::string& enemiesName, const ContentRules& rules);

// The names the files use for the brains and the parking tasks.
std::string_view brainName(Brain brain);

}
