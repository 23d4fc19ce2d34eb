#pragma once
// Shader bodies, written to the common subset of GLSL 330 core and GLSL ES 300 so only the
// #version header differs between desktop and phones. Features are switched by #defines.
namespace trelm {

class GlShaders {
public:
    // Instanced mesh: defines TEXTURE, DETAIL, LIT, CLIP, BLEND, FOG_LINEAR, FOG_EXP and SHADOW.
    static const char* const meshVertex;
    static const char* const meshFragment;
    // Instanced mesh depth as the sun sees it, for the shadow map.
    static const char* const shadowVertex;
    static const char* const shadowFragment;
    // Full-screen gradient sky drawn at the far plane, with the fogged far ground below the horizon.
    static const char* const skyVertex;
    static const char* const skyFragment;
    // Camera-facing sprites, already expanded to world-space quads.
    static const char* const spriteVertex;
    static const char* const spriteFragment;
    // Screen-pixel UI quads with radial fill.
    static const char* const uiVertex;
    static const char* const uiFragment;
    // A full-screen triangle with uv 0..1, and the edge smoothing pass that runs on it.
    static const char* const screenVertex;
    static const char* const edgeSmoothFragment;
    // The scene scaled up into the target: one filtered read a pixel.
    static const char* const upscaleFragment;
};

}
