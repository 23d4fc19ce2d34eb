/*
 * Shows short texts by reusing a fixed pool of labels on one canvas layer. Each show goes through
 * take, which makes the layer if needed, claims an entry and styles it, and then through place,
 * which sets its position and alpha at age 0. beginDraw runs place again for the live entries,
 * adding the frame's time until the motion is done and the entry is free. The entries hold raw
 * pointers into the layer's objects, so layer_ has to be checked before they are used.
 */
#include "platform/packages/floatingtext/FloatingTexts.h"

#include "platform/core/Engine.h"
#include "platform/packages/floatingtext/FloatingLabel.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace trelm {
namespace {

constexpr Vec2 kEntrySize{600.0f, 120.0f};  // canvas units: room for a long line at a large size

}

FloatingTexts::FloatingTexts(Engine& engine) : engine_(engine) {}

void FloatingTexts::Initialize() {
    if (layer_) return;
    // Old entries point at objects that went with the previous layer, so they are dropped before
    // new ones are made.
    pool_.clear();
    GameObject& layer = engine_.createObject("FloatingTexts");
    auto& canvas = layer.addComponent<Canvas>();
    canvas.setSortingOrder(kSortingOrder);
    canvas.setMatchWidthOrHeight(0.5f);
    // Scores stand at projected world points, so the layer spans the whole picture.
    canvas.setFitsSafeArea(false);
    layer.addComponent<CanvasGroup>().setBlocksRaycasts(false);
    layer_ = &layer;
    pool_.reserve(kPoolSize);
    for (int i = 0; i < kPoolSize; ++i) {
        GameObject& o = engine_.createObject("FloatingText", &layer);
        Entry e;
        e.object = &o;
        e.rect = &RectTransform::of(o);
        // Anchored to the lower-left corner, so the positions that place sets count from there, as
        // ShowAt's canvas points do.
        e.rect->setAnchors(Vec2(0.0f), Vec2(0.0f));
        e.rect->setSizeDelta(kEntrySize);
        e.group = &o.addComponent<CanvasGroup>();
        e.group->setAlpha(0.0f);  // hidden by its group, so showing one switches nothing on or off
        e.label = &o.addComponent<FloatingLabel>();
        pool_.push_back(e);
    }
}

FloatingTexts::Entry& FloatingTexts::take(std::string_view text, const FloatingTextStyle& look) {
    Initialize();
    Entry* pick = nullptr;
    for (Entry& e : pool_) {
        if (!e.live) {
            pick = &e;
            break;
        }
        // Until a free entry turns up, pick tracks the live one with the lowest show number: with
        // 5, 3 and 4 live and none free, number 3 is restarted.
        if (!pick || e.shown < pick->shown) pick = &e;
    }
    Entry& e = *pick;
    e.live = true;
    e.age = 0.0f;
    e.motion = look.motion;
    e.shown = ++shows_;
    // A reused entry may still hold its last object, and ShowAt sets no anchor of its own.
    e.anchor = nullptr;
    FloatingLabel& l = *e.label;
    l.fontSize = look.fontSize;
    l.color = look.color;
    l.outlineColor = look.outlineColor;
    l.outlineWidth = look.outlineWidth;
    l.applyStyle();
    l.setText(text);
    return e;
}

void FloatingTexts::Show(std::string_view text, GameObject& at) { Show(text, at, style); }

void FloatingTexts::Show(std::string_view text, GameObject& at, const FloatingTextStyle& look) {
    Entry& e = take(text, look);
    e.inWorld = true;
    e.anchor = &at;
    e.worldOffset = look.worldOffset;
    e.worldPoint = at.transform().position() + look.worldOffset;
    // Placed at once with no time passed, so a reused entry does not keep its previous text's
    // position and alpha until the next beginDraw.
    place(e, 0.0f);
}

void FloatingTexts::ShowAt(std::string_view text, Vec2 canvasPoint) { ShowAt(text, canvasPoint, style); }

void FloatingTexts::ShowAt(std::string_view text, Vec2 canvasPoint, const FloatingTextStyle& look) {
    Entry& e = take(text, look);
    e.inWorld = false;
    e.canvasPoint = canvasPoint;
    place(e, 0.0f);
}

int FloatingTexts::showing() const {
    if (!layer_) return 0;
    int n = 0;
    for (const Entry& e : pool_) n += e.live ? 1 : 0;
    return n;
}

void FloatingTexts::place(Entry& e, float dt) {
    e.age += dt;
    const FloatState s = floatAt(e.motion, e.age);
    if (s.done) {
        e.live = false;
        e.anchor = nullptr;
        e.group->setAlpha(0.0f);
        return;
    }
    Vec2 at = e.canvasPoint;
    float alpha = s.alpha;
    if (e.inWorld) {
        if (GameObject* o = e.anchor.get()) e.worldPoint = o->transform().position() + e.worldOffset;
        const Canvas& canvas = *layer_->getComponent<Canvas>();
        const Camera* cam = engine_.service<Renderer>().activeCamera();
        std::optional<Vec2> px;
        if (cam) {
            const Transform& t = cam->gameObject().transform();
            px = worldToScreen({t.position(), t.rotation(), cam->fieldOfView, cam->nearClip, canvas.screenSize()}, e.worldPoint);
        }
        if (px) {
            const float perUnit = canvas.scaleFactor();
            // Pixels count down from the top and canvas units up from the bottom, so y is flipped
            // before scaling: on a screen 720 high, pixel (640, 180) at a scale of 2 lands at
            // (320, 270).
            at = Vec2(px->x, canvas.screenSize().y - px->y) / perUnit;
        } else {
            alpha = 0.0f;  // behind the camera, or no camera to see it through
        }
    }
    // The rise is added after projection, in canvas units, so a text climbs as far on screen over
    // a distant object as over a near one.
    e.rect->setAnchoredPosition(at + Vec2(0.0f, s.rise));
    e.group->setAlpha(alpha);
}

void FloatingTexts::beginDraw(Engine& engine) {
    if (!layer_) return;
    const float dt = engine.time().deltaTime();
    for (Entry& e : pool_)
        if (e.live) place(e, dt);
}

void FloatingTexts::sceneLoaded(Engine&) {
    // The layer went with its scene; the next Initialize or show makes a new one.
    if (!layer_) pool_.clear();
}

}
