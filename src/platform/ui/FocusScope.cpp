/*
 * Adds the scope to the UI system's navigation on enable and removes it on disable, if that system
 * is still found.
 */
#include "platform/ui/FocusScope.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace trelm {

void FocusScope::onEnable() { engine().service<UiSystem>().navigation().addScope(*this); }

void FocusScope::onDisable() {
    if (UiSystem* ui = engine().findService<UiSystem>()) ui->navigation().removeScope(*this);
}

}
