/*
 * Checks the translation of engine enum values into OpenGL constants, using arrays indexed by the
 * enum's number.
 */
#include "engine/platform/mm_gl_state.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

TEST(gl_state, engine_values_translate_to_opengl)
{
    // Values 8 and 9 lie past the last comparison and must give 0, which is not an OpenGL
    // comparison function.
    const uint32_t compare[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS, 0, 0};
    for (uint32_t i = 0; i < 10; ++i)
        EXPECT_EQ(gl_compare_func(e_compare_func(i)), compare[i]) << i;

    const uint32_t blend[] = {GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_DST_COLOR, GL_ONE_MINUS_SRC_COLOR,
                              GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                              GL_ONE_MINUS_DST_ALPHA, GL_ZERO, GL_ZERO};
    for (uint32_t i = 0; i < 12; ++i)
        EXPECT_EQ(gl_blend_factor(e_blend_factor(i)), blend[i]) << i;
    // The largest 32-bit value must also fall back to GL_ZERO, like 10 and 11 above.
    EXPECT_EQ(gl_blend_factor(e_blend_factor(0xffffffffu)), uint32_t(GL_ZERO));

    const uint32_t stencil[] = {GL_KEEP, GL_INCR_WRAP, GL_DECR_WRAP, GL_REPLACE, GL_ZERO, GL_ZERO};
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(gl_stencil_op(e_stencil_op(i)), stencil[i]) << i;
}
