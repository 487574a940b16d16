#include "gbuffer.glsl"

in vec2 coord;
in vec3 normal_render;
in vec4 clip_prev;
in vec4 clip_next;

uniform sampler2D texture_diffuse;
uniform float light_factor;

void main()
{
    gbuffer_write(normal_render, light_factor, texture(texture_diffuse, coord), clip_prev, clip_next);
}
