#pragma once
// One frame described as plain data: camera, light, sky, meshes, sprites and the UI on top.
// The scene side fills it without touching the graphics API, so it builds and tests headless.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/Math.h"

namespace trelm {

// Handle of a mesh uploaded to the renderer; 0 means none.
struct MeshId {
    std::uint32_t value = 0;
    // Whether it names something (which may since have been released).
    bool valid() const { return value != 0; }
    friend bool operator==(MeshId, MeshId) = default;
};

// Handle of a texture uploaded to the renderer; 0 means none (plain white).
struct TextureId {
    std::uint32_t value = 0;
    // Whether it names something (which may since have been released).
    bool valid() const { return value != 0; }
    friend bool operator==(TextureId, TextureId) = default;
};

struct RenderCamera {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    Color clear{0, 0, 0, 1};

    // A perspective camera at `position` looking along rotation * (0, 0, -1), vertical fov in degrees.
    static RenderCamera perspective(Vec3 position, Quat rotation, float fovYDegrees, float aspect,
                                    float nearPlane, float farPlane);
    // A perspective camera at `eye` looking at `target` with +Y up.
    static RenderCamera lookAt(Vec3 eye, Vec3 target, float fovYDegrees, float aspect, float nearPlane,
                               float farPlane);
    // The camera's world position, recovered from the view matrix.
    Vec3 position() const;
};

struct DirectionalLight {
    Vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels, from the sun towards the ground
    Color color{1, 1, 1, 1};
    float intensity = 1.0f;
};

enum class FogMode { None, Linear, Exponential };

struct Fog {
    FogMode mode = FogMode::None;
    Color color{0.5f, 0.5f, 0.5f, 1};
    float start = 10.0f;  // linear: distance where fog begins
    float end = 100.0f;   // linear: distance where only fog shows
    float density = 0.02f;  // exponential: factor = exp(-density * distance)
};

// Gradient sky drawn wherever no geometry covers the screen. Below the horizon it shows a flat
// ground in its ground colour reaching to the horizon, fogged by distance like the scene, so past
// the last mesh the world goes on into the haze instead of ending against the sky. With fog on,
// the sky's horizon band takes the fog's colour, so far ground and sky meet without a seam.
struct Sky {
    bool enabled = true;
    Color top{0.25f, 0.45f, 0.85f, 1};
    Color horizon{0.75f, 0.85f, 0.95f, 1};
    Color ground{0.35f, 0.33f, 0.3f, 1};
    float exposure = 1.0f;
    float groundHeight = 0.0f;  // world height of that far ground
};

// Sun shadows: the directional light's depth seen from the sun, in one map fitted around the view
// near the camera. Opaque meshes that cast draw into it; lit meshes receive.
struct ShadowSettings {
    bool enabled = false;
    float distance = 80.0f;       // view depth they reach; they fade out over the last part of it
    int mapSize = 2048;           // texels along each side of the map
    float casterReach = 150.0f;   // how far towards the sun, past the fitted volume, casters count
    // What stands still is drawn into the map once and kept until the view has wandered this
    // far (metres) or something in it moved; the map covers that much more around the view.
    float margin = 10.0f;

    friend bool operator==(const ShadowSettings&, const ShadowSettings&) = default;
};

enum class BlendMode { Opaque, Alpha };

struct DrawMaterial {
    Color color{1, 1, 1, 1};
    TextureId texture;
    Vec2 textureOffset{0.0f};
    Vec2 textureScale{1.0f};
    // Detail texture tiled at its own scale; mid grey leaves the colour as it is.
    TextureId detailTexture;
    Vec2 detailScale{1.0f};
    float detailStrength = 1.0f;
    bool lit = true;
    BlendMode blend = BlendMode::Opaque;
    bool doubleSided = false;
    float alphaClip = 0.0f;  // > 0: fragments whose alpha falls below are cut out
    // Lit ones take the sun's shadow; off for instances past its reach. Not a batching key: a
    // batch receives when any of its instances does, since a draw is dearer than the lookups.
    bool receivesShadow = true;
};

struct MeshInstance {
    MeshId mesh;
    glm::mat4 model{1.0f};
    DrawMaterial material;
    bool castsShadow = true;  // opaque instances only; blended ones never cast
    bool inView = true;       // false: out of the camera's view, listed only for the shadow it casts into it
};

// A camera-facing quad (billboard or particle), or one lying in a plane of its own.
struct Sprite {
    Vec3 position{0.0f};
    Vec2 size{1.0f};
    Color color{1, 1, 1, 1};
    TextureId texture;
    glm::vec4 uv{0, 0, 1, 1};  // u0, v0, u1, v1
    float rotationDegrees = 0.0f;
    bool additive = false;
    // Set: the quad spans these world directions (across and up the picture, unit length)
    // instead of the camera's, and `rotationDegrees` is not used.
    bool planar = false;
    Vec3 across{1, 0, 0};
    Vec3 up{0, 1, 0};
};

// Screen rectangle in pixels, origin at the top left.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
};

enum class UiFill { None, Horizontal, Vertical, Radial };

// A rectangle or image. Horizontal fills from the left, vertical from the bottom, radial clockwise from the top.
struct UiQuad {
    UiRect rect;
    Color color{1, 1, 1, 1};
    float opacity = 1.0f;  // already multiplied through the item's groups
    TextureId texture;
    glm::vec4 uv{0, 0, 1, 1};  // u0, v0, u1, v1; v runs upwards as on meshes
    UiFill fill = UiFill::None;
    float fillAmount = 1.0f;
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct UiText {
    UiRect rect;
    std::string text;  // UTF-8; '\n' breaks lines
    float fontSize = 16.0f;  // em size in pixels
    Color color{0, 0, 0, 1};
    float opacity = 1.0f;
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool wrap = false;
};

using UiItem = std::variant<UiQuad, UiText>;

struct RenderList {
    RenderCamera camera;
    DirectionalLight light;
    Color ambient{0.3f, 0.3f, 0.3f, 1};
    Fog fog;
    Sky sky;
    ShadowSettings shadows;
    bool antialiasing = false;  // smooth the scene's edges (the UI is drawn smooth either way)
    float renderScale = 1.0f;   // the 3D view's share of the target along each side (UI at full size)
    std::vector<MeshInstance> meshes;
    std::vector<Sprite> sprites;
    std::vector<UiItem> ui;  // drawn in order, later items on top
};

}
