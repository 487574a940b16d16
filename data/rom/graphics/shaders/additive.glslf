// Glow added over the lit scene: the vertex colour, or the override colour when asked, times
// additive_factor. CLIP_PLANE: the side of clip_plane where dot(xyz, p) + w < 0 is cut.
in vec3 position_render;
in vec4 vertex_color;

uniform int is_override_color;
uniform vec4 override_color;
uniform float additive_factor;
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
    vec3 color = is_override_color != 0 ? override_color.rgb : vertex_color.rgb;
    color_out = vec4(color * additive_factor, 1.0);
}
