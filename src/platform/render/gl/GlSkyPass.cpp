#include "platform/render/gl/GlSkyPass.h"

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
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    ++stats.drawCalls;
    ++stats.triangles;
}

}
