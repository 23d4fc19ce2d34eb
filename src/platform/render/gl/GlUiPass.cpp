/*
 * Has UiGeometry turn the list's UI items into vertices and batches, uploads the vertices in one
 * go and draws the batches in the order given, with no depth test. Two programs built from the
 * same shaders share the vertex layout, and the loop switches between them as batches call for the
 * radial one. The font atlas becomes a texture on the first draw that finds a font.
 */
#include "platform/render/gl/GlUiPass.h"

#include <cstdint>

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlShaders.h"

namespace trelm {
namespace {
const void* uiByteOffset(std::size_t n) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(n)); }
}

GlUiPass::GlUiPass() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // One vertex array serves both programs, so these attribute numbers must suit the shader with
    // and without RADIAL defined.
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, uiByteOffset(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, uiByteOffset(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, uiByteOffset(offsetof(UiVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, uiByteOffset(offsetof(UiVertex, fx)));
    glBindVertexArray(0);
    if (!program_.build("ui", GlShaders::uiVertex, GlShaders::uiFragment)) return;
    uScreen_ = program_.uniform("u_screen");
    program_.use();
    glUniform1i(program_.uniform("u_texture"), 0);
    // The UI needs both programs: if either has no id, draw returns before touching anything.
    if (!radial_.build("radial ui", GlShaders::uiVertex, GlShaders::uiFragment, "#define RADIAL\n")) return;
    uRadialScreen_ = radial_.uniform("u_screen");
    radial_.use();
    glUniform1i(radial_.uniform("u_texture"), 0);
}

GlUiPass::~GlUiPass() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlUiPass::draw(const RenderList& list, GlResources& resources, int width, int height, RenderStats& stats) {
    if (list.ui.empty() || !program_.id() || !radial_.id() || width <= 0 || height <= 0) return;
    const Font* font = Font::ui();
    // The flag is set only once a font exists, so a null font is asked for again next frame, while
    // a found one is uploaded a single time.
    if (!fontTried_ && font) {
        fontTried_ = true;
        fontTexture_ = resources.addTexture(font->atlas(), TextureSampling{false, true, false});
    }
    geometry_.build(list.ui, font, fontTexture_);
    stats.uiItems += geometry_.drawnItems();
    // Items can yield no vertices; the item count is added by then, but no GL state has changed.
    if (geometry_.vertices().empty()) return;

    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry_.vertices().size() * sizeof(UiVertex)),
                 geometry_.vertices().data(), GL_STREAM_DRAW);
    // Uniforms belong to a program, so the screen size is set on both. The plain one goes last
    // because the loop below starts with radial = false and expects it to be current.
    radial_.use();
    glUniform2f(uRadialScreen_, static_cast<float>(width), static_cast<float>(height));
    program_.use();
    glUniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
    bool radial = false;
    glBindVertexArray(vao_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha accumulates like coverage so a read-back frame stays opaque under the UI.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    for (const UiBatch& b : geometry_.batches()) {
        // Switches only when the kind changes: plain, plain, radial, plain costs two switches.
        if (b.radial != radial) {
            (b.radial ? radial_ : program_).use();
            radial = b.radial;
        }
        glBindTexture(GL_TEXTURE_2D, resources.textureName(b.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++stats.drawCalls;
        // Batches count vertices, three to a triangle, so a batch of 12 adds 4.
        stats.triangles += b.count / 3;
    }
    glDisable(GL_BLEND);
    // Depth testing is turned back on for whatever draws next.
    glEnable(GL_DEPTH_TEST);
}

}
