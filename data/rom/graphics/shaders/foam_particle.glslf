// A soft white blob with a ragged edge (texture_falloff eaten by the two noises as it ages),
// kept to the water: fragments more than a sample spacing off the water camera's surface
// (texture_water_depth mapped back through its inverse) are dropped. From below the water
// takes its colour.
#include "gbuffer.glsl"

in vec3 position_render;
in vec2 coord;
in vec3 particle;
in vec4 clip_prev;
in vec4 clip_next;

uniform mat4 mat_world_to_water_camera;
uniform mat4 mat_world_to_water_camera_inverse;
uniform float ocean_spacing_texels;
uniform vec3 underwater_color;
uniform sampler2D texture_water_depth;
uniform sampler2D texture_noise0;
uniform sampler2D texture_noise1;
uniform sampler2D texture_falloff;
uniform float timer;
uniform int is_underwater;
uniform int is_undersurface;

void main()
{
    float angle = particle.y * 6.2831853;
    vec2 centred = coord - 0.5;
    vec2 turned = mat2(cos(angle), sin(angle), -sin(angle), cos(angle)) * centred + 0.5 + particle.z;
    float shape = texture(texture_falloff, coord).a;
    float n = texture(texture_noise0, turned + vec2(timer * 0.01, 0.0)).r * 0.6 +
              texture(texture_noise1, turned * 2.0 - vec2(0.0, timer * 0.02)).r * 0.4;
    if (shape * n < particle.x * 0.5 + 0.1)
        discard;

    vec4 clip = mat_world_to_water_camera * vec4(position_render, 1.0);
    vec3 ndc = clip.xyz / clip.w;
    vec2 uv = ndc.xy * 0.5 + 0.5;
    float depth = texture(texture_water_depth, uv).r * 2.0 - 1.0;
    vec4 surface = mat_world_to_water_camera_inverse * vec4(ndc.xy, depth, 1.0);
    float off = abs(position_render.y - surface.y / surface.w);
    if (is_undersurface == 0 && off > 2.0 + ocean_spacing_texels)
        discard;

    vec3 color = vec3(0.93, 0.96, 0.97);
    if (is_underwater != 0)
        color = mix(color, underwater_color, 0.6);
    gbuffer_write(vec3(0.0, 1.0, 0.0), 1.0, vec4(color, 1.0), clip_prev, clip_next);
}
