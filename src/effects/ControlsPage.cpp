/*
 * Runs a question and answer over the key bindings: Capture picks a slot and opens the prompt,
 * update waits for a press in a later frame, and the answer fills the slot, empties it or is
 * refused. The slot asked about is kept as one flat number, -1 while nothing is asked. A changed
 * slot goes through apply, which saves the bindings, hands them to Input and redraws the labels.
 * Each way out of a question goes through closePrompt, so askingForKey can rely on its state.
 */
#include "effects/ControlsPage.h"

#include "effects/KeyBindingStore.h"
#include "platform/core/Engine.h"
#include "platform/i18n/Marker.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Text.h"

namespace trelm {
namespace {

constexpr int kSlots = KeyBindings::kSlots;

std::string inQuotes(std::string_view control) { return "\u201c" + KeyBindings::displayName(control) + "\u201d"; }

const char* inputName(int row) {
    const KeyBindings::Row& r = KeyBindings::rows()[static_cast<std::size_t>(row)];
    // The pause row shows a written name here, the other rows their id.
    return r.kind == KeyBindings::Kind::Pause ? "Pause" : r.id;
}

}

void ControlsPage::declare(Declare<ControlsPage>& d) {
    d.field("slotLabels", &ControlsPage::slotLabels);
    d.field("message", &ControlsPage::message);
    d.field("prompt", &ControlsPage::prompt);
    d.field("promptText", &ControlsPage::promptText);
    d.field("cover", &ControlsPage::cover);
    d.op("Capture", &ControlsPage::Capture);
    d.op("ResetKeys", &ControlsPage::ResetKeys);
    d.op("Refresh", &ControlsPage::Refresh);
}

void ControlsPage::onEnable() {
    if (cover) cover->setActive(false);
    say("");
    Refresh();
}

void ControlsPage::onDisable() {
    // Drops a pending question, so opening the page again does not resume it.
    closePrompt();
    if (cover) cover->setActive(true);
}

void ControlsPage::say(const std::string& words) {
    if (message) message->setText(words);
}

void ControlsPage::say(const char* pattern, std::vector<FormatArg> parts) {
    if (message) message->setFormat(pattern, std::move(parts));
}

bool ControlsPage::askingForKey(Engine& engine) {
    const std::uint64_t now = engine.time().frameCount();
    // The closing frame counts too: this page may already have taken a press when another script
    // asks about the same press later in that frame.
    for (const ControlsPage* page : engine.findObjectsOfType<ControlsPage>())
        if (page->capturing_ >= 0 || page->closedFrame_ == now) return true;
    return false;
}

void ControlsPage::closePrompt() {
    // Stamped only when a question was open, so closing an idle page does not claim the frame's
    // keys.
    if (capturing_ >= 0) closedFrame_ = time().frameCount();
    capturing_ = -1;
    if (prompt) prompt->setActive(false);
}

void ControlsPage::Refresh() {
    const KeyBindings& keys = engine().service<Input>().bindings();
    for (std::size_t i = 0; i < slotLabels.size(); ++i) {
        // Labels run row by row: if kSlots were 2, label 5 would be row 2, slot 1.
        const std::string& c = keys.at(static_cast<int>(i) / kSlots, static_cast<int>(i) % kSlots);
        slotLabels[i]->setText(c.empty() ? "-" : KeyBindings::displayName(c));
    }
}

void ControlsPage::Capture(int slot) {
    const int row = slot / kSlots;
    // The slot itself is tested for being negative because division rounds toward zero: -1 / 2
    // gives row 0, which would pass a test of the row alone.
    if (slot < 0 || row >= KeyBindings::rowCount()) return;
    if (KeyBindings::fixed(row, slot % kSlots)) {
        say(N_("Escape always pauses."), {});
        return;
    }
    capturing_ = slot;
    // The press that opened the question is in this frame's keys: only later ones answer it.
    openedFrame_ = time().frameCount();
    if (promptText) promptText->setFormat(N_("Press a key or a gamepad button for %s."), {std::string(inputName(row))});
    if (prompt) prompt->setActive(true);
}

void ControlsPage::ResetKeys() {
    // An open question ends first, so a later press cannot change the fresh defaults.
    closePrompt();
    KeyBindingStore::reset(engine().service<StoreService>().store());
    engine().service<Input>().setBindings(KeyBindings::defaults());
    Refresh();
    say(N_("Back to the default keys."), {});
}

void ControlsPage::apply(const KeyBindings& keys) {
    KeyBindingStore::save(engine().service<StoreService>().store(), keys);
    engine().service<Input>().setBindings(keys);
    Refresh();
}

void ControlsPage::update() {
    if (capturing_ < 0 || time().frameCount() <= openedFrame_) return;
    Input& input = engine().service<Input>();
    // Both are worked out now because closePrompt sets capturing_ to -1 before they are used.
    const int row = capturing_ / kSlots;
    const int slot = capturing_ % kSlots;
    if (input.primaryPointerDown() || input.getMouseButtonDown(1)) {
        closePrompt();
        say("");
        return;
    }
    // Every path through the body returns, so only the first control in the list is taken as the
    // answer.
    for (const std::string& control : input.keysPressed()) {
        if (control == "escape" || control == "gamepad back") {
            closePrompt();
            say("");
            return;
        }
        // A copy: a refused control leaves the bindings in Input as they were, and only apply puts
        // the changed copy into effect.
        KeyBindings keys = input.bindings();
        if (control == "backspace" || control == "delete") {
            closePrompt();
            keys.clear(row, slot);
            apply(keys);
            say(N_("%s: slot emptied."), {std::string(inputName(row))});
            return;
        }
        const KeyBindings::Result r = keys.bind(row, slot, control);
        // Closed whatever the outcome, so after a refusal the slot has to be pressed again.
        closePrompt();
        switch (r.outcome) {
        case KeyBindings::Outcome::Bound:
            apply(keys);
            say(N_("%s is now on %s."), {std::string(inputName(row)), inQuotes(control)});
            break;
        case KeyBindings::Outcome::Same: say(N_("%s is already there."), {inQuotes(control)}); break;
        case KeyBindings::Outcome::Taken:
            // The result's row is the input that already holds the control, which the message
            // names.
            say(N_("%s is already on %s. Empty it there first."), {inQuotes(control), std::string(inputName(r.row))});
            break;
        case KeyBindings::Outcome::Reserved:
            say(KeyBindings::code(control) == 0 ? N_("%s cannot be kept as a key.") : N_("%s stays with the menus."),
                {inQuotes(control)});
            break;
        case KeyBindings::Outcome::Fixed: say(N_("Escape always pauses."), {}); break;
        }
        return;
    }
}

}
