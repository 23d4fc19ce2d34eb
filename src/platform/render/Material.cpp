/*
 * Stores a material's properties by name. The main texture lives in fields of its own, so the
 * by-name calls and the direct accessors see the same value; other names go into maps. Setters
 * create an entry on demand, while getters never insert and return a default for a name that was
 * not set.
 */
#include "platform/render/Material.h"
#include "platform/render/MaterialProperty.h"

namespace trelm {
namespace {
constexpr std::string_view kMain = MaterialProperty::MainTex;
}

void Material::setTexture(std::string_view property, TexturePtr t) {
    if (property == kMain) mainTexture_ = std::move(t);
    else textures_[std::string(property)].texture = std::move(t);
}

TexturePtr Material::texture(std::string_view property) const {
    if (property == kMain) return mainTexture_;
    // The map's std::less<> lets find take the string_view without building a string.
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::setTextureOffset(std::string_view property, Vec2 offset) {
    if (property == kMain) mainOffset_ = offset;
    else textures_[std::string(property)].offset = offset;
}

Vec2 Material::textureOffset(std::string_view property) const {
    if (property == kMain) return mainOffset_;
    auto it = textures_.find(property);
    // Without a slot the result equals a fresh slot's offset, so callers need not tell the two
    // apart.
    return it == textures_.end() ? Vec2(0.0f) : it->second.offset;
}

void Material::setTextureScale(std::string_view property, Vec2 scale) {
    if (property == kMain) mainScale_ = scale;
    else textures_[std::string(property)].scale = scale;
}

Vec2 Material::textureScale(std::string_view property) const {
    if (property == kMain) return mainScale_;
    auto it = textures_.find(property);
    return it == textures_.end() ? Vec2(1.0f) : it->second.scale;
}

float Material::getFloat(std::string_view property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

void Material::setFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }

Color Material::getColor(std::string_view property, Color fallback) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? fallback : it->second;
}

void Material::setColorProperty(std::string_view property, Color c) { colors_[std::string(property)] = c; }

}
