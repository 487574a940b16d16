// A soft grey puff that dissolves: where the noise falls below the dissolve value (and
// towards the puff's rim) nothing is drawn. Lit by the main light's colour.
#include "gbuffer.glsl"

in vec4 vertex_color;
in vec2 coord;
in vec3 particle;
in vec4 clip_prev;
in vec4 clip_next;

uniform vec4 override_color;
uniform vec3 main_light_color;
uniform sampler2D texture_noise0;

void main()
{
    vec2 centred = coord * 2.0 - 1.0;
    float rim = dot(centred, centred);
    float angle = particle.y * 6.2831853;
    vec2 turned = mat2(cos(angle), sin(angle), -sin(angle), cos(angle)) * centred * 0.5 + particle.z;
    float noise = texture(texture_noise0, turned).r;
    if (noise * (1.0 - rim) < particle.x * 0.5 + 0.05)
        discard;
    vec3 grey = vertex_color.rgb * override_color.rgb * mix(vec3(0.55), main_light_color, 0.35);
    vec3 normal = vec3(centred, 1.0 - rim);
    gbuffer_write(normal, 0.5, vec4(grey, 1.0), clip_prev, clip_next);
}
