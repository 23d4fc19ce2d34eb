#pragma once
// The names of the material properties the renderer reads, spelled once for the scene builders
// that set them and the renderer that reads them.
namespace trelm {

struct MaterialProperty {
    // Textures, each with its offset and scale.
    static constexpr const char* MainTex = "_MainTex";                  // the main texture
    static constexpr const char* DetailAlbedoMap = "_DetailAlbedoMap";  // a detail texture over it
    // The sky material's colours, from the top of the sky down, and its brightness.
    static constexpr const char* SkyTint = "_SkyTint";
    static constexpr const char* HorizonColor = "_HorizonColor";
    static constexpr const char* GroundColor = "_GroundColor";
    static constexpr const char* Exposure = "_Exposure";
};

}
