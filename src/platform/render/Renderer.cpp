#include "platform/render/Renderer.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Frustum.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/MaterialProperty.h"

namespace trelm {
namespace {

// Blends each channel, alpha included; `t` is not clamped, so a value outside 0..1 extrapolates.
Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Takes only the column of the anchor; left anchors and unlisted values fall to Left. vAlign()
// takes the row in the same way.
TextAlign hAlign(GuiAnchor a) {
    switch (a) {
    case GuiAnchor::UpperCenter: case GuiAnchor::MiddleCenter: case GuiAnchor::LowerCenter: return TextAlign::Center;
    case GuiAnchor::UpperRight: case GuiAnchor::MiddleRight: case GuiAnchor::LowerRight: return TextAlign::Right;
    default: return TextAlign::Left;
    }
}

TextVAlign vAlign(GuiAnchor a) {
    switch (a) {
    case GuiAnchor::MiddleLeft: case GuiAnchor::MiddleCenter: case GuiAnchor::MiddleRight: return TextVAlign::Middle;
    case GuiAnchor::LowerLeft: case GuiAnchor::LowerCenter: case GuiAnchor::LowerRight: return TextVAlign::Bottom;
    default: return TextVAlign::Top;
    }
}

// Whether the mesh's box, placed by `model`, may show through the frustum of `viewProj`. Tests the
// box against each clip plane; a box wholly outside one plane cannot be seen.
bool mayBeVisible(const Mesh& mesh, const glm::mat4& model, const glm::mat4& viewProj) {
    // One combined matrix takes the corners from mesh space straight to clip space.
    const glm::mat4 m = viewProj * model;
    const Vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
    glm::vec4 corners[8];
    // The three low bits of `i` pick the low or high bound per axis: i = 5 (binary 101) gives
    // hi.x, lo.y, hi.z.
    for (int i = 0; i < 8; ++i)
        corners[i] = m * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1);
    // A point is inside when -w <= c[axis] <= w. Comparing with w instead of dividing by it keeps
    // the test valid for corners behind the eye, where w is negative. All eight corners must fail
    // the same plane: a box that straddles planes near a frustum corner is kept though it may be
    // unseen, which costs a draw but drops nothing visible.
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            bool allOut = true;
            for (const auto& c : corners)
                if (sign * c[axis] <= c.w) {
                    allOut = false;
                    break;
                }
            if (allOut) return false;
        }
    return true;
}

// The sphere around the mesh's box placed by `model`.
glm::vec4 boundingSphere(const Mesh& mesh, const glm::mat4& model) {
    // The lengths of the matrix's first three columns are the scale along each axis, and rotation
    // leaves the radius alone. A 2x2x2 box scaled by (3, 1, 1) has scaled half extents (3, 1, 1),
    // so the radius is about 3.32.
    const Vec3 centre = Vec3(model * glm::vec4((mesh.boundsMin() + mesh.boundsMax()) * 0.5f, 1));
    const Vec3 scale(glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2])));
    return glm::vec4(centre, glm::length((mesh.boundsMax() - mesh.boundsMin()) * 0.5f * scale));
}

// Distance from `eye` to a sphere (0 inside it).
float nearestDistance(glm::vec4 sphere, Vec3 eye) { return std::max(0.0f, glm::length(Vec3(sphere) - eye) - sphere.w); }

// The draw-distance factor a quality asks for, kept to a range that still draws something.
float reachScale(const RenderQuality& q) {
    // NaN and infinity count as 1, since clamping would not remove a NaN; 0 becomes 0.1 and 10
    // becomes 4.
    return std::isfinite(q.drawDistanceScale) ? std::clamp(q.drawDistanceScale, 0.1f, 4.0f) : 1.0f;
}

}

// Starting with a null backend means backend_ can be dereferenced before setBackend() is called.
Renderer::Renderer(Engine& engine) : engine_(engine), backend_(std::make_unique<NullBackend>()) {}

// Takes ownership and destroys the previous backend; `backend` must not be null, as it is used at
// once.
void Renderer::setBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = std::move(backend);
    backend_->setLog(engine_.log());
}

void Renderer::setQuality(const RenderQuality& quality) {
    // Every scene puts the stored settings into effect as it starts; the same choice again keeps
    // the steps the governor has found, so a new level does not start over from the top.
    if (quality == chosen_ && auto_) return;
    chosen_ = quality;
    governor_.setBase(quality);
    quality_ = quality;
}

void Renderer::setAutoQuality(bool on) {
    if (on == auto_) return;
    auto_ = on;
    governor_.setBase(chosen_);
    quality_ = chosen_;
}

void Renderer::reportFrameTime(double seconds) {
    if (auto_ && governor_.addFrame(seconds)) quality_ = governor_.quality();
}

// The strict comparison lets the camera enlisted first win a tie in priority.
Camera* Renderer::activeCamera() const {
    Camera* best = nullptr;
    for (Camera* c : cameras_)
        if (!best || c->priority > best->priority) best = c;
    return best;
}

// Runs whether or not the backend draws, so particles age in headless mode too. A negative amount
// becomes 0 and a non-finite one 1; there is no upper limit.
void Renderer::beginDraw(Engine& engine) {
    labels_.clear();
    const float dt = engine.time().deltaTime();
    const float amount = std::isfinite(quality_.particleAmount) ? std::max(quality_.particleAmount, 0.0f) : 1.0f;
    for (std::size_t i = 0; i < particles_.size(); ++i) particles_[i]->simulate(dt, engine.random(), amount);
}

// Skips the gathering when nothing would be drawn. Reusing list_ keeps its vectors' capacity from
// frame to frame.
void Renderer::draw(Engine&) {
    if (!backend_->draws()) return;
    buildList(list_);
    backend_->present(list_);
}

void Renderer::buildList(RenderList& list) {
    RenderBackend& b = *backend_;
    const float aspect = static_cast<float>(b.width()) / static_cast<float>(std::max(1, b.height()));
    list.meshes.clear();
    list.sprites.clear();
    list.ui.clear();
    const float reach = reachScale(quality_);
    // A shorter view pulls the fog in with it, so the nearer end of the world still fades out.
    const float viewScale = std::min(reach, 1.0f);

    if (Camera* cam = activeCamera()) {
        const Transform& t = cam->gameObject().transform();
        const Vec3 eye = t.position();
        const glm::mat4 world = glm::translate(glm::mat4(1.0f), eye) * glm::mat4_cast(t.rotation());
        // Forward is +Z and +X is on the right, as the scripts expect; the eye space of the
        // graphics API looks down -Z, so flip Z (this mirrors the winding, which the backend
        // reads off the sign of the view matrix).
        list.camera.view = glm::scale(glm::mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(world);
        const float farClip = std::max(cam->farClip * viewScale, cam->nearClip * 2.0f);
        list.camera.projection = glm::perspective(glm::radians(cam->fieldOfView), aspect, cam->nearClip, farClip);
        list.camera.clear = cam->background;
    }
    if (!lights_.empty()) {
        const Light& l = *lights_.front();
        list.light.direction = l.gameObject().transform().forward();
        list.light.color = l.color;
        list.light.intensity = l.intensity;
    } else {
        list.light.intensity = 0;
    }
    list.ambient = ambient;
    list.fog = fog;
    list.fog.start *= viewScale;
    list.fog.end *= viewScale;
    list.fog.density /= viewScale;
    list.shadows = shadows;
    if (quality_.shadowMapSize > 0) list.shadows.mapSize = std::min(list.shadows.mapSize, quality_.shadowMapSize);
    list.shadows.enabled = shadows.enabled && quality_.shadows && list.light.intensity > 0;
    list.antialiasing = quality_.antialiasing;
    list.renderScale = std::isfinite(quality_.renderScale) ? std::clamp(quality_.renderScale, 0.25f, 1.0f) : 1.0f;
    if (skybox) {
        list.sky.enabled = true;
        list.sky.top = skybox->getColor(MaterialProperty::SkyTint, list.sky.top);
        list.sky.horizon = skybox->getColor(MaterialProperty::HorizonColor, list.sky.horizon);
        list.sky.ground = skybox->getColor(MaterialProperty::GroundColor, list.sky.ground);
        list.sky.exposure = skybox->getFloat(MaterialProperty::Exposure, 1.0f);
    } else {
        list.sky.enabled = false;
    }

    const glm::mat4 viewProj = list.camera.projection * list.camera.view;
    const Vec3 eye = glm::inverse(list.camera.view)[3];
    // Out of view but between the sun and the view, a mesh still casts its shadow into it.
    const bool shadowed = list.shadows.enabled;
    // The map may be kept for a view up to a margin away, so look that much further for casters.
    const Frustum sunVolume(shadowed ? fitShadowView(list.camera, list.light.direction, list.shadows,
                                                     2.0f * list.shadows.margin)
                                           .viewProjection
                                     : glm::mat4(1.0f));
    for (MeshRenderer* r : meshes_) {
        const Material* m = r->drawnMaterial();
        if (!r->mesh || !m) continue;
        // A transparent material that lets nothing through (full alpha in its colour and every
        // vertex, no picture) looks the same drawn opaque, and then costs one shading of each pixel
        // with no blend, and hides what lies behind it from the depth test. It still casts no shadow.
        const bool blended = m->transparent && !(m->color().a >= 1.0f && !m->mainTexture() && r->mesh->opaqueColours());
        const glm::mat4 model = r->gameObject().transform().localToWorld();
        const glm::vec4 sphere = boundingSphere(*r->mesh, model);
        if (r->maxDistance > 0 && nearestDistance(sphere, eye) > r->maxDistance * reach) continue;
        const bool inView = mayBeVisible(*r->mesh, model, viewProj);
        if (!inView) {
            const bool castsIntoView = shadowed && r->castShadows && !m->transparent &&
                                       !sunVolume.outside(Vec3(sphere), sphere.w);
            if (!castsIntoView) continue;
        }
        MeshInstance inst;
        inst.inView = inView;
        inst.mesh = b.mesh(*r->mesh);
        inst.model = model;
        inst.castsShadow = r->castShadows && !m->transparent;
        DrawMaterial& out = inst.material;
        out.color = m->color();
        if (const TexturePtr& t = m->mainTexture()) out.texture = b.texture(*t);
        out.textureOffset = m->textureOffset(MaterialProperty::MainTex);
        out.textureScale = m->textureScale(MaterialProperty::MainTex);
        if (TexturePtr d = m->texture(MaterialProperty::DetailAlbedoMap)) {
            out.detailTexture = b.texture(*d);
            out.detailScale = m->textureScale(MaterialProperty::DetailAlbedoMap);
        }
        out.lit = m->lit;
        out.blend = blended ? BlendMode::Alpha : BlendMode::Opaque;
        out.doubleSided = m->doubleSided;
        // Wholly past the shadows' reach, it can skip the shadow lookups.
        out.receivesShadow = !shadowed || nearestDistance(sphere, eye) < list.shadows.distance;
        list.meshes.push_back(inst);
    }
    for (SpriteRenderer* s : sprites_) {
        const Transform& t = s->gameObject().transform();
        Sprite sp;
        sp.position = t.position();
        const Vec3 scale = t.lossyScale();
        sp.size = s->size * Vec2(scale.x, scale.y);
        sp.color = s->color;
        if (s->texture) sp.texture = b.texture(*s->texture);
        sp.additive = s->additive;
        if (s->facing == SpriteFacing::Object) {
            const Quat r = t.rotation();
            sp.planar = true;
            sp.across = r * Vec3(1, 0, 0);
            sp.up = r * Vec3(0, 1, 0);
        }
        list.sprites.push_back(sp);
    }
    for (ParticleSystem* p : particles_) {
        const TextureId tex = p->texture ? b.texture(*p->texture) : TextureId{};
        const glm::mat4 toWorld = p->worldSpace ? glm::mat4(1.0f) : p->gameObject().transform().localToWorld();
        for (const auto& q : p->particles()) {
            const float k = q.lifetime > 0 ? q.age / q.lifetime : 1.0f;
            Sprite sp;
            sp.position = Vec3(toWorld * glm::vec4(q.position, 1));
            const float size = p->startSize + (p->endSize - p->startSize) * k;
            sp.size = Vec2(size);
            sp.color = lerp(p->startColor, p->endColor, k);
            sp.texture = tex;
            sp.additive = p->additive;
            list.sprites.push_back(sp);
        }
    }

    if (overlay_) {
        overlayItems_.clear();
        overlay_(overlayItems_);
        for (OverlayItem& o : overlayItems_) {
            if (auto* q = std::get_if<UiQuad>(&o.item); q && o.texture) q->texture = b.texture(*o.texture);
            list.ui.push_back(o.item);
        }
    }
    for (const Gui::Label& l : labels_) {
        UiText t;
        t.rect = {l.rect.x, l.rect.y, l.rect.width, l.rect.height};
        t.text = l.text;
        t.fontSize = l.style.fontSize;
        t.color = l.style.color;
        t.align = hAlign(l.style.alignment);
        t.valign = vAlign(l.style.alignment);
        t.wrap = true;
        list.ui.push_back(t);
    }
}

bool Renderer::screenshot(const std::string& path, std::string& error) { return backend_->screenshot(path, error); }

}
