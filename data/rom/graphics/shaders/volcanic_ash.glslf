// Billowing grey ash written into the g-buffer, darker in its folds.
#define VELOCITY_ENABLED 0
#include "gbuffer.glsl"

in vec3 normal_render;
in vec4 vertex_color;
in float billow;

void main()
{
    vec3 c = vec3(0.32, 0.3, 0.29) * (0.6 + 0.6 * billow) * vertex_color.rgb;
    gbuffer_write(normal_render, 1.0, vec4(c, 1.0), vec4(0.0, 0.0, 0.0, 1.0), vec4(0.0, 0.0, 0.0, 1.0));
}
