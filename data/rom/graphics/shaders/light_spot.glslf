// A spot light: what lies in its cone (mat_world_to_shadow maps the cone to 0..1) is lit by
// the IES profile's brightness there, unless its shadow map has a nearer caster, falling to
// nothing at the range and fogged.
#include "gbuffer.glsl"
#include "deferred_light.glsl"

uniform mat4 mat_view_proj_inverse;
uniform mat4 mat_world_to_shadow;
uniform sampler2D gcolor;
uniform sampler2D gnormal;
uniform sampler2D gdepth;
// The light's depth target compares as it is read (1: nothing nearer to the light).
uniform sampler2DShadow texture_shadow;
uniform sampler2D texture_ies;
uniform sampler2D water_depth;
uniform vec4 light_pos_range;
uniform vec3 light_color;
uniform int is_underwater;
uniform vec3 underwater_color;
uniform float fog_density;
uniform vec3 camera_position;

out vec4 color_out;

void main()
{
    vec2 uv = gl_FragCoord.xy / vec2(textureSize(gdepth, 0));
    float depth = texture(gdepth, uv).r;
    if (depth >= 1.0)
        discard;
    vec3 position = deferred_position(mat_view_proj_inverse, uv, depth);
    vec4 s = mat_world_to_shadow * vec4(position, 1.0);
    if (s.w <= 0.0)
        discard;
    vec3 p = s.xyz / s.w * 0.5 + 0.5;
    if (any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0))))
        discard;
    float profile = texture(texture_ies, p.xy).r;
    float lit = texture(texture_shadow, vec3(p.xy, p.z - 0.002));
    vec4 normal_light = texture(gnormal, uv);
    vec3 to_light = light_pos_range.xyz - position;
    float strength = deferred_falloff(length(to_light), light_pos_range.w) *
                     deferred_diffuse(gbuffer_normal(normal_light), to_light) * profile * lit;
    vec3 color = texture(gcolor, uv).rgb * light_color * strength * gbuffer_light_factor(normal_light);
    float keep = 1.0 - deferred_fog(fog_density, length(position - camera_position));
    if (is_underwater != 0 || texture(water_depth, uv).r < depth)
        color *= underwater_color * 0.5 + 0.5;
    color_out = vec4(color * keep, 1.0);
}
