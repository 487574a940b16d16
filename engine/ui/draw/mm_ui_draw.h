#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/render/mm_drawable_geometry.h"
#include "engine/render/mm_resource_geometry.h"
#include "engine/render/mm_resource_target.h"
#include "engine/render/mm_resource_texture.h"
#include "engine/templates/mm_vertex_formats.h"

class mm_camera;
class mm_ui_context;

// How UI elements draw with their context's materials. Each call binds the material's
// program with the camera's view-projection, draws and leaves no program bound; a program
// that did not build, or a missing texture, draws nothing.

// A flat rectangle with lower-left (x, y) and size (w, h).
void ui_draw_flat_quad(mm_ui_context& ctx, const mm_camera& camera, float x, float y, float w, float h,
                       mm_color8 color, float opacity);
// A sprite rectangle; uv is u_left, u_right, v_bottom, v_top.
void ui_draw_sprite_quad(mm_ui_context& ctx, const mm_camera& camera, float x, float y, float w, float h,
                         const mm_resource_texture* texture, const float uv[4], mm_color8 color, float opacity);
// A sprite square of side `side` turned by `angle` radians (counter-clockwise) about its
// centre (cx, cy).
void ui_draw_sprite_quad_rotated(mm_ui_context& ctx, const mm_camera& camera, float cx, float cy, float side,
                                 float angle, const mm_resource_texture* texture, const float uv[4], mm_color8 color,
                                 float opacity);
// A rectangle showing the colour texture of a render target.
void ui_draw_render_target_quad(mm_ui_context& ctx, const mm_camera& camera, float x, float y, float w, float h,
                                const mm_resource_target* target, const float uv[4], mm_color8 color, float opacity);
// Textured, coloured geometry with its origin at (x, y), untinted, at the given opacity.
void ui_draw_textured_geometry(mm_ui_context& ctx, const mm_camera& camera, const mm_resource_geometry& geometry,
                               const mm_resource_texture* texture, float x, float y, float opacity = 1.0f);
void ui_draw_textured_geometry(mm_ui_context& ctx, const mm_camera& camera,
                               const mm_drawable_geometry<mm_vf_pos_uv_clr>& geometry,
                               const mm_resource_texture* texture, float x, float y, float opacity = 1.0f);
