// A puff of spray: droplets on a grid across the quad, each kept with a chance that falls
// towards the puff's rim and as the point ages, so a jet is dense at the nozzle and thins
// into mist where it lands.
#include "gbuffer.glsl"

in vec3 position_render;
in vec4 spray_color;
in vec2 spray_uv;
in vec3 spray;
in vec4 clip_prev;
in vec4 clip_next;

float spray_hash(vec2 p)
{
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}

void main()
{
    float rim = length(spray_uv) * 2.0;
    if (rim > 1.0)
        discard;
    // The quad is 8 (1 - age) m across (the strip's rule): a grid of about 10 cm cells keeps
    // the droplets one size however far the puff has spread.
    float cells = clamp(8.0 * (1.0 - spray.z) / 0.1, 4.0, 48.0);
    vec2 grid = spray_uv * cells + spray.xy * 3.0;
    vec2 cell = floor(grid);
    if (length(fract(grid) - 0.5) > 0.4)
        discard;
    float keep = (1.0 - rim) * (0.3 + 0.7 * spray.z);
    if (spray_hash(cell) > keep)
        discard;
    vec3 normal = cross(dFdx(position_render), dFdy(position_render));
    if (dot(normal, normal) < 1e-20)
        normal = vec3(0.0, 1.0, 0.0);
    gbuffer_write(normal, 0.8, vec4(spray_color.rgb * vec3(0.9, 0.95, 1.0), 1.0), clip_prev, clip_next);
}
