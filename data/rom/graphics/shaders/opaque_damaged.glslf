// Damaged opaque meshes: scorched dark and pitted where the noise (by render position) is high.
#include "gbuffer.glsl"
#include "paint.glsl"

in vec3 position_render;
in vec3 normal_render;
in vec4 vertex_color;
in vec4 clip_prev;
in vec4 clip_next;

uniform vec4 override_color;
uniform int is_preview;
uniform int is_force_color;
uniform int is_disable_color_replace;
uniform sampler2D texture_noise;
uniform float light_factor;

float damage_noise(vec3 p)
{
    return texture(texture_noise, p.xz * 0.31 + vec2(p.y * 0.17, p.y * 0.23)).r;
}

void main()
{
    vec3 p = position_render;
    float n = damage_noise(p);
    vec4 color = paint_surface(vertex_color, override_color, override_color, override_color,
                               is_disable_color_replace == 0, is_force_color != 0, is_preview != 0);
    float scorch = smoothstep(0.35, 0.75, n);
    color.rgb = mix(color.rgb, vec3(0.06, 0.05, 0.045), scorch * 0.85);
    // Pits: the normal leans down the noise's slope.
    vec3 slope = vec3(damage_noise(p + vec3(0.05, 0.0, 0.0)) - n, damage_noise(p + vec3(0.0, 0.05, 0.0)) - n,
                      damage_noise(p + vec3(0.0, 0.0, 0.05)) - n);
    vec3 normal = normalize(normal_render) - slope * 6.0;
    gbuffer_write(normal, light_factor, color, clip_prev, clip_next);
}
