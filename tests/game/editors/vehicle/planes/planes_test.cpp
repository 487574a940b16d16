/*
 * Drives the vehicle editor's symmetry and section planes through their setters and compares the
 * editor's state with what the settings box shows. A plane kind is 0 for off and 1 to 3 for the
 * plane across x, y or z; it also indexes the two tables of expected looks, which a shared helper
 * checks against button, tooltip and strip. The symmetry tests enter a bench of their own first,
 * since the clamping depends on its size, while the section test runs on what the fixture
 * provides. Some tests write the mode field directly and others call the mode setter, because the
 * switch itself applies a waiting symmetry plane or resets the section plane.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_symmetry_tool_tooltip.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_settings_box.h"

#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using vehicle_editor_planes = vehicle_editor_test;
using plane_settings = c_ui_vehicle_editor_settings_box;

// One row of expected widget state: the icon is compared with the button's sprite name, the status
// and colour with the text in its tooltip.
struct shown_plane
{
    const char* icon;
    const char* status;
    mm_color8 color;
};

// The column's button, its bubble's status line and the strip's lit button show the kind.
void expect_plane_shown(const c_game_state_vehicle_editor& editor, bool symmetry, int32_t kind,
                        const shown_plane& expected)
{
    const plane_settings& box = *editor.ui_root->settings_box;
    c_ui_element_point_button_toggle* button =
        symmetry ? box.settings_panel->symmetry_button : box.settings_panel->section_plane_button;
    c_ui_vehicle_editor_symmetry_tool_tooltip* tooltip =
        symmetry ? box.settings_panel->symmetry_tooltip : box.settings_panel->section_plane_tooltip;
    const class plane_settings::symmetry_toolshelf* strip =
        symmetry ? box.symmetry_toolshelf : box.section_plane_toolshelf;
    // The column's button is lit for each kind but 0, while the strip further down lights exactly
    // one of its four buttons, the "off" button included.
    EXPECT_EQ(button->toggled != 0, kind != 0);
    EXPECT_STREQ(button->icon->sprite_name.c_str(), expected.icon);
    EXPECT_STREQ(tooltip->status_text->text.c_str(), expected.status);
    // Packs the channels into one integer so that a single comparison covers alpha too. Red takes
    // the low byte: {178, 33, 33, 255} becomes 0xFF2121B2.
    auto packed = [](const mm_color8& c) { return uint32_t(c.r) | c.g << 8 | c.b << 16 | uint32_t(c.a) << 24; };
    EXPECT_EQ(packed(tooltip->status_text->color), packed(expected.color));
    for (uint32_t k = 0; k < 4; ++k)
        EXPECT_EQ(strip->plane_button(k)->toggled != 0, int32_t(k) == kind) << k;
}

// The sprite is named after the two axes lying in the plane and the status after its normal, so
// kind 1 pairs "symmetry_yz" with "X PLANE". The order of the rows must follow the kinds.
const shown_plane symmetry_looks[4] = {{"symmetry_off", "DISABLED", {82, 81, 79, 255}},
                                       {"symmetry_yz", "X PLANE", {178, 33, 33, 255}},
                                       {"symmetry_xz", "Y PLANE", {33, 178, 33, 255}},
                                       {"symmetry_xy", "Z PLANE", {33, 98, 178, 255}}};
const shown_plane section_looks[4] = {{"section_plane_off", "DISABLED", {82, 81, 79, 255}},
                                      {"section_plane_yz", "X PLANE", {178, 33, 33, 255}},
                                      {"section_plane_xz", "Y PLANE", {33, 178, 33, 255}},
                                      {"section_plane_xy", "Z PLANE", {33, 98, 178, 255}}};

TEST_F(vehicle_editor_planes, the_symmetry_plane_stays_inside_the_workbench_in_whole_voxels)
{
    // 13 voxels across x and z, 3 along y, away from the world's origin.
    enter(area({10.0, 2.0, -20.0}, {3.25f, 0.75f, 3.25f}));
    struct clamp_case
    {
        const char* what;
        double vehicle_shift_x;
        int32_t kind;
        mm_vec3 position;
        mm_vec3 expected;
        mm_vec3_s32 voxel;
    };
    // With 0.25 m voxels, 13 of them leave six on either side of the middle one; the plane stops
    // one short, at 5 voxels or 1.25 m. The same margin on 3 voxels leaves 0 along y. Moving the
    // vehicle by 0.5 m takes two voxels off that side: 0.75 m, voxel 3. Inside the range only the
    // voxel is rounded, not the position: -0.1 m is -0.4 voxels and gives 0, -0.13 m is -0.52 and
    // gives -1.
    const clamp_case cases[] = {
        {"held 5 voxels from the centre, the narrow axis at it", 0.0, 1, {5.0f, 5.0f, -0.1f}, {1.25f, 0.0f, -0.1f},
         {5, 0, 0}},
        {"the other side; -0.13 m rounds to -1", 0.0, 3, {-5.0f, -1.0f, -0.13f}, {-1.25f, 0.0f, -0.13f}, {-5, 0, -1}},
        {"a vehicle moved along x moves the range the other way", 0.5, 2, {5.0f, 0.0f, 0.0f}, {0.75f, 0.0f, 0.0f},
         {3, 0, 0}},
        {"off clamps nothing", 0.0, 0, {5.0f, 5.0f, 5.0f}, {5.0f, 5.0f, 5.0f}, {7, 7, 7}},
    };
    // Each row sets x from this saved value, so the shifts do not add up from row to row.
    const double bench_x = editor->vehicle->transform.m[12];
    for (const clamp_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        editor->vehicle->transform.m[12] = bench_x + c.vehicle_shift_x;
        editor->symmetry_position = c.position;
        // No clamped row expects 7, so the setter must have written the voxel there; with kind 0
        // the 7s have to survive.
        editor->symmetry_voxel = {7, 7, 7};
        editor->vehicle_editor_set_symmetry(c.kind);
        EXPECT_EQ(editor->symmetry_plane_chosen, c.kind);
        EXPECT_NEAR(editor->symmetry_position.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(editor->symmetry_position.y, c.expected.y, 1e-6f);
        EXPECT_NEAR(editor->symmetry_position.z, c.expected.z, 1e-6f);
        EXPECT_EQ(editor->symmetry_voxel.x, c.voxel.x);
        EXPECT_EQ(editor->symmetry_voxel.y, c.voxel.y);
        EXPECT_EQ(editor->symmetry_voxel.z, c.voxel.z);
        expect_plane_shown(*editor, true, c.kind, symmetry_looks[c.kind]);
    }
    // A kind outside the table changes nothing.
    editor->vehicle_editor_set_symmetry(2);
    // The nearest values outside the range on both sides: 4 is one past the last kind, -1 one
    // before the first.
    for (int32_t wrong : {4, -1})
        editor->vehicle_editor_set_symmetry(wrong);
    EXPECT_EQ(editor->symmetry_plane_chosen, 2);
    expect_plane_shown(*editor, true, 2, symmetry_looks[2]);
}

TEST_F(vehicle_editor_planes, symmetry_is_active_at_once_only_in_the_modes_that_place_and_erase)
{
    enter(area({0.0, 0.0, 0.0}, {5.0f, 5.0f, 5.0f}));
    struct mode_case
    {
        int32_t mode;
        bool active;
    };
    const mode_case modes[] = {{mode_build, true},  {mode_erase, true}, {mode_paint, true},
                               {mode_select, false}, {mode_move, false}, {mode_logic, false},
                               {mode_merge, false},  {mode_selection, false}};
    for (const mode_case& m : modes)
        for (int32_t kind : {1, 2, 3})
        {
            editor->mode = m.mode;
            // Cleared by hand so that a plane left active by the previous pass cannot pass for a
            // result of this call.
            editor->symmetry_plane_active = 0;
            for (uint8_t& flag : editor->symmetry_axis_flags)
                flag = 0;
            editor->vehicle_editor_set_symmetry(kind);
            EXPECT_EQ(editor->symmetry_plane_chosen, kind);
            EXPECT_EQ(editor->symmetry_plane_active, m.active ? kind : 0) << m.mode << " " << kind;
            // Kind k owns flag k - 1: kind 2 gives {0, 1, 0} in build mode and {0, 0, 0} in select
            // mode, although the choice itself is stored in both.
            for (int32_t axis = 0; axis < 3; ++axis)
                EXPECT_EQ(editor->symmetry_axis_flags[axis], m.active && axis + 1 == kind ? 1 : 0)
                    << m.mode << " " << kind << " " << axis;
        }

    // YZ chosen while selecting waits for the return to building.
    editor->mode = mode_build;
    editor->vehicle_editor_set_symmetry(0);
    // Goes through the mode setter and not the field, because the switch back to building is what
    // activates the waiting plane.
    editor->vehicle_editor_set_mode(mode_select);
    editor->vehicle_editor_set_symmetry(1);
    EXPECT_EQ(editor->symmetry_plane_active, 0);
    editor->vehicle_editor_set_mode(mode_build);
    EXPECT_EQ(editor->symmetry_plane_active, 1);
    EXPECT_EQ(editor->symmetry_axis_flags[0], 1);
}

TEST_F(vehicle_editor_planes, choosing_a_section_plane_puts_it_back_and_moves_it_along_its_normal)
{
    struct section_case
    {
        int32_t kind;
        bool axes[3];
    };
    // Kind 2 twice: each choice puts the plane back.
    const section_case cases[] = {{1, {true, false, false}}, {2, {false, true, false}}, {2, {false, true, false}},
                                  {3, {false, false, true}}, {0, {true, true, true}}};
    c_editor_widget_move& widget = editor->move_widgets[c_game_state_vehicle_editor::move_widget_section];
    for (const section_case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // Moved off its origin first, so that the zero voxel and the identity below prove a reset
        // and not an untouched default.
        editor->section_plane_voxel = {1, 2, 3};
        editor->section_plane_transform.m[13] = 0.5;
        editor->vehicle_editor_set_section_plane(c.kind);
        EXPECT_EQ(editor->section_plane_axis, c.kind);
        EXPECT_EQ(editor->section_plane_voxel.x, 0);
        EXPECT_EQ(editor->section_plane_voxel.y, 0);
        EXPECT_EQ(editor->section_plane_voxel.z, 0);
        // Indices 0, 5, 10 and 15 are the diagonal, so this expects the identity matrix.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(editor->section_plane_transform.m[i], i % 5 == 0 ? 1.0 : 0.0) << i;
        // A chosen plane leaves the move widget only the axis along its normal; kind 0 enables all
        // three again.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_EQ(widget.axis_enabled[axis], c.axes[axis]) << axis;
        expect_plane_shown(*editor, false, c.kind, section_looks[c.kind]);
    }
    editor->vehicle_editor_set_section_plane(2);
    editor->section_plane_voxel = {1, 2, 3};
    for (int32_t wrong : {7, -1})
        editor->vehicle_editor_set_section_plane(wrong);
    EXPECT_EQ(editor->section_plane_axis, 2);
    // A valid choice would have zeroed the voxel, so the 2 shows that a rejected kind does not
    // reset the plane either.
    EXPECT_EQ(editor->section_plane_voxel.y, 2);
    expect_plane_shown(*editor, false, 2, section_looks[2]);

    // Leaving the move mode chooses the plane again, which puts it back.
    editor->vehicle_editor_set_section_plane(3);
    editor->vehicle_editor_set_mode(mode_move);
    // Set after move mode is entered, so that only leaving it can account for the zero below.
    editor->section_plane_voxel = {0, 0, 4};
    editor->vehicle_editor_set_mode(mode_build);
    EXPECT_EQ(editor->section_plane_axis, 3);
    EXPECT_EQ(editor->section_plane_voxel.z, 0);
}

} // namespace
