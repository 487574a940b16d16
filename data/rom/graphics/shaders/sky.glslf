// The sky's gradient, unlit (light factor 0), with a little noise that moves every frame
// (rand_offset) so the gradient shows no bands.
#include "gbuffer.glsl"

in vec3 direction;
in vec3 normal_render;
in vec4 clip_prev;
in vec4 clip_next;

uniform vec3 sky_color_up;
uniform vec3 sky_color_down;
uniform vec2 rand_offset;

void main()
{
    vec3 color = gbuffer_sky_color(direction, sky_color_up, sky_color_down);
    float noise = fract(sin(dot(gl_FragCoord.xy + rand_offset * 256.0, vec2(12.9898, 78.233))) * 43758.5453);
    color += (noise - 0.5) / 255.0;
    gbuffer_write(normal_render, 0.0, vec4(color, 1.0), clip_prev, clip_next);
}
