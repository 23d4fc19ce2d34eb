/*
 * Turns the list's sprites into world-space triangles each frame and draws them blended, farthest
 * first. The draw method sorts indices by view depth, writes six vertices per sprite in that order
 * into one buffer, then walks the same order and issues a draw for each run that shares texture
 * and blend. Since vertices and indices share one order, a position in the sorted list times six
 * is its first vertex.
 */
#include "platform/render/gl/GlSpritePass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlShaders.h"

namespace trelm {
namespace {
const void* spriteByteOffset(std::size_t n) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(n)); }
}

GlSpritePass::GlSpritePass() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The attribute numbers and component counts below must agree with the sprite vertex shader's
    // inputs and with the order of fields in Vertex.
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, spriteByteOffset(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, spriteByteOffset(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, spriteByteOffset(offsetof(Vertex, r)));
    glBindVertexArray(0);
    if (!program_.build("sprite", GlShaders::spriteVertex, GlShaders::spriteFragment)) return;
    uViewProjection_ = program_.uniform("u_viewProjection");
    program_.use();
    glUniform1i(program_.uniform("u_texture"), 0);
}

GlSpritePass::~GlSpritePass() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlSpritePass::draw(const RenderList& list, const GlResources& resources, RenderStats& stats) {
    if (list.sprites.empty() || !program_.id()) return;
    const glm::mat4& view = list.camera.view;
    // The rows of the view matrix's rotation are the camera's axes in world space, and glm indexes
    // column first, so row 0 is view[0][0], view[1][0], view[2][0].
    const Vec3 right(view[0][0], view[1][0], view[2][0]);
    const Vec3 up(view[0][1], view[1][1], view[2][1]);
    const glm::vec4 depthRow(view[0][2], view[1][2], view[2][2], view[3][2]);

    const auto& sprites = list.sprites;
    order_.resize(sprites.size());
    depth_.resize(sprites.size());
    for (std::uint32_t i = 0; i < sprites.size(); ++i) {
        order_[i] = i;
        // View space looks down -z, so the negated value grows with distance: a sprite at view z =
        // -5 gets depth 5.
        depth_[i] = -glm::dot(depthRow, glm::vec4(sprites[i].position, 1.0f));
    }
    // Sorting indices leaves the list untouched, and a stable sort keeps sprites of equal depth in
    // list order, so they don't swap from frame to frame.
    std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) { return depth_[a] > depth_[b]; });

    vertices_.clear();
    vertices_.reserve(sprites.size() * 6);
    for (std::uint32_t idx : order_) {
        const Sprite& s = sprites[idx];
        const float angle = glm::radians(s.rotationDegrees);
        const float c = std::cos(angle), sn = std::sin(angle);
        // Half extents, because the corners run from -1 to 1. Planar sprites take their own axes
        // and ignore the rotation; for the others, 90 degrees turns the x axis from the camera's
        // right to its up.
        const Vec3 ax = (s.planar ? s.across : right * c + up * sn) * (s.size.x * 0.5f);
        const Vec3 ay = (s.planar ? s.up : up * c - right * sn) * (s.size.y * 0.5f);
        auto corner = [&](float kx, float ky, float u, float v) {
            const Vec3 p = s.position + ax * kx + ay * ky;
            return Vertex{p.x, p.y, p.z, u, v, s.color.r, s.color.g, s.color.b, s.color.a};
        };
        // The uv rectangle holds the bottom-left corner in x, y and the top-right in z, w.
        const Vertex bl = corner(-1, -1, s.uv.x, s.uv.y), br = corner(1, -1, s.uv.z, s.uv.y);
        const Vertex tr = corner(1, 1, s.uv.z, s.uv.w), tl = corner(-1, 1, s.uv.x, s.uv.w);
        vertices_.insert(vertices_.end(), {bl, br, tr, bl, tr, tl});
    }

    // The array buffer binding isn't part of the vertex array's state, so it is bound again before
    // the upload.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    program_.use();
    const glm::mat4 viewProjection = list.camera.projection * view;
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
    glBindVertexArray(vao_);
    glEnable(GL_DEPTH_TEST);
    // Blended quads must not write depth, or the transparent parts of one could hide a sprite
    // drawn after it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);

    std::size_t start = 0;
    while (start < order_.size()) {
        const Sprite& first = sprites[order_[start]];
        std::size_t end = start + 1;
        // Only neighbours in depth order are merged. Gathering equal textures from further along
        // would break back to front blending, so textures A, B, A cost three draws.
        while (end < order_.size() && sprites[order_[end]].texture == first.texture &&
               sprites[order_[end]].additive == first.additive)
            ++end;
        // Additive sprites add light but leave the target's alpha alone; the others build it up
        // like coverage, so 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        if (first.additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, resources.textureName(first.texture));
        // A run of sorted positions 2 to 4 has start 2 and end 5, so it draws 18 vertices from
        // vertex 12.
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((end - start) * 6));
        ++stats.drawCalls;
        stats.triangles += (end - start) * 2;
        start = end;
    }
    stats.sprites += static_cast<std::uint32_t>(sprites.size());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}
