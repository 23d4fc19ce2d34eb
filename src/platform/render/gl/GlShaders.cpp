/*
 * Holds the GLSL text of the renderer's programs as constant strings, to be put behind a #version
 * header and the #defines of the wanted variant. Each vertex body hands its outputs by name to a
 * fragment body, so both halves of a program need matching names and the same defines. Attribute
 * locations are fixed in the text and have to agree with the vertex arrays drawn. The sky and the
 * full-screen passes read no attributes at all and make their triangle from the vertex index.
 */
#include "platform/render/gl/GlShaders.h"

namespace trelm {

// A matrix attribute takes one location per column: i_model fills 4 to 7 and i_normal 8 to 10,
// which puts i_color at 11. SHADOW needs LIT as well, because the unlit branch writes v_light,
// which is declared only without SHADOW. In u_uvTransform xy is the offset and zw the scale.
const char* const GlShaders::meshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 i_model;
layout(location = 8) in mat3 i_normal;
layout(location = 11) in vec4 i_color;

uniform mat4 u_viewProjection;
uniform vec4 u_depthRow;
uniform vec4 u_uvTransform;
uniform vec2 u_detailScale;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform mat4 u_shadowMatrix;
uniform float u_shadowNormalOffset;

out vec4 v_color;
out vec2 v_uv;
out vec2 v_detailUv;
#ifdef SHADOW
out vec4 v_sun;  // xyz: where to look in the shadow map, w: how squarely the sun meets the face
#else
out vec3 v_light;
#endif
out float v_depth;

void main() {
    vec4 world = i_model * vec4(a_position, 1.0);
    gl_Position = u_viewProjection * world;
    v_color = a_color * i_color;
    v_uv = a_uv * u_uvTransform.zw + u_uvTransform.xy;
    v_detailUv = a_uv * u_detailScale;
    // Per-vertex Lambert: exact on flat faces, and fragments stay cheap on software rasterisers.
#ifdef LIT
    vec3 n = normalize(i_normal * a_normal);
    float facing = max(dot(n, u_toLight), 0.0);
#ifdef SHADOW
    // The sun's share is kept apart so each fragment can take away what the shadow map hides; the
    // lookup sits a little off the surface, so a face never shadows itself. Few varyings, as each
    // costs every triangle's set-up on a software rasteriser.
    v_sun = vec4((u_shadowMatrix * vec4(world.xyz + n * u_shadowNormalOffset, 1.0)).xyz, facing);
#else
    v_light = u_ambient + u_lightColor * facing;
#endif
#else
    v_light = vec3(1.0);
#endif
    // View depth is affine in world space, so it interpolates exactly across big ground triangles.
    v_depth = -dot(u_depthRow, world);
}
)";

// Detail is centred on mid grey: a texel of 0.5 doubles to 1 and changes nothing, darker ones
// darken and lighter ones brighten. Clipping tests alpha before light and fog, which touch only
// the colour. Linear fog from 100 to 300 leaves half the colour at depth 200, and the 0.0001 floor
// avoids dividing by zero when start and end coincide. A shadow fade starting at 80 over a length
// of 20 is half way to fully lit at depth 90.
const char* const GlShaders::meshFragment = R"(
uniform sampler2D u_texture;
uniform sampler2D u_detail;
uniform float u_detailStrength;
uniform float u_alphaClip;
uniform vec3 u_fogColor;
uniform vec3 u_fogParams;

in vec4 v_color;
in vec2 v_uv;
in vec2 v_detailUv;
in float v_depth;

layout(location = 0) out vec4 o_color;

#ifdef SHADOW
uniform highp sampler2DShadow u_shadowMap;
uniform vec3 u_shadowParams;  // depth bias, fade start, 1 / fade length
uniform vec3 u_ambient;
uniform vec3 u_lightColor;
in vec4 v_sun;

// How much of the sun reaches this fragment. One filtered comparison weighs the four nearest
// texels' verdicts, so the edge ramps over a texel instead of stepping; each lookup costs a
// software rasteriser dearly, so there is just the one (what moves is drawn into the same map).
// Past the shadow distance it fades to fully lit, so the map's end never shows as a line.
float sunlight() {
    float lit = texture(u_shadowMap, vec3(v_sun.xy, v_sun.z - u_shadowParams.x));
    return mix(lit, 1.0, clamp((v_depth - u_shadowParams.y) * u_shadowParams.z, 0.0, 1.0));
}
#else
in vec3 v_light;
#endif

void main() {
    vec4 c = v_color;
#ifdef TEXTURE
    c *= texture(u_texture, v_uv);
#endif
#ifdef DETAIL
    c.rgb *= mix(vec3(1.0), texture(u_detail, v_detailUv).rgb * 2.0, u_detailStrength);
#endif
#ifdef CLIP
    if (c.a < u_alphaClip) discard;
#endif
#ifdef SHADOW
    c.rgb *= u_ambient + u_lightColor * (v_sun.w * sunlight());
#else
    c.rgb *= v_light;
#endif
#if defined(FOG_LINEAR)
    float f = clamp((u_fogParams.y - v_depth) / max(u_fogParams.y - u_fogParams.x, 0.0001), 0.0, 1.0);
    c.rgb = mix(u_fogColor, c.rgb, f);
#elif defined(FOG_EXP)
    c.rgb = mix(u_fogColor, c.rgb, exp(-u_fogParams.z * max(v_depth, 0.0)));
#endif
#ifndef BLEND
    c.a = 1.0;
#endif
    o_color = c;
}
)";

// Locations 0 and 4 are the same as in the mesh shader, so one mesh vertex array and instance
// layout serves both. The light matrix here has to be the one behind the lookup matrix, or shadows
// would shift away from their casters.
const char* const GlShaders::shadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in mat4 i_model;
uniform mat4 u_lightViewProjection;

void main() {
    gl_Position = u_lightViewProjection * (i_model * vec4(a_position, 1.0));
}
)";

// The depth is written without any shader code. With no texture read and no discard, a mesh casts
// its full geometry, cut-out holes included.
const char* const GlShaders::shadowFragment = R"(
// Depth only: the map has no colour to write.
void main() {}
)";

// Indices 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), whose triangle contains the
// whole screen. Depth comes out as exactly 1, so over a buffer cleared to 1 the depth test must
// accept equal values. The fragment shader reads v_direction as an offset from the eye, so the
// inverted matrix must leave out the camera's position.
const char* const GlShaders::skyVertex = R"(
uniform mat4 u_inverseViewProjection;
out vec3 v_direction;

void main() {
    // One triangle covering the screen, corners from the vertex index so no buffer is needed.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(p, 1.0, 1.0);
    vec4 d = u_inverseViewProjection * vec4(p, 1.0, 1.0);
    v_direction = d.xyz / d.w;
}
)";

// The haze is (1 - up) to the eighth power: about 0.43 at up = 0.1 but below 0.004 at 0.5, so it
// hugs the horizon. For the ground, an eye 10 above it and a far plane at 1000 give depth 100
// along a ray ending 100 below the eye. The 1e-6 floor keeps level and rising rays from dividing
// by zero or less. With fog the ground is fully in at y = -0.0025, without it only at -0.2.
const char* const GlShaders::skyFragment = R"(
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform float u_exposure;
uniform vec2 u_eye;      // camera height above the far ground, far-plane depth
uniform vec3 u_fogColor;
uniform vec3 u_fog;      // linear start, 1 / linear length, exponential density
in vec3 v_direction;
layout(location = 0) out vec4 o_color;

void main() {
    // Every screen pixel runs this, so it stays branch-free and avoids pow() and normalize(); the
    // fog modes are variants, so none pays for the other's exp() or divide.
    float y = v_direction.y * inversesqrt(dot(v_direction, v_direction));
    float up = clamp(y, 0.0, 1.0);
    vec3 c = mix(u_horizon, u_top, up * (2.0 - up));
#if defined(FOG_LINEAR) || defined(FOG_EXP)
    // With fog, the sky low down turns to the fog's colour, where the far ground fades into it too.
    float haze = 1.0 - up;
    haze *= haze;
    haze *= haze;
    haze *= haze;
    c = mix(c, u_fogColor, haze);
    // The far ground: v_direction ends on the far plane, so the ground's view depth along this ray
    // is the far depth scaled by how much lower the ground lies than that end point. Fogged like
    // the meshes, so it reads as one with the nearest geometry.
    float depth = u_eye.y * u_eye.x / max(-v_direction.y, 1e-6);
#if defined(FOG_LINEAR)
    float fogged = clamp((depth - u_fog.x) * u_fog.y, 0.0, 1.0);
#else
    float fogged = 1.0 - exp(-u_fog.z * depth);
#endif
    vec3 ground = mix(u_ground, u_fogColor, fogged);
    c = mix(c, ground, clamp(-y * 400.0, 0.0, 1.0));
#else
    // Without fog a soft band below the horizon stands in for the distance.
    c = mix(c, u_ground, clamp(-y * 5.0, 0.0, 1.0));
#endif
    o_color = vec4(c * u_exposure, 1.0);
}
)";

// Takes no model matrix, as the corners arrive in world space. Locations 1 and 2 are uv and colour
// here, unlike the mesh layout, so sprites need a vertex array of their own.
const char* const GlShaders::spriteVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;

void main() {
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
    v_uv = a_uv;
    v_color = a_color;
}
)";

// Neither light nor fog is applied; any such tint has to be in the vertex colour already. Alpha is
// the product of both alphas.
const char* const GlShaders::spriteFragment = R"(
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
layout(location = 0) out vec4 o_color;

void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

// Pixels count from the top left with y down, while clip space has y up, hence the flipped sign.
// On a 1280x720 screen the pixel (320, 180) lands at (-0.5, 0.5).
const char* const GlShaders::uiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec3 a_fill;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_fill;

void main() {
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
    v_fill = a_fill;
}
)";

// Swapping the arguments and negating y makes the angle start at the top and grow clockwise: right
// is 0.25, bottom 0.5. The left side comes out as -0.25, which adding 1 and taking the fraction
// turns into 0.75. A share of 0.5 thus keeps the right half. Only alpha is zeroed, so the cut part
// vanishes through blending.
const char* const GlShaders::uiFragment = R"(
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_fill;
layout(location = 0) out vec4 o_color;

void main() {
    vec4 c = texture(u_texture, v_uv) * v_color;
#ifdef RADIAL
    // Radial fill: xy is the position inside the item (0..1, y down), z the filled share; the angle
    // runs clockwise from the top. Items without radial fill carry z = 2, which keeps every pixel.
    // Only radial batches are drawn with this, since a software rasteriser would run the arc
    // tangent on every pixel of the UI, the branch notwithstanding.
    if (v_fill.z < 1.0) {
        vec2 d = v_fill.xy - 0.5;
        float turn = fract(atan(d.x, -d.y) / 6.2831853 + 1.0);
        c.a *= step(turn, v_fill.z);
    }
#endif
    o_color = c;
}
)";

// p runs from 0 to 2, so the visible part of the triangle has uv 0 to 1, with (0,0) at the bottom
// left as in a framebuffer texture; the image is not flipped.
const char* const GlShaders::screenVertex = R"(
out vec2 v_uv;

void main() {
    // One triangle covering the screen, as for the sky.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
    v_uv = p;
}
)";

// Needs linear filtering and edge clamping on the scene texture. The unscaled path fetches by
// gl_FragCoord, which counts target pixels and so matches only when both sizes are equal. The
// blend starts above a contrast of 0.02, is 0.3 at 0.07 and stops at 0.7 from about 0.137, so a
// pixel always keeps at least 0.3 of its own colour.
const char* const GlShaders::edgeSmoothFragment = R"(
uniform sampler2D u_scene;
uniform vec2 u_texel;  // 1 / size of the scene in pixels
uniform float u_upscale;  // 1: the scene is smaller than the target, so read it filtered
in vec2 v_uv;
layout(location = 0) out vec4 o_color;

float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

// Smooths stair-stepped edges after the fact. A filtered read at a pixel's corner is the mean of
// the four pixels meeting there, so two reads at opposite corners see seven pixels around this
// one. Where the pixel stands out from them it is an edge, and it is blended towards their mean,
// which spreads each step over its neighbours; flat areas and gentle gradients keep their own
// colour. A software rasteriser runs both sides of a branch, so there is none: three reads for
// every pixel, against seven for a search along the edge.
void main() {
    bool scaled = u_upscale > 0.5;
    vec3 own = scaled ? texture(u_scene, v_uv).rgb : texelFetch(u_scene, ivec2(gl_FragCoord.xy), 0).rgb;
    vec3 ne = texture(u_scene, v_uv + 0.5 * u_texel).rgb;
    vec3 sw = texture(u_scene, v_uv - 0.5 * u_texel).rgb;
    float lm = luma(own);
    float contrast = max(abs(luma(ne) - lm), abs(luma(sw) - lm));
    float w = clamp((contrast - 0.02) * 6.0, 0.0, 0.7);
    o_color = vec4(mix(own, 0.5 * (ne + sw), w), 1.0);
}
)";

// The smoothing between pixels comes from the texture's linear filter, not from this code. Alpha
// is forced to 1, so whatever the scene left in that channel does not reach the target.
const char* const GlShaders::upscaleFragment = R"(
uniform sampler2D u_scene;
in vec2 v_uv;
layout(location = 0) out vec4 o_color;

void main() { o_color = vec4(texture(u_scene, v_uv).rgb, 1.0); }
)";

}
