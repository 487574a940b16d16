#include "engine/platform/mm_platform.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

namespace
{
GLint get(GLenum name)
{
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

class render_state : public testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(platform.open_window(0, 64, 64, false)); }

    mm_platform platform;
};
}

TEST_F(render_state, setters_reach_opengl)
{
    platform.set_cull_face(face_front);
    EXPECT_EQ(get(GL_CULL_FACE_MODE), GL_FRONT);
    platform.set_cull_face(2); // no such face
    EXPECT_EQ(get(GL_CULL_FACE_MODE), GL_FRONT);
    platform.set_cull_face(face_back);
    EXPECT_EQ(get(GL_CULL_FACE_MODE), GL_BACK);
    gl_set_cull_enabled(false);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));

    gl_set_depth_state(false, false);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(get(GL_DEPTH_WRITEMASK), GL_FALSE);
    gl_set_depth_state(true, true);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(get(GL_DEPTH_WRITEMASK), GL_TRUE);
    platform.set_depth_func(compare_less_equal);
    EXPECT_EQ(get(GL_DEPTH_FUNC), GL_LEQUAL);

    platform.set_blend_enabled(false);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    platform.set_blend_func(blend_one, blend_one);
    platform.set_blend_func(blend_src_alpha, blend_one_minus_src_alpha);
    EXPECT_EQ(get(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(get(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(get(GL_BLEND_SRC_ALPHA), GL_SRC_ALPHA);
    platform.set_blend_func_separate(blend_src_alpha, blend_one_minus_src_alpha, blend_one, blend_one_minus_src_alpha);
    EXPECT_EQ(get(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(get(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(get(GL_BLEND_SRC_ALPHA), GL_ONE);
    EXPECT_EQ(get(GL_BLEND_DST_ALPHA), GL_ONE_MINUS_SRC_ALPHA);

    platform.set_seamless_cube_map(true);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_CUBE_MAP_SEAMLESS));
    platform.set_polygon_offset_fill(true);
    EXPECT_TRUE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    gl_set_polygon_offset(1.5f, 2.0f);
    GLfloat factor = 0.0f;
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &factor);
    EXPECT_EQ(factor, 1.5f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(render_state, stencil_setters)
{
    platform.set_stencil_enabled(true);
    EXPECT_TRUE(glIsEnabled(GL_STENCIL_TEST));
    platform.set_stencil_func(compare_equal, 3);
    EXPECT_EQ(get(GL_STENCIL_FUNC), GL_EQUAL);
    EXPECT_EQ(get(GL_STENCIL_REF), 3);
    EXPECT_EQ(get(GL_STENCIL_VALUE_MASK), 255);

    platform.set_stencil_op(face_back, stencil_incr_wrap, e_stencil_op(7));
    EXPECT_EQ(get(GL_STENCIL_BACK_FAIL), GL_KEEP);
    EXPECT_EQ(get(GL_STENCIL_BACK_PASS_DEPTH_FAIL), GL_INCR_WRAP);
    EXPECT_EQ(get(GL_STENCIL_BACK_PASS_DEPTH_PASS), GL_ZERO);
    // The front face is left alone, and a face of 2 changes nothing.
    EXPECT_EQ(get(GL_STENCIL_PASS_DEPTH_PASS), GL_KEEP);
    platform.set_stencil_op(2, stencil_replace, stencil_replace);
    EXPECT_EQ(get(GL_STENCIL_PASS_DEPTH_PASS), GL_KEEP);
    EXPECT_EQ(get(GL_STENCIL_BACK_PASS_DEPTH_FAIL), GL_INCR_WRAP);
    platform.set_stencil_op(face_front, stencil_decr_wrap, stencil_replace);
    EXPECT_EQ(get(GL_STENCIL_PASS_DEPTH_FAIL), GL_DECR_WRAP);
    EXPECT_EQ(get(GL_STENCIL_PASS_DEPTH_PASS), GL_REPLACE);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(render_state, stencil_mask_depth_clamp_colour_writes_and_draw_buffer)
{
    platform.set_stencil_write_mask(0);
    EXPECT_EQ(get(GL_STENCIL_WRITEMASK), 0);
    EXPECT_EQ(get(GL_STENCIL_BACK_WRITEMASK), 0);
    platform.set_stencil_write_mask(255);
    EXPECT_EQ(get(GL_STENCIL_WRITEMASK) & 255, 255);

    platform.set_depth_clamp(true);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_CLAMP));
    platform.set_depth_clamp(false);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_CLAMP));

    GLboolean mask[4] = {};
    platform.set_color_write(false);
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_FALSE(mask[0] || mask[1] || mask[2] || mask[3]);
    platform.set_color_write(true);
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_TRUE(mask[0] && mask[1] && mask[2] && mask[3]);

    // On a framebuffer of two colour attachments, only the chosen one is drawn to.
    GLuint fbo = 0, tex[2] = {};
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenTextures(2, tex);
    for (GLuint i = 0; i < 2; ++i)
    {
        glBindTexture(GL_TEXTURE_2D, tex[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, tex[i], 0);
    }
    platform.set_draw_buffer(1);
    EXPECT_EQ(get(GL_DRAW_BUFFER0), GL_COLOR_ATTACHMENT1);
    platform.set_draw_buffer(0);
    EXPECT_EQ(get(GL_DRAW_BUFFER0), GL_COLOR_ATTACHMENT0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteTextures(2, tex);
    glDeleteFramebuffers(1, &fbo);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
