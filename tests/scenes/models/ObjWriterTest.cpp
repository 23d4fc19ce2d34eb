/*
 * Writes a two-part model to a string stream and parses the text back, tallying the OBJ tags to
 * compare with the model's own totals. A second test covers saving to a directory that does not
 * exist, which must return false and log one error.
 */
#include "scenes/models/ObjWriter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "scenes/models/MeshBuilder.h"

namespace trelm {
namespace {

TEST(ObjWriterTest, WritesEveryPartInRootSpaceWithGlobalIndices) {
    Model m("pair");
    MeshBuilder b;
    b.box({0, 0, 0}, {1, 1, 1});
    m.addPart("A", "Body", {1, 1, 1, 1}, b.take());
    b.triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    m.addPart("B", "Light", {0.5f, 0.5f, 0.5f, 1}, b.take(), {10, 0, 0});

    std::ostringstream out;
    ObjWriter::write(m, out);
    std::istringstream in(out.str());
    std::string line;
    int v = 0, f = 0, objects = 0;
    // OBJ indices start at one, so with 24 box vertices and 3 triangle vertices the highest index
    // must be 27, not 26.
    std::size_t maxIndex = 0;
    float maxX = -1e9f;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string tag;
        ls >> tag;
        if (tag == "v") {
            ++v;
            float x;
            ls >> x;
            maxX = std::max(maxX, x);
        } else if (tag == "f") {
            ++f;
            // Only the position index before the first slash counts; a corner without a slash is
            // taken whole.
            std::string corner;
            while (ls >> corner) maxIndex = std::max(maxIndex, std::stoul(corner.substr(0, corner.find('/'))));
        } else if (tag == "o") {
            ++objects;
        }
    }
    EXPECT_EQ(objects, 2);
    EXPECT_EQ(static_cast<std::size_t>(v), m.vertexCount());
    EXPECT_EQ(static_cast<std::size_t>(f), m.triangleCount());
    // The second part's faces point past the first part's vertices, and its pose is applied.
    EXPECT_EQ(maxIndex, m.vertexCount());
    // The box reaches x = 0.5 and the triangle x = 1, so only the offset of 10 gives 11.
    EXPECT_NEAR(maxX, 11.0f, 1e-4f);
}

TEST(ObjWriterTest, SaveReportsAnUnwritablePath) {
    Log log(false);
    EXPECT_FALSE(ObjWriter::save(Model("x"), "/nonexistent-dir/x.obj", log));
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

}
}
