/*
 * Keeps the score display and the game-over screen, and tells the game when its controls go on or
 * off. SetMode reduces the mode to an on/off flag and reports only changes of it, while onGUI
 * draws whatever lines returns for the current mode.
 */
#include "platform/packages/flight/GameDisplay.h"

#include "platform/core/Engine.h"
#include "platform/i18n/Translator.h"
#include "platform/render/Gui.h"

namespace trelm {
namespace {

float screenHeight(Engine& engine) {
    const int h = Gui::screenHeight(engine);
    return h > 0 ? static_cast<float>(h) : 720.0f;
}

float screenWidth(Engine& engine) {
    const int w = Gui::screenWidth(engine);
    return w > 0 ? static_cast<float>(w) : 1280.0f;
}

}

void GameDisplay::declare(Declare<GameDisplay>& d) {
    d.field("score", &GameDisplay::score);
    d.field("kills", &GameDisplay::kills);
    d.field("mode", &GameDisplay::mode);
    d.field("gameOverText", &GameDisplay::gameOverText);
    d.field("draws", &GameDisplay::draws);
    d.op("SetMode", &GameDisplay::SetMode);
}

void GameDisplay::SetMode(int value) {
    mode = value;
    const bool on = mode != kGameOver;
    // The flag starts true, so opening in play reports nothing, nor does moving between two modes
    // that both count as playing.
    if (on == controlsOn_) return;
    controlsOn_ = on;
    if (controlsActive) controlsActive(on);
}

// A scene may open on the game-over screen; the controls go off with it.
void GameDisplay::start() { SetMode(mode); }

std::vector<std::string> GameDisplay::lines() const {
    const Translator& tr = engine().service<Translator>();
    if (mode == kGameOver) return {gameOverText, tr.format(N_("Score %d   Kills %d"), {score, kills})};
    return {tr.format(N_("Score %d"), {score}), tr.format(N_("Kills %d"), {kills})};
}

void GameDisplay::onGUI() {
    // Runs ahead of the draws check, so score and kills stay current even when the game draws its
    // own panels.
    if (tally) tally(score, kills);
    if (!draws) return;
    const float w = screenWidth(engine()), h = screenHeight(engine());
    // At a height of 1080 the unit is 1.5, making the 72-point title 108.
    const float unit = h / 720.0f;  // sizes follow the screen's height
    const std::vector<std::string> text = lines();
    if (mode == kGameOver) {
        GuiStyle title{72.0f * unit, {1.0f, 0.32f, 0.2f, 1.0f}, GuiAnchor::MiddleCenter};
        GuiStyle sub{30.0f * unit, {1, 1, 1, 1}, GuiAnchor::MiddleCenter};
        Gui::label(engine(), {0, h * 0.5f - 110 * unit, w, 100 * unit}, text[0], title);
        Gui::label(engine(), {0, h * 0.5f, w, 50 * unit}, text[1], sub);
        return;
    }
    GuiStyle corner{26.0f * unit, {1, 1, 1, 1}, GuiAnchor::UpperRight};
    // Rows step by 34 units: the score starts at 16, the kills at 50.
    for (std::size_t i = 0; i < text.size(); ++i)
        Gui::label(engine(), {0, (16 + 34 * static_cast<float>(i)) * unit, w - 20 * unit, 34 * unit}, text[i], corner);
}

}
