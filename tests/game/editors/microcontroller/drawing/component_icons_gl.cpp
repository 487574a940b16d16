#include "engine/foundation/image/mm_image.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_target.h"
#include "engine/render/mm_texture_read_back.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/definitions/meshes/block_shape_meshes.h"
#include "game/vehicle/framework/e_vehicle_component_type.h"

#include "support/gl/gl_context.h"
#include "tests/support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace component_icons_picture
{

using icon_texel = std::array<uint8_t, 4>;
constexpr icon_texel ground{16, 16, 16, 0};
constexpr uint32_t side = 128;

// The vehicle editor with a library of its own of a few generated definitions, whose icon
// targets and meshes, like the block shapes, are made on the test's GL context and given
// back with it.
class vehicle_editor_component_icons : public vehicle_editor_test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(gl_test_context_error(), "");
        vehicle_editor_test::SetUp();
        library = std::make_unique<component_definition_library>();
        for (const char* name : {"01_block", "gate_bool_and", "connector_hinge", "linear_base", "linear_base_b",
                                 "steam_piston_5x5"})
            library->primary_definitions.push_back(
                library->load_definition(world().platform.file_system, deferred, mm_string(name), scene().audio.bank));
        block_shape_meshes_create(shapes, deferred);
        flush();
    }

    void TearDown() override
    {
        for (c_resource_handle& handle : shapes)
            if (!handle.empty())
                deferred.destroy_object(handle);
        library.reset();
        vehicle_editor_test::TearDown();
        // After the editor's UI, whose chooser may list its definitions.
        late.reset();
        flush();
        gpu.collect_released();
        gpu.release_all();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void flush()
    {
        deferred.execute_all(gpu);
        gpu.create_pending(world().platform.file_system);
        gpu.flush_and_release(world().platform.file_system);
    }

    void draw_icons() { editor->render_component_icons(world().platform, *library, shapes); }

    component_definition& definition(const char* name)
    {
        component_definition* found = library->find_by_name(mm_string(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    static mm_resource_target& target_of(const component_definition& definition)
    {
        return *static_cast<const c_resource_object_target*>(definition.icon_target.object)->target;
    }

    static mm_image picture_of(const component_definition& definition)
    {
        const mm_resource_target& target = target_of(definition);
        mm_image image;
        EXPECT_TRUE(texture_read_back(target.color.gl_name, target.width, target.height, image, mm_color8{}));
        return image;
    }

    static icon_texel at(const mm_image& image, uint32_t x, uint32_t y)
    {
        const uint8_t* p = image.pixels.data + size_t(y) * image.stride + size_t(x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // The block drawn whole: the cleared ground all along the edges, something drawn inside;
    // with `centred` (a block whose meshes fill its cells evenly) the drawn pixels' bounds
    // also sit about the middle and span a good part of the picture.
    static void expect_framed(const mm_image& image, const char* name, bool centred)
    {
        ASSERT_EQ(image.width, side) << name;
        uint32_t x0 = side, y0 = side, x1 = 0, y1 = 0;
        for (uint32_t y = 0; y < side; ++y)
            for (uint32_t x = 0; x < side; ++x)
            {
                const bool edge = x < 2 || y < 2 || x >= side - 2 || y >= side - 2;
                const icon_texel t = at(image, x, y);
                if (edge && t != ground)
                {
                    ADD_FAILURE() << name << " cut at " << x << ", " << y;
                    return;
                }
                if (t == ground)
                    continue;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        ASSERT_LT(x0, x1) << name << " not drawn";
        if (!centred)
            return;
        EXPECT_NEAR((x0 + x1) * 0.5, side * 0.5, 6.0) << name;
        EXPECT_NEAR((y0 + y1) * 0.5, side * 0.5, 6.0) << name;
        EXPECT_GT(std::max(x1 - x0, y1 - y0), side / 3) << name;
    }

    // The middle of the drawn pixels' bounds; false when nothing is drawn.
    static bool drawn_middle(const mm_image& image, double middle[2])
    {
        uint32_t x0 = side, y0 = side, x1 = 0, y1 = 0;
        for (uint32_t y = 0; y < side; ++y)
            for (uint32_t x = 0; x < side; ++x)
                if (at(image, x, y) != ground)
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        middle[0] = (x0 + x1) * 0.5;
        middle[1] = (y0 + y1) * 0.5;
        return x0 < x1;
    }

    static uint32_t drawn_count(const mm_image& image)
    {
        uint32_t count = 0;
        for (uint32_t y = 0; y < side; ++y)
            for (uint32_t x = 0; x < side; ++x)
                count += at(image, x, y) != ground ? 1 : 0;
        return count;
    }

    // The number of texels in which two pictures differ clearly.
    static uint32_t differing_count(const mm_image& a, const mm_image& b)
    {
        uint32_t count = 0;
        for (uint32_t y = 0; y < side; ++y)
            for (uint32_t x = 0; x < side; ++x)
            {
                const icon_texel p = at(a, x, y), q = at(b, x, y);
                for (int c = 0; c < 4; ++c)
                    if (std::abs(int(p[size_t(c)]) - int(q[size_t(c)])) > 24)
                    {
                        ++count;
                        break;
                    }
            }
        return count;
    }

    std::unique_ptr<component_definition_library> library;
    // Definitions a test loads after the editor's UI was made.
    std::unique_ptr<component_definition_library> late;
    block_shape_meshes shapes{};
};

} // namespace component_icons_picture

using component_icons_picture::vehicle_editor_component_icons;

// One pass draws every definition's picture, framed by its cells: a plain block, a logic
// gate seen from above, a hinge, a part with a child and a five-cell piston; the window is
// bound afterwards, and a later pass draws nothing.
TEST_F(vehicle_editor_component_icons, one_pass_frames_every_definition_and_later_passes_draw_none)
{
    draw_icons();
    ASSERT_EQ(editor->component_icons_done, 1);
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], world().platform.window_width);
    EXPECT_EQ(viewport[3], world().platform.window_height);
    expect_framed(picture_of(definition("01_block")), "01_block", true);
    for (const char* name : {"gate_bool_and", "connector_hinge", "linear_base", "steam_piston_5x5"})
        expect_framed(picture_of(definition(name)), name, false);
    // The logic gate's flat 2 x 2 board is seen from straight above: a square reaching
    // towards all four corners of its picture, where a slanted view would leave ground.
    const mm_image gate = picture_of(definition("gate_bool_and"));
    for (uint32_t x : {24u, 104u})
        for (uint32_t y : {24u, 104u})
            EXPECT_NE(at(gate, x, y), component_icons_picture::ground) << x << ", " << y;

    mm_resource_target& block = target_of(definition("01_block"));
    glBindFramebuffer(GL_FRAMEBUFFER, block.gl_framebuffer);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    draw_icons();
    EXPECT_EQ(at(picture_of(definition("01_block")), 64, 64), (component_icons_picture::icon_texel{0, 0, 0, 0}));
}

// A part's child is drawn beside it; when the child it names is not in the library the part
// is drawn alone, framed by its own cells.
TEST_F(vehicle_editor_component_icons, a_part_whose_child_is_missing_is_drawn_alone)
{
    component_definition& part = definition("linear_base");
    draw_icons();
    const uint32_t with_child = drawn_count(picture_of(part));

    const mm_string kept = part.child_name;
    part.child_name = mm_string("no_such_part");
    editor->component_icons_done = 0;
    draw_icons();
    part.child_name = kept;
    ASSERT_EQ(editor->component_icons_done, 1);
    const mm_image alone = picture_of(part);
    expect_framed(alone, "linear_base", false);
    EXPECT_LT(drawn_count(alone), with_child);
}

// The picture is framed about the middle of the definition's cells: cells reaching two
// further along +z or along -z move the same block to opposite sides of the picture.
TEST_F(vehicle_editor_component_icons, the_view_centres_on_the_middle_of_the_cells)
{
    component_definition& block = definition("01_block");
    const mm_vec3_s32 kept_min = block.voxel_min, kept_max = block.voxel_max;
    double centres[2][2] = {};
    for (int side_index = 0; side_index < 2; ++side_index)
    {
        block.voxel_min = side_index == 0 ? mm_vec3_s32{0, 0, 0} : mm_vec3_s32{0, 0, -2};
        block.voxel_max = side_index == 0 ? mm_vec3_s32{0, 0, 2} : mm_vec3_s32{0, 0, 0};
        editor->component_icons_done = 0;
        draw_icons();
        ASSERT_TRUE(drawn_middle(picture_of(block), centres[side_index])) << side_index;
    }
    block.voxel_min = kept_min;
    block.voxel_max = kept_max;
    EXPECT_GT(std::abs(centres[0][0] - 64.0) + std::abs(centres[0][1] - 64.0), 10.0);
    EXPECT_NEAR(centres[0][0] + centres[1][0], 128.0, 3.0);
    EXPECT_NEAR(centres[0][1] + centres[1][1], 128.0, 3.0);
}

// As in the game's load, the editor's chooser is made while the pictures' targets still wait
// for the main thread: its buttons take each picture once the target is made and the icon
// pass has drawn it, and seats that share a cell, and a wheel, each have their own picture.
TEST_F(vehicle_editor_component_icons, chooser_buttons_show_the_pictures_drawn_after_them_and_each_seat_has_its_own)
{
    const char* names[] = {"seat_hotas", "seat_racing", "seat_padded", "seat_passenger", "wheel_small"};
    late = std::make_unique<component_definition_library>();
    for (const char* name : names)
        late->primary_definitions.push_back(
            late->load_definition(world().platform.file_system, deferred, mm_string(name), scene().audio.bank));
    late->rebuild_category_lists();
    c_ui_component_chooser& chooser = *editor->ui_root->component_chooser;
    chooser.add_component_definitions(editor->ui.ctx, *late);
    using button_t = c_ui_component_chooser::chooser_panel::component_button_container::component_button;
    const auto button_of = [&](const component_definition& definition) -> button_t* {
        for (button_t* b : chooser.panel->container->buttons)
            if (b->shown_entry != nullptr && b->shown_entry->definition == &definition)
                return b;
        ADD_FAILURE() << definition.file_name.c_str();
        return nullptr;
    };
    for (const char* name : names)
    {
        button_t* b = button_of(*late->find_by_name(mm_string(name)));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->image->render_texture, nullptr) << name << ": no picture before its target";
    }
    // The information panel shows the first seat from before too.
    chooser.info->shown_entry = button_of(*late->find_by_name(mm_string(names[0])))->shown_entry;
    chooser.info->show_entry(editor->ui.ctx);
    ASSERT_EQ(chooser.info->overview->image->render_texture, nullptr);

    flush();
    editor->component_icons_done = 0;
    editor->render_component_icons(world().platform, *late, shapes);
    ASSERT_EQ(editor->component_icons_done, 1);
    std::vector<mm_image> pictures;
    for (const char* name : names)
    {
        const component_definition& definition = *late->find_by_name(mm_string(name));
        button_t* b = button_of(definition);
        ASSERT_NE(b, nullptr);
        ASSERT_FALSE(b->icon->sprite_name.empty()) << name << ": the pictogram stands in";
        b->update(world().platform, editor->ui.ctx);
        EXPECT_EQ(b->image->render_texture, &target_of(definition)) << name;
        EXPECT_TRUE(b->icon->sprite_name.empty()) << name << ": the pictogram gives way";
        pictures.push_back(picture_of(definition));
        EXPECT_GT(drawn_count(pictures.back()), 500u) << name;
    }
    chooser.update(world().platform, editor->ui.ctx);
    EXPECT_EQ(chooser.info->overview->image->render_texture, &target_of(*late->find_by_name(mm_string(names[0]))));
    // A few hundred texels, a good share of what any of them draws, tell each two apart.
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_GT(differing_count(pictures[i], pictures[j]), 300u) << names[i] << " and " << names[j];
}


// Every wheel of the game's parts is drawn whole in its picture, framed on what it draws
// beyond its cells (a tyre at the end of its wishbone, a bogie's wheel sets), and a simple
// wheel shows its dark tyre, where its cells' faces once drew a white box over it.
TEST_F(vehicle_editor_component_icons, every_wheel_is_drawn_whole_and_a_simple_wheel_shows_its_tyre)
{
    late = std::make_unique<component_definition_library>();
    for (const component_definition* d : scene().components.primary_definitions)
        if (d->type == vehicle_component_type_wheel || d->type == vehicle_component_type_wheel_advanced ||
            d->type == vehicle_component_type_train)
            late->primary_definitions.push_back(
                late->load_definition(world().platform.file_system, deferred, d->file_name, scene().audio.bank));
    ASSERT_GE(late->primary_definitions.size(), 40u);
    late->rebuild_category_lists();
    flush();
    editor->component_icons_done = 0;
    editor->render_component_icons(world().platform, *late, shapes);
    ASSERT_EQ(editor->component_icons_done, 1);
    for (const component_definition* d : late->primary_definitions)
        expect_framed(picture_of(*d), d->file_name.c_str(), false);

    for (const char* name : {"wheel_small", "wheel_medium", "wheel_coaster", "wheel_coaster_large"})
    {
        const mm_image picture = picture_of(*late->find_by_name(mm_string(name)));
        uint32_t rubber = 0;
        for (uint32_t y = 0; y < component_icons_picture::side; ++y)
            for (uint32_t x = 0; x < component_icons_picture::side; ++x)
            {
                const component_icons_picture::icon_texel t = at(picture, x, y);
                rubber += t != component_icons_picture::ground && t[0] < 90 && t[1] < 90 && t[2] < 90 ? 1u : 0u;
            }
        EXPECT_GT(rubber, 300u) << name;
    }
}
