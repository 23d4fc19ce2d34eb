#pragma once
// Draws mesh instances with instancing: one draw per batch the MeshBatcher forms. Shader variants
// are compiled on first use, one per combination of material features and fog mode, so each
// draw runs only the work its material needs.
#include <map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/gl/GlMesh.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/GlShadowPass.h"
#include "platform/render/MeshBatcher.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderStats.h"

namespace trelm {

class GlMeshPass {
public:
    // Needs a current GL context.
    // Writes its warnings to `log` (its renderer's).
    explicit GlMeshPass(const LogTarget& log);
    ~GlMeshPass();
    GlMeshPass(const GlMeshPass&) = delete;
    GlMeshPass& operator=(const GlMeshPass&) = delete;

    // Batches the list's instances and uploads their per-instance data; call once per frame first.
    void prepare(const RenderList& list, const GlResources& resources);
    // Draws the opaque batches with depth writes.
    void drawOpaque(const GlResources& resources, RenderStats& stats);
    // Draws the alpha-blended batches back to front without depth writes.
    void drawBlended(const GlResources& resources, RenderStats& stats);
    // Builds the shader variant for `features` now; false (and a logged error) if it does not compile.
    bool warm(unsigned features);
    // Lit materials receive this frame's sun shadow; nullptr draws without (call after prepare).
    void setShadow(const GlShadowInput* shadow) { shadow_ = shadow; }

    // Variant feature bits.
    static constexpr unsigned featureTexture = 1, featureDetail = 2, featureLit = 4, featureClip = 8,
                              featureBlend = 16, featureFogLinear = 32, featureFogExp = 64, featureShadow = 128;

private:
    const LogTarget& log_;
    struct Variant {
        GlProgram program;
        bool ok = false;
        unsigned frame = 0;  // last frame its frame-wide uniforms were set
        int viewProjection = -1, depthRow = -1, uvTransform = -1, detailScale = -1, toLight = -1, lightColor = -1,
            ambient = -1, detailStrength = -1, alphaClip = -1, fogColor = -1, fogParams = -1, shadowMatrix = -1,
            shadowParams = -1, shadowNormalOffset = -1;
    };
    Variant* variant(unsigned features);
    void drawBatches(const std::vector<MeshBatch>& batches, const GlResources& resources, RenderStats& stats);
    // Whether any instance of the batch takes the shadow.
    bool receives(const MeshBatch& b) const;

    std::map<unsigned, Variant> variants_;
    MeshBatcher batcher_;
    std::vector<GlInstance> instances_;
    unsigned buffer_ = 0;
    unsigned frame_ = 0;
    const RenderList* list_ = nullptr;
    const GlShadowInput* shadow_ = nullptr;
    glm::mat4 viewProjection_{1.0f};
};

}
