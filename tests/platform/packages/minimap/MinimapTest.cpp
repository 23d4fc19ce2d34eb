#include "platform/packages/minimap/Minimap.h"

#include "platform/packages/minimap/MapPainter.h"
#include "platform/packages/minimap/MinimapIcons.h"
#include "support/World.h"

namespace trelm::test {
namespace {

// A 200 x 200 inset 20 units in from the top-right corner of a 1280 x 720 screen: it spans
// x 1060..1260 and y 20..220 on screen.
class MinimapTest : public World {
protected:
    void SetUp() override {
        load([&](Scene& s) {
            GameObject& root = canvas(s);
            GameObject& m = s.create("Map", &root);
            m.addComponent<RectTransform>().place({1, 1}, {-20, -20}, {200, 200});
            map = &m.addComponent<Minimap>();
            map->radiusMetres = 100;
            player = &s.create("Player");
            player->setTag("Player");
            player->transform().setPosition({100, 0, 100});
        });
        map->setTarget(player);
        MapPainter painter({{-400, -400}, {600, 600}}, 64, 64, {0.3f, 0.3f, 0.3f, 1});
        picture = painter.texture("City");
        ASSERT_TRUE(map->setMap(picture, {-400, -400}, {600, 600}));
    }
    GameObject& enemy(Vec3 at, const char* tag = "Enemy") {
        GameObject& e = engine.createObject("Enemy");
        e.setTag(tag);
        e.transform().setPosition(at);
        return e;
    }
    // Screen centres of the dots shown.
    std::vector<Vec2> dotCentres() {
        std::vector<Vec2> out;
        for (const Ref<Image>& d : map->dots)
            if (d->isActiveAndEnabled()) {
                const UiRect r = RectTransform::of(d->gameObject()).screenRect();
                out.push_back({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
            }
        return out;
    }
    // How many things the whole UI draws.
    std::size_t drawnItems() {
        std::vector<UiDrawItem> items;
        ui().buildDrawList(items);
        return items.size();
    }

    Minimap* map = nullptr;
    GameObject* player = nullptr;
    TexturePtr picture;
};

TEST_F(MinimapTest, TaggedObjectsShowAsDotsWhereTheyAreUntilTheyLeaveTheRadius) {
    GameObject& east = enemy({150, 0, 100});
    GameObject& far = enemy({100, 0, 230});
    GameObject& parked = enemy({80, 0, 80});
    parked.setActive(false);
    enemy({120, 0, 120}, "TrafficCar");
    frames(1);
    ASSERT_EQ(dotCentres().size(), 1u);
    EXPECT_NEAR(dotCentres()[0].x, 1210, 1e-3f);  // three quarters across
    EXPECT_NEAR(dotCentres()[0].y, 120, 1e-3f);   // level with the middle

    // The far one drives into range, north of the player; the parked one starts up.
    far.transform().setPosition({100, 0, 150});
    parked.setActive(true);
    frames(1);
    ASSERT_EQ(map->dotsShown(), 3);
    EXPECT_NEAR(dotCentres()[1].y, 70, 1e-3f) << "north is up the inset";

    // A dead one is retagged, another is removed; the player moving takes the rest out of range.
    east.setTag("Untagged");
    engine.destroy(far);
    frames(1);
    EXPECT_EQ(map->dotsShown(), 1);
    player->transform().setPosition({400, 0, 100});
    frames(1);
    EXPECT_EQ(map->dotsShown(), 0);

    // Other tags show when asked for; the tracked body never shows as a dot of its own.
    map->tags = {"Enemy", "TrafficCar", "Player"};
    player->transform().setPosition({100, 0, 100});
    frames(1);
    EXPECT_EQ(map->dotsShown(), 2);
}

TEST_F(MinimapTest, MoreObjectsThanDotsShowAsManyAsThereAreDots) {
    for (int i = 0; i < map->maxDots + 5; ++i) enemy({100.0f + i, 0, 100});
    frames(1);
    EXPECT_EQ(map->dotsShown(), map->maxDots);
    EXPECT_EQ(map->dots.size(), static_cast<std::size_t>(map->maxDots));
}

TEST_F(MinimapTest, TheMapScrollsWithThePlayerAndTheArrowTurnsWithIt) {
    frames(1);
    Image& m = *map->mapImage;
    // (100, 100) is 0.5 across the 1000 m picture; the 200 m window spans 0.4..0.6.
    EXPECT_NEAR(m.uvRect().x, 0.4f, 1e-5f);
    EXPECT_NEAR(m.uvRect().z, 0.2f, 1e-5f);
    const UiRect whole = RectTransform::of(m.gameObject()).screenRect();
    EXPECT_FLOAT_EQ(whole.width, 200);

    // Near the map's west edge, the left of the inset shows the ground, not a stretched edge.
    player->transform().setPosition({-350, 0, 100});
    frames(1);
    EXPECT_NEAR(m.uvRect().x, 0.0f, 1e-5f);
    const UiRect part = RectTransform::of(m.gameObject()).screenRect();
    EXPECT_NEAR(part.x, 1060 + 50, 1e-3f);
    EXPECT_NEAR(part.width, 150, 1e-3f);

    // Facing east, the arrow shows the cell a quarter turn round.
    player->transform().setEulerAngles({0, 90, 0});
    frames(1);
    EXPECT_EQ(map->playerArrow->uvRect(), MinimapIcons::arrowCellUv(16));
    // Handed another body, it tracks that one.
    GameObject& robot = engine.createObject("Robot");
    robot.transform().setPosition({0, 0, 0});
    map->setTarget(&robot);
    frames(1);
    EXPECT_NEAR(m.uvRect().x, 0.3f, 1e-5f);
    EXPECT_EQ(map->playerArrow->uvRect(), MinimapIcons::arrowCellUv(0));
}

TEST_F(MinimapTest, ScaledToNothingItDrawsNothingAndBackToOneItDrawsAgain) {
    enemy({150, 0, 100});
    frames(1);
    // Ground, map, one dot, frame and arrow.
    EXPECT_EQ(drawnItems(), 5u);
    map->gameObject().transform().setLocalScale(Vec3(0.0f));
    frames(1);
    EXPECT_EQ(drawnItems(), 0u);
    map->gameObject().transform().setLocalScale(Vec3(1.0f));
    frames(1);
    EXPECT_EQ(drawnItems(), 5u);
}

TEST_F(MinimapTest, ABadMapIsRefusedWithAWarningAndTheOldOneStays) {
    EXPECT_FALSE(map->setMap(nullptr, {0, 0}, {10, 10}));
    EXPECT_FALSE(map->setMap(picture, {10, 0}, {0, 10}));
    EXPECT_FALSE(map->setMap(picture, {0, 0}, {0, 10}));
    EXPECT_EQ(engine.log().count("Minimap on 'Map'"), 3u);
    EXPECT_EQ(map->mapImage->sprite(), picture);
    EXPECT_EQ(map->area().max, Vec2(600, 600));
}

TEST_F(MinimapTest, ACopyKeepsItsOwnPartsInsteadOfMakingMore) {
    frames(1);
    GameObject& copy = engine.instantiate(map->gameObject(), map->gameObject().parent());
    frames(1);
    EXPECT_EQ(copy.childCount(), map->gameObject().childCount());
    Minimap& other = copy.requireComponent<Minimap>();
    EXPECT_EQ(other.mapImage->gameObject().parent(), &copy);
    EXPECT_EQ(other.dots[0]->gameObject().parent()->parent(), &copy);
}

}
}
