// A point light's glow through the fog, marched along the view ray as far as the scene's
// distance (texture_depth holds view distances, read at mip_level), scaled by halo_factor and
// the fog's density (the water's under water).
#include "deferred_light.glsl"

uniform mat4 mat_view_proj_inverse;
uniform int mip_level;
uniform sampler2D gnormal;
uniform sampler2D texture_depth;
uniform sampler2D gcolor;
uniform sampler2D water_depth;
uniform vec4 light_pos_range;
uniform vec3 light_color;
uniform vec3 camera_position;
uniform vec3 camera_direction;
uniform float fog_density;
uniform float fog_density_water;
uniform float halo_factor;
uniform int is_render_halo;
uniform int is_underwater;

out vec4 color_out;

void main()
{
    vec2 uv = gl_FragCoord.xy / vec2(textureSize(texture_depth, mip_level));
    vec3 far_point = deferred_position(mat_view_proj_inverse, uv, 1.0);
    vec3 ray = normalize(far_point - camera_position);
    float view_distance = textureLod(texture_depth, uv, float(mip_level)).r;
    float ray_length = view_distance / max(dot(ray, normalize(camera_direction)), 0.05);
    float density = is_underwater != 0 ? fog_density_water : fog_density;
    float halo = deferred_halo(camera_position, ray, ray_length, light_pos_range.xyz, light_pos_range.w);
    float strength = halo * halo * halo_factor * min(density * 100.0, 1.0);
    if (is_render_halo == 0)
        strength *= 0.5;
    // Seen from above the water, a glow below the surface is mostly hidden by it.
    if (is_underwater == 0 && texture(water_depth, uv).r < 1.0)
        strength *= 0.5;
    color_out = vec4(light_color * strength, 1.0);
}
