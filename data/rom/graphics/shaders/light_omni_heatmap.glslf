// Heat falling smoothly from the source to nothing at its radius.
#include "deferred_light.glsl"

in vec3 position_render;

uniform vec4 light_pos_range;

out vec4 color_out;

void main()
{
    float heat = deferred_falloff(length(position_render.xz - light_pos_range.xz), light_pos_range.w);
    color_out = vec4(heat, heat, heat, 1.0);
}
