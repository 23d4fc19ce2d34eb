#include "platform/render/gl/GlShaders.h"

namespace trelm {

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

out vec4 v_color;
out vec2 v_uv;
out vec2 v_detailUv;
out vec3 v_light;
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
    v_light = u_ambient + u_lightColor * max(dot(n, u_toLight), 0.0);
#else
    v_light = vec3(1.0);
#endif
    // View depth is affine in world space, so it interpolates exactly across big ground triangles.
    v_depth = -dot(u_depthRow, world);
}
)";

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
in vec3 v_light;
in float v_depth;

layout(location = 0) out vec4 o_color;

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
    c.rgb *= v_light;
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

const char* const GlShaders::skyFragment = R"(
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform float u_exposure;
in vec3 v_direction;
layout(location = 0) out vec4 o_color;

void main() {
    // Every screen pixel runs this, so it stays branch-free and avoids pow() and normalize().
    float y = v_direction.y * inversesqrt(dot(v_direction, v_direction));
    float up = clamp(y, 0.0, 1.0);
    vec3 c = mix(u_horizon, u_top, up * (2.0 - up));
    c = mix(c, u_ground, clamp(-y * 5.0, 0.0, 1.0));
    o_color = vec4(c * u_exposure, 1.0);
}
)";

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

const char* const GlShaders::spriteFragment = R"(
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
layout(location = 0) out vec4 o_color;

void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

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

const char* const GlShaders::uiFragment = R"(
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_fill;
layout(location = 0) out vec4 o_color;

void main() {
    vec4 c = texture(u_texture, v_uv) * v_color;
    // Radial fill: xy is the position inside the item (0..1, y down), z the filled share; the angle
    // runs clockwise from the top. Items without radial fill carry z = 2, which keeps every pixel.
    vec2 d = v_fill.xy - 0.5;
    float turn = fract(atan(d.x, -d.y) / 6.2831853 + 1.0);
    c.a *= step(turn, v_fill.z);
    o_color = c;
}
)";

}
