#pragma once
// A coloured rectangle, optionally showing a picture; "filled" images show only a share of
// themselves (health bars, cool-down rings). The UV window picks the part of the picture shown,
// so a map can scroll under a fixed frame or one cell of an atlas can be shown.
#include <memory>

#include "platform/core/Declare.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace trelm {

enum class ImageType { Simple, Filled };
// Horizontal fills from the left, vertical from the bottom, radial clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial };

class Image : public ComponentType<Image, Graphic> {
public:
    static constexpr const char* kTypeName = "Image";
    static void declare(Declare<Image>& d) {
        d.field("fillAmount", &Image::fillAmount_);
        d.field("type", &Image::type_);
        d.field("fillMethod", &Image::fillMethod_);
        d.value("sprite", &Image::sprite_);
        d.field("uvX", &Image::uvX_);
        d.field("uvY", &Image::uvY_);
        d.field("uvWidth", &Image::uvWidth_);
        d.field("uvHeight", &Image::uvHeight_);
    }

    // The picture shown; none draws a plain rectangle in the colour.
    const std::shared_ptr<Texture>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Texture> t) { sprite_ = std::move(t); }
    // Simple shows the whole image, Filled only the fill amount of it.
    ImageType type() const { return type_; }
    void setType(ImageType t) { type_ = t; }
    // How a filled image grows with its fill amount.
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    // Share shown when filled, 0..1.
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1 (anything not a number counts as 0).
    void setFillAmount(float amount);
    // The part of the picture shown, in texture units with v running up: the lower-left corner
    // (x, y) and the size. The whole picture is (0, 0, 1, 1); a window reaching past the picture
    // samples as the picture's own repeat setting says.
    glm::vec4 uvRect() const { return {uvX_, uvY_, uvWidth_, uvHeight_}; }
    void setUvRect(float x, float y, float width, float height);

    void emit(const UiNode& node, std::vector<UiDrawItem>& out) const override;

private:
    std::shared_ptr<Texture> sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
    float uvX_ = 0.0f, uvY_ = 0.0f, uvWidth_ = 1.0f, uvHeight_ = 1.0f;
};

}
