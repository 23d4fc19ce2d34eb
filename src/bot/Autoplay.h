#pragma once
// The bot that plays the game from a fresh install: it answers the first-run question, goes
// through the main menu and the vehicle shop (buying the second vehicle once the coins cover it),
// picks each asked level in the level screen, plays it (Pilot) and presses Next. It acts only
// through clicks on what the screen shows and the named axes and buttons; call step() before
// every frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bot/Pilot.h"
#include "bot/Screen.h"

namespace trelm {
class Engine;
}

namespace trelm::bot {

class Autoplay {
public:
    // Plays levels `first` to `last`; `report` gets each level's result as it is known.
    Autoplay(Engine& engine, int first, int last, std::function<void(const LevelResult&)> report);
    ~Autoplay();

    // Looks and acts for the coming frame.
    void step();
    // Every asked level played, or one lost (the levels after it stay locked).
    bool finished() const { return finished_; }
    bool allWon() const { return allWon_; }
    // What the bot is doing now.
    const std::string& goal() const { return goal_; }
    // One line of a result: level, outcome, cause, time, kills, coins, health left.
    static std::string line(const LevelResult& r, int coins);

private:
    bool clickSoon(std::string_view script, std::string_view op, const Arg* arg = nullptr);
    void consent();
    void mainMenu();
    void shop();
    void levelScreen();
    void level();

    Engine& engine_;
    Screen screen_;
    int next_, last_;
    std::function<void(const LevelResult&)> report_;
    std::unique_ptr<Pilot> pilot_;
    bool finished_ = false, allWon_ = true, reported_ = false, leaving_ = false;
    std::string goal_ = "starting";
    int scene_ = -1;
    double sceneSince_ = 0, lastClick_ = -10, now_ = 0;
    int shopStep_ = 0;
    int seenPrice_ = -2;
    double priceSeenAt_ = 0;
    int setShown_ = 0;
};

}
