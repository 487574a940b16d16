// Soft white streaks and flecks from two noises scrolling at different speeds, where the
// foam amount is high; oil spills (two maps blended by oil_spill_blend, over the same 256 km
// repeat as the sea map) dark with a faint iridescence; none when is_oil_spill is 0, since the
// oil samplers then point at whatever was bound. Nothing is written where the foam is
// too thin, or where the scene (texture_depth) lies in front of the surface.
#include "gbuffer.glsl"

in vec3 position_render;
in vec3 normal_render;
in float foam_amount;
in float view_distance;
in vec4 clip_prev;
in vec4 clip_next;

uniform sampler2D texture_noise0;
uniform sampler2D texture_noise1;
uniform sampler2D texture_depth;
uniform sampler2D texture_oil_spill_a;
uniform sampler2D texture_oil_spill_b;
uniform float oil_spill_blend;
uniform int is_oil_spill;
uniform float noise_scroll_timer;
uniform vec3 underwater_color;
uniform vec3 camera_position;
// From the sea surface's include, read again for the oil spills.
uniform float world_to_texture_scale;
uniform vec3 world_offset;

void main()
{
    vec2 p = position_render.xz;
    float n0 = texture(texture_noise0, p * 0.031 + vec2(noise_scroll_timer * 0.013, 0.0)).r;
    float n1 = texture(texture_noise1, p * 0.117 - vec2(0.0, noise_scroll_timer * 0.021)).r;
    float streaks = smoothstep(0.35, 0.75, n0 * 0.65 + n1 * 0.55 - (1.0 - foam_amount) * 0.9);
    float flecks = step(0.82, n1) * foam_amount;
    float foam = clamp(max(streaks, flecks), 0.0, 1.0);

    vec2 oil_uv = (p - world_offset.xz) * world_to_texture_scale + 0.5;
    float oil = 0.0;
    if (is_oil_spill != 0)
        oil = mix(texture(texture_oil_spill_a, oil_uv).r, texture(texture_oil_spill_b, oil_uv).r, oil_spill_blend);
    if (foam < 0.05 && oil < 0.05)
        discard;
    vec2 screen = gl_FragCoord.xy / vec2(textureSize(texture_depth, 0));
    float scene_distance = texture(texture_depth, screen).r;
    if (scene_distance > 0.0 && scene_distance < view_distance - 0.05)
        discard;

    vec3 n = normalize(normal_render);
    float facing = abs(dot(n, normalize(camera_position - position_render)));
    vec3 sheen = 0.5 + 0.5 * cos(6.2831853 * (facing * 1.5 + vec3(0.0, 0.33, 0.67)));
    vec3 oil_color = vec3(0.03, 0.025, 0.02) + sheen * 0.04;
    vec3 white = vec3(0.92, 0.95, 0.96);
    vec3 color = mix(white, oil_color, clamp(oil, 0.0, 1.0));
    if (camera_position.y < position_render.y)
        color = mix(color, underwater_color, 0.5);
    gbuffer_write(n, 1.0, vec4(color, 1.0), clip_prev, clip_next);
}
