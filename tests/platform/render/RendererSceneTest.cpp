// The renderer end to end: scenes built from components, drawn offscreen, probed at known pixels.
#include "support/World.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/render/Gui.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/BasicShapes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace trelm::test {
namespace {

// Probed pixels and UI rectangles below are worked out for this size, so a change here means
// working them out again.
constexpr int kW = 160, kH = 120;

struct Rgb {
    int r, g, b;
};

// Draws its text through onGUI in a fixed rectangle, which ALabelDrawsInsideItsRectangleOnly
// scans; change the two together.
class Labeller : public Script<Labeller> {
public:
    static constexpr const char* kTypeName = "Labeller";
    void onGUI() override {
        GuiStyle style;
        style.fontSize = 28;
        // Black, so that text can be told from the white sky by brightness alone.
        style.color = {0, 0, 0, 1};
        Gui::label(engine(), {10, 10, 80, 40}, "Hi!", style);
    }
};

class RendererScene : public World {
protected:
    void SetUp() override {
        std::string error;
        auto backend = GlBackend::offscreen(kW, kH, error);
        // A machine without offscreen drawing skips these tests rather than failing them. The skip
        // also leaves SetUp here, so the null backend is never handed on.
        if (!backend) GTEST_SKIP() << "offscreen EGL context unavailable here: " << error;
        renderer().setBackend(std::move(backend));
        UiSystem& ui = engine.service<UiSystem>();
        ui.setScreenSize({kW, kH});
        // Passes the UI's draw list to the renderer whenever it asks for overlays. The callback
        // holds the UiSystem by reference, so that service must live as long as the callback may
        // run.
        renderer().setOverlaySource([&ui](std::vector<OverlayItem>& out) {
            std::vector<UiDrawItem> items;
            ui.buildDrawList(items);
            for (auto& i : items) out.push_back({i.item, i.texture});
        });
    }
    Renderer& renderer() { return engine.service<Renderer>(); }

    // A camera at the origin looking down +Z, and a sky.
    void camera(Scene& s, float exposure = 1.0f) {
        GameObject& cam = s.create("Camera");
        cam.addComponent<Camera>();
        // Kept in the fixture as well as in the renderer: both hold the same material, so a test
        // can alter the sky after loading.
        sky = std::make_shared<Material>("Sky");
        sky->setColorProperty("_SkyTint", {0.2f, 0.4f, 0.8f, 1});
        sky->setFloat("_Exposure", exposure);
        renderer().skybox = sky;
    }
    MeshRenderer& box(Scene& s, const char* name, Vec3 at, MaterialPtr m) {
        GameObject& o = s.create(name);
        o.transform().setPosition(at);
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = cube;
        r.setSharedMaterial(std::move(m));
        return r;
    }
    static MaterialPtr unlit(Color c) {
        auto m = std::make_shared<Material>();
        m->setColor(c);
        // Unlit boxes keep their colour without a Light in the scene, which lets the tests use
        // tight colour thresholds.
        m->lit = false;
        return m;
    }
    // Runs a frame and takes the picture before reading. After a change, call this first and then
    // at() for more pixels of the same frame; at() alone draws nothing and would show the old
    // picture.
    Rgb pixel(int x, int y) {
        frames(1);
        std::string error;
        EXPECT_TRUE(renderer().screenshot(png(), error)) << error;
        return at(x, y);
    }
    Rgb at(int x, int y) {
        const auto px = lastPixels();
        // Four bytes a pixel, rows from the top: (80, 60) starts at (60 * 160 + 80) * 4 = 38720.
        // The fourth byte, alpha, is dropped.
        const std::size_t i = (static_cast<std::size_t>(y) * kW + x) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
    std::vector<std::uint8_t> lastPixels();
    std::string png() { return ::testing::TempDir() + "/renderer-scene.png"; }

    MeshPtr cube = std::make_shared<Mesh>("cube", BasicShapes::box(Vec3(1.0f)));
    MaterialPtr sky;
};

std::vector<std::uint8_t> RendererScene::lastPixels() {
    // Casting to a reference throws if the renderer has another backend, so a wrong setup fails
    // loudly instead of reading garbage.
    auto& gl = dynamic_cast<GlBackend&>(renderer().backend());
    return gl.pixels();
}

TEST_F(RendererScene, ARedBoxInFrontOfTheCameraShowsRedAtTheCentreAndSkyAtTheTop) {
    load([&](Scene& s) {
        camera(s);
        box(s, "Red", {0, 0, 4}, unlit({1, 0, 0, 1}));
    });
    const Rgb centre = pixel(kW / 2, kH / 2);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 40);
    const Rgb top = at(kW / 2, 2);
    EXPECT_GT(top.b, top.r);  // the sky's blue, not the box
}

TEST_F(RendererScene, PlusXIsOnTheRightOfACameraLookingDownPlusZ) {
    load([&](Scene& s) {
        camera(s);
        box(s, "Green", {1.5f, 0, 5}, unlit({0, 1, 0, 1}));
    });
    // With a 60-degree vertical view, 60 * (1.5 / 5) / tan(30) is 31 px right of the middle
    // column, 80 + 31 = 111; the mirror image would be at 49.
    const Rgb right = pixel(111, kH / 2);  // where x = 1.5 falls at 5 m
    const Rgb left = at(kW - 111, kH / 2);
    EXPECT_GT(right.g, 200);
    EXPECT_LT(right.b, 60);  // the green box...
    EXPECT_GT(left.b, 150);  // ...and sky where its mirror image would be
}

TEST_F(RendererScene, RaisedExposureBrightensTheSky) {
    load([&](Scene& s) { camera(s, 0.6f); });
    const Rgb dim = pixel(kW / 2, 5);
    // Only the material changes; the next pixel() draws the frame that shows it.
    sky->setFloat("_Exposure", 1.6f);
    const Rgb bright = pixel(kW / 2, 5);
    EXPECT_GT(bright.r + bright.g + bright.b, dim.r + dim.g + dim.b + 60);
}

TEST_F(RendererScene, OwnMaterialCopyLeavesTheSharedOneAloneWhileSharedChangesShowEverywhere) {
    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;
    MaterialPtr shared = unlit({0, 0, 1, 1});
    load([&](Scene& s) {
        camera(s);
        a = &box(s, "A", {-1.2f, 0, 4}, shared);
        b = &box(s, "B", {1.2f, 0, 4}, shared);
    });
    // The first call to material() splits A off from the shared blue; B never asks for its own and
    // keeps following the shared one.
    a->material().setColor({1, 0, 0, 1});
    EXPECT_EQ(shared->color(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(&a->material(), &a->material());  // made once, then kept
    // 1.2 m aside at 4 m falls about 31 px from the middle, so both probes land inside their
    // boxes.
    Rgb left = pixel(kW / 2 - 30, kH / 2);
    Rgb right = at(kW / 2 + 30, kH / 2);
    EXPECT_GT(left.r, 200);
    EXPECT_GT(right.b, 200);
    shared->setColor({0, 1, 0, 1});
    left = pixel(kW / 2 - 30, kH / 2);
    right = at(kW / 2 + 30, kH / 2);
    EXPECT_GT(left.r, 200);   // its own copy
    EXPECT_GT(right.g, 200);  // follows the shared material
    EXPECT_FALSE(b->hasOwnMaterial());
}

TEST_F(RendererScene, ALabelDrawsInsideItsRectangleOnly) {
    load([&](Scene& s) {
        camera(s);
        // Tint and horizon both go white, so that nothing but the text counts as dark.
        renderer().skybox->setColorProperty("_SkyTint", {1, 1, 1, 1});
        renderer().skybox->setColorProperty("_HorizonColor", {1, 1, 1, 1});
        s.create("Gui").addComponent<Labeller>();
    });
    // Called for the frame and the picture it makes; the colour is not needed.
    pixel(0, 0);
    int inside = 0, outside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Rgb p = at(x, y);
            const bool dark = p.r + p.g + p.b < 200;
            // The label's rectangle again: 80 by 40 from (10, 10), right and bottom edges
            // excluded.
            const bool in = x >= 10 && x < 90 && y >= 10 && y < 50;
            (in ? inside : outside) += dark ? 1 : 0;
        }
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
}

TEST_F(RendererScene, FilledImageAtHalfCoversHalfAndAnOpacityGroupAtZeroHidesItsChildren) {
    GameObject* group = nullptr;
    load([&](Scene& s) {
        camera(s);
        GameObject& canvas = s.create("Canvas");
        // A reference resolution equal to the screen makes one canvas unit one pixel, so the
        // placements below can be read as pixels.
        canvas.addComponent<Canvas>().setReferenceResolution({kW, kH});
        RectTransform::of(canvas);
        GameObject& bar = s.create("Bar", &canvas);
        // Anchored at the top left, with y pointing up: the bar covers x 20 to 120 and rows 20 to
        // 40. Filled to half it ends at x = 70, between the probes at 40 and 100.
        RectTransform::of(bar).place({0, 1}, {20, -20}, {100, 20});
        Image& fill = bar.addComponent<Image>();
        fill.setColor({1, 0, 0, 1});
        fill.setType(ImageType::Filled);
        fill.setFillAmount(0.5f);
        group = &s.create("Group", &canvas);
        RectTransform::of(*group).stretch();
        group->addComponent<CanvasGroup>();
        GameObject& hidden = s.create("Hidden", group);
        // Anchored at the bottom left, so the probe counts its row from the bottom: 30 px up lies
        // within 20 to 50.
        RectTransform::of(hidden).place({0, 0}, {20, 20}, {60, 30});
        hidden.addComponent<Image>().setColor({0, 1, 0, 1});
    });
    EXPECT_GT(pixel(40, 30).r, 200);  // left half of the bar
    EXPECT_LT(at(100, 30).r, 150);    // right half stays sky
    EXPECT_GT(at(40, kH - 30).g, 200);
    // Only the group changes; the image keeps its own full alpha and still disappears.
    group->getComponent<CanvasGroup>()->setAlpha(0);
    EXPECT_LT(pixel(40, kH - 30).g, 200);
}

TEST_F(RendererScene, APhonesNotchAndCornersArePaintedOverTheUiWhichKeepsToTheSafeArea) {
    load([&](Scene& s) {
        camera(s);
        GameObject& canvas = s.create("Canvas");
        canvas.addComponent<Canvas>().setReferenceResolution({kW, kH});
        RectTransform::of(canvas);
        // A white sheet over the whole glass, and a red box against the left edge of the safe area.
        GameObject& sheet = s.create("Sheet", &canvas);
        RectTransform::of(sheet).stretch();
        // Lets the sheet run under the insets, so there is white there for the shading and the
        // notch to show against.
        RectTransform::of(sheet).setCoversInsets(true);
        sheet.addComponent<Image>().setColor({1, 1, 1, 1});
        GameObject& edge = s.create("Edge", &canvas);
        RectTransform::of(edge).place({0, 0.5f}, {0, 0}, {10, 10});
        edge.addComponent<Image>().setColor({1, 0, 0, 1});
    });
    engine.service<UiSystem>().setSimulatedInsets({24, 0, 12, 0});
    // The notch: 20 px deep (0.85 of the inset), a third of the height long, in the middle.
    const Rgb notch = pixel(5, kH / 2);
    // A third of 120 rows is 40, so the notch spans rows 40 to 80: row 60 is in it and row 20
    // above it.
    EXPECT_LT(notch.r + notch.g + notch.b, 30);
    EXPECT_GT(at(5, 20).r, 150) << "above the notch the glass shows the game, shaded";
    EXPECT_LT(at(5, 20).r, 230);
    // The corners, rounded to 24 px: black in the very corner, clear on the diagonal further in.
    EXPECT_LT(at(1, 1).r, 30);
    // The rounding's centre is 24 px in from both edges. (158, 118) is 22 px away on each axis,
    // about 31 in all and beyond the radius; (12, 12) is about 17 from its own corner's centre and
    // stays clear.
    EXPECT_LT(at(kW - 2, kH - 2).r, 30);
    EXPECT_GT(at(12, 12).r, 150);
    EXPECT_GT(at(kW / 2, kH / 2).g, 240) << "the safe area is not shaded";
    // The UI starts at the safe area's left edge, past the 24 px inset.
    const Rgb box = at(28, kH / 2);
    EXPECT_GT(box.r, 200);
    EXPECT_LT(box.g, 60);
    EXPECT_LT(at(15, kH / 2).r + at(15, kH / 2).g, 30) << "the notch lies over the inset, not the box";
}

TEST_F(RendererScene, LowQualityDrawsNoShadowPassAndPlainEdgesWhileTheDefaultDrawsBoth) {
    load([&](Scene& s) {
        camera(s);
        GameObject& ground = s.create("Ground");
        ground.transform().setPosition({0, -1, 8});
        auto& plane = ground.addComponent<MeshRenderer>();
        plane.mesh = std::make_shared<Mesh>("ground", BasicShapes::plane(20, 20));
        plane.setSharedMaterial(std::make_shared<Material>());
        box(s, "Box", {0, -0.5f, 6}, std::make_shared<Material>());
        GameObject& sun = s.create("Sun");
        sun.transform().setEulerAngles({60, 20, 0});
        sun.addComponent<Light>();
    });
    frames(1);
    // A copy, not a reference: the next frame's numbers must not overwrite the ones to compare
    // with.
    const RenderStats full = renderer().stats();
    EXPECT_GT(full.shadowDrawCalls, 0u);
    EXPECT_NE(full.antialiasing, Antialiasing::None);
    renderer().setQuality(Renderer::lowQuality);
    frames(1);
    const RenderStats low = renderer().stats();
    EXPECT_EQ(low.shadowDrawCalls, 0u);
    EXPECT_EQ(low.shadowCasters, 0u);
    EXPECT_EQ(low.antialiasing, Antialiasing::None);
    // The comparison adds 1 when smoothing is a pass of its own, which costs one draw. With 7
    // draws of which 2 are for shadows, the low quality should need 7 - 2 - 1 = 4: the scene
    // itself is drawn in full.
    EXPECT_EQ(low.drawCalls, full.drawCalls - full.shadowDrawCalls - (full.antialiasing == Antialiasing::PostProcess));
}

}
}
