#include "platform/render/gl/GlShadowPass.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/render/Frustum.h"

namespace trelm {
namespace {

// From clip space (-1..1) to map coordinates (0..1) in all three axes.
const glm::mat4 kToMap(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1);

// A caster as placed: its mesh, its sides and its matrix, bit for bit.
std::uint64_t placement(const MeshInstance& i) {
    // An FNV-1a hash over the raw bytes, so the smallest change in the matrix counts as movement.
    // The doubleSided flag is included because it changes which faces are drawn into the map.
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const void* data, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (std::size_t k = 0; k < n; ++k) h = (h ^ b[k]) * 1099511628211ull;
    };
    mix(&i.mesh.value, sizeof i.mesh.value);
    const bool sides = i.material.doubleSided;
    mix(&sides, sizeof sides);
    mix(&i.model[0][0], sizeof(float) * 16);
    return h;
}

}

GlShadowPass::GlShadowPass(const LogTarget& log) : log_(log) {
    glGenBuffers(1, &buffer_);
    if (!program_.build("shadow", GlShaders::shadowVertex, GlShaders::shadowFragment)) return;
    uLightViewProjection_ = program_.uniform("u_lightViewProjection");
}

GlShadowPass::~GlShadowPass() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    releaseMaps();
}

void GlShadowPass::releaseMaps() {
    for (Map* m : {&still_, &working_}) {
        if (m->fbo) glDeleteFramebuffers(1, &m->fbo);
        if (m->depth) glDeleteTextures(1, &m->depth);
        *m = Map{};
    }
    size_ = 0;
    failed_ = false;
    stillDrawn_ = false;
    workingStale_ = true;
    dirty_ = {};
    staleRect_ = {};
    seen_.clear();
    inStill_.clear();
}

// Called again for a new size, it keeps the texture and framebuffer names and only replaces the
// storage.
bool GlShadowPass::makeMap(Map& map, int size) {
    if (!map.depth) {
        glGenTextures(1, &map.depth);
        glGenFramebuffers(1, &map.fbo);
    }
    glBindTexture(GL_TEXTURE_2D, map.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Comparison with linear filtering: each lookup weighs the four nearest texels' verdicts.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The shader reads this through a sampler2DShadow, which needs comparison mode. LEQUAL returns
    // 1, meaning lit, when the receiver is no farther from the light than the stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, map.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.depth, 0);
    const GLenum none = GL_NONE;
    // With no colour attachment, drawing and reading colour have to be turned off, or some desktop
    // GL versions call the framebuffer incomplete. The setting belongs to the framebuffer, so once
    // is enough.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool GlShadowPass::allocate(int size) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    size = std::clamp(size, 16, std::max(16, static_cast<int>(maxSize)));
    if (size == size_) return !failed_;
    size_ = size;
    stillDrawn_ = false;
    failed_ = !makeMap(still_, size);
    failed_ = !makeMap(working_, size) || failed_;
    workingStale_ = true;
    if (failed_) log_.error("render: shadow map of " + std::to_string(size) + " texels is incomplete; no shadows");
    return !failed_;
}

void GlShadowPass::drawCasters(const RenderList& list, const GlResources& resources,
                               const std::vector<std::uint32_t>& which, const Map& map, bool clear,
                               RenderStats& stats) {
    batcher_.group(list.meshes, which);
    const auto& order = batcher_.order();
    instances_.resize(order.size());
    // Instances are stored in batch order, so each batch's first and count address one unbroken
    // run. Only the matrix is filled in, as the shadow shader reads no other instance data.
    for (std::size_t i = 0; i < order.size(); ++i)
        std::memcpy(instances_[i].model, &list.meshes[order[i]].model[0][0], sizeof instances_[i].model);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Respecifying the whole buffer lets the driver hand out fresh storage while earlier draws may
    // still be reading the old one, which matters as both maps can be drawn in one frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(GlInstance)),
                 instances_.empty() ? nullptr : instances_.data(), GL_STREAM_DRAW);

    glBindFramebuffer(GL_FRAMEBUFFER, map.fbo);
    glViewport(0, 0, size_, size_);
    // glClear obeys the depth mask, so it must be on before the clear.
    glDepthMask(GL_TRUE);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    // Returning only after the clear matters: when the last still caster leaves, the map must
    // become empty and not keep its old shadow.
    if (batcher_.batches().empty()) return;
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
    glUniformMatrix4fv(uLightViewProjection_, 1, GL_FALSE, &view_.viewProjection[0][0]);
    int cull = -1;
    for (const ShadowBatch& b : batcher_.batches()) {
        const GlMesh* mesh = resources.mesh(b.mesh);
        if (!mesh) continue;
        setFaceCulling(!b.doubleSided, cull);
        mesh->drawInstanced(buffer_, b.first, b.count);
        ++stats.drawCalls;
        ++stats.shadowDrawCalls;
        stats.triangles += static_cast<std::uint64_t>(mesh->indexCount() / 3) * b.count;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
}

TexelRect GlShadowPass::rectOf(const MeshInstance& caster, const GlResources& resources) const {
    // Seen along the light the map is flat, so the caster's sphere lands as a disc of its radius.
    const glm::vec4 sphere = placedSphere(caster.model, resources.meshBounds()[caster.mesh.value]);
    const glm::vec2 at(kToMap * view_.viewProjection * glm::vec4(glm::vec3(sphere), 1.0f));
    const float r = sphere.w / (2.0f * view_.radius) + 2.0f / static_cast<float>(size_);
    return texelRect(glm::vec4(at - r, at + r), size_);
}

void GlShadowPass::copyStill(const TexelRect& rect) {
    const bool all = rect.width <= 0 || rect.height <= 0;
    const int x0 = all ? 0 : rect.x, y0 = all ? 0 : rect.y;
    const int x1 = all ? size_ : rect.x + rect.width, y1 = all ? size_ : rect.y + rect.height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, working_.fbo);
    glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    if (all) dirty_ = {};
}

bool GlShadowPass::draw(const RenderList& list, const GlResources& resources, RenderStats& stats) {
    if (!list.shadows.enabled || !program_.id() || !allocate(list.shadows.mapSize)) return false;
    const ShadowView needed = fitShadowView(list.camera, list.light.direction, list.shadows);
    const bool viewHolds = stillDrawn_ && drawnWith_ == list.shadows && covers(view_, needed);
    if (!viewHolds) view_ = fitShadowView(list.camera, list.light.direction, list.shadows, list.shadows.margin);

    // A caster stands still if it was placed just so last frame too.
    batcher_.select(list.meshes, view_.viewProjection, resources.meshBounds());
    stillCasters_.clear();
    movingCasters_.clear();
    addedCasters_.clear();
    seenNow_.clear();
    stillNow_.clear();
    for (std::uint32_t i : batcher_.selected()) {
        const std::uint64_t key = placement(list.meshes[i]);
        seenNow_.insert(key);
        if (seen_.count(key)) {
            stillCasters_.push_back(i);
            if (stillNow_.insert(key).second && !inStill_.count(key)) addedCasters_.push_back(i);
        } else {
            movingCasters_.push_back(i);
        }
    }
    std::swap(seen_, seenNow_);
    stats.shadowCasters = static_cast<std::uint32_t>(stillCasters_.size() + movingCasters_.size());

    if (!viewHolds) {
        drawCasters(list, resources, stillCasters_, still_, true, stats);
        stillDrawn_ = true;
        drawnWith_ = list.shadows;
        inStill_.clear();
        for (std::uint32_t i : stillCasters_) inStill_[placement(list.meshes[i])] = rectOf(list.meshes[i], resources);
        workingStale_ = true;
        staleRect_ = {};
    } else {
        // Traffic stops and starts all the time, and drawing the whole city again each time cost a
        // software rasteriser a fifth of its frames. So a caster that left the kept map (moved on,
        // or gone) has only its own rectangle cleared, and the casters reaching into it drawn back
        // there; one that comes to rest is drawn on top.
        TexelRect gone;
        for (auto it = inStill_.begin(); it != inStill_.end();) {
            if (stillNow_.count(it->first)) {
                ++it;
                continue;
            }
            gone = unite(gone, it->second);
            it = inStill_.erase(it);
        }
        if (gone.width > 0) {
            redrawn_.clear();
            for (std::uint32_t i : stillCasters_)
                if (overlaps(rectOf(list.meshes[i], resources), gone)) redrawn_.push_back(i);
            glEnable(GL_SCISSOR_TEST);
            glScissor(gone.x, gone.y, gone.width, gone.height);
            drawCasters(list, resources, redrawn_, still_, true, stats);
            glDisable(GL_SCISSOR_TEST);
            staleRect_ = unite(staleRect_, gone);
        }
        if (!addedCasters_.empty()) {
            drawCasters(list, resources, addedCasters_, still_, false, stats);
            for (std::uint32_t i : addedCasters_) {
                const TexelRect r = rectOf(list.meshes[i], resources);
                inStill_[placement(list.meshes[i])] = r;
                staleRect_ = unite(staleRect_, r);
            }
        }
    }

    // A caster shades only what lies straight down its light ray, which is where it stands in the
    // map; outside the moving ones' rectangle the working map is the kept one.
    TexelRect box;
    for (std::uint32_t i : movingCasters_) box = unite(box, rectOf(list.meshes[i], resources));
    input_.texture = still_.depth;
    if (box.width > 0) {
        // Mend what last frame's moving casters left and take what changed in the kept map, then
        // draw this frame's over the kept depths, only inside their rectangle.
        if (workingStale_)
            copyStill({});
        else if (const TexelRect mend = unite(dirty_, staleRect_); mend.width > 0)
            copyStill(mend);
        workingStale_ = false;
        staleRect_ = {};
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x, box.y, box.width, box.height);
        drawCasters(list, resources, movingCasters_, working_, false, stats);
        glDisable(GL_SCISSOR_TEST);
        dirty_ = box;
        input_.texture = working_.depth;
    }

    input_.matrix = kToMap * view_.viewProjection;
    const float fadeStart = list.shadows.distance * 0.8f;
    input_.params =
        glm::vec3(0.05f / view_.depthRange, fadeStart, 1.0f / std::max(list.shadows.distance - fadeStart, 0.01f));
    input_.normalOffset = view_.texelSize;
    return true;
}

}
