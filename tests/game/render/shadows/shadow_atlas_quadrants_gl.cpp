/*
 * Selects the four quadrants of one shadow atlas in turn and compares the viewport, the bound
 * framebuffer and two texels after each. Every round first paints the atlas black, so the colours
 * read back tell whether the selection cleared it.
 */
#include "game/render/shadows/shadow_cascades.h"

#include "support/gl/render_fixture.h"

#include <gtest/gtest.h>

#include <array>

class shadow_atlas_quadrants : public render_fixture
{
};

// Cascades 0 to 3 take the bottom-left, bottom-right, top-left and top-right quadrants;
// only cascade 0 clears the atlas, to white.
TEST_F(shadow_atlas_quadrants, each_cascade_takes_its_quadrant_and_only_the_first_clears)
{
    c_shadow_atlas atlas;
    atlas.create(manager, 0);
    manager.create_pending(files);
    ASSERT_NE(atlas.target, nullptr);
    const GLint half = GLint(atlas.target->width / 2);

    // Marks the atlas black, to see whether a selection clears it.
    auto mark = [&] {
        atlas.target->bind_and_clear(mm_color8{0, 0, 0, 255}, true);
    };
    const std::array<std::array<GLint, 4>, 4> viewports = {
        {{0, 0, half, half}, {half, 0, half, half}, {0, half, half, half}, {half, half, half, half}}};
    for (uint32_t cascade = 0; cascade < 4; ++cascade)
    {
        mark();
        // Without this, a framebuffer left bound by mark could pass for the one the selection
        // binds.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        shadow_atlas_select_quadrant(atlas, cascade);
        std::array<GLint, 4> viewport{};
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        EXPECT_EQ(viewport, viewports[cascade]) << cascade;
        GLint bound = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
        EXPECT_EQ(GLuint(bound), atlas.target->gl_framebuffer) << cascade;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, atlas.target->gl_framebuffer);
        const uint8_t expected = cascade == 0 ? 255 : 0;
        // The two texels lie in opposite quadrants, bottom-left and top-right, so cascade 0 must
        // clear beyond its own viewport and cascade 3 must leave even its own quadrant black.
        EXPECT_EQ(pixel(3, 3)[0], expected) << cascade;
        EXPECT_EQ(pixel(half + 3, half + 3)[1], expected) << cascade;
    }
}
