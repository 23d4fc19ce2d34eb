#pragma once
// Where the game's data files (levels.toml, enemies.toml) are read from.
#include <filesystem>
#include <string>

namespace trelm {

// The folder given on the command line when there is one, else the installed share/trelm beside
// the binary, else the data/ folder of the source tree this program was built from.
std::filesystem::path dataFolder(const std::string& given);

}
