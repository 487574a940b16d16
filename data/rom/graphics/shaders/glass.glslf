// A dark pane, a little reflective of the sky (more at grazing angles), with premultiplied
// alpha over what lies behind; override_color tints it and its alpha sets how clear it is.
// Where the water surface lies in front of the pane (texture_water_depth, mapped back through
// mat_view_proj_inverse) the pane takes the water's tint. CLIP_PLANE: the side of clip_plane
// where dot(xyz, p) + w < 0 is cut.
in vec3 position_render;
in vec3 normal_render;

uniform vec3 camera_position;
uniform vec4 override_color;
uniform vec3 sky_color_up;
uniform vec3 sky_color_down;
uniform float fog_density;
uniform vec2 rand_offset;
uniform vec2 screen_size;
uniform sampler2D texture_water_depth;
uniform int is_underwater;
uniform mat4 mat_view_proj_inverse;
#if CLIP_PLANE
uniform vec4 clip_plane;
#endif

out vec4 color_out;

void main()
{
#if CLIP_PLANE
    if (dot(clip_plane.xyz, position_render) + clip_plane.w < 0.0)
        discard;
#endif
    vec3 to_eye = camera_position - position_render;
    float distance = length(to_eye);
    vec3 v = to_eye / max(distance, 1e-4);
    vec3 n = normalize(normal_render);
    if (dot(n, v) < 0.0)
        n = -n;
    float fresnel = 0.08 + 0.6 * pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 5.0);
    vec3 r = reflect(-v, n);
    vec3 sky = mix(sky_color_down, sky_color_up, sqrt(clamp(r.y, 0.0, 1.0)));
    // A little noise that moves every frame keeps the reflection free of bands.
    float noise = fract(sin(dot(gl_FragCoord.xy + rand_offset * 256.0, vec2(12.9898, 78.233))) * 43758.5453);
    float opacity = clamp(0.35 + (1.0 - override_color.a) * 0.5, 0.0, 1.0);
    vec3 body = vec3(0.02, 0.03, 0.035) * override_color.rgb;
    vec3 color = body * opacity + sky * fresnel + (noise - 0.5) / 255.0;

    vec2 uv = gl_FragCoord.xy / screen_size;
    float water = texture(texture_water_depth, uv).r;
    vec4 surface = mat_view_proj_inverse * vec4(uv * 2.0 - 1.0, water * 2.0 - 1.0, 1.0);
    bool behind_water = water < 1.0 && length(surface.xyz / surface.w - camera_position) < distance;
    if (behind_water || is_underwater != 0)
        color = mix(color, vec3(0.02, 0.1, 0.1) * opacity, 0.6);
    float fog = 1.0 - exp(-distance * fog_density);
    color = mix(color, sky_color_down * opacity, fog);
    color_out = vec4(color, clamp(opacity + fresnel, 0.0, 1.0));
}
