// A thin ring around the splash's centre.
#include "gbuffer.glsl"

in vec2 corner;
in vec4 clip_prev;
in vec4 clip_next;

uniform vec3 color_particle;

void main()
{
    float r = length(corner);
    if (r > 1.0 || r < 0.65)
        discard;
    gbuffer_write(vec3(0.0, 1.0, 0.0), 0.0, vec4(color_particle, 1.0), clip_prev, clip_next);
}
