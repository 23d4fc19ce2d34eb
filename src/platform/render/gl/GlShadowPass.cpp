#include "platform/render/gl/GlShadowPass.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlShaders.h"

namespace trelm {
namespace {

// From clip space (-1..1) to map coordinates (0..1) in all three axes.
const glm::mat4 kToMap(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1);

}

GlShadowPass::GlShadowPass() {
    glGenBuffers(1, &buffer_);
    if (!program_.build("shadow", GlShaders::shadowVertex, GlShaders::shadowFragment)) return;
    uLightViewProjection_ = program_.uniform("u_lightViewProjection");
}

GlShadowPass::~GlShadowPass() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteTextures(1, &depth_);
}

bool GlShadowPass::allocate(int size) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    size = std::clamp(size, 16, std::max(16, static_cast<int>(maxSize)));
    if (size == size_) return !failed_;
    size_ = size;
    if (!depth_) {
        glGenTextures(1, &depth_);
        glGenFramebuffers(1, &fbo_);
    }
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Comparison with linear filtering: each lookup weighs the four nearest texels' verdicts.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    failed_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE;
    if (failed_) Log::error("render: shadow map of " + std::to_string(size) + " texels is incomplete; no shadows");
    return !failed_;
}

bool GlShadowPass::draw(const RenderList& list, const GlResources& resources, RenderStats& stats) {
    if (!list.shadows.enabled || !program_.id() || !allocate(list.shadows.mapSize)) return false;
    const ShadowView view = fitShadowView(list.camera, list.light.direction, list.shadows);
    batcher_.build(list.meshes, view.viewProjection, resources.meshBounds());

    const auto& order = batcher_.order();
    instances_.resize(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        std::memcpy(instances_[i].model, &list.meshes[order[i]].model[0][0], sizeof instances_[i].model);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(GlInstance)),
                 instances_.empty() ? nullptr : instances_.data(), GL_STREAM_DRAW);

    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Closed meshes draw their faces turned from the sun: a lit face then compares against the far
    // side of its own mesh and never shadows itself, so the bias can stay small enough that
    // shadows keep touching what casts them. Double-sided ones draw both faces, pushed back a little.
    glFrontFace(GL_CCW);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    program_.use();
    glUniformMatrix4fv(uLightViewProjection_, 1, GL_FALSE, &view.viewProjection[0][0]);
    int cull = -1;
    for (const ShadowBatch& b : batcher_.batches()) {
        const GlMesh* mesh = resources.mesh(b.mesh);
        if (!mesh) continue;
        const int wantCull = b.doubleSided ? 0 : 1;
        if (wantCull != cull) {
            if (wantCull)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
            cull = wantCull;
        }
        mesh->bindInstanced(buffer_, b.first * sizeof(GlInstance));
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount(), GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.count));
        ++stats.drawCalls;
        ++stats.shadowDrawCalls;
        stats.shadowCasters += b.count;
        stats.triangles += static_cast<std::uint64_t>(mesh->indexCount() / 3) * b.count;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);

    input_.texture = depth_;
    input_.matrix = kToMap * view.viewProjection;
    const float texel = 1.0f / static_cast<float>(size_);
    const float fadeStart = list.shadows.distance * 0.8f;
    input_.params = glm::vec4(texel * 0.75f, 0.05f / view.depthRange, fadeStart,
                              1.0f / std::max(list.shadows.distance - fadeStart, 0.01f));
    input_.normalOffset = view.texelSize;
    return true;
}

}
