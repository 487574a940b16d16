// Small white spheres: the vertices carry no normal, so each face takes its own.
#include "gbuffer.glsl"

in vec3 position_render;
in vec4 clip_prev;
in vec4 clip_next;

uniform vec4 override_color;

void main()
{
    vec3 normal = cross(dFdx(position_render), dFdy(position_render));
    if (dot(normal, normal) < 1e-20)
        normal = vec3(0.0, 1.0, 0.0);
    gbuffer_write(normal, 0.7, vec4(vec3(0.92, 0.96, 1.0) * override_color.rgb, 1.0), clip_prev, clip_next);
}
