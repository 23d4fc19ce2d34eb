#pragma once
// The `tree` command: the object hierarchy as text, so someone writing a scenario can see which
// paths, tags and scripts there are to select.
#include <ostream>

namespace trelm {

class Engine;
class GameObject;

// Prints `root` (by its full path) and everything under it, one object a line, indented by
// depth: the name (quoted when it holds blanks), `#Tag` unless untagged, "(inactive)" when its
// own flag is off, and the type of every component on it ("(off)" when disabled).
void printTree(const GameObject& root, std::ostream& out);
// Prints every root of the loaded scenes, a heading per scene.
void printTree(Engine& engine, std::ostream& out);

}
