// A soft round glow in the lamp's colour, hidden behind nearer depth, fading with fog, and
// dimmed when the water surface lies between it and the camera (or the camera is under).
#include "deferred_light.glsl"

in vec2 coord;

uniform sampler2D texture_depth;
uniform sampler2D texture_water_depth;
uniform mat4 mat_view;
uniform mat4 mat_proj;
uniform mat4 mat_view_proj_inverse;
uniform vec3 color;
uniform vec3 flare_world_position;
uniform vec3 camera_position;
uniform float fog_density;
uniform int is_underwater;

out vec4 color_out;

void main()
{
    vec4 c = mat_proj * (mat_view * vec4(flare_world_position, 1.0));
    vec3 p = c.xyz / c.w * 0.5 + 0.5;
    if (c.w <= 0.0 || texture(texture_depth, p.xy).r < p.z - 0.0005)
        discard;
    float r = length(coord * 2.0 - 1.0);
    float glow = pow(clamp(1.0 - r, 0.0, 1.0), 2.0);
    glow *= 1.0 - deferred_fog(fog_density, length(flare_world_position - camera_position));
    if (is_underwater != 0 || texture(texture_water_depth, p.xy).r < p.z)
        glow *= 0.3;
    color_out = vec4(color * glow, glow);
}
