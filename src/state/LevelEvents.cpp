/*
 * Keeps one listener list per event and calls the listeners synchronously. Registration goes
 * through add() and raising through deliver(), whose result tells whether a live listener was
 * there. The questions about the level all pass through facts(), so they fall back to 0, nullptr
 * or false once the controller is gone.
 */
#include "state/LevelEvents.h"

#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/ContentError.h"
#include "platform/core/GameObject.h"
#include "state/TrelmManager.h"

namespace trelm {

template <class... A>
void LevelEvents::dropOwnedBy(Listeners<A...>& list, const Component* owner) {
    // Entries whose owner is already gone are swept out along with those of the given owner.
    std::erase_if(list, [owner](const Listener<A...>& l) { return !l.owner || l.owner.get() == owner; });
}

void LevelEvents::setLevel(Component& controller, const LevelFacts& facts) {
    // Setting the same controller again keeps its listeners. If the old controller is already gone
    // there is nothing to match here: deliver() skips its entries and the next add() to that list
    // erases them.
    if (const Component* old = controller_.get(); old && old != &controller) {
        dropOwnedBy(kills_, old);
        dropOwnedBy(deaths_, old);
        dropOwnedBy(finishes_, old);
        dropOwnedBy(appPauses_, old);
        dropOwnedBy(turns_, old);
    }
    controller_ = &controller;
    facts_ = &facts;
}

// facts_ is a plain pointer that cannot tell when its object dies, so the controller's Ref is
// checked before it is handed out.
const LevelFacts* LevelEvents::facts() const { return controller_ ? facts_ : nullptr; }

int LevelEvents::levelNumber() const {
    const LevelFacts* f = facts();
    return f ? f->levelNumber() : 0;
}

GameObject* LevelEvents::player() const {
    const LevelFacts* f = facts();
    return f ? f->playerBody() : nullptr;
}

bool LevelEvents::underWay() const {
    const LevelFacts* f = facts();
    if (!f || !f->hasStarted()) return false;
    const TrelmManager& m = TrelmManager::Instance(engine_);
    return !m.pause && !m.gameOver && !m.levelComplete;
}

template <class... A>
void LevelEvents::add(Listeners<A...>& list, Component& owner, std::function<void(A...)> heard) {
    // Clearing dead entries on each registration keeps a list from growing scene after scene. An
    // owner that registers twice is called twice.
    std::erase_if(list, [](const Listener<A...>& l) { return !l.owner; });
    list.push_back({Ref<Component>(owner), std::move(heard)});
}

template <class... A>
bool LevelEvents::deliver(Listeners<A...>& list, A... args) {
    // A copy, so a listener may add or drop listeners while it hears.
    const Listeners<A...> now = list;
    bool heard = false;
    for (const Listener<A...>& l : now) {
        // Checked just before each call, because an earlier listener may have destroyed this
        // owner. A listener added during the delivery is not in the copy and hears from the next
        // event on.
        if (!l.owner) continue;
        heard = true;
        l.heard(args...);
    }
    return heard;
}

void LevelEvents::kill(const Kill& kill) {
    // The type is spelled out because the argument alone would deduce Kill, which conflicts with
    // the list's const Kill&.
    if (!deliver<const Kill&>(kills_, kill)) throw ContentError("missing reference: no level counts the kill");
}

void LevelEvents::playerDied(const PlayerDeath& death) {
    if (!deliver<const PlayerDeath&>(deaths_, death))
        throw ContentError("missing reference: no level hears the player's death");
}

void LevelEvents::finished() {
    if (!deliver(finishes_)) throw ContentError("missing reference: no level to complete");
}

// The result is ignored: a pause that no one hears is no error, and the same goes for turn().
void LevelEvents::applicationPaused() { deliver(appPauses_); }

void LevelEvents::turn(LevelTurn turn) { deliver<LevelTurn>(turns_, turn); }

void LevelEvents::onKill(Component& owner, std::function<void(const Kill&)> heard) { add(kills_, owner, std::move(heard)); }

void LevelEvents::onPlayerDeath(Component& owner, std::function<void(const PlayerDeath&)> heard) {
    add(deaths_, owner, std::move(heard));
}

void LevelEvents::onFinished(Component& owner, std::function<void()> heard) { add(finishes_, owner, std::move(heard)); }

void LevelEvents::onApplicationPaused(Component& owner, std::function<void()> heard) {
    add(appPauses_, owner, std::move(heard));
}

void LevelEvents::onTurn(Component& owner, std::function<void(LevelTurn)> heard) { add(turns_, owner, std::move(heard)); }

}
