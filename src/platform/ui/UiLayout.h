#pragma once
// Lays UI trees out and hit-tests them, headless. An element's rectangle follows from its rect
// transform inside its parent's rectangle, down from the root canvas; an object under a canvas
// with no rect transform of its own covers its parent's whole rectangle.
#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/UiNode.h"

namespace trelm {

class Canvas;
class RectTransform;
class UiComponent;

// The UI components of one object, gathered in one pass over its components.
struct UiParts {
    const RectTransform* rect = nullptr;
    const Canvas* canvas = nullptr;
    float alpha = 1.0f;           // product of its enabled groups
    bool interactable = true;     // its enabled groups allow interaction
    bool blocksRaycasts = true;   // its enabled groups let it be hit
    bool catches = false;         // an enabled raycast-target graphic or pointer-catching handler
};

class UiLayout {
public:
    // The UI components of `o`.
    static UiParts parts(const GameObject& o);
    // Its UI components in attach order: cached on its rect transform, else gathered into `scratch`.
    static const std::vector<UiComponent*>& uiComponents(const GameObject& o, std::vector<UiComponent*>& scratch);
    // The node of a root canvas: the whole screen.
    static UiNode canvasNode(const Canvas& canvas, const UiParts& parts);
    // The node of `child` inside its parent's node.
    static UiNode childNode(const UiNode& parent, const GameObject& child, const UiParts& parts);
    // Lays out the chain from the root canvas down to `o`; false when `o` is under no canvas.
    static bool locate(const GameObject& o, UiNode& out);
    // Whether `canvas` is the outermost canvas of its tree (inner canvases lay out as elements).
    static bool isRoot(const Canvas& canvas);

    // The topmost element under `point` that catches the pointer, or nullptr. `canvases` are
    // root canvases ordered bottom to top; later siblings and children lie on top of earlier ones.
    // Inactive objects, subtrees whose groups come to alpha 0 or do not block, and graphics that
    // are not raycast targets are passed over.
    static GameObject* hitTest(const std::vector<Canvas*>& canvases, Vec2 point);

    // Visits active objects of the canvases bottom to top in draw order; the visitor returns
    // whether to go into the object's children.
    using Visitor = std::function<bool(GameObject&, const UiNode&)>;
    static void visit(const std::vector<Canvas*>& canvases, const Visitor& visitor);
};

}
