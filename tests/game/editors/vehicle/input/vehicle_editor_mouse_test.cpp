#include "engine/audio/mm_audio.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/platform/mm_platform_input.h"
#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"
#include "game/editors/vehicle/checks/vehicle_grid.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/logic/c_scene_vehicle_component_microprocessor.h"
#include "game/logic/microprocessor_definition.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_dragged.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/group/vehicle_link.h"
#include "game/vehicle/definitions/surfaces/component_surface_definition.h"
#include "game/vehicle/framework/editor/c_scene_object_construction_info_vehicle_component.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_bottom_toolbar.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_settings_box.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"

#include "support/gizmo_camera.h"
#include "support/ui_pointer.h"
#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace mouse_input_tests
{

constexpr mm_color8 red{255, 0, 0, 255};
constexpr mm_color8 blue{0, 0, 255, 255};
constexpr mm_color8 white{255, 255, 255, 255};

bool same_color(mm_color8 a, mm_color8 b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The editor on a bench 21 voxels wide (voxels -9 to 9 are buildable), its events injected as
// the application state forwards them, and the sounds it plays heard on the null device.
class vehicle_editor_mouse : public vehicle_editor_test
{
protected:
    void SetUp() override
    {
        vehicle_editor_test::SetUp();
        editor->workbench_size = {21.0f, 21.0f, 21.0f};
        editor->vehicle_centre_offset = {};
        editor->ui_root->set_chooser_shown(editor->ui.ctx, false);
        block = scene().components.find_by_name(mm_string("01_block"));
        ASSERT_NE(block, nullptr);
        body = vehicle().bodies.get(0);
        static const bool bank_loaded = [] {
            load_sound_bank(world().scene->audio.bank, world().platform.file_system);
            return true;
        }();
        (void)bank_loaded;
        scene().audio.audio = &world().platform.audio;
        silence();
    }
    void TearDown() override
    {
        silence();
        scene().audio.audio = nullptr;
        vehicle_editor_test::TearDown();
    }

    // The bank's ids of the editor sounds now on a voice.
    std::set<uint32_t> sounds()
    {
        std::set<uint32_t> ids;
        for (const mm_audio_source& voice : world().platform.audio.voices)
            for (uint32_t id = 1; id <= 8; ++id)
                if (voice.playing != 0 && voice.buffer.get() != nullptr &&
                    voice.buffer.get() == scene().audio.bank.get_slot(id).buffer.get())
                    ids.insert(id);
        return ids;
    }
    void silence()
    {
        mm_audio& audio = world().platform.audio;
        mm_ticket_lock_guard guard(&audio.lock);
        for (mm_audio_source& voice : audio.voices)
            audio.end_voice_unlocked(voice);
    }

    void button(uint32_t which, uint32_t action)
    {
        cursor.held[which] = uint8_t(action);
        editor->on_mouse_button(world().platform, data, handover, game_to_logic, cursor, which, action);
    }
    void move(float dx, float dy, int32_t wheel = 0)
    {
        cursor.x += dx;
        cursor.y += dy;
        editor->on_mouse_move(world().platform, data, handover, game_to_logic, cursor, dx, dy, wheel);
    }
    // A left press and release with the cursor travelling `travel` while the button is held.
    void left_click(float travel = 0.0f)
    {
        button(0, 1);
        if (travel > 0.0f)
            move(travel, 0.0f);
        button(0, 0);
    }
    // The cursor target as the preview leaves it: over the voxel, the front voxel above or
    // beside it.
    void hover(const mm_vec3_s32& hit, const mm_vec3_s32& front)
    {
        editor->is_hovering_vehicle = 1;
        editor->cursor_body_index = 0;
        editor->cursor_voxel = hit;
        editor->cursor_front_voxel = front;
        made_target_here();
    }
    // The frame update made the cursor target where the pointer is now.
    void made_target_here()
    {
        editor->cursor_target_pointer = {cursor.x, cursor.y};
        editor->cursor_target_current = 1;
    }
    // The camera 3 m above the voxel's centre looking straight down at it.
    void camera_above(const c_scene_vehicle_body& on, const mm_vec3_s32& voxel)
    {
        const mm_vec3 p = vehicle_grid_point(on, voxel);
        const mm_vec3_f64 at = math_mat4_f64_transform_point(vehicle().transform, {p.x, p.y, p.z});
        mm_mat4_f64 t;
        t.m[0] = 1.0, t.m[1] = 0.0, t.m[2] = 0.0;
        t.m[4] = 0.0, t.m[5] = 0.0, t.m[6] = -1.0;
        t.m[8] = 0.0, t.m[9] = -1.0, t.m[10] = 0.0;
        t.m[12] = at.x, t.m[13] = at.y + 3.0, t.m[14] = at.z;
        editor->camera.transform = t;
        editor->camera.update(1.0f);
        cursor.x = cursor.y = 0.0f;
    }
    c_scene_vehicle_component_base* at(int32_t x, int32_t y, int32_t z)
    {
        return vehicle().find_component_at_voxel(x, y, z);
    }
    c_scene_vehicle_component_base* place(const mm_vec3_s32& voxel, const char* name = "01_block")
    {
        return test_place_block(scene().components, *body, name, voxel);
    }
    // A paint stroke over the block's top, one frame of it in each colour, as the frame
    // update runs it.
    void paint_top(const mm_vec3_s32& voxel, std::initializer_list<mm_color8> frames)
    {
        hover(voxel, {voxel.x, voxel.y + 1, voxel.z});
        button(0, 1);
        EXPECT_EQ(editor->is_painting, 1);
        for (mm_color8 color : frames)
        {
            editor->paint_color = color;
            mm_ray ray;
            const mm_vec3 p = vehicle_grid_point(*body, voxel);
            ray.origin = math_mat4_f64_transform_point(vehicle().transform, {p.x, p.y + 2.0, p.z});
            ray.direction = {0.0f, -1.0f, 0.0f};
            camera_above(*body, voxel);
            editor->vehicle_editor_paint_stroke_step(ray, 10.0f);
        }
        move(0.2f, 0.0f);
        // The frame update lists the dragged box to erase in paint mode too; the release
        // leaves it.
        editor->vehicle_editor_collect_erase_box();
        button(0, 0);
    }
    static uint32_t top_surface(const c_scene_vehicle_component_base& component)
    {
        const auto* surfaces = component_surface_list(component);
        for (uint32_t i = 0; surfaces != nullptr && i < surfaces->size(); ++i)
            if (surfaces->get(i)->orientation == 2)
                return i;
        ADD_FAILURE() << "no top surface";
        return 0;
    }

    c_event_game_to_logic_queue game_to_logic;
    mm_platform_cursor cursor;
    const component_definition* block = nullptr;
    c_scene_vehicle_body* body = nullptr;
};

TEST_F(vehicle_editor_mouse, travel_below_a_thousandth_is_a_click_and_camera_chords_place_nothing)
{
    editor->vehicle_editor_choose_definition(block);
    // The press lists the one-voxel box; while the button is held the preview would list
    // the dragged box instead: a click builds the piece under the cursor, a drag the box.
    const auto press_and_release = [&](float travel) {
        button(0, 1);
        editor->placement_list.clear();
        editor->placement_list.push_back({{{0, 1, 0}, body}, block});
        editor->placement_list.push_back({{{1, 0, 0}, body}, block});
        move(travel, 0.0f);
        button(0, 0);
    };
    hover({0, 0, 0}, {0, 1, 0});
    press_and_release(0.0009f);
    EXPECT_NE(at(0, 1, 0), nullptr);
    EXPECT_EQ(at(1, 0, 0), nullptr) << "a click builds only the piece under the cursor";
    EXPECT_EQ(editor->history.cursor, 1u);
    EXPECT_EQ(editor->history.entries.size(), 2u);
    EXPECT_FALSE(editor->history.can_redo());
    EXPECT_TRUE(sounds().count(7) == 1 || sounds().count(4) == 1);
    EXPECT_TRUE(editor->placement_list.empty());
    EXPECT_EQ(editor->left_button_down, 0) << "the release ends the gesture";

    editor->history.undo();
    ASSERT_EQ(at(0, 1, 0), nullptr);
    press_and_release(0.001f);
    EXPECT_NE(at(0, 1, 0), nullptr);
    EXPECT_NE(at(1, 0, 0), nullptr) << "a drag builds the box";
    EXPECT_EQ(editor->history.cursor, 1u) << "the undone step went, the drag is one step";
    EXPECT_FALSE(editor->history.can_redo());

    // Shift orbits and Alt pans with the left button, as the right and middle buttons do;
    // neither places anything.
    const uint32_t components = component_count();
    const float yaw = editor->camera_yaw_target;
    editor->shift_down = 1;
    hover({1, 0, 0}, {2, 0, 0});
    left_click(0.1f);
    EXPECT_NEAR(editor->camera_yaw_target, yaw + 2.5f * 0.1f, 1e-5f);
    editor->shift_down = 0;
    editor->alt_down = 1;
    editor->camera.update(1.0f);
    const mm_vec3_f64 focus = editor->camera_focus_target;
    left_click(0.1f);
    EXPECT_NE(editor->camera_focus_target.x, focus.x);
    editor->alt_down = 0;
    EXPECT_EQ(component_count(), components);
    EXPECT_EQ(editor->history.cursor, 1u);

    // The free camera's orbit follows the sensitivity, the aspect and the inverted axes.
    data.persistent.editor_preferences.camera_mode = 1;
    data.persistent.mouse_sensitivity = 0.3f;
    data.persistent.mouse_aspect = 2.0f;
    data.persistent.flags = 1;
    const float yaw_before = editor->camera_yaw_target;
    const float pitch_before = editor->camera_pitch_target;
    button(1, 1);
    move(0.1f, 0.05f);
    button(1, 0);
    EXPECT_NEAR(editor->camera_yaw_target, yaw_before - 0.5f * 8.0f * 0.1f * 2.0f, 1e-5f);
    EXPECT_NEAR(editor->camera_pitch_target, pitch_before + 0.5f * 8.0f * 0.05f, 1e-5f);
}

// A camera chord's release commits nothing, though the preview lists the piece under the
// pointer and the block to erase there all the while the button is up (it lists them every
// frame), and whether the pointer travelled or not.
TEST_F(vehicle_editor_mouse, a_camera_chord_released_over_the_vehicle_builds_and_erases_nothing)
{
    struct chord_case
    {
        int32_t mode;
        bool alt;
        float travel;
    };
    const chord_case cases[] = {{mode_build, false, 0.0f},
                                {mode_build, true, 0.1f},
                                {mode_erase, false, 0.1f},
                                {mode_erase, true, 0.0f}};
    c_scene_vehicle_component_base* under = at(0, 0, 0);
    ASSERT_NE(under, nullptr);
    for (const chord_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.alt ? " alt" : " shift") << " " << c.travel);
        editor->vehicle_editor_set_mode(c.mode);
        editor->vehicle_editor_choose_definition(block);
        const uint32_t components = component_count();
        const uint32_t steps = editor->history.cursor;
        (c.alt ? editor->alt_down : editor->shift_down) = 1;
        hover({0, 0, 0}, {0, 1, 0});
        button(0, 1);
        move(c.travel, 0.0f);
        editor->placement_list.clear();
        editor->erase_list.clear();
        if (c.mode == mode_build)
        {
            editor->placement_list.push_back({{{0, 1, 0}, body}, block});
            editor->cursor_anchor = {{0, 1, 0}, body};
        }
        else
            editor->erase_list.push_back(under);
        button(0, 0);
        editor->alt_down = editor->shift_down = 0;
        EXPECT_EQ(component_count(), components);
        EXPECT_EQ(at(0, 0, 0), under);
        EXPECT_EQ(at(0, 1, 0), nullptr);
        EXPECT_EQ(editor->history.cursor, steps);
    }
}

// A gizmo's arrow dragged keeps the point pressed under the pointer. The press starts the
// drag where the gizmo stands, here off the origin along the way the camera looks (which sets
// how far a pointer's travel reaches), and where it stands now: a change of the vehicle just
// before the press, with the pointer still (as an undo by key makes it), moves its middle.
TEST_F(vehicle_editor_mouse, a_gizmo_dragged_by_its_arrow_follows_the_pointer_wherever_it_stands)
{
    using editor_t = c_game_state_vehicle_editor;
    struct gizmo_case
    {
        const char* name;
        int32_t mode;
        uint32_t widget;
        int32_t axis;
        // From the gizmo's centre to the camera.
        mm_vec3_f64 eye;
        bool change_before_press;
    };
    const gizmo_case cases[] = {
        {"vehicle", mode_move, editor_t::move_widget_vehicle, 1, {-4.0, 0.0, 0.0}, false},
        {"symmetry", mode_build, editor_t::move_widget_symmetry, 0, {0.0, 4.0, 0.0}, false},
        // Last: the block it adds stays.
        {"vehicle changed", mode_move, editor_t::move_widget_vehicle, 1, {-4.0, 0.0, 0.0}, true},
    };
    mm_platform& platform = world().platform;
    const float kept_aspect = platform.aspect;
    platform.aspect = 1.0f;
    // The vehicle's middle stands at x 1.25 m.
    place({4, 0, 0});
    place({6, 0, 0});
    ASSERT_NE(at(0, 0, 0), nullptr);
    for (const gizmo_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c_editor_widget_move& widget = editor->move_widgets[c.widget];
        editor->vehicle_editor_set_mode(c.mode);
        // Where the gizmo stands, and what its drag moves.
        const auto centre = [&]() -> mm_vec3_f64 {
            if (c.widget == editor_t::move_widget_symmetry)
                return math_mat4_f64_transform_point(vehicle().transform,
                                                     {editor->symmetry_position.x, editor->symmetry_position.y,
                                                      editor->symmetry_position.z});
            vehicle().refresh_body_bounds();
            mm_aabb_f64 b{};
            vehicle().get_bounds(b);
            return math_mat4_f64_transform_point(vehicle().transform, {(b.min.x + b.max.x) * 0.5,
                                                                       (b.min.y + b.max.y) * 0.5,
                                                                       (b.min.z + b.max.z) * 0.5});
        };
        if (c.widget == editor_t::move_widget_symmetry)
        {
            editor->vehicle_editor_set_symmetry(1);
            editor->symmetry_widget_shown = 1;
            editor->symmetry_position = {0.5f, 1.0f, 0.0f};
            editor->clamp_symmetry_to_workbench();
            ASSERT_EQ(editor->symmetry_plane_active, 1);
        }
        const mm_vec3_f64 start = centre();
        ASSERT_GT(std::fabs(c.widget == editor_t::move_widget_symmetry ? start.y : start.x), 0.5);
        const mm_vec3_f64 eye{start.x + c.eye.x, start.y + c.eye.y, start.z + c.eye.z};
        editor->camera.transform =
            gizmo_test::camera_looking(eye, {-c.eye.x, -c.eye.y, -c.eye.z}).transform;
        editor->camera.update(1.0f);
        // Along the arrow, 0.5 m and then 0.9 m out from where the gizmo stood at the press.
        const auto along = [&](double d) {
            mm_vec3_f64 p = start;
            (c.axis == 0 ? p.x : c.axis == 1 ? p.y : p.z) += d;
            return p;
        };
        const auto point_at = [&](const mm_vec3_f64& p) {
            const mm_vec2 m = gizmo_test::mouse_over(editor->camera, p);
            move(m.x - cursor.x, m.y - cursor.y);
        };
        point_at(along(0.5));
        ASSERT_TRUE(widget.axis_hovered[c.axis]);
        if (c.change_before_press)
            place({0, 0, 8});
        button(0, 1);
        ASSERT_TRUE(widget.dragging);
        // Read after the press, which is to find the change itself.
        const mm_vec3_f64 pressed = centre();
        point_at(along(0.9));
        button(0, 0);
        EXPECT_FALSE(widget.dragging);
        const mm_vec3_f64 moved = centre();
        const mm_vec3_f64 expected = {pressed.x + (c.axis == 0 ? 0.4 : 0.0), pressed.y + (c.axis == 1 ? 0.4 : 0.0),
                                      pressed.z + (c.axis == 2 ? 0.4 : 0.0)};
        EXPECT_NEAR(moved.x, expected.x, 1e-4);
        EXPECT_NEAR(moved.y, expected.y, 1e-4);
        EXPECT_NEAR(moved.z, expected.z, 1e-4);
        vehicle().transform = mm_mat4_f64{};
    }
    platform.aspect = kept_aspect;
}

TEST_F(vehicle_editor_mouse, refused_placements_sound_and_build_nothing)
{
    place({9, 0, 0});
    editor->vehicle_editor_choose_definition(block);
    struct refusal_case
    {
        const char* what;
        mm_vec3_s32 hit;
        mm_vec3_s32 front;
        bool locked;
    };
    const refusal_case cases[] = {
        {"onto a taken voxel", {0, 0, 0}, {9, 0, 0}, false},
        {"into the bench's outermost layer", {9, 0, 0}, {10, 0, 0}, false},
        {"a locked block", {0, 0, 0}, {0, 1, 0}, true},
    };
    for (const refusal_case& c : cases)
    {
        if (c.locked)
        {
            set_unlocked("01_block", 0);
            game_settings_get_game_mode_settings().unlock_all_components = false;
        }
        silence();
        const uint32_t components = component_count();
        hover(c.hit, c.front);
        left_click();
        EXPECT_EQ(component_count(), components) << c.what;
        EXPECT_EQ(sounds(), std::set<uint32_t>{3}) << c.what;
        EXPECT_EQ(editor->history.cursor, 0u) << c.what;
    }
}

TEST_F(vehicle_editor_mouse, a_mirrored_piece_must_fit_the_bench_with_its_cells_mirrored)
{
    // A design two cells long in x, on a block at the bench's last buildable x: its image
    // reaches one cell further out.
    place({-9, -1, 0});
    auto design = std::make_unique<microprocessor_definition>();
    design->width = 2;
    design->length = 1;
    design->build_block_shape();
    editor->microcontroller_definition = std::move(design);
    editor->vehicle_editor_set_symmetry(1);
    const component_definition& chip = *editor->microprocessor_definition_ref;
    EXPECT_TRUE(editor->placement_fits(chip, {{-9, 0, 0}, body}, false));
    EXPECT_FALSE(editor->placement_fits(chip, {{-9, 0, 0}, body}, true));
}

// A microcontroller costs what the spawn charges for it from the click that places it: the
// cost shown after placing, after undoing and redoing, and after counting the vehicle again
// (as a reload does) agree.
TEST_F(vehicle_editor_mouse, a_placed_microcontroller_costs_what_a_recount_gives)
{
    editor->recount_components();
    const int32_t before = editor->vehicle_cost;
    auto design = std::make_unique<microprocessor_definition>();
    design->build_block_shape();
    editor->microcontroller_definition = std::move(design);
    const component_definition& chip = *editor->microprocessor_definition_ref;
    ASSERT_GT(chip.value, 0u);
    editor->vehicle_editor_set_mode(mode_build);
    editor->vehicle_editor_choose_definition(&chip);
    hover({0, 0, 0}, {0, 1, 0});
    left_click();
    ASSERT_NE(at(0, 1, 0), nullptr);
    const int32_t placed = editor->vehicle_cost;
    EXPECT_EQ(placed, before + int32_t(chip.value));
    editor->undo();
    EXPECT_EQ(editor->vehicle_cost, before);
    editor->redo();
    EXPECT_EQ(editor->vehicle_cost, placed);
    editor->recount_components();
    EXPECT_EQ(editor->vehicle_cost, placed);
}

TEST_F(vehicle_editor_mouse, symmetry_builds_the_mirror_image_in_the_same_step_and_a_piece_on_the_plane_once)
{
    for (int32_t x : {1, 2, 3, -1, -2, -3})
        place({x, 0, 0});
    editor->vehicle_editor_set_symmetry(1);
    editor->symmetry_position = {};
    editor->clamp_symmetry_to_workbench();
    ASSERT_EQ(editor->symmetry_plane_active, 1);
    editor->vehicle_editor_choose_definition(block);

    hover({3, 0, 0}, {3, 1, 0});
    left_click();
    EXPECT_NE(at(3, 1, 0), nullptr);
    EXPECT_NE(at(-3, 1, 0), nullptr);
    ASSERT_EQ(editor->history.cursor, 1u);
    EXPECT_EQ(editor->history.entries.get(0)->records.size(), 2u) << "both in one step";

    const uint32_t components = component_count();
    hover({0, 0, 0}, {0, 1, 0});
    left_click();
    EXPECT_EQ(component_count(), components + 1) << "on the plane: once";

    // A drag whose pieces only attach one after another builds them all, with their images.
    hover({2, 0, 0}, {2, 1, 0});
    button(0, 1);
    editor->placement_list.clear();
    for (int32_t y : {3, 2, 1})
        editor->placement_list.push_back({{{2, y, 0}, body}, block});
    move(0.01f, 0.0f);
    button(0, 0);
    for (int32_t y : {1, 2, 3})
    {
        EXPECT_NE(at(2, y, 0), nullptr) << y;
        EXPECT_NE(at(-2, y, 0), nullptr) << y;
    }
    EXPECT_EQ(editor->history.entries.get(editor->history.cursor - 1)->records.size(), 6u);
    editor->undo();
    EXPECT_EQ(at(2, 3, 0), nullptr);
    EXPECT_EQ(at(-2, 1, 0), nullptr);
}

// At a low frame rate the click on the symmetry strip's Off button and the next click on the
// vehicle come before one update: the second builds one block, not a mirrored pair.
TEST_F(vehicle_editor_mouse, symmetry_turned_off_on_the_strip_holds_for_a_click_in_the_same_frame)
{
    for (int32_t x : {3, -3})
        place({x, 0, 0});
    editor->vehicle_editor_set_symmetry(1);
    editor->symmetry_position = {};
    editor->clamp_symmetry_to_workbench();
    editor->vehicle_editor_choose_definition(block);
    mm_platform& platform = world().platform;
    const float kept_aspect = platform.aspect;
    platform.aspect = 16.0f / 9.0f;
    editor->ui.fit_to_screen(platform.aspect);
    c_ui_vehicle_editor_settings_box& box = *editor->ui_root->settings_box;
    box.symmetry_toolshelf->set_shown(true, true);

    const mm_platform_cursor over_off =
        ui_cursor_over(platform, editor->ui, ui_element_middle(*box.symmetry_toolshelf->plane_off_button));
    cursor.x = over_off.x;
    cursor.y = over_off.y;
    move(0.0f, 0.0f);
    left_click();
    cursor.x = cursor.y = 0.0f;
    hover({3, 0, 0}, {3, 1, 0});
    left_click();
    platform.aspect = kept_aspect;

    EXPECT_EQ(editor->symmetry_plane_active, 0);
    EXPECT_NE(at(3, 1, 0), nullptr);
    EXPECT_EQ(at(-3, 1, 0), nullptr) << "built with the plane already off";
}

TEST_F(vehicle_editor_mouse, an_erase_click_takes_the_mirror_image_first_then_the_component)
{
    place({3, 0, 0});
    place({-3, 0, 0});
    c_scene_vehicle_component_base* kept = place({4, 0, 0});
    editor->vehicle_editor_set_mode(mode_erase);
    editor->vehicle_editor_set_symmetry(1);
    editor->symmetry_position = {};
    editor->clamp_symmetry_to_workbench();
    hover({3, 0, 0}, {3, 1, 0});
    button(0, 1);
    editor->hovered_component = kept;
    button(0, 0);
    EXPECT_EQ(at(3, 0, 0), nullptr);
    EXPECT_EQ(at(-3, 0, 0), nullptr);
    EXPECT_NE(at(4, 0, 0), nullptr);
    EXPECT_EQ(sounds(), std::set<uint32_t>{8});
    ASSERT_EQ(editor->history.cursor, 1u);
    const auto& records = editor->history.entries.get(0)->records;
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(static_cast<const c_scene_object_construction_info_vehicle_component*>(records.get(0))
                  ->address.voxel_position.x,
              -3);
    EXPECT_EQ(editor->hovered_component, nullptr);
    editor->undo();
    EXPECT_NE(at(3, 0, 0), nullptr);
    EXPECT_NE(at(-3, 0, 0), nullptr);
}

TEST_F(vehicle_editor_mouse, control_click_takes_block_and_colour_in_build_mode_and_only_colour_in_paint_mode)
{
    c_scene_vehicle_component_base* wedge = place({2, 0, 0}, "02_wedge");
    c_scene_vehicle_component_base* cube = place({4, 0, 0});
    cube->surface_colors.set(top_surface(*cube), red);
    editor->vehicle_editor_choose_definition(block);
    editor->control_down = 1;

    camera_above(*body, {4, 0, 0});
    left_click();
    EXPECT_TRUE(same_color(editor->paint_color, red));
    EXPECT_EQ(editor->selected_definition, block);
    EXPECT_EQ(component_count(), 3u) << "the eyedrop builds nothing";

    camera_above(*body, {2, 0, 0});
    left_click();
    EXPECT_EQ(editor->selected_definition, wedge->definition);
    EXPECT_TRUE(same_color(editor->paint_color, wedge->color_base) ||
                same_color(editor->paint_color, wedge->surface_colors.get(0)));

    // A microcontroller gives its design too.
    auto* chip = dynamic_cast<c_scene_vehicle_component_microprocessor*>(editor->create_component(
        *editor->microprocessor_definition_ref, {{-4, 0, 0}, body}, editor->microcontroller_definition.get()));
    ASSERT_NE(chip, nullptr);
    chip->design.name = mm_string("picked design");
    camera_above(*body, {-4, 0, 0});
    left_click();
    EXPECT_EQ(editor->selected_definition, chip->definition);
    EXPECT_EQ(std::string(editor->microcontroller_definition->name.c_str()), "picked design");

    editor->vehicle_editor_set_mode(mode_paint);
    camera_above(*body, {4, 0, 0});
    left_click();
    EXPECT_TRUE(same_color(editor->paint_color, red));
    EXPECT_EQ(editor->selected_definition, chip->definition) << "paint mode takes only the colour";

    // Nothing under the cursor keeps the colour.
    camera_above(*body, {7, 0, 7});
    left_click();
    EXPECT_TRUE(same_color(editor->paint_color, red));
}

TEST_F(vehicle_editor_mouse, merging_keeps_the_earlier_body_and_refuses_bodies_apart)
{
    c_scene_vehicle_body* second = vehicle().add_body(7);
    c_scene_vehicle_body* apart = vehicle().add_body(8);
    test_place_block(scene().components, *second, "01_block", {1, 0, 0});
    test_place_block(scene().components, *second, "01_block", {2, 0, 0});
    test_place_block(scene().components, *apart, "01_block", {6, 0, 0});
    editor->vehicle_editor_set_mode(mode_merge);

    camera_above(*second, {1, 0, 0});
    left_click();
    EXPECT_EQ(editor->merge_first_body, second);
    camera_above(*apart, {6, 0, 0});
    silence();
    left_click();
    EXPECT_EQ(sounds(), std::set<uint32_t>{3});
    EXPECT_EQ(vehicle().bodies.size(), 3u);

    EXPECT_EQ(editor->merge_first_body, second) << "a refused merge keeps the first body";
    camera_above(*body, {0, 0, 0});
    left_click();
    ASSERT_EQ(vehicle().bodies.size(), 2u);
    EXPECT_EQ(vehicle().bodies.get(0), body) << "the earlier body is kept";
    EXPECT_EQ(at(2, 0, 0)->body, body);
    EXPECT_EQ(editor->merge_first_body, nullptr);

    editor->undo();
    ASSERT_EQ(vehicle().bodies.size(), 3u);
    EXPECT_EQ(at(1, 0, 0)->body->unique_id, 7u);
    EXPECT_EQ(at(2, 0, 0)->body->unique_id, 7u);
    EXPECT_EQ(at(0, 0, 0)->body, body);
}

TEST_F(vehicle_editor_mouse, brush_strokes_are_one_step_each_and_share_their_middle_entry)
{
    c_scene_vehicle_component_base* cube = place({0, 1, 0});
    editor->vehicle_editor_set_mode(mode_paint);
    data.persistent.editor_preferences.paint_mode = 0;
    const uint32_t top = top_surface(*cube);
    // A stroke of two frames over the block, as the frame update runs it.
    const auto stroke = [&](mm_color8 first, mm_color8 second) { paint_top({0, 1, 0}, {first, second}); };

    stroke(red, blue);
    ASSERT_EQ(at(0, 1, 0), cube) << "a stroke takes nothing away";
    ASSERT_TRUE(same_color(cube->surface_colors.get(top), blue));
    EXPECT_EQ(editor->history.cursor, 1u);
    EXPECT_EQ(editor->history.entries.size(), 2u);
    EXPECT_TRUE(editor->history_before.empty());
    EXPECT_TRUE(editor->history_after.empty());
    EXPECT_EQ(editor->history.entries.get(0)->records.size(), 1u) << "the block once, as it was before";

    stroke(white, red);
    EXPECT_EQ(editor->history.cursor, 2u);
    EXPECT_EQ(editor->history.entries.size(), 3u);
    editor->undo();
    cube = at(0, 1, 0);
    EXPECT_TRUE(same_color(cube->surface_colors.get(top), blue));
    editor->undo();
    EXPECT_TRUE(same_color(at(0, 1, 0)->surface_colors.get(top), white));
    editor->redo();
    editor->redo();
    EXPECT_TRUE(same_color(at(0, 1, 0)->surface_colors.get(top), red));
}

// At a low frame rate clicks come between frame updates: each acts on what lies under the
// pointer when it comes, not on the cursor target the last update made elsewhere, and a
// second click builds on the piece the first made. A paint click whose release comes before
// any update paints.
TEST_F(vehicle_editor_mouse, clicks_between_frame_updates_act_where_the_pointer_is)
{
    place({2, 0, 0});
    editor->vehicle_editor_choose_definition(block);
    camera_above(*body, {2, 0, 0});
    // The last update saw the pointer over the first block; it has moved over the second.
    cursor.x = 0.3f;
    hover({0, 0, 0}, {0, 1, 0});
    move(-0.3f, 0.0f);
    left_click();
    EXPECT_NE(at(2, 1, 0), nullptr);
    EXPECT_EQ(at(0, 1, 0), nullptr);
    left_click();
    EXPECT_NE(at(2, 2, 0), nullptr) << "the second click of the frame builds on the first's piece";
    EXPECT_EQ(editor->history.cursor, 2u);

    editor->vehicle_editor_set_mode(mode_paint);
    data.persistent.editor_preferences.paint_mode = 0;
    editor->paint_color = red;
    c_scene_vehicle_component_base* painted = at(2, 2, 0);
    ASSERT_NE(painted, nullptr);
    left_click();
    EXPECT_TRUE(same_color(painted->surface_colors.get(top_surface(*painted)), red));
    EXPECT_EQ(editor->history.cursor, 3u) << "the click is one paint step";
}

// Every placed part is picked by its cells: one click from above paints a wheel, a seat and a
// motor, and one click in erase mode takes each away; in build mode the wheel's top takes a
// piece. Every part the chooser offers has a cell the editor's pick meets.
TEST_F(vehicle_editor_mouse, one_click_paints_and_one_erases_a_wheel_a_seat_and_any_part)
{
    for (const mm_queue<component_definition*>& category : scene().components.category_lists)
        for (const component_definition* offered : category)
        {
            bool picked = false;
            for (const component_voxel_definition& cell : offered->voxels)
                picked = picked || cell.entry_flags() != 0;
            EXPECT_TRUE(picked) << offered->file_name.c_str() << " has no cell the editor picks";
        }

    const auto painted_somewhere = [](const c_scene_vehicle_component_base& c) {
        for (uint32_t i = 0; i < c.surface_colors.size(); ++i)
            if (same_color(c.surface_colors.get(i), red))
                return true;
        return same_color(c.color_base, red) || same_color(c.color_base_2, red) || same_color(c.color_base_3, red);
    };
    for (const char* name : {"wheel_small", "wheel_medium", "seat", "motor_small"})
    {
        SCOPED_TRACE(name);
        ASSERT_NE(place({2, 0, 0}, name), nullptr);
        vehicle().refresh_body_bounds();
        camera_above(*body, {2, 0, 0});

        editor->vehicle_editor_set_mode(mode_paint);
        data.persistent.editor_preferences.paint_mode = 0;
        editor->paint_color = red;
        left_click();
        ASSERT_NE(at(2, 0, 0), nullptr);
        EXPECT_TRUE(painted_somewhere(*at(2, 0, 0)));

        editor->vehicle_editor_set_mode(mode_build);
        editor->vehicle_editor_choose_definition(block);
        editor->update_placement_preview(world().platform);
        EXPECT_EQ(editor->placement_list.size(), 1u) << "a preview on the part's top";

        editor->vehicle_editor_set_mode(mode_erase);
        left_click();
        EXPECT_EQ(at(2, 0, 0), nullptr);
    }
}

TEST_F(vehicle_editor_mouse, a_link_drag_runs_from_the_port_pressed_to_the_port_released_on)
{
    c_scene_vehicle_component_base* button_block = place({0, 0, 3}, "button_push");
    c_scene_vehicle_component_base* lamp = place({3, 0, 3}, "small_light");
    const auto port = [&](c_scene_vehicle_component_base* on, const char* label) {
        for (const component_logic_node_definition& node : on->definition->logic_nodes)
            if (node.label == mm_string(label))
                return std::make_pair(&node, vehicle_voxel_address{
                                                 {on->voxel_position.x + node.position.x,
                                                  on->voxel_position.y + node.position.y,
                                                  on->voxel_position.z + node.position.z},
                                                 body});
        ADD_FAILURE() << label;
        return std::make_pair(static_cast<const component_logic_node_definition*>(nullptr), vehicle_voxel_address{});
    };
    const auto output = port(button_block, "Output");
    const auto input = port(lamp, "Switch");
    const auto point_at = [&](const std::pair<const component_logic_node_definition*, vehicle_voxel_address>& p) {
        editor->hovered_logic_node = p.first;
        editor->hovered_logic_voxel = p.second;
        made_target_here();
    };
    editor->vehicle_editor_set_mode(mode_logic);

    point_at(output);
    editor->highlight_pulse = 5.0f;
    button(0, 1);
    EXPECT_EQ(editor->link_start_node, output.first);
    EXPECT_EQ(editor->highlight_pulse, 0.0f) << "a new start pulses from the beginning";
    point_at(input);
    button(0, 0);
    ASSERT_EQ(vehicle().links.size(), 1u);
    EXPECT_EQ(editor->link_start_node, nullptr);

    // With Control the start stays, and a press elsewhere does not move it.
    editor->control_down = 1;
    point_at(output);
    button(0, 1);
    point_at(input);
    button(0, 1);
    EXPECT_EQ(editor->link_start_node, output.first) << "the press with a start under Control is ignored";
    button(0, 0);
    EXPECT_TRUE(vehicle().links.empty()) << "the same pair again removes the link";
    EXPECT_EQ(editor->link_start_node, output.first);
    editor->control_down = 0;

    // A release over no port leaves everything as it was.
    editor->hovered_logic_node = nullptr;
    button(0, 0);
    EXPECT_EQ(editor->link_start_node, output.first);
    EXPECT_TRUE(vehicle().links.empty());
}

TEST_F(vehicle_editor_mouse, select_mode_shows_the_picked_components_panel_and_empty_space_clears_it)
{
    c_scene_vehicle_component_base* pump = place({4, 0, 0}, "water_pump");
    ASSERT_TRUE(pump->has_properties());
    editor->vehicle_editor_set_mode(mode_select);
    camera_above(*body, {4, 0, 0});
    left_click();
    EXPECT_EQ(editor->selected_component, pump);
    EXPECT_EQ(editor->properties_builder.subject, pump);
    ASSERT_NE(editor->properties_builder.drawer, nullptr);
    EXPECT_EQ(editor->properties_builder.drawer->shown, 1);
    const uint32_t rows = editor->properties_builder.rows.size();
    EXPECT_GT(rows, 0u);

    // The same component again keeps the panel as it is, rows and all.
    const c_ui_properties_element* first_row = editor->properties_builder.rows.get(0);
    left_click();
    EXPECT_EQ(editor->properties_builder.rows.size(), rows);
    EXPECT_EQ(editor->properties_builder.rows.get(0), first_row);

    camera_above(*body, {7, 0, 7});
    left_click();
    EXPECT_EQ(editor->selected_component, nullptr);
    EXPECT_EQ(editor->properties_builder.subject, nullptr);
    EXPECT_TRUE(editor->properties_builder.rows.empty());
}

TEST_F(vehicle_editor_mouse, a_hotbar_slot_dragged_further_than_the_ghost_travel_gives_its_entry_to_the_ghost)
{
    c_ui_component_hotbar& hotbar = *editor->ui_root->hotbar;
    c_ui_component_dragged& ghost = *editor->ui_root->component_dragged;
    c_ui_component_hotbar::hotbar_slot* slot = hotbar.slots.get(0);
    const component_chooser_entry* entry = slot->entry;
    ASSERT_NE(entry, nullptr);
    ghost.drag_source = component_drag_source_hotbar;
    hotbar.clicked_slot = slot;
    // The pointer is over the hotbar, not the vehicle.
    editor->is_hovering_vehicle = 0;
    made_target_here();

    button(0, 1);
    move(0.004f, 0.0f);
    EXPECT_EQ(ghost.active, 0) << "not beyond 0.005 yet";
    move(0.002f, 0.0f);
    move(0.1f, 0.0f);
    ASSERT_EQ(ghost.active, 1);
    EXPECT_EQ(ghost.entry, entry);
    EXPECT_EQ(slot->entry, nullptr);
    EXPECT_TRUE(editor->hotbar_slots[0].empty());
    EXPECT_NEAR(ghost.target_x, cursor.x, 1e-6f);
    EXPECT_NEAR(ghost.target_y, -cursor.y, 1e-6f);

    button(0, 0);
    EXPECT_EQ(ghost.active, 0);
    EXPECT_EQ(ghost.drag_source, component_drag_source_none);
    EXPECT_EQ(component_count(), 1u) << "the drag built nothing";
}

TEST_F(vehicle_editor_mouse, the_wheel_zooms_unless_over_the_editor_ui)
{
    editor->camera.transform.m[12] = editor->camera.transform.m[13] = 0.0;
    editor->camera.transform.m[14] = -5.0;
    editor->camera_focus = {};
    editor->camera_distance_target = -3.0f;
    move(0.0f, 0.0f, 1);
    EXPECT_NEAR(editor->camera_distance_target, -2.6f, 1e-5f);
    editor->ui_root->set_chooser_shown(editor->ui.ctx, true);
    move(0.0f, 0.0f, 1);
    EXPECT_NEAR(editor->camera_distance_target, -2.6f, 1e-5f) << "over the chooser";
}

// The vehicle as the player sees it, whatever the order of its lists: each body's id and each
// component's body, definition, place and whole saved form (rotation, colours, surface
// colours, settings), its wires, and the cost shown in the bottom toolbar.
std::vector<std::string> vehicle_as_seen(c_game_state_vehicle_editor& editor)
{
    std::vector<std::string> out;
    for (c_scene_vehicle_body* body : editor.vehicle->bodies)
        for (c_scene_vehicle_component_base* component : body->components)
        {
            c_scene_object_construction_info_vehicle_component record;
            record.construct_from_component(component, editor.component_document);
            std::string line = "body " + std::to_string(body->unique_id) + " " + component->definition->file_name.c_str();
            const mm_vec3_s32& v = component->voxel_position;
            line += " at " + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + " ";
            for (uint32_t i = 0; i < record.state_bytes.size; ++i)
                line += "0123456789abcdef"[record.state_bytes.data[i] >> 4], line += "0123456789abcdef"[record.state_bytes.data[i] & 15];
            for (uint32_t i = 0; i < component->surface_colors.size(); ++i)
                line += " " + std::to_string(math_color8_to_u32(component->surface_colors.get(i)));
            out.push_back(line);
        }
    for (const vehicle_link& link : editor.vehicle->links)
    {
        const mm_vec3_s32 &a = link.voxel_pos_0, &b = link.voxel_pos_1;
        out.push_back("link " + std::to_string(int32_t(link.type)) + " " + std::to_string(a.x) + "," +
                      std::to_string(a.y) + "," + std::to_string(a.z) + " " + std::to_string(b.x) + "," +
                      std::to_string(b.y) + "," + std::to_string(b.z));
    }
    std::sort(out.begin(), out.end());
    out.push_back(std::string("cost ") + editor.ui_root->bottom_toolbar->money_display->text.c_str() + " of " +
                  std::to_string(editor.vehicle_cost));
    return out;
}

// Blocks, a button and a lamp built, wired, painted and partly erased with the mouse; every
// step undone gives back the vehicle and the cost label of the step before, every redo those
// of the step after, and each leaves nothing selected or previewed. A wire is no step of its
// own: it goes and comes back with the parts at its ends.
TEST_F(vehicle_editor_mouse, each_edit_undone_and_redone_gives_back_the_vehicle_as_it_was)
{
    editor->recount_components(); // as entering the bench does
    std::vector<std::vector<std::string>> states{vehicle_as_seen(*editor)};
    const auto build = [&](const char* name, const mm_vec3_s32& hit, const mm_vec3_s32& front) {
        editor->vehicle_editor_set_mode(mode_build);
        editor->vehicle_editor_choose_definition(scene().components.find_by_name(mm_string(name)));
        hover(hit, front);
        left_click();
        ASSERT_NE(at(front.x, front.y, front.z), nullptr) << name;
    };
    const auto stepped = [&] {
        ASSERT_EQ(editor->history.cursor, states.size()) << "one step each";
        states.push_back(vehicle_as_seen(*editor));
    };
    build("01_block", {0, 0, 0}, {1, 0, 0});
    stepped();
    build("01_block", {1, 0, 0}, {2, 0, 0});
    stepped();
    build("button_push", {0, 0, 0}, {0, 1, 0});
    stepped();
    build("small_light", {2, 0, 0}, {2, 1, 0});

    // The button's output wired to the lamp's switch.
    const auto port = [&](const mm_vec3_s32& voxel, const char* label) {
        c_scene_vehicle_component_base* on = at(voxel.x, voxel.y, voxel.z);
        for (const component_logic_node_definition& node : on->definition->logic_nodes)
            if (node.label == mm_string(label))
            {
                editor->hovered_logic_node = &node;
                editor->hovered_logic_voxel = {{voxel.x + node.position.x, voxel.y + node.position.y,
                                                voxel.z + node.position.z},
                                               body};
                made_target_here();
                return;
            }
        ADD_FAILURE() << label;
    };
    editor->vehicle_editor_set_mode(mode_logic);
    port({0, 1, 0}, "Output");
    button(0, 1);
    port({2, 1, 0}, "Switch");
    button(0, 0);
    ASSERT_EQ(vehicle().links.size(), 1u);
    stepped();

    // The middle block's top painted in one stroke.
    editor->vehicle_editor_set_mode(mode_paint);
    data.persistent.editor_preferences.paint_mode = 0;
    paint_top({1, 0, 0}, {red});
    ASSERT_TRUE(same_color(at(1, 0, 0)->surface_colors.get(top_surface(*at(1, 0, 0))), red));
    stepped();

    // The painted block, then the wired button, erased.
    editor->vehicle_editor_set_mode(mode_erase);
    for (const mm_vec3_s32& gone : {mm_vec3_s32{1, 0, 0}, mm_vec3_s32{0, 1, 0}})
    {
        hover(gone, {gone.x, gone.y + 1, gone.z});
        left_click();
        ASSERT_EQ(at(gone.x, gone.y, gone.z), nullptr);
        stepped();
    }
    ASSERT_TRUE(vehicle().links.empty());

    // Something selected and previewed before each step, which it drops.
    const auto busy = [&] {
        editor->select_component(at(0, 0, 0));
        editor->placement_list.push_back({{{5, 0, 0}, body}, block});
    };
    for (size_t i = states.size() - 1; i-- > 0;)
    {
        busy();
        editor->undo();
        EXPECT_EQ(vehicle_as_seen(*editor), states[i]) << "undone to step " << i;
        EXPECT_EQ(editor->selected_component, nullptr) << i;
        EXPECT_TRUE(editor->placement_list.empty()) << i;
    }
    for (size_t i = 1; i < states.size(); ++i)
    {
        busy();
        editor->redo();
        EXPECT_EQ(vehicle_as_seen(*editor), states[i]) << "redone to step " << i;
        EXPECT_EQ(editor->selected_component, nullptr) << i;
        EXPECT_TRUE(editor->placement_list.empty()) << i;
    }
}

// A merge that moved a body's blocks to the front of the kept body (its own block erased and
// put back after them) splits them off again when undone, and redone merges them once more.
TEST_F(vehicle_editor_mouse, a_merge_undone_splits_off_the_blocks_it_moved_wherever_they_stand)
{
    c_scene_vehicle_body* second = vehicle().add_body(7);
    test_place_block(scene().components, *second, "01_block", {1, 0, 0});
    test_place_block(scene().components, *second, "01_block", {2, 0, 0});
    editor->recount_components();
    const std::vector<std::string> apart = vehicle_as_seen(*editor);
    editor->vehicle_editor_set_mode(mode_merge);
    camera_above(*second, {1, 0, 0});
    left_click();
    camera_above(*body, {0, 0, 0});
    left_click();
    ASSERT_EQ(vehicle().bodies.size(), 1u);
    const std::vector<std::string> merged = vehicle_as_seen(*editor);

    editor->vehicle_editor_set_mode(mode_erase);
    hover({0, 0, 0}, {0, 1, 0});
    left_click();
    ASSERT_EQ(at(0, 0, 0), nullptr);
    ASSERT_EQ(editor->history.cursor, 2u);
    editor->undo();
    ASSERT_NE(body->components.get(0), at(0, 0, 0)) << "the moved blocks now stand first";
    EXPECT_EQ(vehicle_as_seen(*editor), merged);
    editor->undo();
    EXPECT_EQ(vehicle_as_seen(*editor), apart);
    ASSERT_EQ(vehicle().bodies.size(), 2u);
    EXPECT_EQ(body->components.size(), 1u);
    for (c_scene_vehicle_body* b : vehicle().bodies)
        for (c_scene_vehicle_component_base* component : b->components)
            EXPECT_EQ(component->body, b);
    editor->redo();
    EXPECT_EQ(vehicle_as_seen(*editor), merged);
}

} // namespace mouse_input_tests
