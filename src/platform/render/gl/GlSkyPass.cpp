/*
 * Draws the sky as one screen-covering triangle, with all shape and colour worked out in the
 * shader from uniforms set on each draw. It sits at the far depth and writes none, so after the
 * meshes it fills only the pixels they left open.
 */
#include "platform/render/gl/GlSkyPass.h"

#include <algorithm>

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlShaders.h"

namespace trelm {

GlSkyPass::GlSkyPass() {
    // Core profiles refuse draws without a vertex array, even one with no attributes.
    glGenVertexArrays(1, &vao_);
    if (!program_.build("sky", GlShaders::skyVertex, GlShaders::skyFragment)) return;
    uInverse_ = program_.uniform("u_inverseViewProjection");
    uTop_ = program_.uniform("u_top");
    uHorizon_ = program_.uniform("u_horizon");
    uGround_ = program_.uniform("u_ground");
    uExposure_ = program_.uniform("u_exposure");
    uEye_ = program_.uniform("u_eye");
    uFogColor_ = program_.uniform("u_fogColor");
    uFog_ = program_.uniform("u_fog");
}

GlSkyPass::~GlSkyPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlSkyPass::draw(const RenderList& list, RenderStats& stats) {
    if (!list.sky.enabled || !program_.id()) return;
    // Rotation only: the sky is infinitely far, so the camera's position must not move it.
    const glm::mat4 rotation(glm::mat3(list.camera.view));
    const glm::mat4 inverse = glm::inverse(list.camera.projection * rotation);
    program_.use();
    glUniformMatrix4fv(uInverse_, 1, GL_FALSE, &inverse[0][0]);
    const Sky& s = list.sky;
    glUniform3f(uTop_, s.top.r, s.top.g, s.top.b);
    glUniform3f(uHorizon_, s.horizon.r, s.horizon.g, s.horizon.b);
    glUniform3f(uGround_, s.ground.r, s.ground.g, s.ground.b);
    glUniform1f(uExposure_, s.exposure);
    const glm::mat4& p = list.camera.projection;
    // Recovers the far plane from a perspective matrix with -1..1 clip depth. Near 1 and far 101
    // give p[2][2] = -1.02 and p[3][2] = -2.02, and -2.02 / -0.02 is 101.
    const float farDepth = p[3][2] / (p[2][2] + 1.0f);
    // A camera below the ground counts as standing on it, since a negative height would give
    // negative depths.
    const float height = std::max(list.camera.position().y - s.groundHeight, 0.0f);
    glUniform2f(uEye_, height, farDepth);
    const Fog& f = list.fog;
    glUniform3f(uFogColor_, f.color.r, f.color.g, f.color.b);
    // Only the mode in use has non-zero terms; the haze follows any fog.
    const bool linear = f.mode == FogMode::Linear, exponential = f.mode == FogMode::Exponential;
    glUniform4f(uFog_, linear ? f.start : 0.0f, linear ? 1.0f / std::max(f.end - f.start, 0.0001f) : 0.0f,
                exponential ? f.density : 0.0f, f.mode == FogMode::None ? 0.0f : 1.0f);
    glEnable(GL_DEPTH_TEST);
    // The triangle's depth equals the cleared value of 1, so GL_LESS would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Depth writes must come back on, or a later depth clear would do nothing.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    ++stats.drawCalls;
    ++stats.triangles;
}

}
