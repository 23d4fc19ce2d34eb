#pragma once
// The scenario driver: reads a scenario file, plays it against the game and checks what it sees.
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/ScenarioCommands.h"

namespace trelm {

class Game;
class ScenarioValues;

class Scenario {
public:
    // Reads and checks the file; on failure `error` holds "FILE: what" or "FILE:LINE: what".
    static bool load(const std::string& file, Scenario& out, std::string& error);
    // Parses scenario text (what load reads from a file), checking `load` against the game's scenes.
    static bool parse(const std::string& name, const std::string& text, Scenario& out, std::string& error);

    // Plays it: 0 every line held, 1 an expectation failed, 2 a line could not be carried out.
    // With `options.frames` set, running more frames than that fails the run (status 1).
    int run(const Options& options);
    // Plays it against a game that is set up but not started (a test gives one its own scenes).
    int run(Game& game, const Options& options);

    const std::vector<Command>& commands() const { return commands_; }

private:
    friend struct ScenarioRunner;

    std::string file_;
    std::vector<Command> commands_;
};

}
