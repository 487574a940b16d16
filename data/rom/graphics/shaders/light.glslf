// The sun over the g-buffer. Surfaces are lit by the light's direction with a hemisphere
// ambient from ambient_color_high (facing down) to ambient_color_low (facing up), shadowed by
// the cascade their distance falls in (SHADOW_QUALITY 0: no shadows; higher: more taps),
// darkened by the ambient occlusion when ENABLE_SSAO, tinted towards the underwater colour by
// how deep below the water surface they lie, then fogged and dusted with ash. Where no surface
// was drawn the sky's gradient is painted along the view ray. Built without
// ENABLE_UNDERWATER_ASH it draws as the full program does for a view above the water with no
// ash in the air: the software renderer runs every branch, so the unused ones cost until left
// out.
#include "gbuffer.glsl"
#include "deferred_light.glsl"

in vec2 coord;

uniform sampler2D gdepth;
uniform sampler2D gnormal;
uniform sampler2D gcolor;
uniform sampler2D texture_ssao;
uniform sampler2D texture_water_depth;
uniform mat4 mat_view_proj_inverse;
uniform vec4 far_distances;
uniform mat4 mat_world_to_shadow[4];
uniform sampler2DShadow texture_shadow_main_light0;
uniform vec3 camera_position;
uniform float camera_near;
uniform float camera_far;
uniform vec3 light_direction;
uniform vec3 light_color;
uniform float light_intensity_global;
uniform vec3 sky_color_horizon;
uniform vec3 sky_color_zenith;
uniform vec4 ambient_color_low;
uniform vec4 ambient_color_high;
uniform float fog_density;
uniform vec2 rand_offset;
uniform float ash_density;
uniform vec3 ash_color;
uniform int is_underwater;
uniform vec3 underwater_color;
uniform int is_ssao_enabled;
uniform vec3 camera_position_world;
uniform vec3 graphics_offset;

out vec4 color_out;

// The share of the sun reaching a render-space point: 1 lit, 0 in shadow.
float sun_visibility(vec3 position, float distance, vec3 normal)
{
#if SHADOW_QUALITY <= 0
    return 1.0;
#else
    int cascade = 0;
    while (cascade < 3 && distance > far_distances[cascade])
        ++cascade;
    if (distance > far_distances[3])
        return 1.0;
    vec4 s = mat_world_to_shadow[cascade] * vec4(position + normal * 0.02 * float(cascade + 1), 1.0);
    vec3 p = s.xyz / s.w * 0.5 + 0.5;
    if (any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0))))
        return 1.0;
    // The cascade's quadrant of the atlas: 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right.
    vec2 quadrant = vec2(float(cascade - (cascade / 2) * 2), float(cascade / 2)) * 0.5;
    vec2 texel = 1.0 / vec2(textureSize(texture_shadow_main_light0, 0));
    float reference = p.z - 0.0015;
    int taps = min(SHADOW_QUALITY, 4);
    float lit = 0.0;
    for (int y = 0; y < taps; ++y)
        for (int x = 0; x < taps; ++x)
        {
            vec2 shift = (vec2(float(x), float(y)) - 0.5 * float(taps - 1)) * texel;
            vec2 uv = quadrant + clamp(p.xy * 0.5 + shift, texel, vec2(0.5) - texel);
            lit += texture(texture_shadow_main_light0, vec3(uv, reference));
        }
    return lit / float(taps * taps);
#endif
}

void main()
{
    float depth = texture(gdepth, coord).r;
    vec3 position = deferred_position(mat_view_proj_inverse, coord, depth);
    vec3 far_point = deferred_position(mat_view_proj_inverse, coord, 1.0);
    vec3 ray = normalize(far_point - camera_position);
    vec3 sky = gbuffer_sky_color(ray, sky_color_zenith, sky_color_horizon);
    float noise = (deferred_noise(gl_FragCoord.xy, rand_offset) - 0.5) / 255.0;
    if (depth >= 1.0)
    {
        vec3 color = sky;
#if ENABLE_UNDERWATER_ASH
        if (is_underwater != 0)
            color = underwater_color;
#endif
        color_out = vec4(color + noise, 1.0);
        return;
    }

    vec4 normal_light = texture(gnormal, coord);
    vec3 normal = gbuffer_normal(normal_light);
    float light_factor = gbuffer_light_factor(normal_light);
    vec3 albedo = texture(gcolor, coord).rgb;
    float distance = clamp(length(position - camera_position), camera_near, camera_far);

    // The low word comes from the sky's bright horizon band, the high one from its deep zenith:
    // ground and floors, which the day's haze lights, take the bright one, or the floor of a
    // room the sun does not reach would be black at noon.
    vec3 ambient = mix(ambient_color_high.rgb, ambient_color_low.rgb, normal.y * 0.5 + 0.5);
#if ENABLE_SSAO
    if (is_ssao_enabled != 0)
        ambient *= texture(texture_ssao, coord).r;
#endif
    vec3 to_sun = -light_direction;
    float sun = deferred_diffuse(normal, to_sun) * sun_visibility(position, distance, normal);
    vec3 lit = albedo * (ambient + light_color * light_intensity_global * sun);
    vec3 color = mix(albedo, lit, clamp(light_factor, 0.0, 1.0));

    // Below the water surface seen along the same ray: the deeper, the more of the sea's colour.
    float water = texture(texture_water_depth, coord).r;
    if (water < depth)
    {
        vec3 surface = deferred_position(mat_view_proj_inverse, coord, water);
        float below = length(position - surface);
        color = mix(color, underwater_color, 1.0 - exp(-below * 0.25));
    }
#if ENABLE_UNDERWATER_ASH
    if (is_underwater != 0)
    {
        color = mix(color, underwater_color, 1.0 - exp(-distance * 0.08));
    }
    else
    {
        color = mix(color, sky, deferred_fog(fog_density, distance));
    }
    // Ash hangs low: thinner above the ground, by the world heights of camera and surface.
    float ash_height = 0.5 * (max(position.y - graphics_offset.y, 0.0) + max(camera_position_world.y, 0.0));
    color = mix(color, ash_color, deferred_fog(ash_density * exp(-ash_height / 400.0), distance));
#else
    color = mix(color, sky, deferred_fog(fog_density, distance));
#endif
    color_out = vec4(color + noise, 1.0);
}
