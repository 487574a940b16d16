// A spot light's beam through the fog: num_sample_steps points along the view ray up to the
// scene (texture_depth holds view distances), each lit where it lies in the cone, is not
// shadowed and is above the water (or below it, tinted, when the camera is), summed by the
// fog's density. rand_offset shifts the first step so the steps show no bands.
#include "deferred_light.glsl"

uniform mat4 mat_view_proj;
uniform mat4 mat_world_to_shadow;
uniform mat4 mat_world_to_water_camera;
uniform sampler2D texture_depth;
uniform sampler2D texture_ies;
// The light's depth target compares as it is read (1: nothing nearer to the light).
uniform sampler2DShadow texture_shadow;
uniform sampler2D texture_water_depth;
uniform vec4 light_pos_range;
uniform vec3 light_direction;
uniform float light_fov;
uniform vec3 light_color;
uniform vec3 camera_position;
uniform vec3 camera_direction;
uniform float fog_density;
uniform vec2 rand_offset;
uniform int is_camera_inside_volume;
uniform vec3 underwater_color;
uniform int num_sample_steps;

out vec4 color_out;

void main()
{
    vec2 uv = gl_FragCoord.xy / vec2(textureSize(texture_depth, 0));
    vec3 far_point;
    {
        vec4 p = inverse(mat_view_proj) * vec4(uv * 2.0 - 1.0, 1.0, 1.0);
        far_point = p.xyz / p.w;
    }
    vec3 ray = normalize(far_point - camera_position);
    float ray_length = texture(texture_depth, uv).r / max(dot(ray, normalize(camera_direction)), 0.05);
    // Only the part of the ray near the light can be lit.
    float start = max(dot(light_pos_range.xyz - camera_position, ray) - light_pos_range.w, 0.0);
    if (is_camera_inside_volume != 0)
        start = 0.0;
    float end = min(ray_length, dot(light_pos_range.xyz - camera_position, ray) + light_pos_range.w);
    int steps = clamp(num_sample_steps, 1, 128);
    float step_length = max(end - start, 0.0) / float(steps);
    float jitter = fract(deferred_noise(gl_FragCoord.xy, rand_offset) + rand_offset.x);
    float half_angle = cos(0.5 * light_fov);
    vec3 sum = vec3(0.0);
    for (int i = 0; i < steps; ++i)
    {
        vec3 point = camera_position + ray * (start + (float(i) + jitter) * step_length);
        vec3 from_light = point - light_pos_range.xyz;
        float d = length(from_light);
        if (dot(from_light / max(d, 1e-4), normalize(light_direction)) < half_angle)
            continue;
        vec4 s = mat_world_to_shadow * vec4(point, 1.0);
        vec3 p = s.xyz / s.w * 0.5 + 0.5;
        float profile = 1.0;
        if (s.w > 0.0 && all(greaterThanEqual(p, vec3(0.0))) && all(lessThanEqual(p, vec3(1.0))))
        {
            profile = texture(texture_ies, p.xy).r;
            profile *= texture(texture_shadow, vec3(p.xy, p.z - 0.002));
        }
        vec4 w = mat_world_to_water_camera * vec4(point, 1.0);
        vec3 q = w.xyz / w.w * 0.5 + 0.5;
        vec3 tint = vec3(1.0);
        if (all(greaterThanEqual(q.xy, vec2(0.0))) && all(lessThanEqual(q.xy, vec2(1.0))) &&
            q.z > texture(texture_water_depth, q.xy).r)
            tint = underwater_color;
        sum += tint * profile * deferred_falloff(d, light_pos_range.w);
    }
    color_out = vec4(light_color * sum * step_length * fog_density * 20.0, 1.0);
}
