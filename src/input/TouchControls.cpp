/*
 * Shows or hides the touch control sets by whether touch is in use, and fits them to the screen
 * and the player's settings. The scene's placement is recorded once at start; each later layout is
 * computed from that record and never from the previous result, so repeated changes of size or
 * side do not add up. A frame lays out again only when one of the gathered inputs differs from
 * those last used.
 */
#include "input/TouchControls.h"

#include <algorithm>
#include <cmath>

#include "effects/SettingsApplier.h"
#include "input/TouchLayout.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "state/StoredKeys.h"

namespace trelm {

void TouchControls::declare(Declare<TouchControls>& d) {
    d.field("sets", &TouchControls::sets);
    d.field("reaches", &TouchControls::reaches);
    d.field("topRowUnits", &TouchControls::topRowUnits);
    d.field("shown", &TouchControls::shown_);
    d.field("scale", &TouchControls::scale_);
}

void TouchControls::start() {
    // Must come before the first layout, which overwrites the very anchors, offsets and scales
    // recorded here.
    remember();
    apply(engine().service<Input>().touchSeen());
}

void TouchControls::update() {
    const bool want = engine().service<Input>().touchSeen();
    if (want != shown_) apply(want);
    // The initial laidOut_ holds a side of -1 and zero sizes, so the first update with real values
    // lays the sets out.
    if (const Inputs in = inputs(); !(in == laidOut_)) layOut(in);
}

void TouchControls::apply(bool show) {
    shown_ = show;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        GameObject& set = *sets[i];
        CanvasGroup* group = set.getComponent<CanvasGroup>();
        if (!group) group = &set.addComponent<CanvasGroup>();
        // Alpha alone would leave an invisible set still catching presses, so interaction and
        // raycasts are switched with it.
        group->setAlpha(show ? 1.0f : 0.0f);
        group->setInteractable(show);
        group->setBlocksRaycasts(show);
    }
    // A mouse needs no more than the button it sees.
    for (std::size_t i = 0; i < reaches.size(); ++i)
        if (Image* clear = reaches[i]->gameObject().getComponent<Image>()) clear->setRaycastTarget(show);
}

void TouchControls::reachOut(float thumbUnits) {
    for (std::size_t i = 0; i < reaches.size(); ++i) {
        RectTransform& r = *reaches[i];
        const GameObject* button = r.gameObject().parent();
        const RectTransform* own = button ? button->getComponent<RectTransform>() : nullptr;
        if (!own) continue;
        // Stretched anchors make the size delta the amount added to the button's own size. With a
        // thumb of 90 units, a 100 by 60 button gets (0, 30), so its reach is 100 by 90; a button
        // already large enough gets nothing extra.
        const Vec2 size = glm::abs(own->sizeDelta());
        r.setAnchors(Vec2(0.0f), Vec2(1.0f));
        r.setAnchoredPosition(Vec2(0.0f));
        r.setSizeDelta(glm::max(Vec2(0.0f), Vec2(thumbUnits) - size));
    }
}

void TouchControls::remember() {
    // One list per set, even when it stays empty, so that an index into placed_ matches the same
    // index in sets.
    placed_.assign(sets.size(), {});
    for (std::size_t i = 0; i < sets.size(); ++i)
        for (GameObject* child : sets[i]->children()) {
            RectTransform* r = child->getComponent<RectTransform>();
            // Only what sits at a point of its set moves; a stretched layer keeps the whole screen.
            if (!r || r->anchorMin() != r->anchorMax()) continue;
            placed_[i].push_back({Ref<RectTransform>(*r), r->anchorMin(), r->pivot(), r->anchoredPosition(),
                                  child->transform().localScale()});
        }
}

TouchControls::Inputs TouchControls::inputs() {
    Engine& e = engine();
    Inputs in;
    in.size = SettingsApplier::read(e, keys::TouchControlsSize);
    in.side = SettingsApplier::read(e, keys::TouchStickSide);
    const Canvas* canvas = gameObject().getComponent<Canvas>();
    const UiSystem& ui = e.service<UiSystem>();
    // Without a canvas on this object the whole screen is used and one unit counts as one pixel.
    in.screen = canvas ? canvas->screenSize() : ui.screenSize();
    in.pixelsPerUnit = canvas ? canvas->scaleFactor() : 1.0f;
    in.ppi = ui.pixelsPerInch();
    return in;
}

void TouchControls::layOut(const Inputs& in) {
    // Compared before laidOut_ is overwritten. A change of size setting or side alone lays out
    // again but logs nothing.
    const bool sizeChanged = !(in.ppi == laidOut_.ppi && in.screen == laidOut_.screen);
    laidOut_ = in;
    const float ppi = touch::planningPpi(in.ppi, in.screen);
    const float thumb = touch::thumbPixels(ppi);
    // Screen size in canvas units: 1920 by 1080 pixels at 1.5 pixels per unit is 1280 by 720.
    const Vec2 units = in.pixelsPerUnit > 0 ? in.screen / in.pixelsPerUnit : in.screen;
    const bool mirrored = in.side == 1;
    scale_ = 1;
    reachOut(in.pixelsPerUnit > 0 ? thumb / in.pixelsPerUnit : thumb);
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        // The extent of each corner's cluster; the larger decides, so both corners grow alike.
        touch::SetExtent extent;
        // Zero means no measurable control found yet; if it stays zero, setScale leaves out the
        // thumb rule.
        extent.smallestControl = 0;
        for (const Placed& p : placed_[i]) {
            const RectTransform* r = p.rect.get();
            if (!r) continue;
            const Vec2 size = glm::abs(r->sizeDelta() * Vec2(p.scale));
            const float side = std::min(size.x, size.y);
            if (side > 0 && (extent.smallestControl == 0 || side < extent.smallestControl)) extent.smallestControl = side;
            // Offset plus full size, whatever the pivot: a control 150 wide at x = -200 counts as
            // reaching 350 units in.
            extent.across = std::max(extent.across, std::abs(p.position.x) + size.x);
            extent.up = std::max(extent.up, std::abs(p.position.y) + size.y);
        }
        const float f = touch::setScale(in.size, extent, thumb, in.pixelsPerUnit, units, topRowUnits);
        // Each set is drawn at its own factor, while scale_ reports the largest. The first set
        // replaces the starting 1 outright, so a factor below 1 is reported too.
        if (i == 0 || f > scale_) scale_ = f;
        for (const Placed& p : placed_[i]) {
            RectTransform* r = p.rect.get();
            if (!r) continue;
            // Anchor, pivot and offset must flip together: anchor 1, pivot 1, x = -40 becomes
            // anchor 0, pivot 0, x = 40, the same gap from the opposite edge. The offset is
            // multiplied by f as well, so the spacing grows with the controls.
            const Vec2 anchor = mirrored ? Vec2(1.0f - p.anchor.x, p.anchor.y) : p.anchor;
            const Vec2 pivot = mirrored ? Vec2(1.0f - p.pivot.x, p.pivot.y) : p.pivot;
            const Vec2 position = (mirrored ? Vec2(-p.position.x, p.position.y) : p.position) * f;
            r->setAnchors(anchor, anchor);
            r->setPivot(pivot);
            r->setAnchoredPosition(position);
            r->gameObject().transform().setLocalScale(Vec3(p.scale.x * f, p.scale.y * f, p.scale.z));
        }
    }
    // Once per screen, so a player's report says what the controls were sized for.
    if (sizeChanged) {
        const auto whole = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
        log().info("touch controls: " + whole(in.screen.x) + "x" + whole(in.screen.y) + " at " + whole(ppi) + " ppi (" +
                   (ppi == in.ppi ? std::string("the display's") : "as the smallest phone; the display said " + whole(in.ppi)) +
                   "), a thumb " + whole(thumb) + " px, drawn at " + whole(scale_ * 100) + "%");
    }
}

}
