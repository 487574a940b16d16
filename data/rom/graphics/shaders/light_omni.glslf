// A point light: the surfaces inside its range lit by it, falling to nothing at the range;
// below the water surface it reaches less far. With is_render_halo the fog around it glows.
#include "gbuffer.glsl"
#include "deferred_light.glsl"

uniform mat4 mat_view_proj_inverse;
uniform sampler2D gnormal;
uniform sampler2D gdepth;
uniform sampler2D gcolor;
uniform sampler2D water_depth;
uniform vec4 light_pos_range;
uniform vec3 light_color;
uniform vec3 camera_position;
uniform float fog_density;
uniform vec3 sky_color_horizon;
uniform vec3 sky_color_zenith;
uniform vec3 underwater_color;
uniform int is_underwater;
uniform vec2 rand_offset;
uniform int is_render_halo;

out vec4 color_out;

void main()
{
    vec2 uv = gl_FragCoord.xy / vec2(textureSize(gdepth, 0));
    float depth = texture(gdepth, uv).r;
    vec3 position = deferred_position(mat_view_proj_inverse, uv, min(depth, 0.9999999));
    vec3 color = vec3(0.0);
    if (depth < 1.0)
    {
        vec4 normal_light = texture(gnormal, uv);
        vec3 to_light = light_pos_range.xyz - position;
        float reach = light_pos_range.w;
        if (is_underwater != 0 || texture(water_depth, uv).r < depth)
            reach *= 0.5;
        float strength = deferred_falloff(length(to_light), reach) *
                         deferred_diffuse(gbuffer_normal(normal_light), to_light);
        color = texture(gcolor, uv).rgb * light_color * strength * gbuffer_light_factor(normal_light);
        if (is_underwater != 0)
            color *= underwater_color * 0.5 + 0.5;
    }
    if (is_render_halo != 0)
    {
        vec3 ray = position - camera_position;
        float ray_length = length(ray);
        float halo = deferred_halo(camera_position, ray / max(ray_length, 1e-4), ray_length, light_pos_range.xyz,
                                   light_pos_range.w);
        float noise = deferred_noise(gl_FragCoord.xy, rand_offset);
        // Light scattered by the fog takes a little of the fog's own colour.
        vec3 scattered = mix(light_color, 0.5 * (sky_color_horizon + sky_color_zenith) * length(light_color), 0.2);
        color += scattered * halo * halo * min(fog_density * 200.0, 1.0) * (0.95 + 0.1 * noise);
    }
    color_out = vec4(color, 1.0);
}
