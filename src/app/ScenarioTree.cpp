/*
 * Writes the object hierarchy as indented text through one recursive printer. Both entry points
 * hand it their starting objects: a single object starts at depth 0 under its full path, while the
 * roots of the active and persistent scenes start at depth 1 beneath a heading line.
 */
#include "app/ScenarioTree.h"

#include <string>

#include "platform/core/Engine.h"

namespace trelm {

namespace {

void printObject(const GameObject& o, std::ostream& out, int depth, const std::string& name) {
    // A destroyed object ends the recursion here, so its children are not printed either.
    if (o.destroyed()) return;
    // Quoted as a scenario line would need it, so the line can be copied into a selector.
    const bool blanks = name.empty() || name.find_first_of(" \t") != std::string::npos;
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << (blanks ? "\"" + name + "\"" : name);
    if (o.tag() != "Untagged") out << " #" << o.tag();
    if (!o.activeSelf()) out << " (inactive)";
    const char* sep = ": ";
    for (const auto& c : o.components()) {
        // A component without a lifetime token is left out; `sep` changes only after a printed
        // one, so the list still opens with a colon.
        if (!c->lifetime().token()) continue;
        out << sep << c->typeInfo().name() << (c->enabled() ? "" : " (off)");
        sep = ", ";
    }
    out << '\n';
    for (const GameObject* child : o.children()) printObject(*child, out, depth + 1, child->name());
}

}

void printTree(const GameObject& root, std::ostream& out) { printObject(root, out, 0, root.path()); }

void printTree(Engine& engine, std::ostream& out) {
    const Scene& active = engine.activeScene();
    out << "scene " << active.buildIndex() << " (" << active.name() << ")\n";
    for (const GameObject* root : active.roots()) printObject(*root, out, 1, root->name());
    const Scene& kept = engine.persistentScene();
    if (!kept.roots().empty()) {
        out << "kept across loads\n";
        for (const GameObject* root : kept.roots()) printObject(*root, out, 1, root->name());
    }
}

}
