/*
 * Turns a frame's mesh list into instanced GL draws. One pass over the batcher's order packs every
 * instance into a single buffer, and the opaque and blended draws then walk their own batches as
 * ranges of that buffer. Both keep reading the render list through a stored pointer, so it must
 * stay alive and unchanged until the last draw. Shader programs are cached by feature bits, and
 * each remembers the frame for which it last received the camera, light, fog and shadow values.
 */
#include "platform/render/gl/GlMeshPass.h"

#include <cstring>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlShaders.h"

namespace trelm {
namespace {

// The texture unit the shadow map stays bound to while meshes draw.
constexpr int kShadowUnit = 2;

// Each set bit adds one define: features 5 (texture 1 + lit 4) gives TEXTURE and LIT.
std::string definesFor(unsigned f) {
    std::string d;
    if (f & GlMeshPass::featureTexture) d += "#define TEXTURE\n";
    if (f & GlMeshPass::featureDetail) d += "#define DETAIL\n";
    if (f & GlMeshPass::featureLit) d += "#define LIT\n";
    if (f & GlMeshPass::featureClip) d += "#define CLIP\n";
    if (f & GlMeshPass::featureBlend) d += "#define BLEND\n";
    if (f & GlMeshPass::featureFogLinear) d += "#define FOG_LINEAR\n";
    if (f & GlMeshPass::featureFogExp) d += "#define FOG_EXP\n";
    if (f & GlMeshPass::featureShadow) d += "#define SHADOW\n";
    return d;
}

}

// The log is kept by reference, so its target must outlive this pass.
GlMeshPass::GlMeshPass(const LogTarget& log) : log_(log) { glGenBuffers(1, &buffer_); }

GlMeshPass::~GlMeshPass() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

// A failed build stays in the map with ok false, so it is logged once and not compiled again for
// each batch. Map nodes do not move, so returned pointers stay valid while further variants are
// added.
GlMeshPass::Variant* GlMeshPass::variant(unsigned features) {
    auto it = variants_.find(features);
    if (it != variants_.end()) return it->second.ok ? &it->second : nullptr;
    Variant& v = variants_[features];
    v.ok = v.program.build("mesh", GlShaders::meshVertex, GlShaders::meshFragment, definesFor(features));
    if (!v.ok) {
        log_.error("render: " + v.program.error());
        return nullptr;
    }
    const GlProgram& p = v.program;
    v.viewProjection = p.uniform("u_viewProjection");
    v.depthRow = p.uniform("u_depthRow");
    v.uvTransform = p.uniform("u_uvTransform");
    v.detailScale = p.uniform("u_detailScale");
    v.toLight = p.uniform("u_toLight");
    v.lightColor = p.uniform("u_lightColor");
    v.ambient = p.uniform("u_ambient");
    v.detailStrength = p.uniform("u_detailStrength");
    v.alphaClip = p.uniform("u_alphaClip");
    v.fogColor = p.uniform("u_fogColor");
    v.fogParams = p.uniform("u_fogParams");
    v.shadowMatrix = p.uniform("u_shadowMatrix");
    v.shadowParams = p.uniform("u_shadowParams");
    v.shadowNormalOffset = p.uniform("u_shadowNormalOffset");
    // glUniform1i writes to the current program, hence use() first. Sampler units stay with the
    // program, so setting them once is enough.
    p.use();
    glUniform1i(p.uniform("u_texture"), 0);
    glUniform1i(p.uniform("u_detail"), 1);
    glUniform1i(p.uniform("u_shadowMap"), kShadowUnit);
    return &v;
}

bool GlMeshPass::warm(unsigned features) { return variant(features) != nullptr; }

void GlMeshPass::prepare(const RenderList& list, const GlResources& resources) {
    // Counting starts at 1 here, so a new variant, whose frame is 0, counts as stale.
    ++frame_;
    list_ = &list;
    // Last frame's shadow is dropped, which is why setShadow has to follow this call.
    shadow_ = nullptr;
    viewProjection_ = list.camera.projection * list.camera.view;
    batcher_.build(list.meshes, viewProjection_, list.camera.position(), resources.meshBounds());
    const auto& order = batcher_.order();
    instances_.resize(order.size());
    // Instance i in the buffer belongs to order[i], so a batch's first and count index both
    // arrays.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const MeshInstance& src = list.meshes[order[i]];
        GlInstance& dst = instances_[i];
        std::memcpy(dst.model, &src.model[0][0], sizeof dst.model);
        // A scale of (2, 1, 1) gives the diagonal (0.5, 1, 1), so normals can leave here with a
        // length other than one.
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(src.model)));
        std::memcpy(dst.normal, &normal[0][0], sizeof dst.normal);
        const Color& c = src.material.color;
        dst.color[0] = c.r;
        dst.color[1] = c.g;
        dst.color[2] = c.b;
        dst.color[3] = c.a;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Re-specifying the whole store each frame lets the driver hand out fresh memory instead of waiting
    // for last frame's draws to finish reading it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(GlInstance)),
                 instances_.empty() ? nullptr : instances_.data(), GL_STREAM_DRAW);
}

void GlMeshPass::drawOpaque(const GlResources& resources, RenderStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    drawBatches(batcher_.opaque(), resources, stats);
}

void GlMeshPass::drawBlended(const GlResources& resources, RenderStats& stats) {
    if (batcher_.blended().empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Blended surfaces are still hidden by opaque ones in front, but do not hide each other.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75,
    // where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawBatches(batcher_.blended(), resources, stats);
    // Depth writes go back on because a later depth clear also obeys this mask.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// One receiving instance is enough, as a batch is a single draw with a single program.
bool GlMeshPass::receives(const MeshBatch& b) const {
    const auto& order = batcher_.order();
    for (std::uint32_t i = b.first; i < b.first + b.count; ++i)
        if (list_->meshes[order[i]].material.receivesShadow) return true;
    return false;
}

void GlMeshPass::drawBatches(const std::vector<MeshBatch>& batches, const GlResources& resources,
                             RenderStats& stats) {
    if (batches.empty() || !list_) return;
    const RenderList& list = *list_;
    unsigned fog = 0;
    if (list.fog.mode == FogMode::Linear) fog = featureFogLinear;
    if (list.fog.mode == FogMode::Exponential) fog = featureFogExp;
    const glm::mat4& view = list.camera.view;
    // GLM indexes column first, so this gathers the view matrix's third row. Its dot product with
    // a world position (w = 1) is the view-space z: with an unrotated camera at z = 5 the row is
    // (0, 0, 1, -5) and the origin gives -5.
    const glm::vec4 depthRow(view[0][2], view[1][2], view[2][2], view[3][2]);
    // Normalizing a zero direction would give NaNs, so such a light shines from straight above.
    const Vec3 toLight = glm::length(list.light.direction) > 0.0f ? -glm::normalize(list.light.direction) : Vec3(0, 1, 0);
    const Vec3 lightColor = Vec3(list.light.color.r, list.light.color.g, list.light.color.b) * list.light.intensity;

    // A mirrored view (one that keeps +X on the right while looking down +Z) turns the winding
    // of every triangle around, so the front faces are the clockwise ones then.
    glFrontFace(glm::determinant(glm::mat3(list.camera.view)) < 0.0f ? GL_CW : GL_CCW);
    // Bound once for all batches, since the loop below rebinds only units 0 and 1.
    if (shadow_) {
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadow_->texture);
        glActiveTexture(GL_TEXTURE0);
    }
    const Variant* current = nullptr;
    // -1 matches neither state, so the first batch always sets culling.
    int cull = -1;
    unsigned boundTexture = 0, boundDetail = 0;
    for (const MeshBatch& b : batches) {
        const GlMesh* mesh = resources.mesh(b.mesh);
        if (!mesh) continue;
        const DrawMaterial& m = *b.material;
        // A lit, textured material in linear fog gives 4 + 1 + 32 = 37; taking the shadow adds
        // 128, for 165.
        unsigned features = fog;
        if (m.texture.valid()) features |= featureTexture;
        if (m.detailTexture.valid()) features |= featureDetail;
        if (m.lit) features |= featureLit;
        // The scan over the instances runs last, only for lit batches in a frame that has a
        // shadow.
        if (m.lit && shadow_ && receives(b)) features |= featureShadow;
        if (m.alphaClip > 0.0f) features |= featureClip;
        if (m.blend == BlendMode::Alpha) features |= featureBlend;
        Variant* v = variant(features);
        if (!v) continue;
        if (v != current) {
            v->program.use();
            current = v;
            // Uniform values live in the program, so a variant used by both the opaque and blended
            // draws is filled once per frame. A shadow changed between those draws would not reach
            // variants already filled.
            if (v->frame != frame_) {
                v->frame = frame_;
                glUniformMatrix4fv(v->viewProjection, 1, GL_FALSE, &viewProjection_[0][0]);
                glUniform4fv(v->depthRow, 1, &depthRow[0]);
                glUniform3fv(v->toLight, 1, &toLight[0]);
                glUniform3fv(v->lightColor, 1, &lightColor[0]);
                glUniform3f(v->ambient, list.ambient.r, list.ambient.g, list.ambient.b);
                glUniform3f(v->fogColor, list.fog.color.r, list.fog.color.g, list.fog.color.b);
                glUniform3f(v->fogParams, list.fog.start, list.fog.end, list.fog.density);
                if (shadow_) {
                    glUniformMatrix4fv(v->shadowMatrix, 1, GL_FALSE, &shadow_->matrix[0][0]);
                    glUniform3fv(v->shadowParams, 1, &shadow_->params[0]);
                    glUniform1f(v->shadowNormalOffset, shadow_->normalOffset);
                }
            }
        }
        // These come from the batch's one material; only transform and colour vary per instance.
        glUniform4f(v->uvTransform, m.textureOffset.x, m.textureOffset.y, m.textureScale.x, m.textureScale.y);
        glUniform2f(v->detailScale, m.detailScale.x, m.detailScale.y);
        glUniform1f(v->detailStrength, m.detailStrength);
        glUniform1f(v->alphaClip, m.alphaClip);
        const unsigned tex = resources.textureName(m.texture);
        if (tex != boundTexture) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, tex);
            boundTexture = tex;
        }
        const unsigned detail = resources.textureName(m.detailTexture);
        if (detail != boundDetail) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, detail);
            glActiveTexture(GL_TEXTURE0);
            boundDetail = detail;
        }
        setFaceCulling(!m.doubleSided, cull);
        mesh->drawInstanced(buffer_, b.first, b.count);
        ++stats.drawCalls;
        // 36 indices drawn 10 times count as 12 * 10 = 120 triangles, multiplied in 64 bits.
        stats.triangles += static_cast<std::uint64_t>(mesh->indexCount() / 3) * b.count;
        stats.meshInstances += b.count;
    }
    // Unbinding keeps later index buffer binds from changing the last mesh's vertex array.
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
}

}
