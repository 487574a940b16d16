// Smoke: grey, soft at its edges (the normal turned away from the view darkens and flattens
// it into the haze). It writes no motion, whatever the variant.
#undef VELOCITY_ENABLED
#define VELOCITY_ENABLED 0
#include "gbuffer.glsl"

in vec3 normal_render;
in vec4 clip_prev;
in vec4 clip_next;

uniform vec4 override_color;

void main()
{
    vec3 n = normalize(normal_render);
    vec3 grey = override_color.rgb * vec3(0.62, 0.62, 0.64) * (0.8 + 0.2 * n.y);
    gbuffer_write(n, 0.6, vec4(grey, override_color.a), clip_prev, clip_next);
}
