#pragma once
// A fault in the scene content (missing reference, missing named object, index past the end).
// Thrown where it is found; the engine's dispatcher catches it at the callback boundary, logs it
// naming the script and the step, and lets the rest of the scene run on.
#include <stdexcept>
#include <string>

namespace trelm {

class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& what) : std::runtime_error(what) {}
};

}
