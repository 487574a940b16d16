#include "engine/foundation/image/mm_image.h"
#include "game/services/settings/c_persistent_data.h"
#include "engine/render/mm_resource_target.h"
#include "engine/render/mm_texture_read_back.h"
#include "game/logic/c_microprocessor_logic_node.h"

#include "support/gl/gl_context.h"
#include "support/gl/target_picture.h"
#include "support/judged_picture.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "tests/support/microprocessor_logic_view_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <lodepng.h>
#include <vector>

namespace
{

constexpr int picture_width = 640, picture_height = 360;

// The sub-editor's logic view drawn through its render into a window-sized target, with
// the editor's queued resources made on the test's GL context.
class microprocessor_logic_view_picture : public microprocessor_logic_view_test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(gl_test_context_error(), "");
        mm_platform& p = world().platform;
        kept_size = {p.window_width, p.window_height};
        kept_aspect = p.aspect;
        p.window_width = picture_width;
        p.window_height = picture_height;
        p.aspect = float(picture_width) / float(picture_height);
        microprocessor_logic_view_test::SetUp();
        target = gpu.create_target(picture_width, picture_height, 4, 2, "logic view picture");
        // The game's regular font and its page, which the node labels are sized for; the
        // fixture's small font goes first, as a load keeps the glyphs a font already has.
        data.main_font.get()->glyphs.clear();
        data.main_font.get()->kernings.clear();
        data.main_font.get()->load_bmfont(platform().file_system, mm_file_path(mm_file_root_rom, "graphics/fonts/reg.xml"));
        font_page = gpu.get_texture({mm_file_path(mm_file_root_rom, "graphics/fonts/reg_0.txtr"), 0, 0, 0});
        editor->ui.ctx.font_texture = font_page;
        flush();
    }

    void TearDown() override
    {
        flush();
        microprocessor_logic_view_test::TearDown();
        deferred.execute_all(gpu);
        gpu.collect_released();
        gpu.release_all();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        mm_platform& p = world().platform;
        p.window_width = kept_size[0];
        p.window_height = kept_size[1];
        p.aspect = kept_aspect;
    }

    void flush()
    {
        deferred.execute_all(gpu);
        gpu.create_pending(platform().file_system);
        gpu.flush_and_release(platform().file_system);
    }

    // One frame as the vehicle editor's render gives it in mode 9; rows top first.
    std::vector<uint8_t> draw()
    {
        flush();
        glBindFramebuffer(GL_FRAMEBUFFER, target->gl_framebuffer);
        sub_editor.render(platform());
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target->gl_framebuffer);
        return test_read_target_picture(picture_width, picture_height);
    }

    // The picture's pixel over a grid point.
    std::array<uint8_t, 3> at(const std::vector<uint8_t>& picture, mm_vec2 point) const
    {
        const mm_platform_cursor c = cursor_at(point);
        const int x = int((c.x * 0.5f + 0.5f) * float(picture_width));
        const int y = int((c.y * 0.5f + 0.5f) * float(picture_height));
        const size_t i = (size_t(y) * picture_width + size_t(x)) * 4;
        return {picture[i], picture[i + 1], picture[i + 2]};
    }

    // The first input of the node of the data kind.
    static uint32_t input_of_kind(c_microprocessor_component_base& node, e_logic_node_type kind)
    {
        for (c_microprocessor_logic_node_input* input : node.inputs)
            if (input->get_data_type() == kind)
                return input->index;
        ADD_FAILURE() << "no input of kind " << int(kind);
        return 0;
    }

    // A number constant feeding a composite write that feeds a Lua node, an input bridge
    // beside them, the write selected and the constant's output hovered.
    void build_design()
    {
        constant = add_node(node_constant_number, {-2.25f, 0.5f});
        writer = add_node(node_composite_write, {-0.5f, -1.75f});
        script = add_node(node_lua, {1.0f, -0.5f});
        wire(*constant, 0, *writer, input_of_kind(*writer, logic_node_type_number));
        wire(*writer, 0, *script, input_of_kind(*script, logic_node_type_composite));
        microprocessor_io_node& io = sub_editor.definition.add_io_node();
        sub_editor.definition.resolve_links();
        ASSERT_NE(io.bridge, nullptr);
        io.bridge->pos = {-2.0f, -1.0f};
        sub_editor.definition.prepare(ctx(), deferred);
        move_to(output_point(*constant, 0));
        ASSERT_EQ(sub_editor.hovered_port.port, constant->outputs.get(0));
        // A kept selection drops the hover on the next pick; the frame drawn here has both.
        const port_pick hovered = sub_editor.hovered_port;
        sub_editor.box_selecting = 1;
        sub_editor.selection.push_back({1, writer});
        sub_editor.hovered_port = hovered;
    }

    static constexpr uint32_t node_composite_write = 32;
    c_microprocessor_component_base* constant = nullptr;
    c_microprocessor_component_base* writer = nullptr;
    c_microprocessor_component_base* script = nullptr;
    mm_resource_target* target = nullptr;
    mm_resource_texture* font_page = nullptr;
    std::array<int32_t, 2> kept_size{};
    float kept_aspect = 1.0f;
};

constexpr std::array<uint8_t, 3> clear_colour{104, 186, 200};

bool near(std::array<uint8_t, 3> got, std::array<uint8_t, 3> want, int tolerance = 12)
{
    for (size_t c = 0; c < 3; ++c)
        if (std::abs(int(got[c]) - int(want[c])) > tolerance)
            return false;
    return true;
}

} // namespace

// The design in view 19 at zoom 1: labelled panels, the number link in its kind's colour,
// the hovered constant output lit white; outside the logic view only the clear colour and
// the UI are left.
TEST_F(microprocessor_logic_view_picture, the_logic_view_draws_nodes_links_and_the_hovered_port)
{
    build_design();
    if (HasFatalFailure())
        return;
    const std::vector<uint8_t> picture = draw();
    expect_judged_picture(picture, picture_width, picture_height, "editors/microcontroller_logic_view.png");
    // The write's title reads light on its dark panel, right of its icon.
    const std::array<uint8_t, 3> body = at(picture, {writer->pos.x + 0.9f, writer->pos.y + 0.1f});
    const auto brightest = [&](const c_microprocessor_component_base& node, float x0, float x1) {
        const float top = node.pos.y + float(microprocessor_node_get_size(node).height) * microprocessor_cell;
        int most = 0;
        for (float y = top - 0.25f; y <= top - 0.18f; y += 0.01f)
            for (float x = x0; x <= x1; x += 0.01f)
            {
                const std::array<uint8_t, 3> p = at(picture, {node.pos.x + x, y});
                most = std::max(most, int(p[0]) + p[1] + p[2]);
            }
        return most;
    };
    EXPECT_GT(brightest(*writer, 0.175f, 0.6f), int(body[0]) + body[1] + body[2] + 150) << "no title on the panel";
    // No title spills over its panel's left edge onto the open grid.
    EXPECT_LT(brightest(*constant, -0.2f, -0.02f), int(clear_colour[0]) + clear_colour[1] + clear_colour[2] + 40);

    // Open grid, away from every node: the clear colour in its cells, darker on its lines.
    const std::array<uint8_t, 3> grid = at(picture, {0.375f, 1.375f});
    EXPECT_TRUE(near(grid, clear_colour, 4));
    int darkest = 255 * 3;
    for (float x = -0.02f; x <= 0.02f; x += 0.005f)
    {
        const std::array<uint8_t, 3> p = at(picture, {x, 1.375f});
        darkest = std::min(darkest, int(p[0]) + p[1] + p[2]);
    }
    EXPECT_LT(darkest, int(clear_colour[0]) + clear_colour[1] + clear_colour[2] - 30);
    // The wire's middle, between the constant and the write, in the number colour.
    const mm_vec2 from = output_point(*constant, 0);
    const mm_vec2 to = input_point(*writer, input_of_kind(*writer, logic_node_type_number));
    const std::array<uint8_t, 3> wire_pixel = at(picture, {(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f});
    EXPECT_FALSE(near(wire_pixel, grid)) << "no link drawn";
    // The hovered output is lit white: without the hover it takes its kind's darker colour.
    const std::array<uint8_t, 3> lit = at(picture, {from.x + 0.02f, from.y});
    sub_editor.hovered_port = port_pick{};
    const std::array<uint8_t, 3> unlit = at(draw(), {from.x + 0.02f, from.y});
    EXPECT_GT(int(lit[0]) + lit[1] + lit[2], int(unlit[0]) + unlit[1] + unlit[2] + 30);

    sub_editor.set_view(c_microprocessor_editor::view_design);
    const std::vector<uint8_t> design_view = draw();
    EXPECT_TRUE(near(at(design_view, {0.3f, 1.3f}), clear_colour, 2));
    EXPECT_TRUE(near(at(design_view, from), clear_colour, 2));
}

// Zoomed out past 1.5 the labels fade and each icon sits large in its node's middle.
TEST_F(microprocessor_logic_view_picture, zoomed_out_the_icons_fill_the_node_centres)
{
    build_design();
    if (HasFatalFailure())
        return;
    for (int i = 0; i < 4; ++i)
        tap(key_minus);
    for (int i = 0; i < 30; ++i)
        sub_editor.update_camera(platform());
    ASSERT_EQ(sub_editor.label_fade, 1.0f);
    const std::vector<uint8_t> picture = draw();
    expect_judged_picture(picture, picture_width, picture_height, "editors/microcontroller_logic_view_zoomed_out.png");
}


namespace
{

std::array<uint8_t, 4> texel(const mm_image& image, uint32_t x, uint32_t y)
{
    const uint8_t* p = image.pixels.data + size_t(y) * image.stride + size_t(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

} // namespace

// One icon pass fills every node type's target with the panel, backdrop and pictogram over
// the clear ground, and the next pass draws nothing; the design's picture is 512 square
// with the background colour opaque in its cut corners and the panel in its middle.
TEST_F(microprocessor_logic_view_picture, icons_and_the_design_picture_are_drawn_into_their_targets)
{
    sub_editor.render_node_icons(platform());
    ASSERT_EQ(sub_editor.node_icons_done, 1);
    const microprocessor_node_catalogue& catalogue = microprocessor_node_catalogue_get();
    for (uint32_t type : {0u, 56u})
    {
        mm_resource_target* icon = catalogue.data[type].icon;
        ASSERT_NE(icon, nullptr);
        mm_image image;
        ASSERT_TRUE(texture_read_back(icon->color.gl_name, icon->width, icon->height, image, mm_color8{}));
        EXPECT_EQ(texel(image, 2, 2), (std::array<uint8_t, 4>{16, 16, 16, 0})) << type;
        // The pictogram's light grey over the darker backdrop disc, somewhere in the middle.
        int brightest = 0;
        for (uint32_t y = 48; y < 80; ++y)
            for (uint32_t x = 48; x < 80; ++x)
                brightest = std::max(brightest, int(texel(image, x, y)[0]));
        EXPECT_GT(brightest, 180) << type;
    }
    // Drawn once: a cleared target stays cleared.
    glBindFramebuffer(GL_FRAMEBUFFER, catalogue.data[0].icon->gl_framebuffer);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    sub_editor.render_node_icons(platform());
    mm_image after;
    ASSERT_TRUE(texture_read_back(catalogue.data[0].icon->color.gl_name, 128, 128, after, mm_color8{}));
    EXPECT_EQ(texel(after, 64, 64), (std::array<uint8_t, 4>{0, 0, 0, 0}));

    mm_image picture;
    ASSERT_TRUE(sub_editor.capture_image(platform(), sub_editor.definition, picture, mm_color8{16, 16, 16, 255}));
    EXPECT_EQ(picture.width, 512);
    EXPECT_EQ(picture.height, 512);
    EXPECT_EQ(texel(picture, 1, 1), (std::array<uint8_t, 4>{16, 16, 16, 255}));
    EXPECT_EQ(texel(picture, 510, 510), (std::array<uint8_t, 4>{16, 16, 16, 255}));
    const std::array<uint8_t, 4> backdrop = texel(picture, 256, 20);
    EXPECT_NE(backdrop, (std::array<uint8_t, 4>{16, 16, 16, 255}));
    EXPECT_GT(int(texel(picture, 256, 256)[0]), int(backdrop[0]) + 60) << "no panel in the middle";
    // Every pass ends on the window.
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
}


// Saving writes the design's picture beside its file: 512 square, the background opaque in
// its corners, and the window's framebuffer bound afterwards.
TEST_F(microprocessor_logic_view_picture, a_save_writes_the_designs_picture_beside_its_file)
{
    test_temp_folder user;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path()};
    c_persistent_data settings;
    sub_editor.save_microcontroller_files(platform(), settings, mm_string("demo"));
    std::vector<uint8_t> png;
    unsigned width = 0, height = 0;
    ASSERT_EQ(lodepng::decode(png, width, height, user.file("data/microprocessors/demo.png")), 0u);
    EXPECT_EQ(width, 512u);
    EXPECT_EQ(height, 512u);
    EXPECT_EQ((std::array<uint8_t, 4>{png[0], png[1], png[2], png[3]}), (std::array<uint8_t, 4>{16, 16, 16, 255}));
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
}
