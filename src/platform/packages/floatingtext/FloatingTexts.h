#pragma once
// The floating-text facility (engine.service<FloatingTexts>()): short texts that appear over an
// object of the world, or at a point of the screen, rise and fade over about a second, and make
// room for the next. They live on a canvas of their own, above the game's, in a small pool made
// once per scene, so showing one allocates nothing once the pool is there.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/packages/floatingtext/FloatingTextMath.h"

namespace trelm {

class CanvasGroup;
class Engine;
class FloatingLabel;
class GameObject;
class RectTransform;

struct FloatingTextStyle {
    float fontSize = 34.0f;  // canvas units
    Color color{1.0f, 0.9f, 0.3f, 1};
    Color outlineColor{0.05f, 0.05f, 0.05f, 0.9f};
    float outlineWidth = 2.0f;  // canvas units; 0 for none
    FloatMotion motion;
    Vec3 worldOffset{0, 3, 0};  // over an object: this far above its origin, in metres
};

class FloatingTexts : public EngineSystem {
public:
    // Texts on screen at once; the oldest makes way for a new one past this.
    static constexpr int kPoolSize = 12;
    // The layer's place among the canvases: above the game's own.
    static constexpr int kSortingOrder = 100;

    explicit FloatingTexts(Engine& engine);

    // How texts look and move unless a show says otherwise.
    FloatingTextStyle style;

    // Makes the layer and its pool in the active scene, unless they are there already.
    void Initialize();
    // Shows `text` over the object, following it while it lives (where it was once it is gone).
    void Show(std::string_view text, GameObject& at);
    void Show(std::string_view text, GameObject& at, const FloatingTextStyle& look);
    // Shows `text` at a point of the layer's canvas, in canvas units from its lower-left corner.
    void ShowAt(std::string_view text, Vec2 canvasPoint);
    void ShowAt(std::string_view text, Vec2 canvasPoint, const FloatingTextStyle& look);

    // Texts showing now.
    int showing() const;
    // The layer's object, or nullptr before Initialize (or after its scene went).
    GameObject* layer() const { return layer_.get(); }

    // Phase 7, before drawing: after every late update, so a text over an object is placed
    // through the camera where it ended up this frame.
    // At the Ui place: texts move over their objects before the Renderer gathers the frame.
    SystemPlace place() const override { return SystemPlace::Ui; }
    void beginDraw(Engine& engine) override;
    void sceneLoaded(Engine& engine) override;

private:
    struct Entry {
        GameObject* object = nullptr;  // owned by the layer, so alive while it is
        FloatingLabel* label = nullptr;
        CanvasGroup* group = nullptr;
        RectTransform* rect = nullptr;
        Ref<GameObject> anchor;
        Vec3 worldPoint{0.0f};
        Vec3 worldOffset{0.0f};
        Vec2 canvasPoint{0.0f};
        bool inWorld = false;
        bool live = false;
        float age = 0.0f;
        FloatMotion motion;
        std::uint64_t shown = 0;  // when, for making room
    };

    Entry& take(std::string_view text, const FloatingTextStyle& look);
    void place(Entry& e, float dt);

    Engine& engine_;
    Ref<GameObject> layer_;
    std::vector<Entry> pool_;
    std::uint64_t shows_ = 0;
};

}
