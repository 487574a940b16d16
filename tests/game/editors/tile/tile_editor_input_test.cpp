/*
 * Drives the tile editor through its mouse and key handlers, without loading a tile, and checks
 * the selection, track links, undo and redo, gizmo and camera. The helpers send made-up cursor
 * positions and key codes to the handlers, and the tests then read the editor's fields directly.
 * Picking depends on the camera, so the fixture places it before a test clicks. Most objects stand
 * on or near the viewing axis, where a click at (0, 0) reaches them.
 */
#include "game/editors/tile/c_application_state_tile_editor.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/platform/mm_platform.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/objects/lights/c_scene_object_lights.h"
#include "game/world/objects/markers/c_scene_object_markers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

constexpr uint32_t press = 1;
constexpr uint32_t release = 0;
constexpr uint32_t left = 0;

// An editor (not loaded) looking along +z from (0, 0, -10) at a tile that the tests fill.
class tile_editor_input : public testing::Test
{
protected:
    void SetUp() override
    {
        saved_seasons = game_settings_get().season_flags;
        // Turns all season bits on, so that an object's season does not hide it. The setting is
        // global, which is why the old value is kept and put back in TearDown.
        game_settings_get().season_flags = 0xff;
        platform.window_width = 1280;
        platform.window_height = 720;
        platform.aspect = 1280.0f / 720.0f;
        editor->physics.create_world(nullptr, nullptr);
        editor->physics.apply_queued_events();
        // With distance and target equal, update_camera has no gap to close and the camera stands
        // at z = -10 after a single call.
        editor->camera_distance = editor->camera_distance_target = -10.0f;
        editor->update_camera();
        editor->camera.update(platform.aspect);
    }
    void TearDown() override
    {
        editor->definition.release_world_resources(&editor->deferred, &editor->physics, &editor->ladders);
        game_settings_get().season_flags = saved_seasons;
    }
    // The default (0, 0) is the centre of the view. No move is sent, so repeated calls count as
    // clicks in place.
    void click(float x = 0.0f, float y = 0.0f)
    {
        mm_platform_cursor at;
        at.x = x;
        at.y = y;
        editor->on_mouse_button(platform, data, at, left, press);
        editor->on_mouse_button(platform, data, at, left, release);
    }
    void move(float x, float y, int32_t wheel = 0)
    {
        mm_platform_cursor at;
        at.x = x;
        at.y = y;
        editor->on_mouse_move(platform, data, at, 0.0f, 0.0f, wheel);
    }
    void key(e_key_code code, uint32_t action) { editor->on_key(platform, data, code, action); }
    // The held keys go down first and come up last, so the editor sees the letter while they are
    // down. The letter's code is counted from key_a: 'z' gives key_a + 25.
    void chord(std::initializer_list<e_key_code> held, char letter)
    {
        for (e_key_code k : held)
            key(k, press);
        key(e_key_code(key_a + (letter - 'a')), press);
        key(e_key_code(key_a + (letter - 'a')), release);
        for (e_key_code k : held)
            key(k, release);
    }

    uint8_t saved_seasons = 0;
    mm_platform platform;
    c_application_data data;
    std::unique_ptr<c_application_state_tile_editor> editor = std::make_unique<c_application_state_tile_editor>();
};

TEST_F(tile_editor_input, clicks_in_place_cycle_through_overlapping_objects_and_a_move_picks_the_nearest)
{
    // Both under the centre; the first lies nearer it on screen.
    c_scene_object* nearer = editor->definition.add_light_omni({0.3, 0.0, 5.0});
    // Seen from z = -10, the first lamp is 0.3 / 15 = 0.02 off the axis and this one 1.5 / 25 =
    // 0.06. A centre click reaches both, and the first is the nearer on screen.
    c_scene_object* other = editor->definition.add_light_omni({1.5, 0.0, 15.0});
    const c_scene_object* expected[] = {nearer, other, nearer, other};
    for (const c_scene_object* object : expected)
    {
        click();
        EXPECT_EQ(editor->selected_object, object);
    }
    move(0.0f, 0.0f);
    click();
    EXPECT_EQ(editor->selected_object, nearer) << "after a move the hit nearest the cursor wins";

    click(0.9f, 0.9f);
    EXPECT_EQ(editor->selected_object, nullptr) << "a click on nothing clears the selection";
}

TEST_F(tile_editor_input, a_lone_object_is_deselected_by_the_second_click_volcanoes_click_and_hidden_seasons_do_not)
{
    c_scene_object* lamp = editor->definition.add_light_omni({0.0, 0.0, 5.0});
    click();
    EXPECT_EQ(editor->selected_object, lamp);
    click();
    EXPECT_EQ(editor->selected_object, nullptr);

    editor->definition.lights_omni.clear();
    c_scene_object* volcano = editor->definition.add_volcano_marker({0.0, 0.0, 5.0});
    click();
    EXPECT_EQ(editor->selected_object, volcano) << "volcano markers can be clicked";
    // The selection is dropped before the marker list is cleared, so the editor does not keep
    // pointing at a marker that has gone.
    editor->select(platform, nullptr);
    editor->definition.volcano_markers.clear();
    lamp = editor->definition.add_light_omni({0.0, 0.0, 5.0});

    // A click finds the lamp only if its season is switched on in the game settings: first the two
    // differ, then they match.
    lamp->seasonal_flags = c_scene_object::season_halloween;
    game_settings_get().season_flags = c_scene_object::season_christmas;
    click();
    EXPECT_EQ(editor->selected_object, nullptr);
    game_settings_get().season_flags = c_scene_object::season_halloween;
    click();
    EXPECT_EQ(editor->selected_object, lamp);
}

TEST_F(tile_editor_input, control_click_links_two_tracks_both_ways_once_and_keeps_the_selection)
{
    // Elements 12 and 14 are the x and z of the position. The tracks lie 0.3 / 15 = 0.02 and 1.0 /
    // 25 = 0.04 off the axis, so the plain click takes the first one.
    mm_mat4_f64 at;
    at.m[12] = 0.3;
    at.m[14] = 5.0;
    c_scene_object_train_track* first = editor->definition.add_train_track(at);
    at.m[12] = 1.0;
    at.m[14] = 15.0;
    c_scene_object_train_track* second = editor->definition.add_train_track(at);
    click();
    ASSERT_EQ(editor->selected_object, first);

    key(key_left_control, press);
    click();
    // The second control click meets a pair that is already linked and must not add the link
    // again, hence one link on each side below.
    click();
    key(key_left_control, release);
    EXPECT_EQ(editor->selected_object, first);
    ASSERT_EQ(first->links.size(), 1u);
    ASSERT_EQ(second->links.size(), 1u);
    EXPECT_EQ(first->links.get(0).track, second);
    EXPECT_EQ(second->links.get(0).track, first);
}

TEST_F(tile_editor_input, undo_and_redo_keys_take_back_and_repeat_an_add)
{
    c_scene_object* lamp = editor->definition.add_light_omni({0.0, 0.0, 5.0});
    // The lamp went straight into the definition, so its add is recorded by hand to give undo
    // something to take back.
    tile_editor_record_added(editor->bound_scene(platform), *lamp);
    editor->select(platform, lamp);

    chord({key_left_control}, 'z');
    EXPECT_EQ(editor->definition.lights_omni.size(), 0u);
    // The undone lamp was the selected object, so the selection has to be cleared along with it.
    // From here on the test looks only at the list's size and no longer uses the lamp pointer.
    EXPECT_EQ(editor->selected_object, nullptr);
    chord({key_left_control}, 'y');
    EXPECT_EQ(editor->definition.lights_omni.size(), 1u);
    chord({key_left_control}, 'z');
    EXPECT_EQ(editor->definition.lights_omni.size(), 0u);
    chord({key_left_control, key_left_shift}, 'z');
    EXPECT_EQ(editor->definition.lights_omni.size(), 1u);
    chord({key_left_control, key_left_shift}, 'z');
    EXPECT_EQ(editor->definition.lights_omni.size(), 1u) << "nothing left to redo";
}

// Control+R turns the whole tile a quarter about y, its painted trees with its objects, so
// the trees stay on the land they were painted on.
TEST_F(tile_editor_input, control_r_turns_the_objects_and_the_trees_a_quarter_about_y)
{
    c_scene_object* lamp = editor->definition.add_light_omni({10.0, 2.0, 0.0});
    mm_mat4_f64 tree = math_mat4_f64_make_identity();
    tree.m[0] = tree.m[5] = tree.m[10] = 1.5;
    math_mat4_f64_translation(tree) = {20.0, 1.0, 5.0};
    editor->trees.push_back(tree);

    chord({key_left_control}, 'r');
    mm_mat4_f64 quarter;
    math_mat4_f64_set_rotation_y(quarter, 1.5707963267948966);
    // Works out the expected place by hand: x and z mix through the quarter turn and y passes
    // through. For the tree, (20, 1, 5) keeps its height of 1 and ends with an x of size 5 and a z
    // of size 20.
    const auto turned = [&](double x, double y, double z) {
        return mm_vec3_f64{quarter.m[0] * x + quarter.m[8] * z, y, quarter.m[2] * x + quarter.m[10] * z};
    };
    const auto expect_at = [](const mm_vec3_f64& p, const mm_vec3_f64& q, const char* what) {
        EXPECT_NEAR(p.x, q.x, 1e-4) << what;
        EXPECT_NEAR(p.y, q.y, 1e-4) << what;
        EXPECT_NEAR(p.z, q.z, 1e-4) << what;
    };
    expect_at(lamp->get_position(), turned(10.0, 2.0, 0.0), "the lamp");
    ASSERT_EQ(editor->trees.size(), 1u);
    const mm_mat4_f64& moved = editor->trees.get(0);
    expect_at({moved.m[12], moved.m[13], moved.m[14]}, turned(20.0, 1.0, 5.0), "the tree");
    // Only the tree's place turns, not its own axes: a quarter turn of those would bring this
    // element from 1.5 to about 0.
    EXPECT_DOUBLE_EQ(moved.m[0], 1.5) << "its scale stays";
}

TEST_F(tile_editor_input, a_gizmo_drag_is_undone_to_its_press_and_redone_to_its_release)
{
    c_scene_object* lamp = editor->definition.add_light_omni({0.0, 0.0, 5.0});
    editor->select(platform, lamp);
    // Setting the axis directly lets the next press start a drag without first finding a handle
    // with the cursor. With this value the drag changes the lamp's x.
    editor->gizmo.axis = 1;
    mm_platform_cursor at;
    editor->on_mouse_button(platform, data, at, left, press);
    ASSERT_TRUE(editor->gizmo.dragging);
    move(0.3f, 0.0f);
    at.x = 0.3f;
    editor->on_mouse_button(platform, data, at, left, release);
    const double moved_x = lamp->get_position().x;
    // Makes sure the drag really moved the lamp; with no movement, the undo and redo checks below
    // would prove nothing.
    ASSERT_GT(std::abs(moved_x), 0.5);

    chord({key_left_control}, 'z');
    EXPECT_NEAR(lamp->get_position().x, 0.0, 1e-6);
    chord({key_left_control}, 'y');
    EXPECT_NEAR(lamp->get_position().x, moved_x, 1e-6);
}

TEST_F(tile_editor_input, held_shift_snaps_the_gizmo_only_while_down)
{
    key(key_left_shift, press);
    // One key drives two fields, the gizmo's snap and the editor's own shift flag. The release has
    // to reset both, or later drags would go on snapping.
    EXPECT_TRUE(editor->gizmo.snap);
    EXPECT_EQ(editor->shift_held, 1);
    key(key_left_shift, release);
    EXPECT_FALSE(editor->gizmo.snap);
    EXPECT_EQ(editor->shift_held, 0);
}

TEST_F(tile_editor_input, wheel_steps_away_stop_the_camera_1500_m_behind_the_focus)
{
    for (int step = 0; step < 200; ++step)
    {
        move(0.0f, 0.0f, -1);
        // Checked on every step, so that a target which overshoots the limit and is pulled back
        // later still fails.
        ASSERT_GE(editor->camera_distance_target, -1500.0f);
        editor->update_camera();
    }
    EXPECT_EQ(editor->camera_distance_target, -1500.0f);
    move(0.0f, 0.0f, 1);
    EXPECT_GT(editor->camera_distance_target, -1500.0f) << "towards the focus has no limit";
}

TEST_F(tile_editor_input, escape_without_a_tile_name_goes_to_the_menu_without_a_question)
{
    // The fixture gives the editor no tile name, so a single press already requests state kind 1,
    // the menu.
    key(key_escape, press);
    EXPECT_EQ(data.requested_state_kind, 1u);
}

TEST_F(tile_editor_input, the_camera_follows_its_targets_by_fixed_fractions_per_step)
{
    editor->camera_focus = {};
    editor->camera_focus_target = {10.0f, 0.0f, 0.0f};
    editor->camera_yaw = 0.0f;
    editor->camera_yaw_target = 1.0f;
    editor->camera_pitch_target = 0.5f;
    editor->camera_distance = -100.0f;
    editor->camera_distance_target = -200.0f;
    editor->update_camera();
    // One step closes 0.55 of the gap in focus (0 to 10 gives 5.5), 0.4 of the gap in yaw and
    // pitch (0 to 0.5 gives 0.2) and 0.28 of the gap in distance (-100 to -200 gives -128).
    EXPECT_FLOAT_EQ(editor->camera_focus.x, 5.5f);
    EXPECT_FLOAT_EQ(editor->camera_yaw, 0.4f);
    EXPECT_FLOAT_EQ(editor->camera_pitch, 0.2f);
    EXPECT_FLOAT_EQ(editor->camera_distance, -128.0f);
    // The camera sits `distance` along its viewing column from the focus.
    const double* m = editor->camera.transform.m;
    EXPECT_NEAR(m[12], 5.5 + m[8] * -128.0, 1e-4);
    EXPECT_NEAR(m[13], m[9] * -128.0, 1e-4);
    EXPECT_NEAR(m[14], m[10] * -128.0, 1e-4);
    // Uses the angles after the step, 0.4 and 0.2, not their targets: the camera's matrix is built
    // from the values just moved.
    EXPECT_NEAR(m[8], std::sin(0.4) * std::cos(0.2), 1e-6);

    // The L key sets new targets for distance, pitch and yaw; update_camera is what carries the
    // camera towards them.
    key(e_key_code(key_a + ('l' - 'a')), press);
    EXPECT_EQ(editor->camera_distance_target, -1100.0f);
    EXPECT_FLOAT_EQ(editor->camera_pitch_target, 0.6f);
    EXPECT_FLOAT_EQ(editor->camera_yaw_target, -3.14159265f);
}

} // namespace
