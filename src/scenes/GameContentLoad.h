#pragma once
// Reads the game's content (state/ContentFile.h) with the rules only the scenes know: the places
// of the level city a spawn point or a start may not be (inside a building, in the harbour), and
// the models an enemy kind may wear.
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "scenes/models/CityPlacement.h"
#include "state/ContentFile.h"

namespace trelm {

class Engine;

// The rules for the level city laid out as `city`.
ContentRules gameContentRules(const std::vector<CityPlacement>& city);
// Reads `folder` and checks it against the level city. Throws ContentFileError.
std::shared_ptr<const GameContent> loadGameContent(const std::filesystem::path& folder, LogTarget log = {});
// loadGameContent into the engine's ContentService.
void useGameContent(Engine& engine, const std::filesystem::path& folder);

}
