// A flame tongue, unlit: yellow where young and hot, red as it ages, its edge and heat
// flickering with the noise rising over the timer (seconds).
#include "gbuffer.glsl"

in vec2 uv;
in vec3 particle;
in vec4 clip_prev;
in vec4 clip_next;

uniform sampler2D texture_noise0;
uniform float timer;

void main()
{
    float noise = texture(texture_noise0, vec2(uv.x * 0.5 + particle.y, uv.y * 0.5 - timer * 0.7 + particle.z)).r;
    // A teardrop: wide at the bottom (v = 0), narrowing upwards.
    float width = 0.5 * (1.0 - uv.y) + 0.08;
    float edge = abs(uv.x - 0.5) / width + uv.y * 0.35;
    if (edge > 0.55 + noise * 0.6)
        discard;
    float heat = clamp(1.0 - particle.x - uv.y * 0.5 + (noise - 0.5) * 0.6, 0.0, 1.0);
    vec3 color = mix(vec3(0.85, 0.12, 0.02), vec3(1.0, 0.88, 0.25), heat);
    gbuffer_write(vec3(0.0, 0.0, 1.0), 0.0, vec4(color, 1.0), clip_prev, clip_next);
}
