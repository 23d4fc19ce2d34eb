#pragma once
// Turns presses, moves and releases of each pointer into handler calls. A press goes to the
// first object up the hit element's parent chain that takes pointer-down events (or, failing
// that, clicks); drags go to the first that takes drags, held for the whole gesture; the release
// goes back to the pressed object, and a click follows when the release lands on that same
// object. Handlers are UI pointer handlers and scripts that override the pointer callbacks.
#include <cstdint>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/GameObject.h"

namespace trelm {

class Engine;

class PointerRouter {
public:
    explicit PointerRouter(Engine& engine) : engine_(engine) {}

    // Pointer `id` went down at `position` over `hit` (nullptr: over nothing). Returns the
    // object that took the press, or nullptr.
    GameObject* down(GameObject* hit, int id, Vec2 position);
    // Pointer `id` moved to `position`; true when a drag handler took it.
    bool move(int id, Vec2 position);
    // Pointer `id` went up at `position` over `hit`. Returns the object that took the click, or
    // nullptr (also when `click` is false, for cancelled touches).
    GameObject* up(GameObject* hit, int id, Vec2 position, bool click = true);
    // Whether pointer `id` is down.
    bool isDown(int id) const;

    // The first object from `hit` up its parent chain with an active handler for `event`
    // (one of kPointerDown / kPointerUp / kPointerClick / kDrag), or nullptr.
    static GameObject* handlerFor(GameObject* hit, std::uint32_t event);
    // Calls every active handler for `event` on `target`; false when there is none.
    bool deliver(GameObject& target, std::uint32_t event, const PointerEventData& e);

private:
    struct Pointer {
        int id = 0;
        Ref<GameObject> press;
        Ref<GameObject> drag;
        Vec2 pressPosition{0.0f};
        Vec2 last{0.0f};
    };
    Pointer* find(int id);

    Engine& engine_;
    std::vector<Pointer> pointers_;
};

}
