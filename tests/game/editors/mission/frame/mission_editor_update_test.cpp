/*
 * Runs the mission editor's per-frame update and checks what one or more frames change: gizmos and
 * boxes of the selected component, toolbar buttons, hints, the point under the cursor, vehicle
 * previews, map sharing between cards, queued commands, autosaving and the camera. A test sets
 * fields of the editor directly, as input or a view would, calls step(), and reads the outcome
 * from the editor, its widgets, its preview world or the saved files. Values are recomputed each
 * frame, so checks are meaningful only after a step, and a later step continues from the state the
 * earlier ones left.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/popups/c_ui_help_popup.h"
#include "engine/ui/widgets/popups/c_ui_help_popup_container.h"
#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"
#include "game/editors/mission/frame/mission_editor_command_drain.h"
#include "game/editors/mission/views/e_mission_editor_view.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_image.h"
#include "game/editors/mission_ui/playlist/c_ui_mission_editor_playlist_view.h"
#include "game/editors/mission_ui/playlist/c_ui_mission_editor_warning_button.h"
#include "game/editors/mission_ui/toolbars/c_ui_mission_editor_object_bars.h"
#include "game/editors/mission_ui/toolbars/c_ui_mission_editor_toolbars.h"
#include "game/services/localisation/localisation_tsv.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/addons/addon_component_type.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/movable_kind.h"

#include "game/editors/mission/mission_camera_looking_down.h"
#include "game/editors/mission/mission_editor_fixture.h"
#include "support/document_text.h"
#include "support/heap_bytes.h"
#include "support/ui_pointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace
{

// A clock for the editor's interface that moves one step on at every read.
uint32_t g_mission_update_ui_ms = 0;
// Animations driven by this clock advance by 17 ms per read, however fast the test runs. It is a
// plain function with its count in a global because the interface takes it as a function pointer.
uint32_t mission_update_ui_clock()
{
    return g_mission_update_ui_ms += 17;
}

class mission_editor_update : public mission_editor_fixture
{
protected:
    // An open location with one component of the kind, selected. The property rows write
    // their values back every frame, so what they show is set before the selection.
    c_playlist_location_component* select_new(uint32_t kind, uint32_t zone_type = 0, uint32_t type = 0)
    {
        // The location is made on the first call and used again later, so components of successive
        // calls gather in one location and the newest is selected.
        if (open == nullptr)
        {
            open = new c_playlist_location;
            open->id = editor->playlist.new_location_id();
            editor->playlist.locations.push_back_owned(open);
            // The pointer and the id are separate fields and both have to be set; the hints test
            // clears the id alone and expects the toolbar to follow it.
            editor->current_location = open;
            editor->current_location_id = open->id;
        }
        auto* component = new c_playlist_location_component;
        component->id = editor->playlist.new_component_id();
        component->component_type = kind;
        component->zone_type = zone_type;
        // One parameter fills both type fields, and the component's kind decides which of them
        // counts.
        component->animal_type = type;
        component->dynamic_object_type = type;
        open->components.push_back_owned(component);
        editor->select_component(component->id);
        return component;
    }

    void step(uint32_t frames = 1)
    {
        for (uint32_t i = 0; i < frames; ++i)
            editor->update(*platform, data, game_state_switch, game_to_logic, logic_to_game);
    }

    // With the cursor at 0, 0 the ray through it runs along the view direction, so it meets the
    // ground or the sea at exactly x, z.
    void look_down_at(double x, double z)
    {
        mission_camera_look_down_at(editor->camera, x, z);
        editor->cursor_position = {0.0f, 0.0f};
    }

    bool popup_open(uint32_t index) const { return editor->help_popups[index]->open != 0; }

    // Owned by the playlist, which took it over in select_new(); the fixture keeps it just to add
    // to it.
    c_playlist_location* open = nullptr;
    c_game_state_switch game_state_switch;
    c_event_game_to_logic_queue game_to_logic;
};

// Which rings and scale axes are available depends on the kind and, for zones, on the zone type as
// well.
TEST_F(mission_editor_update, each_kind_gets_its_rings_scale_axes_and_box)
{
    struct expected
    {
        uint32_t kind;
        uint32_t zone_type;
        bool rings[3];
        bool axes[3];
    };
    // A zone of type 2 loses its rings and keeps one scale axis, since its size is a single
    // radius. A cargo zone with the same zone type keeps its rings, so the two kinds must not
    // share one rule.
    const expected cases[] = {
        {addon_component_type_character, 0, {false, true, false}, {false, false, false}},
        {addon_component_type_zone, 2, {false, false, false}, {true, false, false}},
        {addon_component_type_zone, 0, {true, true, true}, {true, true, true}},
        {addon_component_type_cargo_zone, 2, {true, true, true}, {true, false, false}},
        {addon_component_type_vehicle_button, 0, {false, false, false}, {false, false, false}},
        {addon_component_type_fire, 0, {true, true, true}, {false, false, false}},
    };
    for (const expected& c : cases)
    {
        select_new(c.kind, c.zone_type);
        // Every axis on, so a kind that should turn one off must.
        for (uint32_t axis = 0; axis < 3; ++axis)
            editor->rotate_gizmo.axis_enabled[axis] = editor->scale_gizmo.axis_enabled[axis] = true;
        step();
        for (uint32_t axis = 0; axis < 3; ++axis)
        {
            EXPECT_EQ(editor->rotate_gizmo.axis_enabled[axis], c.rings[axis]) << c.kind << " ring " << axis;
            EXPECT_EQ(editor->scale_gizmo.axis_enabled[axis], c.axes[axis]) << c.kind << " axis " << axis;
        }
        // The rotate button needs one usable ring: a character has just the middle one and the
        // button is still on. The resize button follows the first axis, which is on in every row
        // of the table that has any axis at all.
        const c_ui_mission_editor_toolbar_selected_object& bar = *editor->ui_root->selected_object_bar;
        EXPECT_EQ(bar.rotate_button->enabled != 0, c.rings[0] || c.rings[1]) << c.kind;
        EXPECT_EQ(bar.resize_button->enabled != 0, c.axes[0]) << c.kind;
    }
}

// Covers three things the frame derives for the selection: a sphere's upright transform and
// radius, the gizmos' scale, and the boxes of kinds whose size is not free.
TEST_F(mission_editor_update, boxes_fixed_by_kind_and_the_gizmo_size_follows_the_box)
{
    // A sphere is turned back upright and its radius is half the box's width.
    c_playlist_location_component* sphere = select_new(addon_component_type_zone, 2);
    sphere->spawn_bounds = {{-3.0, -1.0, -1.0}, {3.0, 1.0, 1.0}};
    // The array holds the minimum x, y, z and then the maximum x, y, z, so 0 and 3 are the two
    // ends along x. In gizmo mode 2 these bounds are written into the component, so they must
    // match the box set above or they would replace it.
    editor->selected_bounds[0] = -3.0;
    editor->selected_bounds[3] = 3.0;
    editor->gizmo_mode = 2;
    editor->selected_bounds[1] = editor->selected_bounds[2] = -1.0;
    editor->selected_bounds[4] = editor->selected_bounds[5] = 1.0;
    float* m = sphere->spawn_transform.m;
    // A quarter turn about the vertical axis, which the frame has to undo. The x position set next
    // must survive that.
    m[0] = 0.0f, m[2] = 1.0f, m[8] = -1.0f, m[10] = 0.0f;
    m[12] = 7.0f;
    step();
    const mm_mat4 identity = math_mat4_make_identity();
    // The first twelve elements are the three rows of the rotation; the translation starts at
    // element 12 and is checked on its own.
    for (uint32_t i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(sphere->spawn_transform.m[i], identity.m[i]) << i;
    EXPECT_FLOAT_EQ(sphere->spawn_transform.m[12], 7.0f);
    // The box runs from -3 to 3 along x, so its width is 6 and the radius 3.
    EXPECT_FLOAT_EQ(sphere->zone_radius, 3.0f);
    // Largest extent 6 m: (6 - 1) x 0.1 + 1.
    EXPECT_FLOAT_EQ(editor->move_gizmo.scale, 1.5f);
    EXPECT_FLOAT_EQ(editor->rotate_gizmo.scale, 1.5f);
    EXPECT_FLOAT_EQ(editor->scale_gizmo.scale, 1.5f);
    // In mode 0 the selected bounds are not copied into the component, so the boxes checked below
    // come from the kind and type alone.
    editor->gizmo_mode = 0;

    struct box_case
    {
        uint32_t kind;
        uint32_t type;
        mm_vec3_f64 max;
    };
    // The full size of the prop for object type 2. Boxes are centred on the component, so the
    // table uses halves of it.
    const mm_vec3 crate = movable_kind_size(dynamic_object_type_to_movable_kind(2));
    // The animal boxes are one base box of 0.19 by 1.75 by 0.19 scaled by type: 11 times for type
    // 4 (0.19 x 11 = 2.09), 5 times for type 1, 10 times for type 5 and once for type 2.
    const box_case boxes[] = {
        {addon_component_type_animal, 4, {2.09, 19.25, 2.09}},
        {addon_component_type_animal, 1, {0.95, 8.75, 0.95}},
        {addon_component_type_animal, 5, {1.9, 17.5, 1.9}},
        {addon_component_type_animal, 2, {0.19, 1.75, 0.19}},
        {addon_component_type_graph_node, 0, {10.0, 10.0, 10.0}},
        {addon_component_type_object, 2, {crate.x * 0.5, crate.y * 0.5, crate.z * 0.5}},
        // A type no prop has (from a file) still gets a box.
        {addon_component_type_object, 4000000000u, {crate.x * 0.5, crate.y * 0.5, crate.z * 0.5}},
    };
    for (const box_case& c : boxes)
    {
        c_playlist_location_component* component = select_new(c.kind, 0, c.type);
        // Larger than any expected box, so a component whose box was left alone fails the
        // comparison.
        component->spawn_bounds = {{-50.0, -50.0, -50.0}, {50.0, 50.0, 50.0}};
        step();
        const mm_aabb_f64& b = component->spawn_bounds;
        EXPECT_NEAR(b.max.x, c.max.x, 1e-6) << c.kind << "/" << c.type;
        EXPECT_NEAR(b.max.y, c.max.y, 1e-6) << c.kind << "/" << c.type;
        EXPECT_NEAR(b.max.z, c.max.z, 1e-6) << c.kind << "/" << c.type;
        EXPECT_NEAR(b.min.x, -c.max.x, 1e-6) << c.kind << "/" << c.type;
        EXPECT_NEAR(b.min.y, -c.max.y, 1e-6) << c.kind << "/" << c.type;
    }
}

// The transform and the bounds are both changed up front, and then the gizmo mode is switched.
// Each mode may copy its own part into the component and must leave the rest waiting.
TEST_F(mission_editor_update, the_active_gizmo_alone_writes_into_the_selection)
{
    c_playlist_location_component* zone = select_new(addon_component_type_zone);
    zone->spawn_bounds = {{-1.0, -1.0, -1.0}, {1.0, 1.0, 1.0}};
    // Holds a turn of 0.5 radians and a new position together, so a mode that copies the whole
    // matrix can be told from one that copies its part.
    mm_mat4_f64 edited;
    math_mat4_f64_set_rotation_y(edited, 0.5);
    math_mat4_f64_translation(edited) = {4.0, 5.0, 6.0};
    editor->selected_transform = edited;
    const double stretched[6] = {-2.0, -3.0, -4.0, 2.0, 3.0, 4.0};
    std::copy(stretched, stretched + 6, editor->selected_bounds);

    // Moving takes the position and nothing else: element 0 stays 1, where the turned matrix has
    // cos 0.5, about 0.88, and the box keeps its old size.
    editor->gizmo_mode = 0;
    step();
    EXPECT_FLOAT_EQ(zone->spawn_transform.m[12], 4.0f);
    EXPECT_FLOAT_EQ(zone->spawn_transform.m[14], 6.0f);
    EXPECT_FLOAT_EQ(zone->spawn_transform.m[0], 1.0f);
    EXPECT_DOUBLE_EQ(zone->spawn_bounds.max.x, 1.0);

    // Rotating now brings in the turn that was ignored a frame earlier; the box is still the old
    // one.
    editor->gizmo_mode = 1;
    step();
    EXPECT_FLOAT_EQ(zone->spawn_transform.m[0], float(edited.m[0]));
    EXPECT_FLOAT_EQ(zone->spawn_transform.m[8], float(edited.m[8]));
    EXPECT_DOUBLE_EQ(zone->spawn_bounds.max.x, 1.0);

    // Scaling copies the bounds. Index 1 of the array is the minimum y, -3, and index 5 the
    // maximum z, 4.
    editor->gizmo_mode = 2;
    step();
    EXPECT_DOUBLE_EQ(zone->spawn_bounds.min.y, -3.0);
    EXPECT_DOUBLE_EQ(zone->spawn_bounds.max.z, 4.0);
}

TEST_F(mission_editor_update, the_parent_mark_shows_for_a_loose_button_only)
{
    c_ui_mission_editor_warning_button& mark = *editor->ui_root->selected_object_bar->parent_button;
    c_playlist_location_component* button = select_new(addon_component_type_vehicle_button);
    step();
    EXPECT_TRUE(mark.warning_active);
    // No component here has the id 40. The mark goes out all the same, because it depends on the
    // id being set and not on finding the parent.
    button->vehicle_parent_id = 40;
    step();
    EXPECT_FALSE(mark.warning_active);
    button->vehicle_parent_id = 0;
    step();
    EXPECT_TRUE(mark.warning_active);
    // Selecting id 0 clears the selection. The button is still without a parent, yet the mark has
    // to go, as it speaks for the selected component.
    editor->select_component(0);
    step();
    EXPECT_FALSE(mark.warning_active);
}

// Steps through the views and checks by index which hints are open after each change. Hints that
// no longer apply must close as well as new ones open.
TEST_F(mission_editor_update, hints_follow_the_view_and_the_selection)
{
    editor->home_view = mission_editor_view_location;
    step();
    EXPECT_TRUE(popup_open(0));
    EXPECT_FALSE(popup_open(1));
    EXPECT_FALSE(popup_open(2));

    editor->current_view = mission_editor_view_place_component;
    editor->placing_kind = addon_component_type_zone;
    step();
    EXPECT_TRUE(popup_open(2));
    EXPECT_TRUE(popup_open(3));
    EXPECT_TRUE(popup_open(4));
    // Hint 3 closes while shift is held. Shift is released again before the kind changes, so its
    // staying closed for a vehicle is due to the kind.
    editor->shift_held = true;
    step();
    EXPECT_FALSE(popup_open(3));
    editor->shift_held = false;
    editor->placing_kind = addon_component_type_vehicle;
    step();
    EXPECT_FALSE(popup_open(3));

    editor->current_view = mission_editor_view_component_selected;
    select_new(addon_component_type_fire);
    step();
    // The open and the closed hints together cover all indices from 0 to 6, so one left over from
    // placing would be found.
    for (uint32_t i : {1u, 5u, 6u})
        EXPECT_TRUE(popup_open(i)) << i;
    for (uint32_t i : {0u, 2u, 3u, 4u})
        EXPECT_FALSE(popup_open(i)) << i;
    // They stand beside the property drawer that slid out, not over its rows, and go back
    // to the edge when it slides in.
    const c_ui_component_properties_drawer& drawer = *editor->property_panel.drawer;
    const c_ui_help_popup_container& hints = *editor->ui_root->help_popups;
    // Set before the sliding is checked, so that 60 frames cover the whole movement and do not
    // depend on how quickly the test machine runs them.
    editor->ui.clock_ms = mission_update_ui_clock;
    step(60);
    EXPECT_NEAR(drawer.x, 0.0f, 1e-3f);
    // Compares corners on the screen and not the x fields, which for the two widgets need not be
    // measured from the same parent.
    EXPECT_GE(ui_element_corner(hints).x, ui_element_corner(drawer).x + drawer.width);
    editor->property_panel.show_drawer(false);
    step(60);
    EXPECT_NEAR(hints.x, 0.01f, 1e-3f);

    // The location editor's button needs an open location.
    EXPECT_NE(editor->ui_root->top_toolbar->location_button->enabled, 0);
    // Clears the id and leaves the pointer to the location set, so the button is shown to go by
    // the id.
    editor->current_location_id = 0;
    step();
    EXPECT_EQ(editor->ui_root->top_toolbar->location_button->enabled, 0);
}

TEST_F(mission_editor_update, the_cursor_finds_the_sea_only_while_it_is_shown)
{
    editor->preview_world.tile_loaded = true;
    // A point no ray in this test can hit by chance. With the sea hidden and no body in the way,
    // it must come through the frame unchanged.
    editor->placement_point = {1.0, 2.0, 3.0};
    look_down_at(120.0, -80.0);
    editor->show_ocean = false;
    step();
    EXPECT_DOUBLE_EQ(editor->placement_point.x, 1.0);
    EXPECT_DOUBLE_EQ(editor->placement_point.y, 2.0);
    EXPECT_DOUBLE_EQ(editor->placement_point.z, 3.0);

    editor->show_ocean = true;
    step();
    EXPECT_NEAR(editor->placement_point.x, 120.0, 1e-3);
    EXPECT_NEAR(editor->placement_point.y, 0.0, 1e-9);
    EXPECT_NEAR(editor->placement_point.z, -80.0, 1e-3);

    // Looking down at 45 degrees from 100 m up: the sea 100 m ahead along x.
    const double a = std::sqrt(0.5);
    mm_mat4_f64& t = editor->camera.transform;
    // The third row is the view direction (a, -a, 0), ahead along x and down in equal parts. From
    // (20, 100, -7) the ray drops 100 m while moving 100 m along x, so it reaches the sea at x =
    // 120 with z still -7.
    t = mm_mat4_f64{};
    t.m[0] = 0.0, t.m[2] = -1.0;
    t.m[4] = a, t.m[5] = a, t.m[6] = 0.0;
    t.m[8] = a, t.m[9] = -a, t.m[10] = 0.0;
    t.m[12] = 20.0, t.m[13] = 100.0, t.m[14] = -7.0;
    step();
    EXPECT_NEAR(editor->placement_point.x, 120.0, 1e-3);
    EXPECT_NEAR(editor->placement_point.z, -7.0, 1e-3);

    // A body of the tile above the sea is met first (on the tile's own collision group).
    look_down_at(120.0, -80.0);
    // The box is centred 10 m up with half extents of 5, so its top is at 15 and is met before the
    // sea at 0.
    editor->preview_world.physics.create_box({120.0, 10.0, -80.0}, {5.0f, 5.0f, 5.0f}, 0.0f, 1, 1, false, false);
    step();
    EXPECT_NEAR(editor->placement_point.y, 15.0, 1e-3);
    EXPECT_NEAR(editor->placement_point.x, 120.0, 1e-3);

    // Without a tile the point stays whatever lies below.
    editor->preview_world.tile_loaded = false;
    look_down_at(-30.0, 10.0);
    step();
    EXPECT_NEAR(editor->placement_point.x, 120.0, 1e-3);
}

// A child with a parent stores its place relative to the parent, recomputed each frame from the
// two world transforms. The test checks the formula first, then the two cases in which the stored
// value has to be left as it is.
TEST_F(mission_editor_update, a_parented_component_keeps_its_transform_relative_to_the_parent)
{
    editor->preview_world.tile_loaded = true;
    c_playlist_location_component* vehicle = select_new(addon_component_type_vehicle);
    mm_mat4_f64 p;
    math_mat4_f64_set_rotation_y(p, 0.7);
    math_mat4_f64_translation(p) = {10.0, 2.0, -5.0};
    vehicle->spawn_transform = math_mat4_from_mat4_f64(p);
    c_playlist_location_component* fire = select_new(addon_component_type_fire);
    mm_mat4_f64 c;
    math_mat4_f64_set_rotation_x(c, -0.3);
    math_mat4_f64_translation(c) = {12.0, 3.5, -4.0};
    fire->spawn_transform = math_mat4_from_mat4_f64(c);
    fire->vehicle_parent_id = vehicle->id;
    // With nothing selected no gizmo writes into either component, so both keep the transforms
    // given here.
    editor->select_component(0);
    step();

    // Row vectors: element (i, j) of C · P⁻¹ is the sum over k of C(i, k) P⁻¹(k, j).
    const mm_mat4_f64 inverse = math_mat4_f64_inverse(math_mat4_f64_from_mat4(vehicle->spawn_transform));
    const mm_mat4_f64 child = math_mat4_f64_from_mat4(fire->spawn_transform);
    for (uint32_t i = 0; i < 4; ++i)
        for (uint32_t j = 0; j < 4; ++j)
        {
            double sum = 0.0;
            for (uint32_t k = 0; k < 4; ++k)
                sum += child.m[i * 4 + k] * inverse.m[k * 4 + j];
            EXPECT_NEAR(fire->vehicle_parent_transform.m[i * 4 + j], sum, 1e-5) << i << "," << j;
        }
    // Put back together, the parent's transform gives the child's again.
    const mm_mat4_f64 rebuilt = math_mat4_f64_mul(math_mat4_f64_from_mat4(vehicle->spawn_transform),
                                                  math_mat4_f64_from_mat4(fire->vehicle_parent_transform));
    EXPECT_NEAR(rebuilt.m[12], 12.0, 1e-4);
    EXPECT_NEAR(rebuilt.m[13], 3.5, 1e-4);

    // A parent outside the location leaves the relative transform alone.
    const mm_mat4 kept = fire->vehicle_parent_transform;
    fire->vehicle_parent_id = 999;
    // Moves the vehicle so that a relative transform computed against it anyway would differ from
    // the kept one.
    vehicle->spawn_transform.m[12] = 50.0f;
    step();
    for (uint32_t i = 0; i < 16; ++i)
        EXPECT_EQ(fire->vehicle_parent_transform.m[i], kept.m[i]) << i;

    // A parent scaled to nothing has no inverse: the child keeps its last place on it, and
    // the saved addon holds no NaN.
    fire->vehicle_parent_id = vehicle->id;
    // Clears elements 0 to 10, which covers all three axes, and leaves the position. The
    // determinant is then 0, and dividing by it would fill the child's transform with values that
    // are not numbers.
    for (uint32_t i = 0; i < 11; ++i)
        vehicle->spawn_transform.m[i] = 0.0f;
    step();
    for (uint32_t i = 0; i < 16; ++i)
        EXPECT_EQ(fire->vehicle_parent_transform.m[i], kept.m[i]) << i;
    mm_string saved;
    playlist_xml_write(editor->playlist, saved);
    EXPECT_EQ(std::string(saved.c_str()).find("nan"), std::string::npos) << saved.c_str();
}

// The frame moves an existing preview to its component, matched by the component's id.
TEST_F(mission_editor_update, a_vehicle_preview_stands_where_its_component_is)
{
    editor->preview_world.tile_loaded = true;
    c_playlist_location_component* vehicle = select_new(addon_component_type_vehicle);
    c_playlist_location_component* other = select_new(addon_component_type_vehicle);
    editor->select_component(0);
    mm_mat4_f64 placed;
    math_mat4_f64_set_rotation_y(placed, 1.1);
    math_mat4_f64_translation(placed) = {-30.0, 1.5, 80.0};
    vehicle->spawn_transform = math_mat4_from_mat4_f64(placed);
    vehicle->spawn_local_offset = {0.0f, 0.0f, 2.0f};
    // Put in by hand, so no vehicle file has to be loaded. The key must be the component's id,
    // because that is how the frame pairs the two.
    mission_editor_preview_vehicle* preview = editor->preview_world.placed_vehicles.emplace_back();
    preview->key = vehicle->id;
    preview->vehicle = std::make_unique<c_scene_vehicle_group>();
    step();
    // The preview follows get_local_transform(), not spawn_transform read directly, so the
    // expected value is taken from the same method.
    const mm_mat4_f64 expected = vehicle->get_local_transform();
    for (uint32_t i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ(preview->vehicle->transform.m[i], expected.m[i]) << i;
    // The other vehicle has no preview; nothing else moved.
    EXPECT_EQ(editor->preview_world.placed_vehicles.size(), 1u);
    (void)other;
}

// An addon of 500 locations over five tiles, read and shown as the overview shows it: each
// tile's map is read and made once, every card of the tile drawing the same layers, and the
// whole overview stays small.
TEST_F(mission_editor_update, five_hundred_location_cards_share_one_map_per_tile)
{
    constexpr uint32_t location_count = 500;
    constexpr uint32_t tile_count = 5;
    std::string xml = "<playlist name=\"Crowded\"><locations location_id_counter=\"500\"><locations>";
    // Locations get ids 1 to 500 and take the catalogue's entries 1 to 5 in turn, which puts
    // exactly 100 locations on each tile.
    for (uint32_t i = 0; i < location_count; ++i)
        xml += "<l id=\"" + std::to_string(i + 1) + "\" tile=\"" +
               text_of(editor->location_catalogue.get(1 + i % tile_count).tile_path) + "\"/>";
    xml += "</locations></locations></playlist>";
    std::filesystem::create_directories(in_user("data/missions/crowded"));
    std::ofstream(in_user("data/missions/crowded/playlist.xml")) << xml;

    // Measured before the load, so the growth includes the playlist, the cards and the maps.
    const size_t heap_before = test_heap_bytes();
    editor->load_addon(*platform, mm_string("data/missions/crowded"), 4);
    step(2);
    // Subtracting the smaller of the two readings gives 0 if the heap has shrunk. A plain unsigned
    // difference would wrap round to a huge number.
    const size_t heap_grown = test_heap_bytes() - std::min(heap_before, test_heap_bytes());

    ASSERT_EQ(editor->ui_root->playlist_view->locations->thumbnails.size(), location_count);
    // Collects the distinct map pointers of all cards. Five entries for 500 cards show that the
    // cards of a tile share one object.
    std::set<const mission_location_map_layers*> maps;
    for (const c_ui_mission_editor_playlist_view::location_card* card : editor->ui_root->playlist_view->locations->thumbnails)
    {
        ASSERT_NE(card->image->map, nullptr);
        EXPECT_EQ(card->image->geometry_pending, 0);
        maps.insert(card->image->map);
    }
    EXPECT_EQ(maps.size(), tile_count);
    for (const mission_location_map_layers* map : maps)
    {
        // Each map counts the cards using it: 500 / 5 = 100. The count tells when a map is no
        // longer needed, so it must match the cards exactly.
        EXPECT_EQ(map->holders, location_count / tile_count);
        EXPECT_NE(map->layers[1].index_count(), 0u) << map->path.c_str();
    }
    // 13 MB here; a map read and held by each card took 131 MB for these small generated
    // maps, over a gigabyte for maps of a megabyte each.
    EXPECT_LT(heap_grown, size_t(32) << 20) << heap_grown;

    // A card given another tile lets go of its old map.
    c_ui_mission_editor_location_image* first = editor->ui_root->playlist_view->locations->thumbnails.get(0)->image;
    const mission_location_map_layers* old_map = first->map;
    // Moves location 1 from the catalogue's entry 1 to entry 2, whose map is already loaded. The
    // old map then has 99 holders and the other 101. The old pointer may still be read below
    // because those 99 cards keep the map alive.
    editor->set_location_tile(*platform, 1, &editor->location_catalogue.get(2), false);
    step();
    ASSERT_NE(first->map, nullptr);
    EXPECT_NE(first->map, old_map);
    EXPECT_EQ(old_map->holders, location_count / tile_count - 1);
    EXPECT_EQ(first->map->holders, location_count / tile_count + 1);
}

// A frame copies the names typed on the cards into their locations, the env-mod section first and
// the plain locations after it. When both show the same location, the second copy stands; with the
// order reversed the result would be "FROM ENV".
TEST_F(mission_editor_update, the_later_of_two_cards_naming_one_location_gives_its_name)
{
    c_playlist_location* harbour = new c_playlist_location;
    harbour->id = editor->playlist.new_location_id();
    harbour->name = mm_string("OLD");
    editor->playlist.locations.push_back_owned(harbour);
    c_ui_mission_editor_playlist_view& view = *editor->ui_root->playlist_view;
    mm_ui_context& ctx = editor->ui.ctx;
    c_ui_mission_editor_playlist_view::location_card* env_card = view.env_mod_locations->add_location(ctx, *harbour);
    c_ui_mission_editor_playlist_view::location_card* own_card = view.locations->add_location(ctx, *harbour);
    env_card->name_box->content->set_text(ctx, mm_string("FROM ENV"));
    own_card->name_box->content->set_text(ctx, mm_string("HARBOUR"));
    step();
    EXPECT_STREQ(harbour->name.c_str(), "HARBOUR");
}

// The drain must run the codes that were waiting when it began and drop those added meanwhile;
// otherwise a command that queues others could keep it running.
TEST_F(mission_editor_update, codes_queued_while_the_commands_run_are_dropped)
{
    mm_queue<uint32_t> queue;
    for (uint32_t code : {5u, 6u, 9u})
        queue.push_back(code);
    std::vector<uint32_t> handled;
    // The handler adds 40 codes per command, 120 in all, so the queue has to grow while the drain
    // is at work. The added codes are 105, 106 and 109, which would stand out in the list of
    // handled ones.
    mission_editor_drain_ui_commands(queue, [&](uint32_t code) {
        handled.push_back(code);
        // A command that opens a view whose widgets queue codes at once.
        for (uint32_t i = 0; i < 40; ++i)
            queue.push_back(100 + code);
    });
    EXPECT_EQ(handled, (std::vector<uint32_t>{5, 6, 9}));
    EXPECT_EQ(queue.size(), 0u);
    // A capacity of 0 shows that the storage is released too, not just the count reset.
    EXPECT_EQ(queue.get_capacity(), 0u);

    // The editor's own queue is emptied every frame.
    editor->ui.commands.push_back(2);
    step();
    EXPECT_EQ(editor->ui.commands.size(), 0u);
}

// The timer counts updates. It reaches 1800 without a save; the next update saves and sets it to
// 0, so the interval is 1801 updates both the first time and after that.
TEST_F(mission_editor_update, the_addon_is_autosaved_on_every_1801st_update)
{
    // A location without a card on the overview keeps what it holds.
    auto* harbour = new c_playlist_location;
    harbour->id = editor->playlist.new_location_id();
    harbour->tile = mm_string("data/tiles/island12.xml");
    editor->playlist.locations.push_back_owned(harbour);
    const std::filesystem::path playlist = in_user("data/missions_tmp/autosave/playlist.xml");
    // Whatever the view.
    editor->current_view = mission_editor_view_script_editor;
    step(1800);
    EXPECT_FALSE(std::filesystem::exists(playlist));
    EXPECT_EQ(editor->autosave_timer, 1800u);
    step();
    ASSERT_TRUE(std::filesystem::exists(playlist));
    EXPECT_EQ(editor->autosave_timer, 0u);
    std::ifstream in(playlist);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("data/tiles/island12.xml"), std::string::npos);

    // The count starts again.
    std::filesystem::remove_all(in_user("data/missions_tmp"));
    step(1800);
    EXPECT_FALSE(std::filesystem::exists(playlist));
    step();
    EXPECT_TRUE(std::filesystem::exists(playlist));
}

// One frame closes a fixed share of the gap between current and target, and the share differs by
// value: 0.4 for the distance, 0.2 for the yaw and 0.5 for the point looked at.
TEST_F(mission_editor_update, the_camera_closes_on_its_targets_at_its_rates)
{
    editor->camera_distance.target = 100.0f;
    editor->camera_yaw.target = 0.0f;
    editor->camera_target.target = {10.0, 0.0, -20.0};
    step();
    // The distance starts at 200, so the gap to 100 shrinks by 40 and leaves 160. The yaw starts
    // at 0.7853982 and keeps 0.8 of it, about 0.628. The point starts at the origin and gets
    // halfway, to 5 and -10.
    EXPECT_FLOAT_EQ(editor->camera_distance.current, 200.0f - 100.0f * 0.4f);
    EXPECT_NEAR(editor->camera_yaw.current, 0.7853982f * 0.8f, 1e-6);
    EXPECT_NEAR(editor->camera_target.current.x, 5.0, 1e-9);
    EXPECT_NEAR(editor->camera_target.current.z, -10.0, 1e-9);
    EXPECT_EQ(editor->frame_counter, 1u);
}

} // namespace
