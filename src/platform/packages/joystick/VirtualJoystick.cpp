#include "platform/packages/joystick/VirtualJoystick.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UiLayout.h"

namespace trelm {
void VirtualJoystick::setAxes(std::string horizontal, std::string vertical) {
    // Hand the old axes back before taking the new ones.
    if (input_) {
        const Input::DerivedFeed fromTheScreen(*input_);
        input_->releaseSource(source_);
    }
    horizontalAxis_ = std::move(horizontal);
    verticalAxis_ = std::move(vertical);
    feed();
}

void VirtualJoystick::awake() {
    input_ = &engine().service<Input>();
    source_ = "joystick " + std::to_string(sequence());
}

void VirtualJoystick::onPointerDown(const PointerEventData& e) {
    if (pointer_) return;  // one thumb steers; a second finger on the stick is ignored
    pointer_ = e.pointerId;
    follow(e.position);
}

void VirtualJoystick::onDrag(const PointerEventData& e) {
    // An empty pointer_ equals no id, so a drag without an accepted press is ignored.
    if (pointer_ == e.pointerId) follow(e.position);
}

void VirtualJoystick::onPointerUp(const PointerEventData& e) {
    if (pointer_ != e.pointerId) return;
    pointer_.reset();
    show(Vec2(0.0f), Vec2(0.0f));
}

void VirtualJoystick::onDisable() {
    pointer_.reset();
    show(Vec2(0.0f), Vec2(0.0f));
}

void VirtualJoystick::follow(Vec2 position) {
    UiNode node;
    // Without a layout or a size there is nothing to measure against, so the last value is kept.
    if (!UiLayout::locate(gameObject(), node)) return;
    const UiRect r = node.rect();
    if (r.width <= 0 || r.height <= 0) return;
    const float units = radius_ > 0 ? radius_ : 0.5f * glm::min(glm::abs(node.size.x), glm::abs(node.size.y));
    const float pixels = units * glm::abs(node.scale.x);
    if (pixels <= 0) return;
    const Vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    Vec2 offset = position - centre;
    // A radius of 50 at scale 2 gives 100 pixels. A point 200 pixels right of the centre is pulled
    // back to 100, so the value becomes (1, 0) and the knob moves 50 units.
    if (const float len = glm::length(offset); len > pixels) offset *= pixels / len;
    // Screen y runs down; the stick's value and its own units run up.
    const Vec2 v(offset.x / pixels, -offset.y / pixels);
    show(v, Vec2(offset.x / node.scale.x, -offset.y / node.scale.y));
}

void VirtualJoystick::show(Vec2 v, Vec2 knobOffset) {
    value_ = v;
    if (RectTransform* k = knob_.get()) k->setAnchoredPosition(knobOffset);
    feed();
}

void VirtualJoystick::feed() {
    if (!input_) return;
    // What it holds follows from the pointer, which is fed (and recorded) already.
    const Input::DerivedFeed fromTheScreen(*input_);
    input_->setAxis(horizontalAxis_, source_, value_.x);
    input_->setAxis(verticalAxis_, source_, value_.y);
}

}
