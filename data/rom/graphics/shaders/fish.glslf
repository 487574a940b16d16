// IS_ADDITIVE: deep-sea fish glow in pulses by light_phase (radians): paler and less lit by
// the scene's lights at the pulse's height.
#include "gbuffer.glsl"

in vec3 normal_render;
in vec4 vertex_color;
in vec4 clip_prev;
in vec4 clip_next;

uniform float light_phase;
uniform float light_factor;

void main()
{
    vec4 color = vertex_color;
    float light = light_factor;
#if IS_ADDITIVE
    float glow = 0.5 + 0.5 * sin(light_phase);
    color.rgb = mix(color.rgb, vec3(0.6, 1.0, 0.95), glow * 0.5);
    light *= 1.0 - glow;
#endif
    gbuffer_write(normal_render, light, color, clip_prev, clip_next);
}
