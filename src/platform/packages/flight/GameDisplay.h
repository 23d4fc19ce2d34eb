#pragma once
// The kit's own heads-up display: score and kills in a corner while playing, and a game-over
// screen in mode 1, which also takes the controls away. The kit cannot see the game's flight
// controller, so the game binds `controlsActive` to its "active" flag.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Script.h"
#include "platform/i18n/Marker.h"

namespace trelm {

class GameDisplay : public Script<GameDisplay> {
public:
    static constexpr const char* kTypeName = "GameDisplay";
    static void declare(Declare<GameDisplay>& d);

    enum Mode { kPlaying = 0, kGameOver = 1 };

    int score = 0;
    int kills = 0;
    int mode = kPlaying;
    std::string gameOverText = N_("GAME OVER");
    // Whether it draws at all; off where the game has its own tally and game-over panels (the
    // mode still takes the controls away and gives them back).
    bool draws = true;
    // Told false when the game-over screen shows and true when play resumes.
    std::function<void(bool)> controlsActive;
    // When bound, refreshes `score` and `kills` before each drawing.
    std::function<void(int& score, int& kills)> tally;

    // Switches mode (kPlaying or kGameOver); other values are kept but show as playing.
    void SetMode(int value);
    // Whether the controls are on, as last told.
    bool controlsOn() const { return controlsOn_; }
    // The lines it draws this frame, top to bottom (what a player reads).
    std::vector<std::string> lines() const;

    void start() override;
    void onGUI() override;

private:
    bool controlsOn_ = true;
};

}
