#include "scenes/ShowcasePanel.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace trelm {
namespace {

GameObject& element(Scene& scene, const char* name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& o = scene.create(name, &parent);
    RectTransform::of(o).place(anchor, position, size);
    return o;
}

}

void buildShowcasePanel(Scene& scene) {
    GameObject& canvasObject = scene.create("Canvas");
    canvasObject.addComponent<Canvas>();
    RectTransform::of(canvasObject);

    GameObject& panel = element(scene, "Panel", canvasObject, {0, 1}, {24, -24}, {420, 150});
    panel.addComponent<Image>().setColor({0.06f, 0.08f, 0.12f, 0.78f});

    Text& title = element(scene, "Title", panel, {0, 1}, {20, -14}, {380, 40}).addComponent<Text>();
    title.setText("Trelm: mission 1, level 3");
    title.setFontSize(28);
    title.setColor({1, 0.85f, 0.25f, 1});

    Text& line = element(scene, "Objective", panel, {0, 1}, {20, -58}, {380, 30}).addComponent<Text>();
    line.setText("Destroy 6 enemy cars");
    line.setFontSize(20);
    line.setColor({0.95f, 0.95f, 0.95f, 1});

    GameObject& back = element(scene, "HealthBack", panel, {0, 1}, {20, -100}, {380, 26});
    back.addComponent<Image>().setColor({0.2f, 0.2f, 0.22f, 1});
    Image& fill = element(scene, "HealthFill", back, {0, 1}, {0, 0}, {380, 26}).addComponent<Image>();
    fill.setColor({0.2f, 0.85f, 0.3f, 1});
    fill.setType(ImageType::Filled);
    fill.setFillMethod(FillMethod::Horizontal);
    fill.setFillAmount(0.5f);
}

}
