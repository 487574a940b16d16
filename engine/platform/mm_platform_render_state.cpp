#include "engine/platform/mm_platform_api.h"

#include <GL/glew.h>

namespace
{
// GL_FRONT or GL_BACK, or 0 for any other selector.
GLenum gl_face(uint32_t face)
{
    return face == face_front ? GL_FRONT : face == face_back ? GL_BACK : 0;
}
}

void mm_platform_api::set_cull_face(uint32_t face)
{
    if (GLenum gl = gl_face(face); gl != 0)
        glCullFace(gl);
}

void mm_platform_api::set_depth_func(e_compare_func f)
{
    glDepthFunc(gl_compare_func(f));
}

void mm_platform_api::set_stencil_enabled(bool enabled)
{
    gl_set_enabled(GL_STENCIL_TEST, enabled);
}

void mm_platform_api::set_stencil_func(e_compare_func f, int32_t reference)
{
    glStencilFunc(gl_compare_func(f), reference, 255);
}

void mm_platform_api::set_stencil_op(uint32_t face, e_stencil_op depth_fail, e_stencil_op pass)
{
    if (GLenum gl = gl_face(face); gl != 0)
        glStencilOpSeparate(gl, GL_KEEP, gl_stencil_op(depth_fail), gl_stencil_op(pass));
}

void mm_platform_api::set_seamless_cube_map(bool enabled)
{
    gl_set_enabled(GL_TEXTURE_CUBE_MAP_SEAMLESS, enabled);
}

void mm_platform_api::set_blend_enabled(bool enabled)
{
    gl_set_enabled(GL_BLEND, enabled);
}

void mm_platform_api::set_blend_func(e_blend_factor source, e_blend_factor destination)
{
    glBlendFunc(gl_blend_factor(source), gl_blend_factor(destination));
}

void mm_platform_api::set_blend_func_separate(e_blend_factor color_source, e_blend_factor color_destination,
                                              e_blend_factor alpha_source, e_blend_factor alpha_destination)
{
    glBlendFuncSeparate(gl_blend_factor(color_source), gl_blend_factor(color_destination),
                        gl_blend_factor(alpha_source), gl_blend_factor(alpha_destination));
}

void mm_platform_api::set_polygon_offset_fill(bool enabled)
{
    gl_set_enabled(GL_POLYGON_OFFSET_FILL, enabled);
}

void mm_platform_api::set_stencil_write_mask(uint32_t mask)
{
    glStencilMask(mask);
}

void mm_platform_api::set_depth_clamp(bool enabled)
{
    gl_set_enabled(GL_DEPTH_CLAMP, enabled);
}

void mm_platform_api::set_color_write(bool enabled)
{
    const GLboolean on = enabled ? GL_TRUE : GL_FALSE;
    glColorMask(on, on, on, on);
}

void mm_platform_api::set_draw_buffer(uint32_t attachment)
{
    glDrawBuffer(GL_COLOR_ATTACHMENT0 + attachment);
}
