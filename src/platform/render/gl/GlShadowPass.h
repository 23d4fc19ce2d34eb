#pragma once
// The sun's shadow map: casters drawn depth-only, instanced, into a depth texture from the light's
// fitted view (see ShadowFit). The mesh pass then compares against it with a filtered lookup.
//
// Drawing every caster every frame would double the triangles a frame sets up, the dearest work
// on a software rasteriser. So what stood still since the last frame is drawn into a map of its
// own and kept, for a view a margin wider than needed, until the camera wanders past the margin;
// where something drawn in it moves away only its rectangle is drawn again, and what comes to rest
// is drawn on top. What moves is
// drawn each frame into a second map over a copy of the kept one, and only over the rectangle it
// can shade: that copy (and the mending of last frame's rectangle) is a plain copy of texels,
// where a second lookup in every receiving pixel cost a software rasteriser a fifth of its frame.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/render/gl/GlMesh.h"
#include "platform/core/Log.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShadowBatcher.h"
#include "platform/render/ShadowFit.h"

namespace trelm {

// What the mesh pass needs to receive the shadow.
struct GlShadowInput {
    unsigned texture = 0;    // the map, what moves drawn in
    glm::mat4 matrix{1.0f};  // world to map: xy in 0..1, z the depth to compare
    glm::vec3 params{0.0f};  // depth bias in map units, fade start (view depth), 1 / fade length
    float normalOffset = 0;  // world metres the lookup moves off the surface
};

class GlShadowPass {
public:
    // Needs a current GL context; check error() afterwards. The maps are made on first use.
    explicit GlShadowPass(const LogTarget& log);
    ~GlShadowPass();
    GlShadowPass(const GlShadowPass&) = delete;
    GlShadowPass& operator=(const GlShadowPass&) = delete;

    // Brings the map up to date with the list's casters; false (and nothing drawn) when the list
    // has shadows off or the map cannot be made. Leaves a framebuffer of its own bound.
    bool draw(const RenderList& list, const GlResources& resources, RenderStats& stats);
    // The map and how to look it up, valid after a draw that returned true.
    const GlShadowInput& input() const { return input_; }
    // Frees both maps; the next draw makes them again and redraws every caster.
    void releaseMaps();
    // Why the shader failed to build, empty when fine.
    const std::string& error() const { return program_.error(); }

private:
    const LogTarget& log_;
    struct Map {
        unsigned fbo = 0, depth = 0;
    };
    bool allocate(int size);
    bool makeMap(Map& map, int size);
    // Draws `which` (indices into the list) into `map`, clearing it first when asked.
    void drawCasters(const RenderList& list, const GlResources& resources, const std::vector<std::uint32_t>& which,
                     const Map& map, bool clear, RenderStats& stats);

    GlProgram program_;
    int uLightViewProjection_ = -1;
    unsigned buffer_ = 0;
    int size_ = 0;
    bool failed_ = false;  // the maps could not be made at size_

    Map still_;
    Map working_;             // still_ with this frame's moving casters drawn in
    bool workingStale_ = true;  // still_ changed since working_ was copied from it
    TexelRect dirty_;         // where working_ holds moving casters drawn in an earlier frame
    TexelRect staleRect_;     // where still_ changed since working_ took its texels
    // The texels of the map a caster may cover (view_ as it is now).
    TexelRect rectOf(const MeshInstance& caster, const GlResources& resources) const;
    // Copies `rect` of still_'s texels into working_ (all of them for an empty rect).
    void copyStill(const TexelRect& rect);

    ShadowView view_;            // what still_ was drawn for
    ShadowSettings drawnWith_;   // and with which settings
    bool stillDrawn_ = false;
    // Every caster drawn into still_, as placed, with the texels it may cover.
    std::unordered_map<std::uint64_t, TexelRect> inStill_;
    std::unordered_set<std::uint64_t> seen_;     // every caster as placed last frame
    std::unordered_set<std::uint64_t> seenNow_, stillNow_;
    std::vector<std::uint32_t> stillCasters_, movingCasters_, addedCasters_, redrawn_;

    ShadowBatcher batcher_;
    std::vector<GlInstance> instances_;
    GlShadowInput input_;
};

}
