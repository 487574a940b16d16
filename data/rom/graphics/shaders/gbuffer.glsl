// The g-buffer: what the scene's materials write and the lights read.
//   colour 0, RGBA16F: the render-space normal (unit length) in xyz and the light factor in w
//                      (1: lit fully by the lights; 0: not lit, the colour shows as it is).
//   colour 1, RGBA8:   the surface colour.
//   colour 2, RG16F:   only with VELOCITY_ENABLED: the screen-space motion in texture
//                      coordinates (0 to 1 across the view) from the surface's previous
//                      position under mat_view_proj_prev to its next under mat_view_proj_next.
// A stage that writes the g-buffer has VELOCITY_ENABLED defined (0 or 1) before this file;
// a stage that reads it has not, and gets only the readers and the sky below.

#ifdef VELOCITY_ENABLED
out vec4 gnormal_light_factor_out;
out vec4 gcolor_out;
#if VELOCITY_ENABLED
out vec2 gvelocity_out;
#endif

vec2 gbuffer_motion(vec4 clip_prev, vec4 clip_next)
{
    return (clip_next.xy / clip_next.w - clip_prev.xy / clip_prev.w) * 0.5;
}

// clip_prev and clip_next: the surface point under the previous and the next view-projection.
void gbuffer_write(vec3 normal, float light_factor, vec4 color, vec4 clip_prev, vec4 clip_next)
{
    gnormal_light_factor_out = vec4(normalize(normal), light_factor);
    gcolor_out = color;
#if VELOCITY_ENABLED
    gvelocity_out = gbuffer_motion(clip_prev, clip_next);
#endif
}
#endif

vec3 gbuffer_normal(vec4 normal_light_factor)
{
    return normalize(normal_light_factor.xyz);
}

float gbuffer_light_factor(vec4 normal_light_factor)
{
    return normal_light_factor.w;
}

// The sky's gradient along a render-space direction: the down colour at the horizon and
// below it, the up colour straight overhead. The sky sphere writes it and the directional
// light paints it where no surface was drawn, so the two meet without a seam.
vec3 gbuffer_sky_color(vec3 direction, vec3 color_up, vec3 color_down)
{
    float height = clamp(normalize(direction).y, 0.0, 1.0);
    return mix(color_down, color_up, sqrt(height));
}
