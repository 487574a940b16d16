// A tube light: each surface is lit from the nearest point of the segment between the two
// end points, so the light is a capsule (a point when the ends meet).
#include "gbuffer.glsl"
#include "deferred_light.glsl"

uniform mat4 mat_view_proj_inverse;
uniform sampler2D gdepth;
uniform sampler2D gcolor;
uniform sampler2D gnormal;
uniform vec3 light_point0;
uniform vec3 light_point1;
uniform float light_range;
uniform vec3 light_color;
uniform vec3 camera_position;

out vec4 color_out;

void main()
{
    vec2 uv = gl_FragCoord.xy / vec2(textureSize(gdepth, 0));
    float depth = texture(gdepth, uv).r;
    if (depth >= 1.0)
        discard;
    vec3 position = deferred_position(mat_view_proj_inverse, uv, depth);
    vec3 axis = light_point1 - light_point0;
    float t = clamp(dot(position - light_point0, axis) / max(dot(axis, axis), 1e-8), 0.0, 1.0);
    vec3 to_light = light_point0 + axis * t - position;
    vec4 normal_light = texture(gnormal, uv);
    float strength = deferred_falloff(length(to_light), light_range) *
                     deferred_diffuse(gbuffer_normal(normal_light), to_light);
    // A faint highlight where the tube's light reflects towards the camera.
    vec3 view = normalize(camera_position - position);
    float shine = pow(max(dot(reflect(-normalize(to_light), gbuffer_normal(normal_light)), view), 0.0), 16.0) * 0.2;
    vec3 color = texture(gcolor, uv).rgb * light_color * strength + light_color * shine * strength;
    color_out = vec4(color * gbuffer_light_factor(normal_light), 1.0);
}
