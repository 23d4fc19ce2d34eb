/*
 * Builds one sky program per fog mode up front, then each frame picks the one matching the list's
 * fog and draws a single triangle with it. The colours, the fog and a rotation-only inverse matrix
 * go in as uniforms, so no vertex data is needed. The draw tests depth without writing it, so it
 * has to come after the opaque geometry.
 */
#include "platform/render/gl/GlSkyPass.h"

#include <algorithm>

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlShaders.h"

namespace trelm {

GlSkyPass::GlSkyPass() {
    // Core profiles refuse draws without a vertex array, even one with no attributes.
    glGenVertexArrays(1, &vao_);
    // The order here must match the mode numbers draw picks: 0 no fog, 1 linear, 2 exponential.
    const char* defines[] = {"", "#define FOG_LINEAR\n", "#define FOG_EXP\n"};
    for (int mode = 0; mode < 3; ++mode) {
        Variant& v = variants_[mode];
        if (!v.program.build("sky", GlShaders::skyVertex, GlShaders::skyFragment, defines[mode])) {
            // Only the first failure is kept, and the other variants are still built; draw skips a
            // variant whose program has no id.
            if (error_.empty()) error_ = v.program.error();
            continue;
        }
        const GlProgram& p = v.program;
        v.uInverse = p.uniform("u_inverseViewProjection");
        v.uTop = p.uniform("u_top");
        v.uHorizon = p.uniform("u_horizon");
        v.uGround = p.uniform("u_ground");
        v.uExposure = p.uniform("u_exposure");
        v.uEye = p.uniform("u_eye");
        v.uFogColor = p.uniform("u_fogColor");
        v.uFog = p.uniform("u_fog");
    }
}

GlSkyPass::~GlSkyPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlSkyPass::draw(const RenderList& list, RenderStats& stats) {
    const Fog& f = list.fog;
    const int mode = f.mode == FogMode::Linear ? 1 : f.mode == FogMode::Exponential ? 2 : 0;
    const Variant& v = variants_[mode];
    if (!list.sky.enabled || !v.program.id()) return;
    // Rotation only: the sky is infinitely far, so the camera's position must not move it.
    const glm::mat4 rotation(glm::mat3(list.camera.view));
    const glm::mat4 inverse = glm::inverse(list.camera.projection * rotation);
    v.program.use();
    glUniformMatrix4fv(v.uInverse, 1, GL_FALSE, &inverse[0][0]);
    const Sky& s = list.sky;
    glUniform3f(v.uTop, s.top.r, s.top.g, s.top.b);
    glUniform3f(v.uHorizon, s.horizon.r, s.horizon.g, s.horizon.b);
    glUniform3f(v.uGround, s.ground.r, s.ground.g, s.ground.b);
    glUniform1f(v.uExposure, s.exposure);
    const glm::mat4& p = list.camera.projection;
    // Recovers the far distance from a perspective matrix with -1..1 clip depth: near 1 and far 3
    // give p[2][2] = -2 and p[3][2] = -3, so -3 / -1 = 3.
    const float farDepth = p[3][2] / (p[2][2] + 1.0f);
    const float height = std::max(list.camera.position().y - s.groundHeight, 0.0f);
    glUniform2f(v.uEye, height, farDepth);
    glUniform3f(v.uFogColor, f.color.r, f.color.g, f.color.b);
    // The floor keeps equal start and end from dividing by zero; the factor is then 10000, a
    // nearly hard edge.
    glUniform3f(v.uFog, f.start, 1.0f / std::max(f.end - f.start, 0.0001f), f.density);
    glEnable(GL_DEPTH_TEST);
    // The sky lies at the far plane, where GL_LESS would reject it against a depth buffer cleared
    // to 1.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Depth writes must come back on, since a masked depth buffer also ignores glClear.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    ++stats.drawCalls;
    ++stats.triangles;
}

}
