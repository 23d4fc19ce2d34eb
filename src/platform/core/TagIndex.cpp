/*
 * Keeps one list of objects per tag, and each object stores its own position in its list so
 * removal needs no search. Inactive or destroyed objects can still be listed; first(), all() and
 * count() skip them at lookup.
 */
#include "platform/core/TagIndex.h"

#include "platform/core/GameObject.h"

namespace trelm {
namespace {

bool findable(const GameObject& o) { return o.activeInHierarchy() && !o.destroyed(); }

}

void TagIndex::add(GameObject& o) {
    auto& list = index_[o.tag_];
    o.tagSlot_ = list.size();
    list.push_back(&o);
}

void TagIndex::remove(GameObject& o) { removeUnder(o, o.tag_); }

// add() files the object under its current tag_, so tag_ must already hold the new tag here.
void TagIndex::retag(GameObject& o, const std::string& oldTag) {
    removeUnder(o, oldTag);
    add(o);
}

void TagIndex::removeUnder(GameObject& o, const std::string& tag) {
    auto it = index_.find(tag);
    if (it == index_.end()) return;
    auto& list = it->second;
    // The stored slot is checked against the list, so removing an object that is not there changes
    // nothing.
    if (o.tagSlot_ >= list.size() || list[o.tagSlot_] != &o) return;
    // Swap with the last entry: order among tagged objects is not kept, removal stays O(1).
    list[o.tagSlot_] = list.back();
    // Removing A from [A, B, C] puts C in slot 0, so C's tagSlot_ goes from 2 to 0.
    list[o.tagSlot_]->tagSlot_ = o.tagSlot_;
    list.pop_back();
}

Ref<GameObject> TagIndex::first(std::string_view tag) const {
    auto it = index_.find(tag);
    if (it == index_.end()) return {};
    for (GameObject* o : it->second)
        if (findable(*o)) return Ref<GameObject>(o);
    return {};
}

std::vector<GameObject*> TagIndex::all(std::string_view tag) const {
    std::vector<GameObject*> out;
    all(tag, out);
    return out;
}

void TagIndex::all(std::string_view tag, std::vector<GameObject*>& out) const {
    out.clear();
    auto it = index_.find(tag);
    if (it == index_.end()) return;
    for (GameObject* o : it->second)
        if (findable(*o)) out.push_back(o);
}

std::size_t TagIndex::count(std::string_view tag) const {
    auto it = index_.find(tag);
    if (it == index_.end()) return 0;
    std::size_t n = 0;
    for (GameObject* o : it->second)
        if (findable(*o)) ++n;
    return n;
}

}
