// A round glow in the vertex colour, unlit, white-hot at its heart; its rim flickers with the
// noise over the timer (seconds).
#include "gbuffer.glsl"

in vec2 uv;
in vec3 particle;
in vec4 vertex_color;
in vec4 clip_prev;
in vec4 clip_next;

uniform sampler2D texture_noise0;
uniform float timer;

void main()
{
    vec2 centred = uv * 2.0 - 1.0;
    float r = length(centred);
    float flicker = texture(texture_noise0, vec2(particle.y + timer * 0.9, particle.z + r * 0.3)).r;
    if (r > 0.55 + flicker * 0.45 - particle.x * 0.3)
        discard;
    vec3 color = mix(vertex_color.rgb, vec3(1.0), clamp(1.0 - r * 2.2, 0.0, 1.0));
    gbuffer_write(vec3(0.0, 0.0, 1.0), 0.0, vec4(color, 1.0), clip_prev, clip_next);
}
