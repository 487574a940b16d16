// Far plants fade into the water's green-blue.
#include "gbuffer.glsl"

in vec3 position_render;
in vec3 normal_render;
in vec4 vertex_color;
in vec4 clip_prev;
in vec4 clip_next;

uniform vec3 camera_position;
uniform float light_factor;

void main()
{
    float fade = clamp(distance(position_render, camera_position) / 60.0, 0.0, 1.0);
    vec4 color = vec4(mix(vertex_color.rgb, vec3(0.05, 0.25, 0.3), fade * 0.7), vertex_color.a);
    gbuffer_write(normal_render, light_factor, color, clip_prev, clip_next);
}
