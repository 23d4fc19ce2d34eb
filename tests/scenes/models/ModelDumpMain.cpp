// Writes every kit model as an OBJ and prints its part, vertex and triangle counts and size,
// for eyeballing generated meshes in any viewer. Usage: model_dump [output-folder]
// (default: a "trelm-models" folder in the system temp folder). Not part of the test run.
#include <cstdio>
#include <filesystem>
#include <string>

#include "scenes/models/ModelKit.h"
#include "scenes/models/ObjWriter.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path dir = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "trelm-models";
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", dir.string().c_str(), error.message().c_str());
        return 1;
    }
    int failures = 0;
    std::printf("%-30s %5s %6s %6s %24s\n", "model", "parts", "verts", "tris", "size x y z (m)");
    for (const trelm::Model& m : trelm::ModelKit::catalogue()) {
        const trelm::Vec3 size = m.bounds().size();
        std::printf("%-30s %5zu %6zu %6zu %8.2f %7.2f %7.2f\n", m.name().c_str(), m.parts().size(), m.vertexCount(),
                    m.triangleCount(), size.x, size.y, size.z);
        if (!trelm::ObjWriter::save(m, (dir / (m.name() + ".obj")).string())) ++failures;
    }
    std::printf("written to %s\n", dir.string().c_str());
    return failures == 0 ? 0 : 1;
}
