/*
 * Builds the inset's child images at wake, then in each late update slides the map picture's UV
 * window, picks the arrow cell for the heading and moves a fixed pool of dots. setMap writes
 * straight to the map image, so it must come after awake has built that image, unless the scene
 * wired one. It stores only the sprite and its rectangle; the next lateUpdate works out what part
 * is seen. The count of dots in use carries over between frames so that leftovers can be hidden.
 */
#include "platform/packages/minimap/Minimap.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/minimap/MinimapIcons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace trelm {
namespace {

// Makes a child image stretched over its parent. The dots and the arrow are given a fixed size by
// a later call to place.
Image& part(GameObject& parent, const char* name, TexturePtr picture, Color color) {
    GameObject& o = parent.engine().createObject(name, &parent);
    RectTransform::of(o).stretch();
    auto& img = o.addComponent<Image>();
    img.setSprite(std::move(picture));
    img.setColor(color);
    img.setRaycastTarget(false);  // the map never takes a tap meant for what lies under it
    return img;
}

TexturePtr icon(const char* name, TextureData data) {
    TextureSampling s;
    s.repeat = false;
    return std::make_shared<Texture>(name, std::move(data), s);
}

// Painted once for every map of the run: the pictures never change and take a while to paint.
const TexturePtr& dotPicture() {
    static const TexturePtr t = icon("MinimapDot", MinimapIcons::dot());
    return t;
}
const TexturePtr& framePicture() {
    static const TexturePtr t = icon("MinimapFrame", MinimapIcons::frame());
    return t;
}
const TexturePtr& arrowPicture() {
    static const TexturePtr t = icon("MinimapArrow", MinimapIcons::arrowAtlas());
    return t;
}

// Switches the image component alone, so the object and its placement stay as they were.
void show(Image& img, bool on) { img.setEnabled(on); }

}

void Minimap::declare(Declare<Minimap>& d) {
    d.field("target", &Minimap::target);
    d.field("tags", &Minimap::tags);
    d.field("radiusMetres", &Minimap::radiusMetres);
    d.field("maxDots", &Minimap::maxDots);
    d.field("dotSize", &Minimap::dotSize);
    d.field("arrowSize", &Minimap::arrowSize);
    d.field("dotColor", &Minimap::dotColor);
    d.field("arrowColor", &Minimap::arrowColor);
    d.field("groundColor", &Minimap::groundColor);
    d.field("mapMinX", &Minimap::mapMinX);
    d.field("mapMinZ", &Minimap::mapMinZ);
    d.field("mapMaxX", &Minimap::mapMaxX);
    d.field("mapMaxZ", &Minimap::mapMaxZ);
    d.field("mapImage", &Minimap::mapImage);
    d.field("playerArrow", &Minimap::playerArrow);
    d.field("dots", &Minimap::dots);
}

void Minimap::awake() {
    RectTransform::of(gameObject());
    // A copy of a built map arrives with its parts, remapped onto the copy's own.
    if (!mapImage) build();
}

void Minimap::build() {
    GameObject& self = gameObject();
    // The parts are made from back to front: ground, map, dots, frame, arrow.
    part(self, "Ground", nullptr, groundColor);
    Image& map = part(self, "Map", nullptr, {1, 1, 1, 1});
    // Stays hidden until lateUpdate finds both a picture and some of it in view.
    show(map, false);
    mapImage = &map;

    GameObject& holder = engine().createObject("Dots", &self);
    RectTransform::of(holder).stretch();
    const TexturePtr& dot = dotPicture();
    // The pool is sized here and placeDots takes its limit from the list, so changing maxDots
    // afterwards has no effect on a built map. Zero or less makes no dots.
    dots.clear();
    for (int i = 0; i < maxDots; ++i) {
        Image& d = part(holder, "Dot", dot, dotColor);
        // The size and the zero offset set here last; placeDots moves a dot by its anchors alone.
        RectTransform::of(d.gameObject()).place({0.5f, 0.5f}, {0, 0}, {dotSize, dotSize});
        show(d, false);
        dots.push_back(&d);
    }

    part(self, "Frame", framePicture(), {1, 1, 1, 1});
    Image& arrow = part(self, "Player", arrowPicture(), arrowColor);
    RectTransform::of(arrow.gameObject()).place({0.5f, 0.5f}, {0, 0}, {arrowSize, arrowSize});
    show(arrow, false);
    playerArrow = &arrow;
}

bool Minimap::setMap(TexturePtr picture, Vec2 worldMin, Vec2 worldMax) {
    const MapArea a{worldMin, worldMax};
    if (!picture || !a.valid()) {
        log().warning("Minimap on '" + gameObject().name() + "': " +
                     (picture ? "the map's world rectangle is empty or inverted" : "no map picture") +
                     "; the map shown so far stays");
        return false;
    }
    // The rectangle and the picture change together, after the checks, so a refused call leaves
    // the old pair matching. The y of these vectors holds world z.
    mapMinX = worldMin.x;
    mapMinZ = worldMin.y;
    mapMaxX = worldMax.x;
    mapMaxZ = worldMax.y;
    mapImage->setSprite(std::move(picture));
    return true;
}

// The hidden test looks at the x scale alone, and returning there leaves the parts and the dot
// count as the last update set them.
void Minimap::lateUpdate() {
    // Scaled to nothing the game has hidden it: nothing shows, so nothing needs placing.
    if (gameObject().transform().localScale().x == 0.0f) return;
    GameObject* body = target.get();
    Image& arrow = *playerArrow;
    // The map image isn't touched here, so it keeps its last window, while placeDots finds no body
    // and hides the dots.
    if (!body) {
        show(arrow, false);
        placeDots(Vec2(0.0f));
        return;
    }
    const Vec3 p = body->transform().position();
    const Vec2 centre(p.x, p.z);

    Image& map = *mapImage;
    const MapWindow w = mapWindow(area(), centre, radiusMetres);
    show(map, w.visible && map.sprite());
    if (w.visible) {
        map.setUvRect(w.uv.x, w.uv.y, w.uv.z, w.uv.w);
        RectTransform& r = RectTransform::of(map.gameObject());
        // Near the edge of the map the image shrinks to the part of the inset the picture covers.
        // Its UV window is cut by the same share, so the scale holds and the ground shows in the
        // rest.
        r.setAnchors(w.insetMin, w.insetMax);
        r.setSizeDelta(Vec2(0.0f));
        r.setAnchoredPosition(Vec2(0.0f));
    }

    // The heading is shown by choosing an atlas cell; the arrow's object is never rotated here.
    const glm::vec4 cell = MinimapIcons::arrowCellUv(headingCell(body->transform().forward(), MinimapIcons::kArrowCells));
    arrow.setUvRect(cell.x, cell.y, cell.z, cell.w);
    show(arrow, true);
    placeDots(centre);
}

// Fills the pool from the front, so dots 0 to n - 1 are the ones in use. Tags are taken in list
// order, which means earlier tags win when the pool runs out.
void Minimap::placeDots(Vec2 centre) {
    const GameObject* body = target.get();
    int n = 0;
    const int capacity = static_cast<int>(dots.size());
    if (body) {
        for (const std::string& tag : tags) {
            engine().findAllWithTag(tag, found_);
            for (GameObject* o : found_) {
                if (n == capacity) break;
                if (o == body) continue;
                const Vec3 q = o->transform().position();
                const auto at = insetPoint(centre, {q.x, q.z}, radiusMetres);
                if (!at) continue;
                // The index advances only for an object that is in range, so skipped ones use up
                // no dot.
                Image& d = *dots[static_cast<std::size_t>(n++)];
                RectTransform& r = RectTransform::of(d.gameObject());
                r.setAnchors(*at, *at);
                show(d, true);
            }
        }
    }
    // Only dots left on by the last call need hiding: with 5 shown before and 3 now, dots 3 and 4
    // go off.
    for (int i = n; i < shown_; ++i) show(*dots[static_cast<std::size_t>(i)], false);
    shown_ = n;
}

}
