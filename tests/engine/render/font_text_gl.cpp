#include "engine/foundation/math/mm_mat4.h"
#include "engine/render/mm_font_atlas.h"
#include "engine/render/mm_font_text.h"
#include "engine/render/mm_material.h"

#include "support/gl/render_fixture.h"
#include "support/temp_folder.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <lodepng.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace
{

constexpr int window_width = 256;
constexpr int window_height = 128;

// The test context's window, shown at a known size for the length of a test, so that what
// is drawn into it can be taken from the screen.
class shown_window : public render_fixture
{
protected:
    void SetUp() override
    {
        render_fixture::SetUp();
        window = glfwGetCurrentContext();
        ASSERT_NE(window, nullptr);
        glfwSetWindowSize(window, window_width, window_height);
        glfwShowWindow(window);
        glfwPollEvents();
    }

    void TearDown() override
    {
        // Later tests in this process expect GL's initial clear colour and blending.
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glDisable(GL_BLEND);
        glfwHideWindow(window);
        glfwSetWindowSize(window, 64, 64);
        glfwPollEvents();
        render_fixture::TearDown();
    }

    // The whole screen as RGBA rows from the top, taken by the X server's own screenshot
    // tool; empty when it cannot be taken.
    std::vector<uint8_t> screenshot(unsigned& width, unsigned& height)
    {
        const std::string file = m_folder.file("screen.png");
        const std::string command = "import -silent -window root '" + file + "' 2>/dev/null";
        std::vector<uint8_t> pixels;
        if (std::system(command.c_str()) != 0 || lodepng::decode(pixels, width, height, file) != 0)
            pixels.clear();
        return pixels;
    }

    GLFWwindow* window = nullptr;

private:
    test_temp_folder m_folder;
};

// A texel of the glyph's box in the atlas whose 3 x 3 neighbourhood all has coverage `alpha`;
// false when there is none. (x, y) count from the box's top-left corner.
bool find_texel(const mm_image& atlas, const mm_glyph& g, uint8_t alpha, int& x, int& y)
{
    const int left = int(g.u_left * font_atlas_size);
    const int top = int(g.v_top * font_atlas_size);
    for (int j = 1; j + 1 < g.height; ++j)
    {
        for (int i = 1; i + 1 < g.width; ++i)
        {
            bool all = true;
            for (int dj = -1; dj <= 1 && all; ++dj)
                for (int di = -1; di <= 1 && all; ++di)
                    all = atlas.pixels.data[(top + j + dj) * font_atlas_size + left + i + di] == alpha;
            if (all)
            {
                x = i;
                y = j;
                return true;
            }
        }
    }
    return false;
}

// The printable ASCII characters, the set both tests rasterise.
mm_queue<uint32_t> printable_ascii()
{
    mm_queue<uint32_t> set;
    for (uint32_t c = 32; c < 127; ++c)
        set.push_back(c);
    return set;
}

} // namespace

TEST_F(shown_window, text_drawn_with_the_built_atlas_appears_on_screen_where_laid_out)
{
    const mm_queue<uint32_t> set = printable_ascii();
    mm_font font;
    mm_image atlas;
    // The same atlas twice: once to look at its texels, once as the drawn texture.
    ASSERT_TRUE(font_rasterise_atlas(files, set, font, atlas));
    mm_resource_texture* texture = nullptr;
    font_build_atlas(files, manager, set, font, texture);
    ASSERT_NE(texture, nullptr);

    // One texel a pixel: the box is the window, top-left anchored, y up from its centre.
    mm_font_text text;
    text.font = &font;
    text.box_width = float(window_width);
    text.box_height = float(window_height);
    text.set_style(1, mm_color8{255, 0, 0, 255}, false);
    text.set_text(manager, mm_string("<1>HH"));
    ASSERT_NE(text.geometry, nullptr);

    mm_material_basic_texture material;
    material.init(manager);
    manager.create_pending(files);
    manager.flush_and_release(files);
    ASSERT_TRUE(material.program->usable());
    ASSERT_NE(texture->gl_name, 0u);

    const mm_glyph& h = *font.find_glyph('H');
    int ink_x = 0, ink_y = 0, gap_x = 0, gap_y = 0;
    ASSERT_TRUE(find_texel(atlas, h, 255, ink_x, ink_y));
    ASSERT_TRUE(find_texel(atlas, h, 0, gap_x, gap_y));
    struct expected_pixel
    {
        int x, y;
        bool red;
    };
    const expected_pixel expected[] = {
        {h.x_offset + ink_x, h.y_offset + ink_y, true},
        {h.x_advance + h.x_offset + ink_x, h.y_offset + ink_y, true},
        {h.x_offset + gap_x, h.y_offset + gap_y, false},
        {window_width - 8, window_height - 8, false},
    };

    mm_mat4 view_proj;
    view_proj.m[0] = 2.0f / float(window_width);
    view_proj.m[5] = 2.0f / float(window_height);
    int window_x = 0, window_y = 0;
    std::string failure = "no screenshot";
    for (int attempt = 0; attempt < 30 && !failure.empty(); ++attempt)
    {
        // The window may be mapped only after the first frames: draw until the screen has it.
        int fb_width = 0, fb_height = 0;
        glfwGetFramebufferSize(window, &fb_width, &fb_height);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, fb_width, fb_height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        material.program->bind();
        glUniformMatrix4fv(material.mat_view_proj->location, 1, GL_FALSE, view_proj.m);
        glUniform1i(material.texture_diffuse->location, 0);
        material.draw_geometry(*text.geometry, *texture, mm_mat4{}, 1.0f, mm_color8{255, 255, 255, 255});
        material.program->unbind();
        glfwSwapBuffers(window);
        glFinish();
        glfwPollEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));

        glfwGetWindowPos(window, &window_x, &window_y);
        unsigned width = 0, height = 0;
        std::vector<uint8_t> screen = screenshot(width, height);
        if (screen.empty() || fb_width != window_width || fb_height != window_height)
            continue;
        failure.clear();
        for (const expected_pixel& p : expected)
        {
            const unsigned sx = unsigned(window_x + p.x);
            const unsigned sy = unsigned(window_y + p.y);
            if (sx >= width || sy >= height)
            {
                failure = "pixel off the screen";
                break;
            }
            const uint8_t* rgb = &screen[(size_t(sy) * width + sx) * 4];
            const bool red = rgb[0] > 240 && rgb[1] < 16 && rgb[2] < 16;
            const bool black = rgb[0] < 16 && rgb[1] < 16 && rgb[2] < 16;
            if (p.red ? !red : !black)
            {
                failure = "pixel (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") is " +
                          std::to_string(rgb[0]) + " " + std::to_string(rgb[1]) + " " + std::to_string(rgb[2]);
                break;
            }
        }
    }
    EXPECT_EQ(failure, "");
    manager.textures.release(texture);
}

// The atlas is kept as one byte of coverage a texel. Drawn at full size and minified (so
// that the mipmap chain is read), text must come out exactly as from the same atlas
// uploaded as white RGBA texels with the coverage as alpha.
TEST_F(render_fixture, coverage_atlas_draws_text_exactly_as_a_white_rgba_atlas)
{
    const mm_queue<uint32_t> set = printable_ascii();
    mm_font font;
    mm_image atlas;
    ASSERT_TRUE(font_rasterise_atlas(files, set, font, atlas));
    ASSERT_EQ(atlas.format, mm_image_format_grey);
    mm_resource_texture* coverage = font_register_atlas(manager, atlas);
    std::vector<uint8_t> white(size_t(font_atlas_size) * font_atlas_size * 4, 255);
    for (size_t i = 0; i < size_t(font_atlas_size) * font_atlas_size; ++i)
        white[i * 4 + 3] = atlas.pixels.data[i];
    mm_texture_description description;
    description.mag_filter = 1;
    description.min_filter = 2;
    description.wrap = 0;
    mm_resource_texture* rgba = manager.get_texture(description);
    rgba->set_pixels(mm_texture_kind_rgba8, font_atlas_size, font_atlas_size, white.data());

    mm_font_text text;
    text.font = &font;
    text.box_width = 256.0f;
    text.box_height = 128.0f;
    text.set_style(1, mm_color8{255, 160, 40, 255}, false);
    text.set_text(manager, mm_string("<1>Hg@ quick! ~ Wy%"));
    ASSERT_NE(text.geometry, nullptr);
    mm_material_basic_texture material;
    material.init(manager);
    mm_resource_target* target = manager.create_target(256, 128, 4, 0, "text");
    manager.create_pending(files);
    manager.flush_and_release(files);
    ASSERT_TRUE(material.program->usable());
    ASSERT_NE(coverage->gl_name, 0u);
    ASSERT_NE(rgba->gl_name, 0u);
    EXPECT_EQ(coverage->byte_total * 4, rgba->byte_total);

    auto draw = [&](mm_resource_texture& texture, float scale) {
        target->bind_and_clear(mm_color8{20, 40, 80, 255}, false);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        mm_mat4 view_proj;
        view_proj.m[0] = scale * 2.0f / 256.0f;
        view_proj.m[5] = scale * 2.0f / 128.0f;
        material.program->bind();
        glUniformMatrix4fv(material.mat_view_proj->location, 1, GL_FALSE, view_proj.m);
        glUniform1i(material.texture_diffuse->location, 0);
        material.draw_geometry(*text.geometry, texture, mm_mat4{}, 1.0f, mm_color8{255, 255, 255, 255});
        material.program->unbind();
        glDisable(GL_BLEND);
        std::vector<uint8_t> pixels(256 * 128 * 4);
        glReadPixels(0, 0, 256, 128, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    for (float scale : {1.0f, 0.37f, 0.11f, 0.03f})
    {
        SCOPED_TRACE(scale);
        const std::vector<uint8_t> expected = draw(*rgba, scale);
        const std::vector<uint8_t> drawn = draw(*coverage, scale);
        size_t inked = 0;
        for (size_t i = 0; i < expected.size(); i += 4)
            inked += expected[i] != 20;
        EXPECT_GT(inked, 0u);
        EXPECT_TRUE(drawn == expected);
    }
    manager.textures.release(coverage);
    manager.textures.release(rgba);
}
