// The lava's glow: the heat map, read where each surface lies under the heat-map camera,
// lights the surface in light_color (added to the scene), less through fog.
#include "gbuffer.glsl"
#include "deferred_light.glsl"

in vec2 coord;

uniform mat4 mat_world;
uniform mat4 mat_view_proj_inverse;
uniform mat4 mat_world_to_heatmap;
uniform sampler2D gnormal;
uniform sampler2D gdepth;
uniform sampler2D gcolor;
uniform sampler2D water_depth;
uniform sampler2D texture_heatmap;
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
    float depth = texture(gdepth, coord).r;
    if (depth >= 1.0)
        discard;
    vec3 position = deferred_position(mat_view_proj_inverse, coord, depth);
    vec4 h = mat_world_to_heatmap * vec4(position, 1.0);
    vec3 p = h.xyz / h.w * 0.5 + 0.5;
    if (any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0))))
        discard;
    vec2 jitter = (rand_offset - floor(rand_offset) - 0.5) / vec2(textureSize(texture_heatmap, 0));
    float heat = texture(texture_heatmap, p.xy + jitter).r;
    vec4 normal_light = texture(gnormal, coord);
    vec3 albedo = texture(gcolor, coord).rgb;
    float facing = 0.5 + 0.5 * max(gbuffer_normal(normal_light).y, 0.0);
    float distance = length(position - camera_position);
    float keep = 1.0 - deferred_fog(fog_density, distance);
    vec3 glow = light_color;
    if (is_underwater != 0 || texture(water_depth, coord).r < depth)
        glow *= underwater_color * 0.25;
    color_out = vec4(albedo * glow * heat * facing * keep * gbuffer_light_factor(normal_light), 1.0);
}
