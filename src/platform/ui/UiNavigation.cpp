#include "platform/ui/UiNavigation.h"

#include <algorithm>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"

namespace trelm {
namespace {

Vec2 centre(const UiRect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

Vec2 unit(NavDirection d) {
    switch (d) {
    case NavDirection::Up: return {0, -1};
    case NavDirection::Down: return {0, 1};
    case NavDirection::Left: return {-1, 0};
    case NavDirection::Right: return {1, 0};
    }
    return {0, 0};
}

// The nearest scope on or above `o`.
const FocusScope* scopeOf(const GameObject& o) {
    for (const GameObject* at = &o; at; at = at->parent())
        if (const FocusScope* s = at->getComponent<FocusScope>(); s && s->enabled()) return s;
    return nullptr;
}

}

std::size_t nextInDirection(const std::vector<UiRect>& rects, std::size_t from, NavDirection direction) {
    if (from >= rects.size()) return from;
    const Vec2 dir = unit(direction);
    const UiRect& here = rects[from];
    const Vec2 at = centre(here);
    const bool across = dir.x != 0;
    // Ahead first; with nothing ahead the same score over the buttons behind picks the one
    // farthest back and in line, which is the wrap a player expects on a row or a column. A
    // button level with this one is neither, so Right in a column stays put.
    for (const bool ahead : {true, false}) {
        std::size_t best = from;
        float bestScore = std::numeric_limits<float>::max(), bestSide = bestScore;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            if (i == from) continue;
            const UiRect& r = rects[i];
            const Vec2 d = centre(r) - at;
            const float along = d.x * dir.x + d.y * dir.y;
            if (ahead ? along <= 0.5f : along >= -0.5f) continue;
            // Its whole span lies past this one's centre that way: a toggle above a row of three,
            // a little wider than the first, is above that first button, not to its right.
            const float nearEdge = across ? (dir.x > 0 ? r.x - at.x : at.x - (r.x + r.width))
                                          : (dir.y > 0 ? r.y - at.y : at.y - (r.y + r.height));
            const float farEdge = across ? (dir.x > 0 ? r.x + r.width - at.x : at.x - r.x)
                                         : (dir.y > 0 ? r.y + r.height - at.y : at.y - r.y);
            if (ahead ? nearEdge < -0.5f : farEdge > 0.5f) continue;
            // Sideways is the gap between the two spans, so a wide button below a row is in line
            // with every button of it.
            const float side = across ? std::max({0.0f, r.y - (here.y + here.height), here.y - (r.y + r.height)})
                                      : std::max({0.0f, r.x - (here.x + here.width), here.x - (r.x + r.width)});
            // Within 45 degrees of the way pressed: a button mostly below is not to the left.
            if (side > std::abs(along)) continue;
            const float score = along + 2.0f * side;
            if (score < bestScore || (score == bestScore && side < bestSide)) {
                bestScore = score;
                bestSide = side;
                best = i;
            }
        }
        if (best != from) return best;
    }
    return from;
}

void UiNavigation::addScope(FocusScope& scope) {
    if (std::find(scopes_.begin(), scopes_.end(), &scope) == scopes_.end()) scopes_.push_back(&scope);
}

void UiNavigation::removeScope(FocusScope& scope) { std::erase(scopes_, &scope); }

bool UiNavigation::gather(const std::vector<Canvas*>& canvases, FocusScope*& top, std::vector<Candidate>& out) const {
    top = nullptr;
    struct Seen {
        Selectable* control;
        const FocusScope* scope;
        UiRect rect;
    };
    std::vector<Seen> seen;
    UiLayout::visit(canvases, [&](GameObject& o, const UiNode& node) {
        if (node.alpha <= 0) return false;
        // The scope drawn last lies on top: later siblings and children draw over earlier ones.
        if (auto* s = o.getComponent<FocusScope>(); s && s->enabled()) top = s;
        for (Selectable* c : o.getComponents<Selectable>()) {
            if (!c->isActiveAndEnabled() || !c->isInteractable() || !node.interactable) continue;
            const UiRect r = node.rect();
            if (r.width <= 0 || r.height <= 0) continue;
            seen.push_back({c, scopeOf(o), r});
        }
        return true;
    });
    if (!top) return false;
    for (const Seen& s : seen)
        if (s.scope == top) out.push_back({s.control, s.rect});
    return true;
}

void UiNavigation::settle(FocusScope* top, const std::vector<Candidate>& candidates) {
    const auto usable = [&](const Selectable* c) {
        return c && std::any_of(candidates.begin(), candidates.end(), [c](const Candidate& k) { return k.control == c; });
    };
    if (top != top_.get()) {
        if (FocusScope* old = top_.get()) old->lastFocused = focused_;
        top_ = Ref<FocusScope>(top);
        focused_ = nullptr;
        landed_ = false;
    }
    if (!landed_ && !candidates.empty()) {
        // The panel is there to be seen: its guard counts from now.
        landed_ = true;
        landedAt_ = now_;
    }
    if (usable(focused_.get())) return;
    // Where the player left the panel, else its chosen first control. Asked again each frame
    // until one is there: a panel growing in from nothing has no usable control on its first
    // frame, and settling for the reading order then would put the focus on whatever comes
    // first (the "Yes, quit" of a quit question) instead of the safe choice.
    if (usable(top->lastFocused.get())) {
        focused_ = top->lastFocused;
        return;
    }
    if (usable(top->firstSelected.get())) {
        focused_ = top->firstSelected;
        return;
    }
    // The first in reading order: top row first, then from the left.
    const Candidate* first = nullptr;
    for (const Candidate& c : candidates)
        if (!first || c.rect.y < first->rect.y - 0.5f ||
            (std::abs(c.rect.y - first->rect.y) <= 0.5f && c.rect.x < first->rect.x))
            first = &c;
    focused_ = first ? Ref<Selectable>(first->control) : Ref<Selectable>();
}

void UiNavigation::hover(const std::vector<Canvas*>& canvases, const std::vector<Candidate>& candidates) {
    const bool moved = input_.mouseDelta() != Vec2(0.0f);
    if (!moved && !input_.getMouseButtonDown(0)) return;
    // The control the pointer would reach: the first one up from the element it is over. A
    // locked one there keeps the focus where it was.
    for (GameObject* o = UiLayout::hitTest(canvases, input_.mousePosition()); o; o = o->parent()) {
        for (const Candidate& c : candidates)
            if (&c.control->gameObject() == o) {
                focused_ = Ref<Selectable>(c.control);
                return;
            }
        if (o->getComponent<Selectable>()) return;
    }
}

void UiNavigation::move(NavDirection direction, const std::vector<Candidate>& candidates) {
    std::vector<UiRect> rects;
    std::size_t from = candidates.size();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        rects.push_back(candidates[i].rect);
        if (candidates[i].control == focused_.get()) from = i;
    }
    if (from == candidates.size()) return;
    if (auto* slider = dynamic_cast<Slider*>(candidates[from].control); slider && slide(*slider, direction)) return;
    focused_ = Ref<Selectable>(candidates[nextInDirection(rects, from, direction)].control);
}

bool UiNavigation::slide(Slider& slider, NavDirection direction) {
    using enum NavDirection;
    int steps = 0;
    switch (slider.direction()) {
    case SliderDirection::LeftToRight: steps = direction == Right ? 1 : direction == Left ? -1 : 0; break;
    case SliderDirection::RightToLeft: steps = direction == Left ? 1 : direction == Right ? -1 : 0; break;
    case SliderDirection::BottomToTop: steps = direction == Up ? 1 : direction == Down ? -1 : 0; break;
    case SliderDirection::TopToBottom: steps = direction == Down ? 1 : direction == Up ? -1 : 0; break;
    }
    if (steps == 0) return false;
    slider.stepBy(steps);
    return true;
}

bool UiNavigation::pressReady() const {
    const FocusScope* top = top_.get();
    return top && landed_ && now_ - landedAt_ + 1e-9 >= static_cast<double>(top->pressGuardSeconds);
}

void UiNavigation::step(const std::vector<Canvas*>& canvases, double nowSeconds) {
    now_ = nowSeconds;
    if (scopes_.empty()) {
        top_ = nullptr;
        focused_ = nullptr;
        return;
    }
    FocusScope* top = nullptr;
    std::vector<Candidate> candidates;
    if (!gather(canvases, top, candidates)) {
        top_ = nullptr;
        focused_ = nullptr;
        return;
    }
    settle(top, candidates);
    hover(canvases, candidates);
    const std::pair<const char*, NavDirection> arrows[] = {
        {"up", NavDirection::Up}, {"down", NavDirection::Down}, {"left", NavDirection::Left}, {"right", NavDirection::Right}};
    for (const auto& [key, direction] : arrows)
        if (input_.getKeyDown(key)) move(direction, candidates);
    const bool enter = input_.getKeyDown("return") || input_.getKeyDown("keypad enter");
    const bool space = input_.getKeyDown("space");
    if (enter || space) {
        const bool counts = enter || top->spacePresses;
        if (auto* b = dynamic_cast<Button*>(focused_.get()); b && counts && pressReady()) b->click();
    } else if (input_.getKeyDown("escape")) {
        // The press may switch the scope's panel off or load another scene: nothing of it is
        // touched after the click.
        if (Button* back = top->cancel.get()) back->click();
    }
}

void UiNavigation::appendHighlight(std::vector<UiDrawItem>& out) const {
    const Selectable* b = focused_.get();
    if (!b || !b->isActiveAndEnabled() || !pressReady()) return;
    UiNode node;
    if (!UiLayout::locate(b->gameObject(), node)) return;
    const UiRect r = node.rect();
    if (r.width <= 0 || r.height <= 0) return;
    // A frame as thick at every size the canvas is drawn at: 4 units of the root canvas.
    float factor = 1.0f;
    for (const GameObject* o = &b->gameObject(); o; o = o->parent())
        if (const Canvas* c = o->getComponent<Canvas>(); c && c->enabled() && UiLayout::isRoot(*c)) factor = c->scaleFactor();
    const float t = std::max(2.0f, 4.0f * factor);
    const float gap = std::max(1.0f, 3.0f * factor);
    const UiRect outer{r.x - gap - t, r.y - gap - t, r.width + 2 * (gap + t), r.height + 2 * (gap + t)};
    const UiRect sides[] = {
        {outer.x, outer.y, outer.width, t},
        {outer.x, outer.y + outer.height - t, outer.width, t},
        {outer.x, outer.y + t, t, outer.height - 2 * t},
        {outer.x + outer.width - t, outer.y + t, t, outer.height - 2 * t},
    };
    for (const UiRect& s : sides) {
        UiQuad q;
        q.rect = s;
        q.color = {1.0f, 0.86f, 0.25f, 1.0f};
        q.opacity = node.alpha;
        out.push_back({q, nullptr});
    }
}

}
