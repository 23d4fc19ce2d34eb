/*
 * Writes a model as OBJ text, part by part, with each pose baked into positions and normals.
 * save() opens the file and hands its stream to write(), which does no error checking, so save()
 * tests the stream afterwards.
 */
#include "scenes/models/ObjWriter.h"

#include <fstream>

#include <glm/mat3x3.hpp>

#include "platform/core/Log.h"

namespace trelm {

void ObjWriter::write(const Model& model, std::ostream& out) {
    out << "# " << model.name() << ": " << model.parts().size() << " parts, " << model.vertexCount()
        << " vertices, " << model.triangleCount() << " triangles\n";
    std::size_t offset = 1;  // OBJ indices are 1-based and global across objects
    for (const ModelPart& part : model.parts()) {
        out << "o " << part.name << "\n# material " << part.material << "\n";
        const glm::mat4 m = part.localMatrix();
        // The inverse transpose keeps normals perpendicular to their faces under uneven scale.
        // With scale (2, 1, 1), a normal along (1, 1, 0) becomes (0.5, 1, 0) before normalizing.
        const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
        for (const MeshVertex& v : part.mesh.vertices) {
            const Vec3 p = Vec3(m * glm::vec4(v.position, 1.0f));
            out << "v " << p.x << ' ' << p.y << ' ' << p.z << ' ' << part.color.r * v.color.r << ' '
                << part.color.g * v.color.g << ' ' << part.color.b * v.color.b << '\n';
        }
        for (const MeshVertex& v : part.mesh.vertices) out << "vt " << v.uv.x << ' ' << v.uv.y << '\n';
        for (const MeshVertex& v : part.mesh.vertices) {
            const Vec3 q = glm::normalize(n * v.normal);
            out << "vn " << q.x << ' ' << q.y << ' ' << q.z << '\n';
        }
        // Stops before an incomplete trailing triple; an empty index list writes no faces.
        for (std::size_t i = 0; i + 2 < part.mesh.indices.size(); i += 3) {
            out << 'f';
            for (std::size_t k = 0; k < 3; ++k) {
                const std::size_t idx = part.mesh.indices[i + k] + offset;
                // One index serves position, UV and normal because each vertex wrote one of each,
                // in the same order.
                out << ' ' << idx << '/' << idx << '/' << idx;
            }
            out << '\n';
        }
        offset += part.mesh.vertices.size();
    }
}

bool ObjWriter::save(const Model& model, const std::string& path, LogTarget log) {
    std::ofstream file(path);
    if (!file) {
        log.error("ObjWriter: cannot open " + path);
        return false;
    }
    write(model, file);
    // Pushes buffered text out now, so a late write failure shows in the check below.
    file.flush();
    if (!file) {
        log.error("ObjWriter: failed writing " + path);
        return false;
    }
    return true;
}

}
