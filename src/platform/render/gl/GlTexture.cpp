/*
 * Owns one GL texture name and fills it from top-down RGBA pixels, flipping the rows on the way.
 * Both upload and destruction need the GL context to be current.
 */
#include "platform/render/gl/GlTexture.h"

#include <cstring>
#include <vector>

#include "platform/render/gl/GlApi.h"

namespace trelm {

GlTexture::~GlTexture() {
    if (id_) glDeleteTextures(1, &id_);
}

bool GlTexture::upload(const TextureData& data, TextureSampling sampling) {
    if (!data.valid()) return false;
    const std::size_t row = static_cast<std::size_t>(data.width) * 4;
    std::vector<std::uint8_t> flipped(data.pixels.size());
    // With height 4, source row 0 lands in row 3 and row 3 in row 0.
    for (int y = 0; y < data.height; ++y)
        std::memcpy(&flipped[static_cast<std::size_t>(data.height - 1 - y) * row],
                    &data.pixels[static_cast<std::size_t>(y) * row], row);
    // A later upload reuses the name, so an id() already handed out stays valid.
    if (!id_) glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data.width, data.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    const GLint wrap = sampling.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // GL's default minifying filter expects mipmaps, and a texture without them would be
    // incomplete, so a plain filter is set unless they are generated.
    GLint minFilter = sampling.smooth ? GL_LINEAR : GL_NEAREST;
    if (sampling.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        minFilter = sampling.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampling.smooth ? GL_LINEAR : GL_NEAREST);
    width_ = data.width;
    height_ = data.height;
    return true;
}

}
