#pragma once
// The engine's index of objects by tag, so tag look-ups walk only the objects carrying the tag.
// Like every look-up, it passes over inactive objects and objects whose removal is pending.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"

namespace trelm {

class GameObject;

class TagIndex {
public:
    // Indexes an object under its current tag.
    void add(GameObject& o);
    // Drops an object from the index (it is being removed).
    void remove(GameObject& o);
    // Moves an object from `oldTag` to its current tag.
    void retag(GameObject& o, const std::string& oldTag);

    // The first active object with the tag, or none.
    Ref<GameObject> first(std::string_view tag) const;
    // Every active object with the tag.
    std::vector<GameObject*> all(std::string_view tag) const;
    // The same into `out` (cleared first), so a caller that asks every frame reuses its storage.
    void all(std::string_view tag, std::vector<GameObject*>& out) const;
    // Number of active objects with the tag.
    std::size_t count(std::string_view tag) const;

private:
    void removeUnder(GameObject& o, const std::string& tag);

    // Looked up by string_view without making a string: scripts ask for tags every frame.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, Hash, std::equal_to<>> index_;
};

}
