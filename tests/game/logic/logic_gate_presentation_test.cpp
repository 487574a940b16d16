/*
 * Checks what logic gate blocks present to the player: connection errors, hover text, and the
 * moving or lit parts they add to a render list. Tests load a definition, sometimes edit it, place
 * a block of it on one shared rig, set the block's values by hand and then read the text or the
 * draw records. No simulation runs in between, so each result follows from the values just set.
 * Power comes from the game mode settings and the electric port, which is why several tests switch
 * infinite batteries on before they draw.
 */
#include "engine/render/mm_camera.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/ui/mm_ui.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/game_rules/game_settings.h"
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/framework/ports/component_port_lists.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/format_time_of_day.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include "support/document_text.h"
#include "support/error_marker_ui.h"
#include "support/generated_definitions.h"
#include "support/ui_widget_sprites.h"
#include "support/vehicle_block_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr double pi = 3.141592653589793;

// Logic gate blocks of generated definitions (some given extra nodes) on one body, drawn
// into a render list and asked for their hover text.
class logic_gate_presentation : public test_generated_definitions
{
protected:
    void SetUp() override { localisation_register_builtin_texts(file_system); }

    // Loads a definition and returns it for editing. The vector holds unique_ptrs, so the
    // reference stays good when later calls add more definitions. Tests make their edits before
    // they place a block of it.
    component_definition& definition(const std::string& name, uint8_t mirror_flags = 0)
    {
        definitions.push_back(load(name, mirror_flags));
        return *definitions.back();
    }

    // Blocks go to x = 0, 2, 4 and so on, so two blocks of one test do not get the same cell.
    c_scene_vehicle_component_logic_gate* place(const component_definition& d, const int32_t* rotation = nullptr)
    {
        return rig.add<c_scene_vehicle_component_logic_gate>(d, {next_x++ * 2, 0, 0}, rotation);
    }

    // Keeps the order of the list, which lets the tests tell parts apart by index. The pointers
    // lead into the list, so it must outlive the result and must not grow meanwhile.
    std::vector<const mesh_draw_record*> records_of(const c_mesh_render_list& list, uint32_t material) const
    {
        std::vector<const mesh_draw_record*> found;
        for (const mesh_draw_record& record : list.meshes)
            if (record.material_class == material)
                found.push_back(&record);
        return found;
    }

    // The matrix is stored column by column, so column 1 is m[4] to m[6]; the fourth element is
    // left out. Columns 0 to 2 are the axes of the drawn part, with any scale still in them.
    static mm_vec3_f64 column(const mm_mat4_f64& m, int c)
    {
        return {m.m[c * 4 + 0], m.m[c * 4 + 1], m.m[c * 4 + 2]};
    }

    std::vector<std::unique_ptr<component_definition>> definitions;
    scoped_game_settings settings;
    // Declared after the definitions, so the blocks are destroyed before the definitions they were
    // made from.
    vehicle_block_rig rig;
    int32_t next_x = 0;
};

void expect_near(const mm_vec3_f64& got, const mm_vec3_f64& want, const char* what)
{
    EXPECT_NEAR(got.x, want.x, 1e-6) << what;
    EXPECT_NEAR(got.y, want.y, 1e-6) << what;
    EXPECT_NEAR(got.z, want.z, 1e-6) << what;
}

TEST_F(logic_gate_presentation, connection_errors_name_each_unwired_kind)
{
    // A two-input gate given an electric input and audio ports at cells of their own.
    component_definition& wired = definition("gate_bool_and");
    add_test_logic_node(wired, logic_node_mode_input, logic_node_type_electric, {0, 1, 0});
    add_test_logic_node(wired, logic_node_mode_input, logic_node_type_audio, {0, 2, 0});
    add_test_logic_node(wired, logic_node_mode_output, logic_node_type_audio, {0, 3, 0});
    c_scene_vehicle_component_logic_gate* gate = place(wired);
    // The two on/off inputs sit at cells of their own.
    const mm_vec3_s32 inputs = gate->input_bool_1.node->position;
    const mm_vec3_s32 second = gate->input_bool_2.node->position;

    // The steps build on each other: each one changes the connections left by those before it, so
    // their order matters. Cell (9, 9, 9) holds none of the ports and changes nothing. The
    // electric port counts its wires: two connections and one removal leave 1, the next removal
    // leaves 0, and a further one must stay at 0. The connection after that then gives 1 and
    // clears the error.
    const struct
    {
        mm_vec3_s32 at;
        int32_t kind;
        bool connected;
        const char* message;
    } steps[] = {
        {{9, 9, 9}, logic_node_type_electric, true,
         "Electric not connected\nAudio not connected\nAudio not connected\nInput not connected"},
        // A node of another kind at the same cell is not the electric input.
        {{0, 1, 0}, logic_node_type_number, true,
         "Electric not connected\nAudio not connected\nAudio not connected\nInput not connected"},
        {inputs, logic_node_type_on_off, true,
         "Electric not connected\nAudio not connected\nAudio not connected\nInput not connected"},
        {second, logic_node_type_on_off, true, "Electric not connected\nAudio not connected\nAudio not connected"},
        {{0, 1, 0}, logic_node_type_electric, true, "Audio not connected\nAudio not connected"},
        {{0, 1, 0}, logic_node_type_electric, true, "Audio not connected\nAudio not connected"},
        // Wired twice and unwired once it stays connected.
        {{0, 1, 0}, logic_node_type_electric, false, "Audio not connected\nAudio not connected"},
        {{0, 2, 0}, logic_node_type_audio, true, "Audio not connected"},
        {{0, 3, 0}, logic_node_type_audio, true, ""},
        {{0, 1, 0}, logic_node_type_electric, false, "Electric not connected"},
        // A removal reported once too often does not wrap the count.
        {{0, 1, 0}, logic_node_type_electric, false, "Electric not connected"},
        {{0, 1, 0}, logic_node_type_electric, true, ""},
        {inputs, logic_node_type_on_off, false, "Input not connected"},
    };
    for (const auto& s : steps)
    {
        gate->set_node_connected(s.at.x, s.at.y, s.at.z, s.kind, s.connected);
        EXPECT_EQ(text_of(gate->get_error_text()), s.message) << s.message;
        // The error flag and the text must agree: an empty text means no error.
        EXPECT_EQ(gate->has_error(), std::string(s.message) != "") << s.message;
    }

    // Without an electric node the port's count of 0 is no error.
    c_scene_vehicle_component_logic_gate* plain = place(definition("gate_bool_and"));
    const mm_vec3_s32 at = plain->input_bool_1.node->position;
    EXPECT_TRUE(plain->has_error());
    plain->set_node_connected(at.x, at.y, at.z, logic_node_type_on_off, true);
    const mm_vec3_s32 other = plain->input_bool_2.node->position;
    plain->set_node_connected(other.x, other.y, other.z, logic_node_type_on_off, true);
    // This port has no node in the plain definition, so a count of 0 has to be told apart from a
    // port that exists and is unwired.
    EXPECT_EQ(plain->input_electric.editor_connected, 0u);
    EXPECT_FALSE(plain->has_error());
}

TEST_F(logic_gate_presentation, the_marker_bubble_shows_the_error_lines)
{
    component_definition& speaker = definition("gate_bool_not");
    add_test_logic_node(speaker, logic_node_mode_input, logic_node_type_audio, {0, 2, 0});
    add_test_logic_node(speaker, logic_node_mode_output, logic_node_type_audio, {0, 3, 0});
    c_scene_vehicle_component_logic_gate* gate = place(speaker);
    const mm_vec3_s32 input = gate->input_bool_1.node->position;
    // Wires the block's on/off input, which leaves just the two audio ports to report.
    gate->set_node_connected(input.x, input.y, input.z, logic_node_type_on_off, true);

    error_marker_ui ui(file_system);
    // Called before a marker exists, the update must not create a bubble; refresh then brings the
    // marker that the bubble belongs to.
    gate->update_error_tooltip(ui.ui.ctx, ui.layer);
    EXPECT_EQ(gate->error_tooltip, nullptr) << "no bubble without a marker";
    ui.refresh(*gate);
    error_marker_ui::expect_standard_bubble(*gate);
    EXPECT_EQ(error_marker_ui::bubble_text(*gate), "Audio not connected\nAudio not connected");
}

TEST_F(logic_gate_presentation, hover_text_shows_the_clock_and_the_temperature_by_detail)
{
    c_scene_vehicle_component_logic_gate* probe = place(definition("temperature_probe"));
    c_scene_vehicle_component_logic_gate* clock = place(definition("clock"));
    c_scene_vehicle_component_logic_gate* gate = place(definition("gate_bool_and"));
    probe->output_float_1.value = 20.0f;
    clock->output_float_1.value = 0.49652776f;
    // Set before the slot lines are taken below, so that they and the tooltip describe the same
    // input value.
    gate->input_bool_1.value = true;
    const mm_vec3 point{};
    const auto name_of = [&](c_scene_vehicle_component_logic_gate* g) {
        mm_string name;
        g->get_name_at(name, point);
        return text_of(name);
    };
    // Builds the expected line from the node's own label and type, so the table holds just the
    // value and not the wording of the label.
    const auto line = [](const component_logic_node_definition* node, const char* value) {
        return text_of(tooltip_substitute_value(uint32_t(node->type), node->label, mm_string(value)));
    };
    mm_string slot_lines;
    gate->get_slot_tooltip(slot_lines);
    // If this were empty, the last case of the table could not tell detail 2 from detail 1.
    ASSERT_FALSE(slot_lines.empty());

    // Detail 0 gives the name alone, 1 adds the bare reading and 2 the full slot line. The gate
    // has no reading of its own to show at detail 1. In Fahrenheit 20 becomes 20 * 9 / 5 + 32 =
    // 68. The clock's 0.49652776 of a day is a hair under 715 minutes, so it is cut to 714, which
    // is 11:54.
    const struct
    {
        c_scene_vehicle_component_logic_gate* block;
        bool fahrenheit;
        int32_t detail;
        std::string after_name;
    } cases[] = {
        {probe, false, 0, ""},
        {probe, false, 1, "\n<1>20.00"},
        {probe, true, 1, "\n<1>68.00"},
        {probe, true, 2, line(probe->output_float_1.node, "68.00")},
        {probe, false, 2, line(probe->output_float_1.node, "20.00")},
        {clock, false, 0, ""},
        {clock, false, 1, "\n<1>11:54"},
        {gate, false, 1, ""},
        {gate, false, 2, text_of(slot_lines)},
    };
    for (const auto& c : cases)
    {
        // The probe's flag for Fahrenheit is is_inverted. It is written for each case because the
        // cases share their blocks; the stored reading stays at 20 and the conversion shows in the
        // text.
        c.block->is_inverted = c.fahrenheit;
        mm_string out;
        c.block->get_tooltip(out, point, c.detail);
        EXPECT_EQ(text_of(out), name_of(c.block) + c.after_name) << c.after_name;
    }
}

TEST_F(logic_gate_presentation, a_day_fraction_reads_as_hours_and_cut_minutes)
{
    // Values outside the day are held at its ends and not wrapped round: 7.5 gives 23:59 and not
    // 12:00, and a full 1.0 gives 23:59 as well. NaN compares false with everything, so a plain
    // range check can miss it; it has to come out as 00:00.
    const struct
    {
        float fraction;
        const char* text;
    } cases[] = {
        {0.0f, "00:00"},         {0.5f, "12:00"},
        {0.49652776f, "11:54"},  {1.0f, "23:59"},
        {7.5f, "23:59"},         {-0.25f, "00:00"},
        {std::numeric_limits<float>::quiet_NaN(), "00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_of(format_time_of_day(c.fraction)), c.text) << c.fraction;
}

TEST_F(logic_gate_presentation, lit_parts_follow_the_power_of_the_electric_port)
{
    c_scene_vehicle_component_logic_gate* compass = place(definition("compass_sensor"));
    // The lit part is drawn while this input is on; without it there would be no record to
    // measure.
    compass->input_bool_1_val = true;
    // Brightness is the charge times what the emp leaves, which reaches 0 at 300: emp 150 with
    // charge 0.5 gives 0.5 * 0.5 = 0.25. At 400 it stays at 0 and does not go negative. Infinite
    // batteries and a lit view both give 1, whatever emp and charge say.
    const struct
    {
        bool infinite;
        bool show_lit;
        uint32_t emp;
        float charge;
        float brightness;
    } cases[] = {
        {false, false, 0, 1.0f, 1.0f},   {false, false, 150, 1.0f, 0.5f}, {false, false, 150, 0.5f, 0.25f},
        {false, false, 300, 1.0f, 0.0f}, {false, false, 400, 1.0f, 0.0f}, {true, false, 400, 0.0f, 1.0f},
        {false, true, 300, 0.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        game_settings_get_game_mode_settings().infinite_batteries = c.infinite;
        compass->input_electric.emp = c.emp;
        compass->input_electric.island_charge = c.charge;
        EXPECT_FLOAT_EQ(compass->get_power_brightness(c.show_lit), c.brightness);
        c_mesh_render_list list;
        vehicle_component_draw_args args;
        args.show_lit = c.show_lit;
        compass->draw(list, mm_mat4_f64{}, mm_mat4_f64{}, false, args);
        const std::vector<const mesh_draw_record*> lit = records_of(list, mesh_draw_record::material_additive);
        // A part without power is still submitted, with intensity 0, so the count is 1 in the dark
        // cases too.
        ASSERT_EQ(lit.size(), 1u);
        EXPECT_FLOAT_EQ(lit[0]->intensity, c.brightness) << c.emp;
    }
}

TEST_F(logic_gate_presentation, the_compass_needle_points_along_world_z_as_far_as_the_tilt_allows)
{
    component_definition& d = definition("compass_sensor");
    c_scene_vehicle_component_logic_gate* compass = place(d);
    compass->color_additive = math_color8_from_u32(0xFF3366CCu);
    const double t = 0.3;
    // The needle is at right angles to the up axis and as near to world z as that permits. Tilted
    // by 0.3, up (0, cos, sin) and needle (0, -sin, cos) have a dot product of 0, and the needle
    // keeps a z of about 0.955. With up along world x the cross product of the two is zero, yet
    // the needle must still come out as world z.
    const struct
    {
        const char* label;
        mm_vec3_f64 up;
        mm_vec3_f64 needle;
    } cases[] = {
        {"upright", {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}},
        {"lying with its up axis along world x", {1.0, 0.0, 0.0}, {0.0, 0.0, 1.0}},
        // Across world x and the up axis both ways have z = 0: the cross product's is taken.
        {"lying with its up axis along world -z", {0.0, 0.0, -1.0}, {0.0, -1.0, 0.0}},
        {"tilted about x", {0.0, std::cos(t), std::sin(t)}, {0.0, -std::sin(t), std::cos(t)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A block frame whose second column is the up axis, placed at (1, 2, 3).
        mm_mat4_f64 world;
        // Picks a side at right angles to up. This works because the rows have an up.x of exactly
        // 0 or 1; a row with up partly along x would get a skewed frame and need another choice.
        // The third axis is side cross up, which makes the frame right-handed.
        const mm_vec3_f64 side = std::fabs(c.up.x) > 0.5 ? mm_vec3_f64{0.0, 1.0, 0.0} : mm_vec3_f64{1.0, 0.0, 0.0};
        const mm_vec3_f64 third{side.y * c.up.z - side.z * c.up.y, side.z * c.up.x - side.x * c.up.z,
                                side.x * c.up.y - side.y * c.up.x};
        const mm_vec3_f64 axes[3] = {side, c.up, third};
        for (int k = 0; k < 3; ++k)
            world.m[k * 4 + 0] = axes[k].x, world.m[k * 4 + 1] = axes[k].y, world.m[k * 4 + 2] = axes[k].z;
        math_mat4_f64_translation(world) = {1.0, 2.0, 3.0};

        c_mesh_render_list list;
        // Switching the compass off removes the lit part, while the opaque needle is still drawn
        // and still turns.
        compass->input_bool_1_val = false;
        compass->draw(list, world, world, false, vehicle_component_draw_args{});
        const std::vector<const mesh_draw_record*> needle = records_of(list, mesh_draw_record::material_opaque);
        ASSERT_EQ(needle.size(), 1u);
        EXPECT_TRUE(records_of(list, mesh_draw_record::material_additive).empty()) << "unlit while switched off";
        expect_near(column(needle[0]->world, 0), c.needle, "first axis");
        expect_near(column(needle[0]->world, 1), c.up, "second axis");
        expect_near(math_mat4_f64_translation(needle[0]->world), {1.0, 2.0, 3.0}, "at the block");
        EXPECT_EQ(needle[0]->colors[0], 0xFF3366CCu);
        EXPECT_FLOAT_EQ(needle[0]->intensity, 1.0f);
    }

    // In a preview the needle takes the preview colour and nothing is lit.
    c_mesh_render_list list;
    vehicle_component_draw_args preview;
    preview.show_lit = true;
    preview.override_colors = true;
    preview.override_color = math_color8_from_u32(0xFF00FF00u);
    compass->input_bool_1_val = true;
    compass->draw(list, mm_mat4_f64{}, mm_mat4_f64{}, false, preview);
    // The input is on and a lit view is asked for, yet one record comes out: the override colour
    // suppresses the lit part that would otherwise be the second.
    ASSERT_EQ(list.meshes.size(), 1u);
    EXPECT_EQ(list.meshes.get(0).colors[0], 0xFF00FF00u);
    // Moving parts off: nothing.
    c_mesh_render_list none;
    vehicle_component_draw_args still;
    still.draw_moving_parts = false;
    compass->draw(none, mm_mat4_f64{}, mm_mat4_f64{}, false, still);
    EXPECT_TRUE(none.meshes.empty());
}

TEST_F(logic_gate_presentation, vane_rotor_and_clock_hands_turn_about_the_up_axis)
{
    game_settings_get_game_mode_settings().infinite_batteries = true;
    for (const uint8_t mirror : {uint8_t(0), uint8_t(2)})
    {
        SCOPED_TRACE(int(mirror));
        // Stays valid across the second call of definition below, because growing the vector moves
        // the pointers and not the definitions.
        component_definition& wind_definition = definition("wind_sensor", mirror);
        // Mirrored variants draw the meshes of the unmirrored one, as in the library.
        if (mirror != 0)
            wind_definition.variants[0] = &definition("wind_sensor");
        c_scene_vehicle_component_logic_gate* wind = place(wind_definition);
        // The vane's angle is given in turns, so 0.25 is a quarter turn, while output_float_val is
        // the rotor's own angle in radians.
        wind->output_float_2.value = 0.25f;
        wind->output_float_val = 0.5f;
        c_mesh_render_list list;
        mm_mat4_f64 world;
        math_mat4_f64_translation(world) = {5.0, 0.0, 0.0};
        wind->draw(list, world, world, false, vehicle_component_draw_args{});
        const std::vector<const mesh_draw_record*> parts = records_of(list, mesh_draw_record::material_opaque);
        ASSERT_EQ(parts.size(), 2u);
        const double sy = mirror != 0 ? -1.0 : 1.0;
        // The vane a quarter turn about up: its first axis (x mirrored never) goes to -z.
        expect_near(column(parts[0]->world, 0), {0.0, 0.0, -1.0}, "vane x");
        // The mirror turns the second axis over and leaves the first one as it was, so the vane
        // points the same way in both variants.
        expect_near(column(parts[0]->world, 1), {0.0, sy, 0.0}, "vane y, mirrored");
        // The rotor above it (below when mirrored), turned by its own angle the other way
        // when the mirror is odd.
        expect_near(math_mat4_f64_translation(parts[1]->world), {5.0, sy * 0.312, 0.0}, "rotor");
        // The rotor's angle adds to the vane's: pi / 2 + 0.5 is about 2.07, and mirrored pi / 2 -
        // 0.5 is about 1.07. A turn by that angle about y takes the x axis to (cos, 0, -sin).
        const double spin = pi / 2.0 + sy * 0.5;
        expect_near(column(parts[1]->world, 0), {std::cos(spin), 0.0, -std::sin(spin)}, "rotor x");
    }

    c_scene_vehicle_component_logic_gate* clock = place(definition("clock"));
    // A quarter of a day is six o'clock, half a round of a twelve-hour dial.
    clock->output_float_1.value = 0.25f;
    // Both hands are drawn whether the clock is on or off; the switch adds three lit parts.
    const struct
    {
        bool on;
        size_t lit;
    } cases[] = {{false, 0}, {true, 3}};
    for (const auto& c : cases)
    {
        clock->input_bool_1_val = c.on;
        c_mesh_render_list list;
        clock->draw(list, mm_mat4_f64{}, mm_mat4_f64{}, false, vehicle_component_draw_args{});
        const std::vector<const mesh_draw_record*> hands = records_of(list, mesh_draw_record::material_opaque);
        ASSERT_EQ(hands.size(), 2u);
        // Six o'clock: the hour hand half a turn round, the minute hand twelve whole turns
        // round and stretched along its length.
        expect_near(column(hands[0]->world, 0), {-1.0, 0.0, 0.0}, "hour hand");
        // The columns are compared without normalising, so the scale shows in them: 1.6 along the
        // hand and 0.6 across it. The hour hand above has length 1.
        expect_near(column(hands[1]->world, 0), {1.6, 0.0, 0.0}, "minute hand");
        expect_near(column(hands[1]->world, 2), {0.0, 0.0, 0.6}, "minute hand width");
        const std::vector<const mesh_draw_record*> lit = records_of(list, mesh_draw_record::material_additive);
        EXPECT_EQ(lit.size(), c.lit);
    }
}

TEST_F(logic_gate_presentation, the_laser_beam_and_dot_go_to_their_queues)
{
    // With full power the cases below differ just in the switches and the damage.
    game_settings_get_game_mode_settings().infinite_batteries = true;
    component_definition& d = definition("laser_distance_sensor");
    d.flags |= c_scene_vehicle_component_logic_gate::flag_infrared;
    // Moves the beam's start 0.1 up from the block's origin, which is why it is expected at 10.0 +
    // 0.1 = 10.1.
    d.constraint_pos_parent = {0.0f, 0.1f, 0.0f};
    c_scene_vehicle_component_logic_gate* laser = place(d);
    laser->output_float_1.value = 42.0f;
    laser->sensing_for_write().beam_hit_position = {0.0, 42.0, 0.0};
    laser->sensing_for_write().beam_hit_position_previous = {0.0, 41.0, 0.0};
    laser->is_infrared = true;
    // The beam needs the first input on and no damage; the dot needs the beam and the second input
    // as well. The third row has the dot's input on and still expects no dot, because the laser is
    // off.
    const struct
    {
        bool enabled, dot;
        uint32_t damage;
        size_t beams, dots;
    } cases[] = {
        {true, true, 0, 1, 1}, {true, false, 0, 1, 0}, {false, true, 0, 0, 0}, {true, true, 1, 0, 0},
    };
    for (const auto& c : cases)
    {
        laser->input_bool_1_val = c.enabled;
        laser->input_bool_2_val = c.dot;
        laser->damage = c.damage;
        c_mesh_render_list list;
        mm_mat4_f64 world;
        math_mat4_f64_translation(world) = {0.0, 10.0, 0.0};
        vehicle_component_draw_args args;
        // The laser does not wait for the moving parts.
        args.draw_moving_parts = false;
        laser->draw(list, world, world, false, args);
        // Asserted and not just expected, since the record is fetched by index further down and
        // must exist.
        ASSERT_EQ(list.lasers.size(), c.beams);
        ASSERT_EQ(list.lights.size(), c.dots);
        EXPECT_TRUE(list.meshes.empty());
        if (c.beams != 0)
        {
            const laser_beam_record& beam = list.lasers.get(0);
            EXPECT_FLOAT_EQ(beam.length, 42.0f);
            EXPECT_TRUE(beam.infrared);
            expect_near(math_mat4_f64_translation(beam.transform), {0.0, 10.1, 0.0}, "beam start");
            expect_near(column(beam.transform, 1), {0.0, 1.0, 0.0}, "beam axis");
        }
        if (c.dots != 0)
        {
            // A red light at the hit point, 20 b by 2 b by 2 b with b between 0.5 and 1.
            const light_record& dot = list.lights.get(0);
            // The hit position is already in world space: the block stands at y = 10, yet the dot
            // is expected at 42 and not at 52. The position of the previous hit goes into the
            // other end.
            expect_near(dot.start, {0.0, 42.0, 0.0}, "dot");
            expect_near(dot.end, {0.0, 41.0, 0.0}, "previous dot");
            EXPECT_GE(dot.color.x, 10.0f);
            EXPECT_LE(dot.color.x, 20.0f);
            // The brightness b is not fixed, so green and blue are checked against red: b = 0.5
            // gives 10, 1 and 1.
            EXPECT_FLOAT_EQ(dot.color.y, dot.color.x / 10.0f);
            EXPECT_FLOAT_EQ(dot.color.z, dot.color.x / 10.0f);
            EXPECT_EQ(dot.range, 5.0f);
            EXPECT_EQ(dot.flag, 1);
            EXPECT_EQ(dot.night_vision_only, 1) << "an infrared laser";
        }
    }
}

TEST_F(logic_gate_presentation, a_swivelling_laser_turns_its_beam_by_an_eighth_turn_per_unit)
{
    component_definition& d = definition("laser_distance_sensor");
    d.flags |= c_scene_vehicle_component_logic_gate::flag_infrared | c_scene_vehicle_component_logic_gate::flag_pivot;
    c_scene_vehicle_component_logic_gate* laser = place(d);
    laser->input_bool_1_val = true;
    const double h = std::sqrt(0.5);
    // One unit of pivot is 45 degrees, where sine and cosine are both h, about 0.707. Pivot x
    // leans the beam towards world x, pivot y towards negative z, and the sign of the pivot turns
    // the lean round. The beam runs along the second axis of its transform.
    const struct
    {
        mm_vec2 pivot;
        mm_vec3_f64 axis;
    } cases[] = {
        {{0.0f, 0.0f}, {0.0, 1.0, 0.0}},
        {{1.0f, 0.0f}, {h, h, 0.0}},
        {{0.0f, 1.0f}, {0.0, h, -h}},
        {{-1.0f, 0.0f}, {-h, h, 0.0}},
    };
    for (const auto& c : cases)
    {
        laser->pivot = c.pivot;
        c_mesh_render_list list;
        laser->draw(list, mm_mat4_f64{}, mm_mat4_f64{}, false, vehicle_component_draw_args{});
        ASSERT_EQ(list.lasers.size(), 1u);
        expect_near(column(list.lasers.get(0).transform, 1), c.axis, "beam axis");
    }
}

TEST_F(logic_gate_presentation, the_editor_draws_the_compass_from_parts_with_its_needle_in_the_editor_colour)
{
    c_scene_vehicle_component_logic_gate* compass = place(definition("compass_sensor"));
    c_scene_vehicle_component_logic_gate* probe = place(definition("temperature_probe"));
    block_shape_meshes shapes{};
    c_mesh_render_list list;
    compass->draw_editor(shapes, list, mm_mat4_f64{}, false, 0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u);
    // The main mesh's three lists, the needle alone (no lit part in a preview), then the
    // surfaces.
    c_mesh_render_list surfaces;
    // Drawn on their own to learn how many records the surfaces add, so the count below holds
    // whatever number of surface meshes the definition has.
    compass->definition->draw_surfaces(shapes, surfaces, mm_mat4_f64{}, 0, 0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0);
    ASSERT_FALSE(surfaces.meshes.empty());
    ASSERT_EQ(list.meshes.size(), 4u + surfaces.meshes.size());
    // Index 3 is the first record after the main mesh's three lists. Moving the needle elsewhere
    // in the draw order would break this lookup.
    const mesh_draw_record& needle = list.meshes.get(3);
    EXPECT_EQ(needle.material_class, uint32_t(mesh_draw_record::material_opaque));
    EXPECT_EQ(needle.colors[0], 0xFF0000FFu);
    // Shows that the record is the needle's own mesh, the third set of the definition, and not
    // another opaque part.
    EXPECT_EQ(needle.geometry.object, compass->definition->mesh_sets[2].geometry.object);

    // Other types draw as their definition does.
    c_mesh_render_list own;
    c_mesh_render_list plain;
    probe->draw_editor(shapes, own, mm_mat4_f64{}, false, 1u, 2u, 3u);
    probe->definition->draw(shapes, plain, mm_mat4_f64{}, 0, 1u, 2u, 3u, 0);
    // Compares the number of records, not their contents.
    EXPECT_EQ(own.meshes.size(), plain.meshes.size());
    // This query separates the two types: the compass with its turning needle answers true, the
    // probe false.
    EXPECT_FALSE(probe->is_drawn_dynamically());
    EXPECT_TRUE(compass->is_drawn_dynamically());
}

} // namespace
