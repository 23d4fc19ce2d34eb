#include "platform/render/Gui.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace trelm {

void Gui::label(GuiRect rect, std::string text, const GuiStyle& style) {
    if (Engine* e = Engine::current()) e->service<Renderer>().addLabel({rect, std::move(text), style});
}

int Gui::screenWidth() {
    Engine* e = Engine::current();
    return e ? e->service<Renderer>().backend().width() : 0;
}

int Gui::screenHeight() {
    Engine* e = Engine::current();
    return e ? e->service<Renderer>().backend().height() : 0;
}

}
