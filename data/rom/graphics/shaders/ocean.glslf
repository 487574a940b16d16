// The sea: the lit scene (texture_color) seen through the surface, bent by its normal and
// fading towards a deep blue-green with the depth of water under it (texture_depth holds the
// scene's view distance); a Fresnel mix towards the sky's colours, with ENABLE_REFLECTION
// also the lit scene mirrored in screen space; the sun's glint along light_direction; fog and
// ash with distance. From below: the underwater colour, and the sky through the surface.
// Built without ENABLE_UNDERWATER_ASH it draws as the full program does from above the
// surface with no ash in the air, leaving out the branches such a view never takes.
in vec3 position_render;
in vec3 normal_render;
in vec3 position_view;

uniform mat4 mat_view;
uniform mat4 mat_proj_to_pixel;
uniform vec3 sky_color_horizon;
uniform vec3 sky_color_zenith;
uniform vec3 underwater_color;
uniform sampler2D texture_color;
uniform sampler2D texture_depth;
uniform vec2 screen_size;
uniform float fog_density;
uniform float ash_density;
uniform vec3 ash_color;
uniform vec2 rand_offset;
uniform int is_underwater;
uniform vec3 camera_position;
uniform vec3 light_direction;
uniform float light_intensity_global;
uniform vec3 light_color;

out vec4 color_out;

// The lit scene at a view-space point, through the pixel matrix; false off screen.
bool ocean_scene_at(vec3 view_point, out vec3 color)
{
    vec4 pixel = mat_proj_to_pixel * vec4(view_point, 1.0);
    vec2 uv = pixel.xy / pixel.w / screen_size;
    color = texture(texture_color, clamp(uv, vec2(0.0), vec2(1.0))).rgb;
    return pixel.w > 0.0 && all(greaterThanEqual(uv, vec2(0.0))) && all(lessThanEqual(uv, vec2(1.0)));
}

void main()
{
    vec3 to_eye = camera_position - position_render;
    float distance = length(to_eye);
    vec3 v = to_eye / max(distance, 1e-4);
    vec3 n = normalize(normal_render);
#if ENABLE_UNDERWATER_ASH
    if (is_underwater != 0)
        n = -n;
#endif
    float cos_view = clamp(dot(n, v), 0.0, 1.0);
    vec2 screen_uv = gl_FragCoord.xy / screen_size;

    // Refraction: the scene a little off along the normal, fading with the water's depth.
    vec3 n_view = mat3(mat_view) * n;
    vec3 bent_point = position_view + vec3(n_view.x, 0.0, n_view.z) * 0.6;
    vec3 scene;
    if (!ocean_scene_at(bent_point, scene))
        scene = texture(texture_color, screen_uv).rgb;
    float scene_distance = texture(texture_depth, screen_uv).r;
    float water_depth = scene_distance > 0.0 ? max(scene_distance - length(position_view), 0.0) : 1000.0;
    vec3 deep = vec3(0.01, 0.09, 0.11) * (0.25 + 0.75 * light_intensity_global);
    vec3 through = mix(scene * vec3(0.75, 0.92, 0.9), deep, 1.0 - exp(-water_depth * 0.18));

    vec3 color;
#if ENABLE_UNDERWATER_ASH
    if (is_underwater == 0)
#endif
    {
        vec3 r = reflect(-v, n);
        vec3 sky = mix(sky_color_horizon, sky_color_zenith, sqrt(clamp(r.y, 0.0, 1.0)));
#if ENABLE_REFLECTION
        vec3 mirrored;
        vec3 reflected_point = position_view + (mat3(mat_view) * r) * 20.0;
        if (ocean_scene_at(reflected_point, mirrored))
            sky = mix(sky, mirrored, 0.5);
#endif
        float fresnel = 0.02 + 0.98 * pow(1.0 - cos_view, 5.0);
        color = mix(through, sky, fresnel);
        vec3 h = normalize(v - light_direction);
        float glint = pow(clamp(dot(n, h), 0.0, 1.0), 400.0) * 6.0;
        color += light_color * light_intensity_global * glint;
        float fog = 1.0 - exp(-distance * fog_density);
        color = mix(color, sky_color_horizon, fog);
    }
#if ENABLE_UNDERWATER_ASH
    else
    {
        // From below the surface mirrors the deep and shows the sky only near straight up.
        float window = pow(cos_view, 3.0);
        color = mix(underwater_color, mix(sky_color_horizon, sky_color_zenith, 0.5), window * 0.6);
        color = mix(color, underwater_color, 1.0 - exp(-distance * 0.05));
    }
    float ash = 1.0 - exp(-distance * ash_density);
    color = mix(color, ash_color, ash);
#endif
    float noise = fract(sin(dot(gl_FragCoord.xy + rand_offset * 256.0, vec2(12.9898, 78.233))) * 43758.5453);
    color_out = vec4(color + (noise - 0.5) / 255.0, 1.0);
}
