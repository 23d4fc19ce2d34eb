/*
 * Passes script labels to the engine's renderer, translated first and copied into a string the
 * label owns, and reads the screen size from the renderer's backend.
 */
#include "platform/render/Gui.h"

#include "platform/core/Engine.h"
#include "platform/i18n/Translator.h"
#include "platform/render/Renderer.h"

namespace trelm {

void Gui::label(Engine& engine, GuiRect rect, std::string text, const GuiStyle& style) {
    engine.service<Renderer>().addLabel({rect, std::string(engine.service<Translator>().text(text)), style});
}

int Gui::screenWidth(Engine& engine) { return engine.service<Renderer>().backend().width(); }

int Gui::screenHeight(Engine& engine) { return engine.service<Renderer>().backend().height(); }

}
