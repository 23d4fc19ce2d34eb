#pragma once
// Wavefront OBJ export of a model, for looking at generated meshes in any 3D viewer.
#include <ostream>
#include <string>

#include "platform/core/Log.h"
#include "scenes/models/Model.h"

namespace trelm {

class ObjWriter {
public:
    // Writes every part as an OBJ object in model-root space, with vertex colours (base x tint).
    static void write(const Model& model, std::ostream& out);
    // Writes the model to `path`; returns false (and logs to `log`) if the file cannot be written.
    static bool save(const Model& model, const std::string& path, LogTarget log = {});
};

}
