#include "gbuffer.glsl"
#include "paint.glsl"

in vec3 normal_render;
in vec4 vertex_color;
in vec4 clip_prev;
in vec4 clip_next;

uniform vec4 override_color;
uniform int is_preview;
uniform int is_force_color;
uniform int is_disable_color_replace;
uniform float light_factor;

void main()
{
    vec4 color = paint_surface(vertex_color, override_color, override_color, override_color,
                               is_disable_color_replace == 0, is_force_color != 0, is_preview != 0);
    gbuffer_write(normal_render, light_factor, color, clip_prev, clip_next);
}
