#pragma once
// A top-down inset of the city in a corner of the screen, north up, that scrolls so the tracked
// body stays in the middle. The body shows as an arrow turned to its heading; active objects
// carrying one of `tags` show as dots while they are within the radius. Hidden and shown by the
// scale of its object (0 hides it, and a hidden map does no work).
#include <string>
#include <vector>

#include "platform/core/CheckedList.h"
#include "platform/core/Script.h"
#include "platform/packages/minimap/MinimapMath.h"
#include "platform/render/Texture.h"

namespace trelm {

class Image;

class Minimap : public Script<Minimap> {
public:
    static constexpr const char* kTypeName = "Minimap";
    static void declare(Declare<Minimap>& d);

    // The transform it tracks as the player (the game hands it the current body).
    Ref<GameObject> target;
    // Tags whose active objects show as dots.
    std::vector<std::string> tags{"Enemy"};
    float radiusMetres = 150.0f;  // from the middle of the inset to its edge
    int maxDots = 32;             // dots made at wake; objects past these are left out
    float dotSize = 14.0f;        // canvas units
    float arrowSize = 34.0f;
    Color dotColor{0.95f, 0.2f, 0.15f, 1};
    Color arrowColor{0.3f, 0.85f, 1.0f, 1};
    Color groundColor{0.2f, 0.24f, 0.22f, 1};  // where the map picture ends
    // The picture's world rectangle, set with setMap.
    float mapMinX = 0, mapMinZ = 0, mapMaxX = 0, mapMaxZ = 0;

    // Its parts, made at wake unless the scene wired its own: the map image, the player's arrow
    // (an image showing one cell of MinimapIcons' arrow atlas) and the dots.
    Ref<Image> mapImage;
    Ref<Image> playerArrow;
    CheckedList<Ref<Image>> dots;

    // Tracks `body` from now on (none shows the map where it was, without an arrow).
    void setTarget(GameObject* body) { target = body; }
    // Shows `picture`, which covers the world rectangle between (x, z) corners `worldMin` and
    // `worldMax`. A missing picture or an empty or inverted rectangle is refused with a warning
    // and the map shown so far stays.
    bool setMap(TexturePtr picture, Vec2 worldMin, Vec2 worldMax);
    MapArea area() const { return {{mapMinX, mapMinZ}, {mapMaxX, mapMaxZ}}; }
    // Dots shown in the last update.
    int dotsShown() const { return shown_; }

    void awake() override;
    void lateUpdate() override;

private:
    void build();
    void placeDots(Vec2 centre);

    std::vector<GameObject*> found_;  // kept between frames so asking for tags allocates nothing
    int shown_ = 0;
};

}
