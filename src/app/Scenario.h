#pragma once
// The scenario driver: reads a scenario file, plays it against the game and checks what it sees.
#include <string>
#include <vector>

#include "app/Options.h"

namespace trelm {

class Game;
class ScenarioValues;

class Scenario {
public:
    struct Line {
        int number = 0;
        std::vector<std::string> words;
    };

    // Reads and checks the file; on failure `error` holds "FILE:LINE: what" and the result is empty.
    static bool load(const std::string& file, Scenario& out, std::string& error);
    // Parses scenario text (what load reads from a file).
    static bool parse(const std::string& name, const std::string& text, Scenario& out, std::string& error);

    // Plays it: 0 every line held, 1 an expectation failed, 2 a line could not be understood.
    int run(const Options& options);

    const std::vector<Line>& lines() const { return lines_; }

private:
    int runLine(const Line& line, Game& game, ScenarioValues& values);
    bool check(const Line& line, std::size_t first, ScenarioValues& values, std::string& got);
    int fail(const Line& line, const std::string& expected, const std::string& got);
    int misunderstood(const Line& line, const std::string& why);

    std::string file_;
    std::vector<Line> lines_;
    int checks_ = 0;
    int initialScene_ = 0;
};

}
