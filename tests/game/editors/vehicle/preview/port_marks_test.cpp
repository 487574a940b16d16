#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/transport/buffer_compression.h"
#include "engine/platform/mm_platform_input.h"
#include "game/editors/vehicle/input/editor_key_actions.h"
#include "game/editors/vehicle/preview/placement_geometry.h"
#include "game/editors/vehicle/preview/vehicle_editor_torque_joins.h"
#include "game/editors/vehicle/preview/port_faces.h"
#include "game/editors/vehicle/preview/vehicle_editor_port_marks.h"
#include "game/editors/vehicle/preview/vehicle_voxel_world.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_logic_tooltip_content.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/vehicles/workbench_vehicle_block.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/vehicle_body_build.h"
#include "game/vehicle/definitions/block_rotation.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/e_vehicle_component_type.h"
#include "engine/foundation/files/mm_file_system.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/vehicle/group/vehicle_lifecycle_args.h"

#include "support/gizmo_camera.h"
#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace port_marks_tests
{

// The editor on a 16 x 8 x 16 bench with its one block at the origin, in build mode, the
// chooser closed and the cursor in the middle of a square window; pieces are placed with
// the editor's own preview and clicks.
class vehicle_editor_port_marks_test : public vehicle_editor_test
{
protected:
    void SetUp() override
    {
        vehicle_editor_test::SetUp();
        enter(area({0.0, 0.0, 0.0}, {4.0f, 2.0f, 4.0f}));
        editor->ui_root->set_chooser_shown(editor->ui.ctx, false);
        editor->mode = mode_build;
        kept_aspect = world().platform.aspect;
        world().platform.aspect = 1.0f;
        world().platform.input.cursor.x = 0.0f;
        world().platform.input.cursor.y = 0.0f;
    }
    void TearDown() override
    {
        world().platform.aspect = kept_aspect;
        editor->placement_list.clear();
        vehicle_editor_test::TearDown();
    }

    const component_definition& named(const char* name)
    {
        const component_definition* found =
            component_definition_library::find_variant(&scene().components, mm_string(name), 0);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    c_scene_vehicle_body& body() { return *vehicle().bodies.get(0); }

    // The camera two metres out from the middle of the voxel's face toward `n` (and as far
    // along `slant`), looking at it.
    void look_at_face(const mm_vec3_s32& voxel, const mm_vec3_s32& n, const mm_vec3_s32& slant = {})
    {
        const mm_vec3_f64 c = vehicle_voxel_face_world_position(vehicle(), body(), voxel, n);
        const mm_vec3_f64 out{double(n.x + slant.x), double(n.y + slant.y), double(n.z + slant.z)};
        const mm_vec3_f64 eye{c.x + out.x * 2.0, c.y + out.y * 2.0, c.z + out.z * 2.0};
        editor->camera.transform = gizmo_test::camera_looking(eye, {-out.x, -out.y, -out.z}).transform;
        editor->camera.update(1.0f);
    }
    // The piece's preview on the voxel's face, turned by the player's `turn` after the base.
    void preview_on(const component_definition& piece, const mm_vec3_s32& voxel, const mm_vec3_s32& n,
                    const mm_mat3_s32& turn, const mm_vec3_s32& slant = {})
    {
        editor->vehicle_editor_choose_definition(&piece);
        look_at_face(voxel, n, slant);
        editor->placement.rotation = turn;
        editor->hover_changed = 1;
        editor->update_placement_preview(world().platform);
        ASSERT_EQ(editor->placement_list.size(), 1u);
    }
    void click()
    {
        cursor.held[0] = 1;
        editor->on_mouse_button(world().platform, data, handover, game_to_logic, cursor, 0, 1);
        cursor.held[0] = 0;
        editor->on_mouse_button(world().platform, data, handover, game_to_logic, cursor, 0, 0);
    }
    vehicle_editor_port_marks marks()
    {
        vehicle_editor_port_marks out;
        const vehicle_editor_placement_entry& entry = editor->placement_list.get(0);
        vehicle_editor_collect_port_marks(*editor, entry.address, *entry.definition, nullptr, out);
        return out;
    }
    // The editor's vehicle as the spawn sends it to the host and the host loads it: its torque
    // networks.
    uint32_t spawned_torque_networks()
    {
        mm_byte_buffer compressed;
        EXPECT_TRUE(buffer_compress(workbench_vehicle_block(scene(), vehicle()), compressed));
        mm_byte_buffer bytes;
        EXPECT_EQ(buffer_decompress(compressed, bytes), 0);
        c_scene_vehicle_group spawned;
        vehicle_load_args load;
        load.scene = &scene().physics;
        load.library = &scene().components;
        load.format = vehicle_load_format_binary;
        mm_queue_owned<vehicle_body_build> builds;
        spawned.load_from_buffer(load, bytes, builds);
        EXPECT_FALSE(spawned.load_failed);
        return spawned.torque_networks.size();
    }

    c_event_game_to_logic_queue game_to_logic;
    mm_platform_cursor cursor;
    float kept_aspect = 1.0f;
};

// Every turn the player may give a wheel in front of a motor's shaft: the wheel's axle shows
// joined exactly where the vehicle the host spawns from the editor links motor and wheel.
TEST_F(vehicle_editor_port_marks_test, a_wheel_s_axle_shows_joined_exactly_where_the_spawned_drive_train_links)
{
    // On the block's side face the motor stands on it, its shaft (local +x) turned along z.
    preview_on(named("motor_small"), {0, 0, 0}, {1, 0, 0}, mm_mat3_s32{});
    vehicle_editor_port_marks motor = marks();
    ASSERT_EQ(motor.ends.size(), 1u);
    EXPECT_EQ(motor.ends.get(0).state, port_face_open);
    click();
    c_scene_vehicle_component_base* placed_motor = vehicle().find_component_at_voxel(1, 0, 0);
    ASSERT_NE(placed_motor, nullptr);
    mm_queue<port_face> shaft;
    placed_port_faces(*placed_motor, shaft);
    ASSERT_EQ(shaft.size(), 1u);
    const mm_vec3_s32 d = shaft.get(0).direction;
    EXPECT_TRUE(math_vec3_s32_equal(shaft.get(0).cell, {1, 0, 0}));
    EXPECT_EQ(d.x, 0) << "the side face turns the shaft off its local +x";

    uint32_t joined = 0;
    for (uint32_t face = 0; face < 6; ++face)
        for (uint32_t turn = 0; turn < 4; ++turn)
        {
            SCOPED_TRACE(testing::Message() << "face " << face << " turn " << turn);
            // The preview turns the wheel to the shaft; the player turns it on with the keys.
            preview_on(named("wheel_small"), {1, 0, 0}, d, mm_mat3_s32{});
            math_mat3_s32_identity(editor->placement.base);
            editor->placement.rotation = block_rotation_matrix_from_face_and_turn(face, turn);
            editor->update_placement_preview(world().platform);
            const vehicle_editor_port_marks wheel = marks();
            ASSERT_EQ(wheel.ends.size(), 1u) << "the axle on its one side";
            const bool shown_joined = wheel.ends.get(0).state == port_face_joined;
            // A wheel that does not take the shaft blocks it.
            EXPECT_EQ(wheel.blocked_neighbours.size(), shown_joined ? 0u : 1u);
            const uint32_t before = body().components.size();
            click();
            ASSERT_EQ(body().components.size(), before + 1);
            EXPECT_EQ(spawned_torque_networks(), shown_joined ? 1u : 0u);
            joined += shown_joined ? 1 : 0;
            editor->history.undo();
        }
    // Four turns stand the wheel's axle against the shaft: about it, each a quarter on.
    EXPECT_EQ(joined, 4u);
}

TEST_F(vehicle_editor_port_marks_test, an_end_is_open_before_empty_cells_and_blocked_by_a_piece_that_does_not_take_it)
{
    // The motor beside the block with its shaft along +x, into the free cell at (2, 0, 0).
    c_scene_vehicle_component_base* motor = test_place_block(scene().components, body(), "motor_small", {1, 0, 0});
    ASSERT_NE(motor, nullptr);
    vehicle().refresh_body_bounds();
    mm_queue<port_face> shaft;
    placed_port_faces(*motor, shaft);
    ASSERT_EQ(shaft.size(), 1u);
    ASSERT_TRUE(math_vec3_s32_equal(shaft.get(0).direction, {1, 0, 0}));
    EXPECT_EQ(port_face_meets(body(), shaft.get(0).cell, shaft.get(0).direction, 1, motor), port_face_open);

    // A plain block in front of the shaft takes nothing: the shaft shows blocked.
    preview_on(named("01_block"), {1, 0, 0}, {1, 0, 0}, mm_mat3_s32{});
    vehicle_editor_port_marks block = marks();
    EXPECT_TRUE(block.ends.empty());
    ASSERT_EQ(block.blocked_neighbours.size(), 1u);
    EXPECT_TRUE(math_vec3_s32_equal(block.blocked_neighbours.get(0).face.cell, {1, 0, 0}));
    EXPECT_EQ(block.blocked_neighbours.get(0).face.kind, 1);

    // A straight shaft line (its ends on local z) turned along x carries it on: its near end
    // joins, its far end is open.
    preview_on(named("trans_block_straight"), {1, 0, 0}, {1, 0, 0}, mm_mat3_s32{});
    editor->placement.base = mm_mat3_s32{{0, 0, -1, 0, 1, 0, 1, 0, 0}};
    math_mat3_s32_identity(editor->placement.rotation);
    vehicle_editor_port_marks line = marks();
    ASSERT_EQ(line.ends.size(), 2u);
    uint32_t joined = 0;
    uint32_t open = 0;
    for (const vehicle_editor_port_marks::mark& m : line.ends)
    {
        joined += m.state == port_face_joined ? 1 : 0;
        open += m.state == port_face_open ? 1 : 0;
    }
    EXPECT_EQ(joined, 1u);
    EXPECT_EQ(open, 1u);
    EXPECT_TRUE(line.blocked_neighbours.empty());

    // A second motor with its shaft into a block shows its own end blocked.
    test_place_block(scene().components, body(), "01_block", {0, 0, 1});
    c_scene_vehicle_component_base* second = test_place_block(scene().components, body(), "motor_small", {-1, 0, 1});
    ASSERT_NE(second, nullptr);
    mm_queue<port_face> into_block;
    placed_port_faces(*second, into_block);
    ASSERT_EQ(into_block.size(), 1u);
    EXPECT_EQ(port_face_meets(body(), into_block.get(0).cell, into_block.get(0).direction, 1, second),
              port_face_blocked);
}

// With no turn key pressed, a wheel clicked on a motor's shaft face turns its axle to the shaft,
// and a motor clicked on a wheel's axle face its shaft to the axle, whatever face of the block
// the first piece stands on: the preview marks the end joined and the spawned vehicle links
// them. A turn key still turns the piece away afterwards.
TEST_F(vehicle_editor_port_marks_test, a_piece_clicked_on_an_open_shaft_or_axle_turns_to_meet_it)
{
    const mm_vec3_s32 faces[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const char* const pairs[2][2] = {{"motor_small", "wheel_small"}, {"wheel_small", "motor_small"}};
    for (const auto& pair : pairs)
        for (const mm_vec3_s32& face : faces)
        {
            SCOPED_TRACE(testing::Message() << pair[1] << " on a " << pair[0] << " on the block's face " << face.x
                                            << "," << face.y << "," << face.z);
            preview_on(named(pair[0]), {0, 0, 0}, face, mm_mat3_s32{});
            click();
            c_scene_vehicle_component_base* first = vehicle().find_component_at_voxel(face.x, face.y, face.z);
            ASSERT_NE(first, nullptr);
            mm_queue<port_face> end;
            placed_port_faces(*first, end);
            ASSERT_EQ(end.size(), 1u);

            preview_on(named(pair[1]), end.get(0).cell, end.get(0).direction, mm_mat3_s32{});
            ASSERT_EQ(marks().ends.size(), 1u);
            EXPECT_EQ(marks().ends.get(0).state, port_face_joined);
            EXPECT_TRUE(marks().blocked_neighbours.empty());
            // A quarter turn about an axis across the end turns it away.
            const mm_vec3_s32 d = end.get(0).direction;
            const uint32_t across = d.y != 0 ? 0u : 1u;
            editor->vehicle_editor_rotate_placement(editor_key_quarter_turn(across));
            EXPECT_NE(marks().ends.get(0).state, port_face_joined) << "the turn key turns it after";
            editor->vehicle_editor_rotate_placement(editor_key_quarter_turn(across));
            editor->vehicle_editor_rotate_placement(editor_key_quarter_turn(across));
            editor->vehicle_editor_rotate_placement(editor_key_quarter_turn(across));
            EXPECT_EQ(marks().ends.get(0).state, port_face_joined);
            const uint32_t before = body().components.size();
            click();
            ASSERT_EQ(body().components.size(), before + 1);
            EXPECT_EQ(spawned_torque_networks(), 1u);
            editor->history.undo();
            editor->history.undo();
            ASSERT_EQ(body().components.size(), 1u);
        }

    // The pointer resting on the motor's shaft face while the block before it was chosen: the
    // wheel chosen next from the hotbar meets the shaft without a move of the pointer.
    preview_on(named("motor_small"), {0, 0, 0}, {0, 1, 0}, mm_mat3_s32{});
    click();
    preview_on(named("01_block"), {0, 1, 0}, {1, 0, 0}, mm_mat3_s32{});
    editor->vehicle_editor_choose_definition(&named("wheel_small"));
    editor->update_placement_preview(world().platform);
    ASSERT_EQ(marks().ends.size(), 1u);
    EXPECT_EQ(marks().ends.get(0).state, port_face_joined) << "the wheel chosen over the shaft";
}

// A motor clicked on a block's face, into the cell a wheel's axle looks into from any side but
// the block's (from below through the block's side face, else on its top), turns its shaft to
// that axle; with the wheel's axle turned away it stands as the face alone stands it.
TEST_F(vehicle_editor_port_marks_test, a_piece_clicked_beside_an_open_axle_turns_to_meet_it)
{
    const mm_vec3_s32 sides[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const mm_vec3_s32& d : sides)
    {
        const mm_vec3_s32 front = d.y < 0 ? mm_vec3_s32{1, 0, 0} : mm_vec3_s32{0, 1, 0};
        // Seen from the side away from the wheel, past the free cell.
        const mm_vec3_s32 slant = d.y < 0   ? mm_vec3_s32{0, 2, 0}
                                  : d.y > 0 ? mm_vec3_s32{2, 0, 0}
                                            : mm_vec3_s32{-2 * d.x, 0, -2 * d.z};
        preview_on(named("motor_small"), {0, 0, 0}, front, mm_mat3_s32{}, slant);
        const mm_mat3_s32 stood = editor->placement.placed_rotation();
        for (const bool facing : {true, false})
        {
            SCOPED_TRACE(testing::Message() << "axle beside along " << d.x << "," << d.y << "," << d.z
                                            << (facing ? " facing the cell" : " turned away"));
            // A turn whose local x is d puts the axle (local -x) looking back along -d.
            mm_mat3_s32 turn{};
            for (uint32_t face = 0; face < 6; ++face)
                for (uint32_t quarter = 0; quarter < 4; ++quarter)
                {
                    const mm_mat3_s32 r = block_rotation_matrix_from_face_and_turn(face, quarter);
                    const mm_vec3_s32 x{r.m[0], r.m[1], r.m[2]};
                    if (math_vec3_s32_equal(x, facing ? d : mm_vec3_s32{-d.x, -d.y, -d.z}))
                        turn = r;
                }
            const mm_vec3_s32 at{front.x + d.x, front.y + d.y, front.z + d.z};
            c_scene_vehicle_component_base* wheel =
                test_place_block(scene().components, body(), "wheel_small", at, 0, turn.m);
            ASSERT_NE(wheel, nullptr);
            vehicle().refresh_body_bounds();
            preview_on(named("motor_small"), {0, 0, 0}, front, mm_mat3_s32{}, slant);
            ASSERT_TRUE(math_vec3_s32_equal(editor->cursor_front_voxel, front));
            ASSERT_EQ(marks().ends.size(), 1u);
            if (facing)
                EXPECT_EQ(marks().ends.get(0).state, port_face_joined);
            else
                EXPECT_TRUE(math_mat3_s32_equal(editor->placement.placed_rotation(), stood))
                    << "the face alone stands the motor";
            body().remove_component(wheel);
            vehicle().refresh_body_bounds();
        }
    }
}

// Before the spawn, a motor's shaft and a wheel's axle that meet nothing each carry the
// editor's warning, wires or not; joined, neither says so.
TEST_F(vehicle_editor_port_marks_test, a_shaft_or_axle_that_meets_nothing_warns_before_the_spawn)
{
    c_event_logic_to_game_queue logic_to_game;
    const auto frame = [&] { editor->update(world().platform, data, handover, game_to_logic, logic_to_game); };
    const auto says = [](const c_scene_vehicle_component_base& c, const char* line) {
        return std::string(c.get_error_text().c_str()).find(line) != std::string::npos;
    };
    // On the block's top the motor's shaft looks along +x into the free cell.
    preview_on(named("motor_small"), {0, 0, 0}, {0, 1, 0}, mm_mat3_s32{});
    click();
    c_scene_vehicle_component_base* motor = vehicle().find_component_at_voxel(0, 1, 0);
    ASSERT_NE(motor, nullptr);
    frame();
    EXPECT_TRUE(motor->has_error());
    EXPECT_TRUE(says(*motor, "Shaft joins nothing"));

    // The wheel on the shaft face, turned away with a turn key before the click.
    preview_on(named("wheel_small"), {0, 1, 0}, {1, 0, 0}, mm_mat3_s32{});
    editor->vehicle_editor_rotate_placement(editor_key_quarter_turn(1));
    ASSERT_NE(marks().ends.get(0).state, port_face_joined);
    click();
    c_scene_vehicle_component_base* wheel = vehicle().find_component_at_voxel(1, 1, 0);
    ASSERT_NE(wheel, nullptr);
    frame();
    EXPECT_TRUE(wheel->has_error());
    EXPECT_STREQ(wheel->get_error_text().c_str(), "Axle joins nothing");
    EXPECT_TRUE(says(*motor, "Shaft joins nothing"));

    // Clicked as it comes, the wheel meets the shaft: the motor asks only for its wires.
    editor->history.undo();
    preview_on(named("wheel_small"), {0, 1, 0}, {1, 0, 0}, mm_mat3_s32{});
    click();
    wheel = vehicle().find_component_at_voxel(1, 1, 0);
    ASSERT_NE(wheel, nullptr);
    frame();
    EXPECT_FALSE(wheel->has_error());
    EXPECT_FALSE(says(*motor, "Shaft joins nothing"));
    EXPECT_TRUE(motor->has_error()) << "its power and throttle are not wired";
}

// The presets a player loads warn of no shaft or axle: every drive meets its drive train, the
// buggy's motors their sprung wheels and the boat's engine its shaft line.
TEST_F(vehicle_editor_port_marks_test, the_presets_drives_meet_their_drive_trains)
{
    const char* data = std::getenv("TIDEHOLLOW_DATA");
    ASSERT_NE(data, nullptr);
    for (const char* name : {"field_buggy", "small_motor_boat"})
    {
        SCOPED_TRACE(name);
        mm_byte_buffer file;
        ASSERT_FALSE(mm_file_system().read_file(
            mm_file_path(mm_file_root_rom,
                         mm_string((std::string("data/preset_vehicles_advanced/") + name + ".xml").c_str())),
            file));
        c_scene_vehicle_group preset;
        vehicle_load_args load;
        load.scene = &scene().physics;
        load.library = &scene().components;
        mm_queue_owned<vehicle_body_build> builds;
        preset.load_from_buffer(load, file, builds);
        ASSERT_FALSE(preset.load_failed);
        vehicle_editor_refresh_torque_joins(preset);
        uint32_t drives = 0;
        for (const c_scene_vehicle_body* each : preset.bodies)
            for (const c_scene_vehicle_component_base* block : each->components)
            {
                const bool drive = block->get_component_type() == vehicle_component_type_wheel_advanced ||
                                   block->definition->file_name.equals_c_string("engine") ||
                                   block->definition->file_name.equals_c_string("motor_small");
                drives += drive ? 1 : 0;
                EXPECT_EQ(std::string(block->get_error_text().c_str()).find("joins nothing"), std::string::npos)
                    << block->definition->file_name.c_str();
            }
        EXPECT_GT(drives, 0u);
        preset.clear(deferred);
    }
}

// The motor's tooltip over its shaft face says in words what the piece being placed there
// would do: a wheel as it comes joins the shaft, one turned away is told how to turn it, a
// block blocks it; in erase mode it names only the port.
TEST_F(vehicle_editor_port_marks_test, the_shaft_s_tooltip_says_what_the_piece_placed_on_it_would_do)
{
    const auto verdict = [&] {
        EXPECT_EQ(editor->logic_tooltip->shown, 1);
        return std::string(editor->logic_tooltip_content->verdict_text->text.c_str());
    };
    // On the block's top the shaft looks along +x, on its side along -z.
    for (const mm_vec3_s32& face : {mm_vec3_s32{0, 1, 0}, mm_vec3_s32{1, 0, 0}})
    {
        SCOPED_TRACE(testing::Message() << "the motor on the face " << face.x << "," << face.y << "," << face.z);
        editor->mode = mode_build;
        preview_on(named("motor_small"), {0, 0, 0}, face, mm_mat3_s32{});
        click();
        c_scene_vehicle_component_base* motor = vehicle().find_component_at_voxel(face.x, face.y, face.z);
        ASSERT_NE(motor, nullptr);
        mm_queue<port_face> shaft;
        placed_port_faces(*motor, shaft);
        ASSERT_EQ(shaft.size(), 1u);
        const mm_vec3_s32 d = shaft.get(0).direction;
        preview_on(named("wheel_small"), face, d, mm_mat3_s32{});
        EXPECT_EQ(verdict(), "joins Motor Small's shaft");
        editor->vehicle_editor_rotate_placement(editor_key_quarter_turn(d.y != 0 ? 0u : 1u));
        editor->update_placement_preview(world().platform);
        EXPECT_EQ(verdict(), "axle faces away: turn with j/k/l");
        preview_on(named("01_block"), face, d, mm_mat3_s32{});
        EXPECT_EQ(verdict(), "blocks Motor Small's shaft");
        editor->mode = mode_erase;
        editor->update_placement_preview(world().platform);
        EXPECT_EQ(verdict(), "");
        editor->history.undo();
    }
}

} // namespace port_marks_tests
