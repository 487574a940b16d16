// A dark turning funnel written into the g-buffer; the noise frays it into streaks and eats
// its outline where the funnel is thin.
#define VELOCITY_ENABLED 0
#include "gbuffer.glsl"

in vec2 coord;
in vec3 normal_render;
in vec4 vertex_color;

uniform vec4 color;
uniform float tornado_active_factor;
uniform sampler2D texture_noise;

void main()
{
    float n = texture(texture_noise, coord * vec2(2.0, 0.5)).r;
    if (n < 0.35 * (1.0 - tornado_active_factor * 0.5))
        discard;
    vec3 c = color.rgb * vertex_color.rgb * (0.6 + 0.4 * n);
    gbuffer_write(normal_render, 1.0, vec4(c, 1.0), vec4(0.0, 0.0, 0.0, 1.0), vec4(0.0, 0.0, 0.0, 1.0));
}
