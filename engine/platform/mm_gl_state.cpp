/*
 * Translates the engine's render-state values into OpenGL constants by table lookup and applies
 * state directly to the current context.
 */
#include "engine/platform/mm_gl_state.h"

#include <GL/glew.h>

uint32_t gl_compare_func(e_compare_func f)
{
    // Indexed by the enumeration's value, so the order must match the header: compare_less_equal
    // is 3 and picks GL_LEQUAL. The other two tables work the same way.
    static constexpr uint32_t table[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL,
                                         GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return f < sizeof table / sizeof table[0] ? table[f] : 0;
}

uint32_t gl_blend_factor(e_blend_factor f)
{
    static constexpr uint32_t table[] = {GL_ZERO,      GL_ONE,       GL_SRC_COLOR,           GL_DST_COLOR,
                                         GL_ONE_MINUS_SRC_COLOR, GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA,
                                         GL_DST_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_DST_ALPHA};
    return f < sizeof table / sizeof table[0] ? table[f] : GL_ZERO;
}

uint32_t gl_stencil_op(e_stencil_op op)
{
    static constexpr uint32_t table[] = {GL_KEEP, GL_INCR_WRAP, GL_DECR_WRAP, GL_REPLACE};
    return op < sizeof table / sizeof table[0] ? table[op] : GL_ZERO;
}

void gl_set_enabled(uint32_t capability, bool enabled)
{
    if (enabled)
        glEnable(capability);
    else
        glDisable(capability);
}

void gl_set_cull_enabled(bool enabled)
{
    gl_set_enabled(GL_CULL_FACE, enabled);
}

void gl_set_depth_state(bool test, bool write)
{
    gl_set_enabled(GL_DEPTH_TEST, test);
    // OpenGL writes no depth while the depth test is off, so write has an effect only together
    // with test.
    glDepthMask(write ? GL_TRUE : GL_FALSE);
}

void gl_set_polygon_offset(float factor, float units)
{
    // Sets the amounts only; the offset applies where a polygon offset capability such as
    // GL_POLYGON_OFFSET_FILL is enabled.
    glPolygonOffset(factor, units);
}

void gl_set_alpha_blending()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
