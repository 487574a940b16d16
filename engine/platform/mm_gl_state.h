#pragma once

#include <cstdint>

// The engine's own small render-state enumerations, translated into OpenGL values. Nothing
// is cached: every setter goes straight to OpenGL on the current context.

enum e_compare_func : uint32_t
{
    compare_never = 0,
    compare_less = 1,
    compare_equal = 2,
    compare_less_equal = 3,
    compare_greater = 4,
    compare_not_equal = 5,
    compare_greater_equal = 6,
    compare_always = 7,
};

enum e_blend_factor : uint32_t
{
    blend_zero = 0,
    blend_one = 1,
    blend_src_color = 2,
    blend_dst_color = 3,
    blend_one_minus_src_color = 4,
    blend_one_minus_dst_color = 5,
    blend_src_alpha = 6,
    blend_dst_alpha = 7,
    blend_one_minus_src_alpha = 8,
    blend_one_minus_dst_alpha = 9,
};

enum e_stencil_op : uint32_t
{
    stencil_keep = 0,
    stencil_incr_wrap = 1,
    stencil_decr_wrap = 2,
    stencil_replace = 3,
};

// Face selectors of the cull and stencil setters.
constexpr uint32_t face_front = 0;
constexpr uint32_t face_back = 1;

// Values outside the enumerations: 0 for a comparison (which OpenGL refuses), GL_ZERO for a
// blend factor or a stencil operation.
uint32_t gl_compare_func(e_compare_func f);
uint32_t gl_blend_factor(e_blend_factor f);
uint32_t gl_stencil_op(e_stencil_op op);

// glEnable or glDisable of one capability.
void gl_set_enabled(uint32_t capability, bool enabled);
void gl_set_cull_enabled(bool enabled);
// Enables or disables the depth test, then sets whether depth is written.
void gl_set_depth_state(bool test, bool write);
// Blending on, each colour over what is drawn by its alpha: how the interface and the
// overlays draw, whatever blend state the passes before them left.
void gl_set_alpha_blending();
void gl_set_polygon_offset(float factor, float units);
