// Opaque meshes. DITHER: an ordered 4 x 4 pattern keeps the share of pixels that
// dither_opacity gives. CLIP_PLANE: the side of clip_plane where dot(xyz, p) + w < 0 is cut.
// Both variants take one override colour; the plain one takes three.
#include "gbuffer.glsl"
#include "paint.glsl"

in vec3 position_render;
in vec3 normal_render;
in vec4 vertex_color;
in vec4 clip_prev;
in vec4 clip_next;

#if DITHER || CLIP_PLANE
uniform vec4 override_color;
#define paint_color_1 override_color
#define paint_color_2 override_color
#define paint_color_3 override_color
#else
uniform vec4 override_color_1;
uniform vec4 override_color_2;
uniform vec4 override_color_3;
#define paint_color_1 override_color_1
#define paint_color_2 override_color_2
#define paint_color_3 override_color_3
#endif
uniform int is_preview;
uniform int is_force_color;
uniform int is_disable_color_replace;
uniform float light_factor;
#if DITHER
uniform float dither_opacity;
#endif
#if CLIP_PLANE
uniform vec4 clip_plane;
#endif

#if DITHER
// Thresholds of the 4 x 4 ordered pattern, each pixel's (rank + 0.5) / 16.
float dither_threshold(vec2 pixel)
{
    const float ranks[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0,
                                      3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
    ivec2 cell = ivec2(mod(floor(pixel), 4.0));
    return (ranks[cell.y * 4 + cell.x] + 0.5) / 16.0;
}
#endif

void main()
{
#if CLIP_PLANE
    if (dot(clip_plane.xyz, position_render) + clip_plane.w < 0.0)
        discard;
#endif
#if DITHER
    if (dither_threshold(gl_FragCoord.xy) >= dither_opacity)
        discard;
#endif
    vec4 color = paint_surface(vertex_color, paint_color_1, paint_color_2, paint_color_3,
                               is_disable_color_replace == 0, is_force_color != 0, is_preview != 0);
    gbuffer_write(normal_render, light_factor, color, clip_prev, clip_next);
}
