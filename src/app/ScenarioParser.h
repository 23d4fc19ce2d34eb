#pragma once
// Reads scenario text into typed commands. Every line is checked here, before the game runs,
// so a typo on the last line fails at once with its line number.
#include <string>
#include <string_view>
#include <vector>

#include "app/ScenarioCommands.h"

namespace trelm {

// Splits a line into words: blanks separate, double quotes keep blanks, `#` starts a comment
// (unless it starts a tag right after a word, as in `click #Enemy`). False on an open quote.
bool splitWords(std::string_view line, std::vector<std::string>& words, std::string& error);

// Reads the whole text. `sceneCount` is the length of the build list, so a `load` past it is
// refused here. False with `error` as "NAME:LINE: what".
bool parseScenario(const std::string& name, std::string_view text, int sceneCount, std::vector<Command>& out,
                   std::string& error);

}
