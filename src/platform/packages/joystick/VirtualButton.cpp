/*
 * Tracks which pointers press the button and, when they or the button name change, feeds the
 * resulting held state to the input service.
 */
#include "platform/packages/joystick/VirtualButton.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace trelm {
void VirtualButton::awake() {
    input_ = &engine().service<Input>();
    source_ = "virtual button " + std::to_string(sequence());
}

void VirtualButton::setButton(std::string name) {
    if (input_) {
        const Input::DerivedFeed fromTheScreen(*input_);
        // feed() writes only the new name, so the old one must be let go here.
        input_->releaseSource(source_);
    }
    button_ = std::move(name);
    feed();
}

void VirtualButton::onPointerDown(const PointerEventData& e) {
    if (std::find(pointers_.begin(), pointers_.end(), e.pointerId) == pointers_.end()) pointers_.push_back(e.pointerId);
    feed();
}

void VirtualButton::onPointerUp(const PointerEventData& e) {
    // With two fingers down, lifting one leaves the other's id, so the button stays held.
    std::erase(pointers_, e.pointerId);
    feed();
}

void VirtualButton::onDisable() {
    pointers_.clear();
    feed();
}

void VirtualButton::feed() {
    // Before awake() a new name is only stored.
    if (!input_) return;
    // What it holds follows from the pointer, which is fed (and recorded) already.
    const Input::DerivedFeed fromTheScreen(*input_);
    input_->setButton(button_, source_, held());
}

}
