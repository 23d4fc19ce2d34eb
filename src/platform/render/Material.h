#pragma once
// A material asset: main colour and texture (with offset and scale), a detail texture, named
// float properties and shader keywords. Shared by every renderer that uses it; a renderer asked
// for its own material gets a copy on the first request and keeps it.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace trelm {

class Material {
public:
    explicit Material(std::string name = "Material") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Main colour.
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    // Main texture ("_MainTex").
    const TexturePtr& mainTexture() const { return mainTexture_; }
    void setMainTexture(TexturePtr t) { mainTexture_ = std::move(t); }
    // A texture by property name: "_MainTex" or "_DetailAlbedoMap"; other names are kept too.
    void setTexture(std::string_view property, TexturePtr t);
    TexturePtr texture(std::string_view property) const;
    // Offset and scale of a texture property ("_MainTex", "_DetailAlbedoMap").
    void setTextureOffset(std::string_view property, Vec2 offset);
    Vec2 textureOffset(std::string_view property) const;
    void setTextureScale(std::string_view property, Vec2 scale);
    Vec2 textureScale(std::string_view property) const;

    // A named float property ("_Exposure", ...), `fallback` when it was never set.
    float getFloat(std::string_view property, float fallback = 0.0f) const;
    void setFloat(std::string_view property, float value);
    // A named colour property ("_SkyTint", ...).
    Color getColor(std::string_view property, Color fallback) const;
    void setColorProperty(std::string_view property, Color c);

    // Shader keywords switch optional features of the shader on and off.
    void enableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
    void disableKeyword(std::string_view keyword) { keywords_.erase(std::string(keyword)); }
    bool isKeywordEnabled(std::string_view keyword) const { return keywords_.count(std::string(keyword)) > 0; }

    // Lit by the scene's light (false: shows its colour as it is).
    bool lit = true;
    // Alpha-blended (drawn after opaque geometry).
    bool transparent = false;
    bool doubleSided = false;

private:
    struct TextureSlot {
        TexturePtr texture;
        Vec2 offset{0.0f};
        Vec2 scale{1.0f};
    };
    std::string name_;
    Color color_{1, 1, 1, 1};
    TexturePtr mainTexture_;
    Vec2 mainOffset_{0.0f};
    Vec2 mainScale_{1.0f};
    std::map<std::string, TextureSlot, std::less<>> textures_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::set<std::string> keywords_;
};

using MaterialPtr = std::shared_ptr<Material>;

}
