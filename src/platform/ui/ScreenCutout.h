#pragma once
// Paints what a phone's glass hides, over the whole UI, so a desktop window given a phone's
// insets shows them to a person: a notch cut into the edge with the largest inset, the screen's
// rounded corners, and a light shade over the insets where the game still draws but no button
// may go.
#include <memory>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/ui/ScreenInsets.h"
#include "platform/ui/UiDrawItem.h"

namespace trelm {

class ScreenCutout {
public:
    // The radius of the rounded corners that `insets` stand for, in pixels.
    static float cornerRadius(ScreenInsets insets);
    // Appends the cut-out of a `screen`-sized picture with `insets` (nothing when there are none).
    void append(Vec2 screen, ScreenInsets insets, std::vector<UiDrawItem>& out);

private:
    // Black outside a quarter circle of `radius` pixels, one texture per corner.
    const Texture& corner(int radius, int which);
    // A black rounded bar of `width` x `height` with round ends along its shorter side.
    const Texture& pill(int width, int height);

    int cornerRadius_ = 0;
    std::shared_ptr<Texture> corners_[4];
    int pillWidth_ = 0, pillHeight_ = 0;
    std::shared_ptr<Texture> pill_;
};

}
