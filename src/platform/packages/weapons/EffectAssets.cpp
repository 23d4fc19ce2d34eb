/*
 * Draws the textures and synthesises the sounds in code at construction, so the effects need no
 * asset files. The members are shared pointers, so every effect uses the same copies.
 */
#include "platform/packages/weapons/EffectAssets.h"

#include <cmath>

#include "platform/render/BasicShapes.h"

namespace trelm {
namespace {

TextureData dot(int size) {
    TextureData d = TextureData::blank(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples the pixel's centre and maps it to -1..1: at size 64, column 0 gives -0.984
            // and column 63 gives 0.984, so the dot is symmetric.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float r = std::sqrt(dx * dx + dy * dy);
            // A bright core with a long soft falloff reads as glow when added, as puff when blended.
            const float a = glm::clamp(1.0f - r, 0.0f, 1.0f);
            // The smoothstep curve flattens at both ends, so no edge shows: r = 0.25 gives alpha
            // 0.84, 0.5 gives 0.5, 0.75 gives 0.16. The colour stays white so that users can tint
            // it.
            d.set(x, y, {1, 1, 1, a * a * (3.0f - 2.0f * a)});
        }
    return d;
}

// A thin ring with four ticks pointing in: a lock-on box a player reads at a glance.
TextureData ring(int size) {
    TextureData d = TextureData::blank(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float r = std::sqrt(dx * dx + dy * dy);
            // At 64 pixels the band is about 4 pixels thick, and each tick is 4 wide, reaching in
            // from the band to 0.55 of the radius.
            const bool band = r > 0.82f && r < 0.94f;
            const bool tick = r > 0.55f && r < 0.94f && (std::abs(dx) < 0.05f || std::abs(dy) < 0.05f);
            if (band || tick) d.set(x, y, {1, 1, 1, 1});
        }
    return d;
}

}

EffectAssets::EffectAssets(Engine&)
    : softDot(std::make_shared<Texture>("SoftDot", dot(64), TextureSampling{false, true, true})),
      lockRing(std::make_shared<Texture>("LockRing", ring(64), TextureSampling{false, true, true})),
      unitBox(std::make_shared<Mesh>("UnitBox", BasicShapes::box(Vec3(1.0f)))),
      gunShot(AudioClip::noiseBurst(0.12f, 0.45f, 7)),
      missileLaunch(AudioClip::sweep(420.0f, 140.0f, 0.45f, 0.35f, Waveform::Saw)),
      spark(AudioClip::click(0.03f, 0.5f)),
      blast(AudioClip::noiseBurst(1.6f, 1.0f, 11)) {}

}
