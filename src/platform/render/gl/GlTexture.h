#pragma once
// A GL texture made from RGBA8 data. Rows are stored bottom-up so v = 0 is the image's bottom edge,
// the convention mesh UVs use.
#include "platform/render/TextureData.h"

namespace trelm {

class GlTexture {
public:
    GlTexture() = default;
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // Creates the texture or replaces its contents; false when the data is not a valid image.
    bool upload(const TextureData& data, TextureSampling sampling);
    // The GL texture name, 0 before the first upload.
    unsigned id() const { return id_; }
    // Size of the last upload in pixels.
    int width() const { return width_; }
    int height() const { return height_; }

private:
    unsigned id_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}
