#pragma once
// Shader bodies, written to the common subset of GLSL 330 core and GLSL ES 300 so only the
// #version header differs between desktop and phones. Features are switched by #defines.
namespace trelm {

class GlShaders {
public:
    // Instanced mesh: defines TEXTURE, DETAIL, LIT, CLIP, BLEND, FOG_LINEAR, FOG_EXP.
    static const char* const meshVertex;
    static const char* const meshFragment;
    // Full-screen gradient sky drawn at the far plane.
    static const char* const skyVertex;
    static const char* const skyFragment;
    // Camera-facing sprites, already expanded to world-space quads.
    static const char* const spriteVertex;
    static const char* const spriteFragment;
    // Screen-pixel UI quads with radial fill.
    static const char* const uiVertex;
    static const char* const uiFragment;
};

}
