#include "engine/platform/mm_platform.h"
#include "engine/render/mm_gl.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/render/mm_resource_target.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "game/editors/component/c_application_state_component_editor.h"
#include "game/editors/component/component_editor_setters.h"
#include "game/services/c_application_data.h"

#include "loaded_component_editor.h"
#include "support/gl/target_picture.h"
#include "support/judged_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace
{
constexpr int width = 1280;
constexpr int height = 720;
constexpr float quarter = 1.57079633f;

using rgb = std::array<int, 3>;

// The editor in a window of its own (which makes the debug drawing's program), drawn into a
// 1280 x 720 target.
class component_editor_picture : public testing::Test
{
protected:
    mm_platform platform;
    c_application_data data;
    std::unique_ptr<c_application_state_component_editor> editor;
    mm_resource_manager gpu;
    mm_resource_target* target = nullptr;

    void SetUp() override
    {
        ASSERT_FALSE(platform.open_window(0, width, height, false));
        platform.window_width = width;
        platform.window_height = height;
        platform.aspect = float(width) / float(height);
        editor = std::make_unique<c_application_state_component_editor>();
        editor->load(platform, data);
        target = gpu.create_target(width, height, 4, 2, "component editor picture");
    }
    void TearDown() override
    {
        if (editor != nullptr)
        {
            editor->unload(platform, data);
            editor->after_unload();
            editor->resource_manager.flush_and_release(platform.file_system);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        gpu.collect_released();
        gpu.release_all();
    }

    void step()
    {
        editor->update_fixed(platform, data);
        editor->resource_manager.flush_and_release(platform.file_system);
    }
    void look(float yaw, float pitch, float distance)
    {
        editor->yaw = yaw;
        editor->pitch = pitch;
        editor->distance = distance;
        step();
    }
    void click(float x, float y)
    {
        mm_platform_cursor c;
        c.x = x;
        c.y = y;
        editor->on_mouse_move(platform, data, c, 0.0f, 0.0f, 0);
        editor->on_mouse_button(platform, data, c, 0, 1);
        editor->on_mouse_button(platform, data, c, 0, 0);
    }
    void mode(int32_t m) { editor->handle_ui_command(platform, uint32_t(m) + 4); }

    std::vector<uint8_t> draw()
    {
        step();
        glBindFramebuffer(GL_FRAMEBUFFER, target->gl_framebuffer);
        editor->render(platform, data);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target->gl_framebuffer);
        return test_read_target_picture(width, height);
    }
    static std::map<rgb, int> colours(const std::vector<uint8_t>& picture)
    {
        std::map<rgb, int> count;
        for (size_t i = 0; i < picture.size(); i += 4)
            ++count[{picture[i], picture[i + 1], picture[i + 2]}];
        return count;
    }
    static rgb pixel(const std::vector<uint8_t>& picture, int x, int y_from_top)
    {
        const size_t i = (size_t(y_from_top) * width + size_t(x)) * 4;
        return {picture[i], picture[i + 1], picture[i + 2]};
    }
};

const rgb grey{100, 100, 100};
const rgb cyan{0, 255, 255};
const rgb red{255, 0, 0};
const rgb yellow{255, 255, 0};

rgb of(const mm_color8& c)
{
    return {c.r, c.g, c.b};
}

// The generated coaster wheel, given by the tools two voxels with nodes, a coupling
// and a selected surface, with the pointer on a voxel in remove mode.
TEST_F(component_editor_picture, the_wheel_with_its_nodes_coupling_selection_and_hover)
{
    scripted_question yes;
    yes.yes = true;
    question_box_register(&yes);
    editor->file_box->text = mm_string("wheel_coaster");
    editor->handle_ui_command(platform, 1);
    question_box_register(nullptr);
    ASSERT_EQ(editor->definition.type, 4);

    // From +x the centre of the window is on the origin voxel's +x face.
    look(-quarter, 0.0f, -3.0f);
    mode(1);
    click(0.0f, 0.0f);
    click(0.0f, 0.0f);
    mode(7);
    click(0.0f, 0.0f);
    ASSERT_EQ(editor->panel_kind, 3);
    component_editor_setters::set_node_type(editor.get(), 4);
    // The generated nodes of the first two kinds share the origin, so the first kind is
    // also given a voxel of its own: (1, 0, 0), from above.
    editor->target_x = 0.25f;
    look(0.0f, quarter, -3.0f);
    click(0.0f, 0.0f);
    ASSERT_EQ(editor->definition.logic_nodes.back()->position.x, 1);
    component_editor_setters::set_node_type(editor.get(), 0);
    editor->target_x = 0.0f;
    look(-quarter, 0.0f, -3.0f);
    mode(10);
    click(0.0f, 0.0f);
    ASSERT_EQ(editor->panel_kind, 4);
    // The origin's top surface, from above.
    look(0.0f, quarter, -3.0f);
    mode(6);
    click(0.0f, 0.0f);
    ASSERT_EQ(editor->panel_kind, 2);

    look(-0.7f, 0.45f, -2.5f);
    mode(2);
    mm_platform_cursor over;
    editor->on_mouse_move(platform, data, over, 0.0f, 0.0f, 0);
    ASSERT_TRUE(editor->pick_voxel(platform, 0.0f, 0.0f).hit);
    const std::vector<uint8_t> picture = draw();

    std::map<rgb, int> seen = colours(picture);
    EXPECT_EQ(pixel(picture, 400, height - 20), grey);
    // Without the hover of remove mode and as a plain block the red box and the cyan
    // cylinder go.
    mode(0);
    editor->definition.type = 9;
    std::map<rgb, int> without = colours(draw());
    EXPECT_GT(seen[cyan] - without[cyan], 50) << "the wheel's cylinder";
    EXPECT_GT(seen[red] - without[red], 200) << "the hover box";
    editor->definition.type = 4;
    std::vector<int32_t> types;
    for (const component_logic_node_definition& node : editor->definition.logic_nodes)
        if (std::find(types.begin(), types.end(), node.type) == types.end())
            types.push_back(node.type);
    EXPECT_GE(types.size(), 4u);
    for (int32_t type : types)
        EXPECT_GT(seen[of(component_editor_logic_node_colour(type))], 20) << "node type " << type;

    EXPECT_GT(seen[yellow], 50) << "the selected surface's square";
    expect_judged_picture(picture, width, height, "editors/component_editor_wheel.png");
}

// What each display switch and selection adds to a plain block's frame.
TEST_F(component_editor_picture, switches_and_selections_decide_what_is_drawn)
{
    look(0.3f, 0.3f, -2.0f);
    component_voxel_definition clickable;
    clickable.position = {1, 0, 0};
    clickable.flags = 2;
    editor->definition.voxels.push_back(clickable);
    const rgb clickable_colour{64, 127, 127};
    const rgb hover_green{0, 255, 0};

    // Filled cells in their flags' colour, unless physics shows only the physics voxels.
    editor->show_voxels = 0;
    editor->show_filled_voxels = 1;
    EXPECT_GT(colours(draw())[clickable_colour], 100);
    editor->show_physics = 1;
    EXPECT_EQ(colours(draw())[clickable_colour], 0);
    editor->show_physics = 0;
    editor->show_filled_voxels = 0;

    // A selected coupling is ringed only while its index is in the list.
    component_coupling_definition coupling;
    coupling.orientation = 5;
    editor->definition.couplings.push_back(coupling);
    editor->fill_property_panel(4, 0);
    const int ringed = colours(draw())[yellow];
    editor->selected_coupling = 1;
    EXPECT_GT(ringed - colours(draw())[yellow], 20);

    // The add-node hover sphere only over a voxel without a node: the green that mode 7
    // adds to the frame of mode 0.
    editor->target_x = 0.25f;
    look(0.0f, 0.0f, -2.0f);
    mm_platform_cursor centre;
    editor->on_mouse_move(platform, data, centre, 0.0f, 0.0f, 0);
    ASSERT_TRUE(editor->pick_voxel(platform, 0.0f, 0.0f).hit);
    const auto added_green = [&] {
        mode(0);
        const int plain = colours(draw())[hover_green];
        mode(7);
        return colours(draw())[hover_green] - plain;
    };
    EXPECT_GT(added_green(), 100);
    component_logic_node_definition node;
    node.position = {1, 0, 0};
    editor->definition.logic_nodes.push_back(std::move(node));
    // The node's own sphere would hide the hover sphere.
    editor->show_logic = 0;
    EXPECT_EQ(added_green(), 0);
}

// Each type's parameter shape, and the compartment sample and physics solids, drawn over a
// plain block: how many pixels of the shape's colour the frame gains.
TEST_F(component_editor_picture, type_shapes_and_solids_draw_in_their_colours)
{
    look(0.6f, 0.5f, -4.0f);
    editor->show_voxels = 0;
    editor->show_logic = 0;
    component_definition& d = editor->definition;
    const struct
    {
        const char* what;
        void (*setup)(component_definition&);
        rgb colour;
    } cases[] = {
        {"monitor",
         [](component_definition& def) {
             def.type = 43;
             def.monitor_border = 0.03f;
         },
         {0, 255, 128}},
        {"spot light",
         [](component_definition& def) {
             def.type = 10;
             def.light_type = 1;
             def.light_color = {1.0f, 0.0f, 0.5f};
             def.light_forward = {1, 0, 0};
         },
         {255, 0, 127}},
        {"dynamic spot light",
         [](component_definition& def) {
             def.type = 11;
             def.light_type = 1;
             def.light_color = {1.0f, 0.0f, 0.5f};
         },
         {255, 0, 127}},
        {"door",
         [](component_definition& def) {
             def.type = 13;
             def.door_base_pos = {0, 2, 0};
             def.door_side_dist = 4;
         },
         {255, 0, 0}},
        {"jet engine",
         [](component_definition& def) {
             def.type = 34;
             def.jet_engine_connections_next.push_back({{0, 0, 0}, {0, 1, 0}});
         },
         {0, 255, 0}},
        {"compartment sample", [](component_definition& def) { def.compartment_sample_pos = {0, 4, 0}; }, {0, 128, 255}},
    };
    for (const auto& c : cases)
    {
        editor->handle_ui_command(platform, 3);
        const int before = colours(draw())[c.colour];
        c.setup(d);
        EXPECT_GT(colours(draw())[c.colour] - before, 30) << c.what;
    }

    // Physics solids: the voxels' shapes filled and the physics box, nearest first.
    editor->handle_ui_command(platform, 3);
    const std::map<rgb, int> plain = colours(draw());
    editor->show_physics = 1;
    d.bb_physics_min = {-0.5f, -0.5f, -0.5f};
    d.bb_physics_max = {-0.25f, 0.5f, 0.5f};
    const std::map<rgb, int> physics = colours(draw());
    EXPECT_LT(physics.at(grey), plain.at(grey) - 2000);
}

} // namespace
