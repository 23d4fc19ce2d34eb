#pragma once
// The score keeper of the weapons kit's display: score and kills for it to show, and the relay
// that switches it to its game-over screen when the player dies.
//
// The scene keeps one, and wires `display` to the object of the kit's game display (a script
// with an operation "SetMode" taking the mode number); without one the relay does nothing.
#include "platform/core/Script.h"

namespace trelm {

class GameManager : public Script<GameManager> {
public:
    static constexpr const char* kTypeName = "GameManager";
    static void declare(Declare<GameManager>& d);

    int Score = 0;
    int Killed = 0;
    Ref<GameObject> display;

    static constexpr int kGameOverMode = 1;

    // Switches the display to its game-over screen.
    void GameOver();

    void start() override;
};

}
