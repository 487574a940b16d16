/*
 * Drives the component editor through its mouse, key and command handlers and checks the
 * definition, cursor box, property panel and saved files that result. The fixture loads an editor
 * with a fixed window and camera, and its helpers turn a click, a key tap or a mode change into
 * the calls the application would make. A test usually aims the camera, picks a mode, acts, and
 * then reads the editor's state directly. Because picking goes through the camera, look must run
 * before a click. Tests that open dialogs or save files set up and undo their own registrations.
 */
#include "engine/platform/mm_platform.h"
#include "engine/ui/dev_ui/mm_dev_ui_dialogs.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"
#include "engine/ui/dev_ui/mm_dev_ui_question_box.h"
#include "support/dev_ui_pointer.h"
#include "game/editors/component/c_application_state_component_editor.h"
#include "game/services/c_application_data.h"
#include "game/vehicle/definitions/block_rotation.h"

#include "loaded_component_editor.h"
#include "support/data_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace
{
// A quarter turn in radians.
constexpr float quarter = 1.57079633f;

class component_editor_input : public loaded_component_editor
{
protected:
    void SetUp() override
    {
        // The window size is set before the base class loads the editor, and the interface then
        // gets the same size and is laid out. Tests that turn pixels into cursor positions count
        // on 1280 by 720.
        platform.window_width = 1280;
        platform.window_height = 720;
        platform.aspect = 1280.0f / 720.0f;
        loaded_component_editor::SetUp();
        editor->ui.width = 1280;
        editor->ui.height = 720;
        editor->ui.layout_and_init();
        look(0.0f, 0.0f);
    }

    // The orbit at 10 m from the origin; yaw 0 looks along +z from (0, 0, -10).
    void look(float yaw, float pitch)
    {
        // distance is negative when the camera stands back from the target. update_editing must
        // follow, since it moves the camera that picking uses.
        editor->yaw = yaw;
        editor->pitch = pitch;
        editor->distance = -10.0f;
        editor->update_editing(platform);
    }
    // From +x towards -x.
    void look_from_plus_x()
    {
        look(-quarter, 0.0f);
        // m[12] is the x of the camera's position. Checking it here makes a wrong turn direction
        // show up before any pick fails for less obvious reasons.
        ASSERT_NEAR(editor->camera.transform.m[12], 10.0, 1e-4);
    }

    // Positions run from -1 to 1 with (0, 0) in the middle of the window, so the default cursor
    // points straight along the view. held[1] is the right button.
    mm_platform_cursor cursor(float x = 0.0f, float y = 0.0f, bool right = false) const
    {
        mm_platform_cursor c;
        c.x = x;
        c.y = y;
        c.held[1] = right ? 1 : 0;
        return c;
    }
    void move(float x = 0.0f, float y = 0.0f, int32_t wheel = 0, float dx = 0.0f, float dy = 0.0f, bool right = false)
    {
        editor->on_mouse_move(platform, data, cursor(x, y, right), dx, dy, wheel);
    }
    // Moves first, so that the editor and its interface know where the cursor is before the press
    // arrives.
    void click(float x = 0.0f, float y = 0.0f)
    {
        move(x, y);
        editor->on_mouse_button(platform, data, cursor(x, y), 0, 1);
        editor->on_mouse_button(platform, data, cursor(x, y), 0, 0);
    }
    void key(e_key_code k, uint32_t pressed = 1) { editor->on_key(platform, data, k, pressed); }
    void tap(e_key_code k)
    {
        key(k, 1);
        key(k, 0);
    }
    void mode(int32_t m)
    {
        // Edit modes are chosen by interface commands that start at 4: mode 1 is command 5.
        editor->handle_ui_command(platform, uint32_t(m) + 4);
        ASSERT_EQ(editor->edit_mode, m);
    }

    // Returns the first voxel in the cell, or null. The pointer leads into the list, so it must
    // not be kept across a change to the list.
    const component_voxel_definition* voxel_at(int32_t x, int32_t y, int32_t z) const
    {
        for (const component_voxel_definition& v : editor->definition.voxels)
            if (v.position.x == x && v.position.y == y && v.position.z == z)
                return &v;
        return nullptr;
    }
    // Several voxels with different flags may share a cell, so this counts them where voxel_at
    // would stop at the first.
    uint32_t voxels_at(int32_t x, int32_t y, int32_t z) const
    {
        uint32_t n = 0;
        for (const component_voxel_definition& v : editor->definition.voxels)
            n += v.position.x == x && v.position.y == y && v.position.z == z ? 1 : 0;
        return n;
    }
    // Appends straight to the list without going through the tools, so the definition's bounds are
    // not updated here.
    void put_voxel(int32_t x, int32_t y, int32_t z, uint32_t flags)
    {
        component_voxel_definition v;
        v.position = {x, y, z};
        v.flags = flags;
        editor->definition.voxels.push_back(v);
    }
    // A new definition; the held modifiers are left to the key events.
    void reset() { editor->handle_ui_command(platform, 3); }
};

e_key_code letter(char c)
{
    // Relies on the letter key codes being consecutive from key_a.
    return e_key_code(key_a + (c - 'a'));
}

TEST_F(component_editor_input, the_pick_finds_the_nearest_voxel_face_and_the_cell_in_front)
{
    // This voxel lies behind the origin as seen from -z, so the ray passes through both and the
    // pick has to choose the nearer one.
    put_voxel(0, 0, 1, 1);
    auto at = editor->pick_voxel(platform, 0.0f, 0.0f);
    ASSERT_TRUE(at.hit);
    EXPECT_EQ(at.face, 5);
    EXPECT_EQ(at.voxel.position.z, 0);
    EXPECT_EQ(at.neighbour.position.x, 0);
    EXPECT_EQ(at.neighbour.position.y, 0);
    EXPECT_EQ(at.neighbour.position.z, -1);
    // Close to the window's corner the ray passes beside both voxels.
    EXPECT_FALSE(editor->pick_voxel(platform, 0.9f, 0.9f).hit);

    // Each face of the origin from its own side.
    const struct
    {
        // Together with face 5 above, the rows give the numbering: 0 is +x, 1 is -x, 2 is +y, 3 is
        // -y and 5 is -z. The neighbour is one cell out from the face that was hit.
        float yaw;
        float pitch;
        int32_t face;
        int32_t n[3];
    } views[] = {
        {-quarter, 0.0f, 0, {1, 0, 0}},
        {quarter, 0.0f, 1, {-1, 0, 0}},
        {0.0f, quarter, 2, {0, 1, 0}},
        {0.0f, -quarter, 3, {0, -1, 0}},
    };
    // Takes away the extra voxel, so every view below can hit nothing but the origin.
    editor->definition.voxels.pop_back();
    for (const auto& v : views)
    {
        look(v.yaw, v.pitch);
        at = editor->pick_voxel(platform, 0.0f, 0.0f);
        ASSERT_TRUE(at.hit) << v.face;
        EXPECT_EQ(at.face, v.face);
        EXPECT_EQ(at.neighbour.position.x, v.n[0]) << v.face;
        EXPECT_EQ(at.neighbour.position.y, v.n[1]) << v.face;
        EXPECT_EQ(at.neighbour.position.z, v.n[2]) << v.face;
    }
}

TEST_F(component_editor_input, add_voxel_clicks_copy_the_hit_voxel_with_the_held_modifiers)
{
    look_from_plus_x();
    const struct
    {
        e_key_code modifier;
        // The origin's flags are 1. Shift clears bit 0, control adds 2 to make 3, and alt adds 4
        // to make 5.
        uint32_t flags;
    } cases[] = {{key_none, 1u}, {key_left_shift, 0u}, {key_left_control, 3u}, {key_left_alt, 5u}};
    for (const auto& c : cases)
    {
        reset();
        mode(1);
        // Values other than the defaults show that the new voxel takes the remaining fields from
        // the one that was hit.
        editor->definition.voxels.at(0)->physics_shape = 3;
        editor->definition.voxels.at(0)->buoy_pipes = 9;
        if (c.modifier != key_none)
            key(c.modifier);
        click();
        // Starting a new definition does not let go of modifiers, so the key has to be released
        // here or it would count in the next case.
        if (c.modifier != key_none)
            key(c.modifier, 0);
        const component_voxel_definition* added = voxel_at(1, 0, 0);
        ASSERT_NE(added, nullptr) << c.flags;
        EXPECT_EQ(added->flags, c.flags);
        EXPECT_EQ(added->physics_shape, 3u);
        EXPECT_EQ(added->buoy_pipes, 9u);
        EXPECT_EQ(editor->definition.voxel_max.x, 1);
    }
    // The nearest voxel is now (1, 0, 0): the next click builds on it.
    click();
    ASSERT_NE(voxel_at(2, 0, 0), nullptr);
    // Alt has been released by now, so the 5 comes from the hit voxel: without a modifier its
    // flags are copied unchanged.
    EXPECT_EQ(voxel_at(2, 0, 0)->flags, 5u);
    EXPECT_EQ(editor->definition.voxels.size(), 3u);
}

TEST_F(component_editor_input, remove_voxel_clicks_keep_the_origin_and_take_only_the_hit_flags)
{
    look_from_plus_x();
    mode(2);
    // The origin is the only voxel and the click does hit it, but the mouse may not remove it.
    click();
    EXPECT_EQ(editor->definition.voxels.size(), 1u);

    // Three voxels share one cell. The click hits one with flags 1 and takes both that match it,
    // leaving the one with flags 2 for the next click.
    put_voxel(1, 0, 0, 1);
    put_voxel(1, 0, 0, 2);
    put_voxel(1, 0, 0, 1);
    click();
    ASSERT_EQ(voxels_at(1, 0, 0), 1u);
    EXPECT_EQ(voxel_at(1, 0, 0)->flags, 2u);
    // The cell is still occupied, so the bound stays at 1 until the last voxel there is gone.
    EXPECT_EQ(editor->definition.voxel_max.x, 1);
    click();
    EXPECT_EQ(voxels_at(1, 0, 0), 0u);
    EXPECT_EQ(editor->definition.voxel_max.x, 0);
}

TEST_F(component_editor_input, space_applies_the_mode_to_every_cell_of_the_cursor_box_inside_the_grid)
{
    // 6 | 8 is 14. Space replaces the low three bits with 1 and keeps the 8, which gives the 9
    // checked below.
    editor->definition.voxels.at(0)->flags = 6u | 8u;
    mode(1);
    // The corners are inclusive: x 0 to 2 and y 0 to 1 make 6 cells, one of which is the origin
    // that already exists.
    editor->cursor_b[0] = 2;
    editor->cursor_b[1] = 1;
    tap(key_space);
    EXPECT_EQ(editor->definition.voxels.size(), 6u);
    for (const component_voxel_definition& v : editor->definition.voxels)
        EXPECT_EQ(v.flags & 7u, 1u);
    EXPECT_EQ(editor->definition.voxels.at(0)->flags, 9u);
    EXPECT_EQ(editor->definition.voxel_max.x, 2);
    EXPECT_EQ(editor->definition.voxel_max.y, 1);

    // Only shift held: the cells become non-physics voxels; the bounds follow bit 0.
    key(key_left_shift);
    tap(key_space);
    key(key_left_shift, 0);
    for (const component_voxel_definition& v : editor->definition.voxels)
        EXPECT_EQ(v.flags & 7u, 0u);
    // No voxel has bit 0 set any more, so the physics bounds fall back to 0.
    EXPECT_EQ(editor->definition.voxel_physics_max.x, 0);

    reset();
    // The box reaches past the edge of the grid, where 49 is the last cell. Cells 50 to 53 are
    // skipped without stopping the rest, so three voxels join the origin.
    const int32_t a[3] = {47, 0, 0};
    const int32_t b[3] = {53, 0, 0};
    for (int i = 0; i < 3; ++i)
    {
        editor->cursor_a[i] = a[i];
        editor->cursor_b[i] = b[i];
    }
    tap(key_space);
    EXPECT_EQ(editor->definition.voxels.size(), 4u); // 47, 48, 49
    EXPECT_NE(voxel_at(49, 0, 0), nullptr);
    EXPECT_EQ(voxel_at(50, 0, 0), nullptr);

    // The box may take the origin, which the mouse never does.
    mode(2);
    // The box now runs from 0 to 53 and covers all four voxels.
    editor->cursor_a[0] = 0;
    tap(key_space);
    EXPECT_EQ(editor->definition.voxels.size(), 0u);
}

TEST_F(component_editor_input, logic_node_and_coupling_modes_add_once_show_and_remove)
{
    look_from_plus_x();
    mode(7);
    click();
    // The second click hits the same cell, which already has a logic node, so nothing is added.
    click();
    ASSERT_EQ(editor->definition.logic_nodes.size(), 1u);
    EXPECT_STREQ(editor->definition.logic_nodes.at(0)->label.c_str(), "logic node");
    EXPECT_EQ(editor->panel_kind, 3);
    EXPECT_EQ(editor->selected_logic_node, 0);
    mode(9);
    // Goes back to the definition page first, so that panel 3 afterwards can only be the work of
    // the click in mode 9.
    editor->fill_property_panel(0, 0);
    click();
    EXPECT_EQ(editor->panel_kind, 3);
    click(0.9f, 0.9f);
    EXPECT_EQ(editor->panel_kind, 0);
    mode(8);
    // Shows the node that is about to be removed. The panel must then return to page 0, because
    // its entry no longer exists.
    editor->fill_property_panel(3, 0);
    click();
    EXPECT_EQ(editor->definition.logic_nodes.size(), 0u);
    EXPECT_EQ(editor->panel_kind, 0);

    mode(10);
    click();
    // A second click on the same face adds nothing. Unlike logic nodes, couplings are told apart
    // by face as well as by cell, so the click from -z below adds another one at the origin.
    click();
    ASSERT_EQ(editor->definition.couplings.size(), 1u);
    const component_coupling_definition& c = *editor->definition.couplings.at(0);
    EXPECT_EQ(c.orientation, 0);
    const mm_mat3_s32 expected = coupling_orientation_matrix(0);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(c.rotation_matrix.m[i], expected.m[i]) << i;
    EXPECT_EQ(editor->panel_kind, 4);
    EXPECT_EQ(editor->selected_coupling, 0);
    look(0.0f, 0.0f);
    click();
    ASSERT_EQ(editor->definition.couplings.size(), 2u);
    EXPECT_EQ(editor->selected_coupling, 1);
    mode(12);
    click();
    EXPECT_EQ(editor->panel_kind, 4);
    EXPECT_EQ(editor->selected_coupling, 1);
    look_from_plus_x();
    mode(11);
    click();
    ASSERT_EQ(editor->definition.couplings.size(), 1u);
    // The coupling on face 0 was removed from the +x side, and the one left is that on face 5.
    EXPECT_EQ(editor->definition.couplings.at(0)->orientation, 5);
    EXPECT_EQ(editor->panel_kind, 0);
}

TEST_F(component_editor_input, select_voxel_shows_the_hit_voxel_and_moves_the_cursor_corners)
{
    // Looking from +x at the voxel (1, 2, 3).
    put_voxel(1, 2, 3, 1);
    // The target is in metres and a cell is 0.25 m, so cell y 2 is at 0.5 and cell z 3 is at 0.75.
    // It must be set before look, which places the camera around it.
    editor->target_y = 0.5f;
    editor->target_z = 0.75f;
    look_from_plus_x();
    mode(3);
    click();
    EXPECT_EQ(editor->panel_kind, 1);
    // Index 1, since the origin is the first voxel in the list.
    EXPECT_EQ(editor->selected_voxel, 1);
    const int32_t hit[3] = {1, 2, 3};
    for (int a = 0; a < 3; ++a)
    {
        EXPECT_EQ(editor->cursor_a[a], hit[a]) << a;
        EXPECT_EQ(editor->cursor_b[a], hit[a]) << a;
    }
    // Both corners are moved off the voxel, so the shift click can show that it moves corner b and
    // leaves a where it is.
    editor->cursor_a[0] = editor->cursor_b[0] = 0;
    key(key_left_shift);
    click();
    key(key_left_shift, 0);
    EXPECT_EQ(editor->cursor_a[0], 0);
    EXPECT_EQ(editor->cursor_b[0], 1);
    click(0.9f, 0.9f);
    EXPECT_EQ(editor->panel_kind, 0);
}

TEST_F(component_editor_input, dragging_paints_one_surface_per_face_and_the_side_filter_decides_what_is_there)
{
    mode(4);
    // The press alone paints nothing; surfaces are laid by moves while the button is down.
    editor->on_mouse_button(platform, data, cursor(), 0, 1);
    EXPECT_EQ(editor->definition.surfaces.size(), 0u);
    move();
    // The face already has a surface that the filter can see, so the second move adds no
    // duplicate.
    move();
    ASSERT_EQ(editor->definition.surfaces.size(), 1u);
    const component_surface_definition& s = **editor->definition.surfaces.at(0);
    EXPECT_EQ(s.orientation, 5);
    EXPECT_EQ(s.shape, 0);
    EXPECT_EQ(editor->current_face, 5);
    EXPECT_EQ(editor->panel_kind, 2);
    // Inside mode does not see a shape-0 surface, so it paints another.
    editor->handle_ui_command(platform, 25);
    move();
    EXPECT_EQ(editor->definition.surfaces.size(), 2u);
    // The buoyancy list paints shape 1.
    editor->handle_ui_command(platform, 24);
    move();
    ASSERT_EQ(editor->definition.buoyancy_surfaces.size(), 1u);
    EXPECT_EQ((*editor->definition.buoyancy_surfaces.at(0))->shape, 1);
    // Sending 24 and 25 again switches the buoyancy list and inside mode back, so the removal
    // below works on the ordinary list.
    editor->handle_ui_command(platform, 24);
    editor->handle_ui_command(platform, 25);

    // Removing takes what the side filter admits.
    mode(5);
    editor->on_mouse_button(platform, data, cursor(), 0, 1);
    move();
    // One move takes both surfaces from the face, including the one painted in inside mode.
    EXPECT_EQ(editor->definition.surfaces.size(), 0u);
    EXPECT_EQ(editor->panel_kind, 0);
    // After the release, moving in the paint mode must leave the list empty.
    editor->on_mouse_button(platform, data, cursor(), 0, 0);
    mode(4);
    move();
    EXPECT_EQ(editor->definition.surfaces.size(), 0u);
}

TEST_F(component_editor_input, space_adds_and_removes_surfaces_on_the_current_face_of_every_cell)
{
    // Space has no cursor ray to take a face from, so it uses current_face, which a test can set
    // directly.
    editor->current_face = 4;
    editor->cursor_b[1] = 2;
    mode(4);
    tap(key_space);
    // The second tap finds a surface on that face in all three cells and adds none.
    tap(key_space);
    ASSERT_EQ(editor->definition.surfaces.size(), 3u);
    for (const component_surface_definition* s : editor->definition.surfaces)
        EXPECT_EQ(s->orientation, 4);
    EXPECT_EQ((*editor->definition.surfaces.at(2))->position.y, 2);
    EXPECT_EQ(editor->panel_kind, 2);
    // The selection ends on the surface added last, the one at y 2.
    EXPECT_EQ(editor->selected_surface, 2);
    // Shrinks the box to the single cell y 2, so one of the three surfaces goes; widening it again
    // takes the other two.
    editor->cursor_a[1] = 2;
    mode(5);
    tap(key_space);
    EXPECT_EQ(editor->definition.surfaces.size(), 2u);
    editor->cursor_a[1] = 0;
    tap(key_space);
    EXPECT_EQ(editor->definition.surfaces.size(), 0u);
}

TEST_F(component_editor_input, the_selected_surface_keys_step_its_shape_and_turn)
{
    auto* s = new component_surface_definition();
    s->orientation = 2;
    // The list takes ownership of the surface. The raw pointer stays valid here because nothing in
    // this test removes it.
    editor->definition.surfaces.push_back_owned(s);
    editor->selected_surface = 0;
    tap(key_left);
    // Shapes run from 0 to 66 and wrap both ways: left from 0 gives 66, and right from there gives
    // 0.
    EXPECT_EQ(s->shape, 66);
    tap(key_right);
    EXPECT_EQ(s->shape, 0);
    tap(e_key_code(key_kp_0 + 3));
    // The number keys count from 1 while shapes count from 0, so keypad 3 chooses shape 2.
    EXPECT_EQ(s->shape, 2);
    tap(key_up);
    EXPECT_EQ(s->rotation, 1);
    // A turn has to renew the rotation matrix along with the number, since both are stored in the
    // surface.
    const mm_mat3_s32 turned = block_rotation_matrix_from_face_and_turn(2, 1);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(s->rotation_matrix.m[i], turned.m[i]) << i;
    EXPECT_GT(s->triangles.vertices.size(), 0u);
    tap(key_down);
    tap(key_down);
    // Turns wrap within 0 to 3: two steps down from 1 pass 0 and end on 3.
    EXPECT_EQ(s->rotation, 3);
    // Out of range: nothing.
    editor->selected_surface = 1;
    tap(key_left);
    EXPECT_EQ(s->shape, 2);
}

TEST_F(component_editor_input, the_wheel_scrolls_the_properties_column_over_it_and_zooms_elsewhere)
{
    mm_dev_ui_layout_column& column = *editor->properties.panel;
    ASSERT_GT(column.height, 720u) << "the definition page is taller than the window";
    // A pixel inside the column, 100 px from the top-right corner.
    const float x = (1280.0f - 100.0f) / 640.0f - 1.0f;
    const float y = 1.0f - 100.0f / 360.0f;
    move(x, y, -2);
    // One wheel step scrolls 10 pixels, and scrolling down raises the offset.
    EXPECT_EQ(column.y, 20);
    EXPECT_FLOAT_EQ(editor->distance, -10.0f);
    move(x, y, 5);
    // Five steps up would give 20 - 50 = -30, but the offset stops 10 pixels before the start. At
    // the other end it stops 10 pixels past the column's overflow.
    EXPECT_EQ(column.y, -10);
    move(x, y, -1000);
    EXPECT_EQ(column.y, int32_t(column.height) - 720 + 10);

    move(0.0f, 0.0f, 2);
    // Away from the column a wheel step moves the camera 0.15 m closer: -10 + 2 * 0.15 = -9.7.
    EXPECT_FLOAT_EQ(editor->distance, -9.7f);
    move(0.0f, 0.0f, 0, 0.1f, -0.2f, true);
    // Dragging with the right button turns by 2.5 radians per unit of cursor movement: 0.1 gives
    // 0.25 and -0.2 gives -0.5.
    EXPECT_FLOAT_EQ(editor->yaw, 0.25f);
    EXPECT_FLOAT_EQ(editor->pitch, -0.5f);
}

TEST_F(component_editor_input, control_s_saves_what_the_tools_made_and_moves_the_cursor_back)
{
    test_data_folder rom;
    rom.link_previous("system");
    look_from_plus_x();
    mode(1);
    click();
    mode(7);
    // The voxel just added is now the nearest one, so the logic node and the coupling land at x 1
    // and not on the origin.
    click();
    mode(10);
    click();
    editor->file_box->text = mm_string("made_block");
    key(key_left_control);
    tap(letter('s'));
    key(key_left_control, 0);
    // The s key also steps the cursor, and holding control does not suppress that, so a save moves
    // corner a to z -1.
    EXPECT_EQ(editor->cursor_a[2], -1);
    ASSERT_TRUE(std::filesystem::exists(rom.file("rom/data/definitions/made_block.xml")));
    component_definition back;
    c_resource_manager_deferred deferred;
    c_audio_sound_bank sounds;
    back.load_file(platform.file_system, mm_string("data/definitions/made_block.xml"), deferred, 0, sounds);
    // The counts are asserted because the entries are read right after them.
    ASSERT_EQ(back.voxels.size(), 2u);
    EXPECT_EQ(back.voxels.at(1)->position.x, 1);
    ASSERT_EQ(back.logic_nodes.size(), 1u);
    EXPECT_EQ(back.logic_nodes.at(0)->position.x, 1);
    ASSERT_EQ(back.couplings.size(), 1u);
    EXPECT_EQ(back.couplings.at(0)->position.x, 1);
    // The meshes are released before the deferred list runs, so whatever the load or the release
    // has put into it is carried out while the definition still exists.
    back.release_meshes();
    deferred.execute_all(editor->resource_manager);
}

TEST_F(component_editor_input, escape_asks_when_the_box_names_a_file_and_always_goes_to_the_menu)
{
    scripted_question question;
    question_box_register(&question);
    tap(key_escape);
    // With an empty name box there is no file to save to, so the editor leaves without asking.
    EXPECT_EQ(question.asked, 0u);
    EXPECT_EQ(data.requested_state_kind, 1u);
    EXPECT_FLOAT_EQ(data.transition_value_a, 1.0f);
    EXPECT_FLOAT_EQ(data.transition_value_b, 1.0f);

    test_data_folder rom;
    rom.link_previous("system");
    // The answer "no" has to come first: the file written after a "yes" would still be there and
    // spoil the check that none was saved.
    for (const bool yes : {false, true})
    {
        // Cleared in each round, so the request for the menu must come from this escape and not
        // from an earlier one.
        data.requested_state_kind = 0;
        question.yes = yes;
        editor->file_box->text = mm_string("leaving_block");
        tap(key_escape);
        EXPECT_EQ(question.title, "Exit");
        EXPECT_EQ(question.text, "Do you wish to save your changes before exiting?");
        EXPECT_FALSE(question.default_yes);
        EXPECT_EQ(data.requested_state_kind, 1u);
        EXPECT_EQ(std::filesystem::exists(rom.file("rom/data/definitions/leaving_block.xml")), yes);
    }
    // The registered question is a local variable, so it is taken out before it goes out of scope.
    question_box_register(nullptr);
}

TEST_F(component_editor_input, an_open_question_or_a_focused_box_keeps_keys_and_clicks_from_the_editor)
{
    mm_dev_ui_question_box box;
    dev_ui_dialogs_register(nullptr, &box);
    dev_ui_dialogs_attach(&editor->ui, &platform.file_system);
    struct
    {
        static void ignore(void*, bool) {}
    } answer;
    box.ask(mm_string("Exit"), mm_string("Sure?"), false, &decltype(answer)::ignore, nullptr);
    look_from_plus_x();
    mode(1);
    // Normally w would set a direction key and step the cursor along z; neither may happen while
    // the question is open.
    key(letter('w'));
    click();
    EXPECT_EQ(editor->direction_keys[0], 0);
    EXPECT_EQ(editor->cursor_a[2], 0);
    EXPECT_EQ(editor->definition.voxels.size(), 1u);
    // Escape closes the question, and the update must run before the next click so that the editor
    // gets its input back.
    dev_ui_dialogs_take_key(key_escape, 1);
    dev_ui_dialogs_update();
    EXPECT_FALSE(dev_ui_dialogs_question_open());
    click();
    EXPECT_EQ(editor->definition.voxels.size(), 2u);
    // Both calls come before the end of the test, because box is a local variable that the dialogs
    // would otherwise still point to.
    dev_ui_dialogs_detach();
    dev_ui_dialogs_register(nullptr, nullptr);

    // Keys typed into the focused name box stay there.
    editor->ui.own_style.active = editor->file_box;
    editor->file_box->on_focus(editor->ui.events);
    // A typed letter arrives twice, as a character and as a key. The character must reach the box,
    // while the key must not step the cursor along y.
    editor->on_char(platform, data, 'q');
    key(letter('q'));
    EXPECT_EQ(editor->cursor_a[1], 0);
    EXPECT_STREQ(editor->file_box->text.c_str(), "q");
}

TEST_F(component_editor_input, a_question_is_answered_by_a_click_on_its_buttons_and_takes_every_other_click)
{
    test_data_folder rom;
    rom.link_previous("system");
    mm_dev_ui_question_box box;
    dev_ui_dialogs_register(nullptr, &box);
    dev_ui_dialogs_attach(&editor->ui, &platform.file_system);
    struct answer_log
    {
        std::string answers;
        // Appends a letter per answer, so a second call for the same question would show up as
        // "YY" or "NN".
        static void note(void* user, bool yes) { static_cast<answer_log*>(user)->answers += yes ? "Y" : "N"; }
    } log;
    // update_editing follows the release, so the checks see the state after the editor has handled
    // the click.
    const auto press_and_release = [&](const mm_platform_cursor& at) {
        editor->on_mouse_move(platform, data, at, 0.0f, 0.0f, 0);
        editor->on_mouse_button(platform, data, at, 0, 1);
        editor->on_mouse_button(platform, data, at, 0, 0);
        editor->update_editing(platform);
    };
    for (const char* label : {"Yes", "No"})
    {
        log.answers.clear();
        box.ask(mm_string("Load"), mm_string("Sure?"), false, &answer_log::note, &log);
        // Depends on how the question box builds its panel: the third child is the button row,
        // with "Yes" in its first column and "No" in its second. A change to that layout has to be
        // followed here.
        auto* row = static_cast<mm_dev_ui_layout_row*>(box.panel->children.get(2));
        const mm_dev_ui_element* button = row->columns.get(label[0] == 'Y' ? 0u : 1u)->children.get(0);
        // Beside the question: the editor's own buttons and the view are left alone.
        editor->file_box->text = mm_string("saved_while_asked");
        // With a name in the box, this click would write a file if it reached the save button.
        press_and_release(dev_ui_pointer::cursor_over(editor->ui, editor->save_button));
        mode(1);
        look_from_plus_x();
        // The default cursor is the middle of the view, where a click in mode 1 would add a voxel
        // to the origin.
        press_and_release(mm_platform_cursor{});
        EXPECT_EQ(log.answers, "");
        EXPECT_EQ(editor->definition.voxels.size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(rom.file("rom/data/definitions/saved_while_asked.xml")));
        press_and_release(dev_ui_pointer::cursor_over(editor->ui, button));
        EXPECT_EQ(log.answers, label[0] == 'Y' ? "Y" : "N") << label;
        EXPECT_FALSE(dev_ui_dialogs_question_open());
    }
    dev_ui_dialogs_detach();
    dev_ui_dialogs_register(nullptr, nullptr);
}

TEST_F(component_editor_input, rows_of_a_shown_voxel_page_follow_the_tools_changing_the_list)
{
    mode(1);
    editor->fill_property_panel(1, 0);
    // Opens the box to 10 by 10 cells, which makes the 100 voxels.
    editor->cursor_b[0] = 9;
    editor->cursor_b[1] = 9;
    tap(key_space); // 100 voxels: the list's storage moves
    editor->update_editing(platform);
    // The voxel shown is still in the list, so its page must stay open on it after the list has
    // grown.
    EXPECT_EQ(editor->panel_kind, 1);
    EXPECT_EQ(editor->selected_voxel, 0);

    // Shows the last of the 100 voxels. Removing the whole box leaves index 99 without an entry,
    // so the panel has to go back to page 0.
    editor->fill_property_panel(1, 99);
    mode(2);
    tap(key_space);
    editor->update_editing(platform);
    EXPECT_EQ(editor->panel_kind, 0);
}

} // namespace
