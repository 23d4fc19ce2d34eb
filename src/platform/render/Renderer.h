#pragma once
// Gathers what the loaded scenes show (the highest-priority camera, the light, the sky, meshes,
// sprites, particles, the UI and immediate-mode labels) into one frame and hands it to the
// backend: OpenGL in window and offscreen modes, nothing in headless mode.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/FrameGovernor.h"
#include "platform/render/Gui.h"
#include "platform/render/Material.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderQuality.h"

namespace trelm {

class Camera;
class Engine;
class Light;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;

// One UI element to draw over the scene, with the texture of an image.
struct OverlayItem {
    UiItem item;
    const Texture* texture = nullptr;
};

class Renderer : public EngineSystem {
public:
    SystemPlace place() const override { return SystemPlace::Renderer; }
    explicit Renderer(Engine& engine);

    // Scene-wide look: ambient light, fog and the sky material. The sky reads the colour
    // properties "_SkyTint" (top), "_HorizonColor", "_GroundColor" and the float "_Exposure".
    Color ambient{0.45f, 0.47f, 0.52f, 1};
    Fog fog;
    MaterialPtr skybox;
    // Sun shadows of the first light; a scene may switch them off or tune their reach. They show
    // only while the quality setting has them too.
    ShadowSettings shadows{true};

    // The quality the settings ask for; read every frame, so a change shows on the next one. A
    // draw distance below 1 also brings the far plane and the fog in by as much, so the nearer
    // end of the world still fades out instead of stopping.
    // Under automatic quality this is where the governor starts from and the most it asks for;
    // the same quality set again keeps the governor where it is.
    void setQuality(const RenderQuality& quality);
    // The quality drawn now: the one set, or the governor's step below it.
    const RenderQuality& quality() const { return quality_; }
    // Automatic quality: the governor steps down from the quality set while frames run over the
    // display's budget, and back up while they are well under it. Off keeps the quality as set.
    void setAutoQuality(bool on);
    bool autoQuality() const { return auto_; }
    // The display's time for a frame, for the governor (1/60 s unless told).
    void setFrameBudget(double seconds) { governor_.setBudget(seconds); }
    // What one frame really cost, in seconds, from whoever runs the frame loop against a clock
    // (the window's loop, a benchmark). Runs at a fixed frame time report nothing, so they stay
    // at the quality set and draw the same picture every time.
    void reportFrameTime(double seconds);
    const FrameGovernor& governor() const { return governor_; }
    // Frees what the backend can rebuild on its own (uploaded meshes, textures, its buffers).
    void releaseCaches() { backend_->releaseCaches(); }
    // The full picture, and the cheapest one.
    static constexpr RenderQuality defaultQuality{1.0f, true, true, 1.0f};
    static constexpr RenderQuality lowQuality{0.6f, false, false, 0.4f};

    // Chooses where frames go (the null backend until set).
    void setBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }
    // Adds the UI on top of each frame (the UI toolkit's draw list).
    void setOverlaySource(std::function<void(std::vector<OverlayItem>&)> source) { overlay_ = std::move(source); }

    // Fills `list` with what the loaded scenes show now (works headless too).
    void buildList(RenderList& list);
    // The camera that draws: the highest priority among active ones, or nullptr.
    Camera* activeCamera() const;
    // Writes the current frame as a PNG; false with `error` in headless mode or on failure.
    bool screenshot(const std::string& path, std::string& error);
    const RenderStats& stats() const { return backend_->stats(); }

    // Immediate-mode labels of this frame.
    void addLabel(Gui::Label label) { labels_.push_back(std::move(label)); }
    const std::vector<Gui::Label>& labels() const { return labels_; }

    void beginDraw(Engine& engine) override;
    void draw(Engine& engine) override;

    // Components of the loaded scenes sign in while enabled.
    template <class T>
    void enlist(T* c) {
        registry<T>().push_back(c);
    }
    template <class T>
    void delist(T* c) {
        auto& r = registry<T>();
        r.erase(std::remove(r.begin(), r.end(), c), r.end());
    }

private:
    template <class T>
    std::vector<T*>& registry();

    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    std::function<void(std::vector<OverlayItem>&)> overlay_;
    std::vector<Gui::Label> labels_;
    std::vector<MeshRenderer*> meshes_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<ParticleSystem*> particles_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    RenderQuality quality_ = defaultQuality;
    RenderQuality chosen_ = defaultQuality;
    FrameGovernor governor_;
    bool auto_ = false;
    RenderList list_;
    std::vector<OverlayItem> overlayItems_;
};

template <>
inline std::vector<MeshRenderer*>& Renderer::registry<MeshRenderer>() { return meshes_; }
template <>
inline std::vector<SpriteRenderer*>& Renderer::registry<SpriteRenderer>() { return sprites_; }
template <>
inline std::vector<ParticleSystem*>& Renderer::registry<ParticleSystem>() { return particles_; }
template <>
inline std::vector<Camera*>& Renderer::registry<Camera>() { return cameras_; }
template <>
inline std::vector<Light*>& Renderer::registry<Light>() { return lights_; }

}
