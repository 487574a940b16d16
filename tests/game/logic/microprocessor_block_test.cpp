/*
 * Exercises the microprocessor block as a vehicle component: ports, ticking, damage, saving,
 * mirroring, placement and script start. A design's input and output nodes become ports on refresh
 * and registration, and an update carries values from the input ports through the bridges to the
 * output ports. Blocks are either placed in a body, often saved and read back, or used alone, in
 * which case the test refreshes the definition and then registers the slots itself. The damage
 * tests share one pass-through design, so an output equal to the input means that the nodes ran.
 */
#include "engine/audio/c_audio_manager.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"
#include "game/logic/microprocessor_component_list.h"
#include "game/logic/nodes/composite/c_microprocessor_component_lua_script.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/framework/tick/vehicle_tick_context.h"

#include "support/microprocessor_block_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Holds the arguments that update needs and a ready-made pass-through block.
class microprocessor_block : public test_microprocessor_blocks
{
protected:
    void SetUp() override
    {
        test_microprocessor_blocks::SetUp();
        // The arguments only point at the tick context, so both are members and live as long as
        // the test.
        args.tick = &tick;
    }

    // A block at `voxel` whose 2 x 1 design passes its number input straight to its number
    // output, saved with its body and read back into `body`.
    c_scene_vehicle_component_microprocessor* pass_through_block(c_scene_vehicle_body& body,
                                                                 const mm_vec3_s32& voxel = {})
    {
        // The first body is temporary. The returned block belongs to `body`, so it has been
        // through a save and a read and stays valid while `body` does.
        c_scene_vehicle_body built;
        auto block = make_block(0, voxel);
        block->design.width = 2;
        block->design.length = 1;
        microprocessor_io_node& in = test_add_io_node(block->design, logic_node_type_number, logic_node_mode_input, 0);
        microprocessor_io_node& out =
            test_add_io_node(block->design, logic_node_type_number, logic_node_mode_output, 1);
        // Wires bridge to bridge with no node between, which is why a value arrives in the tick it
        // was set.
        test_wire_bridges(in, out);
        place(built, std::move(block));
        // A function that returns a value cannot use the ASSERT macros, so a failed read is only
        // recorded here and the callers check the pointer.
        EXPECT_TRUE(read_body(body, write_body(built)));
        return block_at(body, 0);
    }

    // The output after one tick with the input at `value`.
    float tick_with(c_scene_vehicle_component_microprocessor& block, float value)
    {
        // Setting the port, updating and reading the port must follow in this order, since the
        // update does the copying.
        block.input_number_ports.get(0)->value = value;
        block.update(args);
        return block.output_number_ports.get(0)->value;
    }

    vehicle_tick_context tick;
    vehicle_component_update_args args;
};

TEST_F(microprocessor_block, a_read_block_passes_its_input_through_in_the_same_tick)
{
    c_scene_vehicle_body body;
    c_scene_vehicle_component_microprocessor* block = pass_through_block(body);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(body.voxel_map.get_count(), 2u);
    ASSERT_EQ(block->get_logic_slot_count(), 2u);
    // Slots are numbered with the number input ahead of the number output.
    EXPECT_EQ(block->get_logic_slot(0), block->input_number_ports.get(0));
    EXPECT_EQ(block->get_logic_slot(1), block->output_number_ports.get(0));
    // The burst test depends on this phase: its 9 running and 26 resting ticks hold for phase 4.
    EXPECT_EQ(block->fault_phase, 4u);
    EXPECT_EQ(tick_with(*block, 3.5f), 3.5f);
    EXPECT_EQ(tick_with(*block, -1.25f), -1.25f);
}

TEST_F(microprocessor_block, damage_one_runs_in_bursts_by_the_fault_phase)
{
    c_scene_vehicle_body body;
    c_scene_vehicle_component_microprocessor* block = pass_through_block(body);
    ASSERT_NE(block, nullptr);
    block->set_damage(1);
    // Phase 4: runs 9 ticks, rests 26, and the counter is back at 0 on tick 35.
    std::string runs;
    for (uint32_t t = 1; t <= 35; ++t)
    {
        // A resting block puts 0 on its output, so reading back the 2 marks a tick on which the
        // nodes ran.
        runs += tick_with(*block, 2.0f) == 2.0f ? 'r' : '.';
        if (t < 35)
        {
            // The counter advances on resting ticks as well as running ones. Tick 35, the sum of 9
            // and 26, is left out because it wraps to 0 there.
            EXPECT_EQ(block->damage_counter, t) << t;
        }
    }
    EXPECT_EQ(runs, std::string(9, 'r') + std::string(26, '.'));
    EXPECT_EQ(block->damage_counter, 0u);
    // The 36th tick begins a new burst, with the counter at 1 again.
    EXPECT_EQ(tick_with(*block, 2.0f), 2.0f);
    EXPECT_EQ(block->damage_counter, 1u);
}

TEST_F(microprocessor_block, damage_two_zeroes_every_output_and_freezes_the_nodes)
{
    c_scene_vehicle_body body;
    c_scene_vehicle_component_microprocessor* block = pass_through_block(body);
    ASSERT_NE(block, nullptr);
    // Leaves a 6 in the output bridge, which the frozen nodes must still hold later.
    ASSERT_EQ(tick_with(*block, 6.0f), 6.0f);
    // Index 1 is the output, as the input node was added to the design first.
    auto* out_bridge = static_cast<c_microprocessor_logic_node_output_f32*>(
        block->design.nodes.get(1)->bridge->outputs.get(0));
    block->set_damage(2);
    // Any number other than 0 will do; it shows that the counter neither advances nor is cleared
    // while the block is stopped.
    block->damage_counter = 7;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tick_with(*block, 9.0f), 0.0f);
    // The zeros were written to the port alone. The bridge behind it keeps the last computed 6,
    // although the input was already 9.
    EXPECT_EQ(out_bridge->value, 6.0f);
    EXPECT_EQ(block->damage_counter, 7u);
    // Stopping clears outputs but leaves the input port as it was set.
    EXPECT_EQ(block->input_number_ports.get(0)->value, 9.0f);
    // Repaired, the nodes resume from where they stopped.
    block->set_damage(0);
    EXPECT_EQ(tick_with(*block, 9.0f), 9.0f);
}

TEST_F(microprocessor_block, stopped_outputs_of_every_kind_fall_to_zero)
{
    auto block = make_block();
    block->design.width = 5;
    block->design.length = 1;
    // One output of each kind, laid along the five voxels in x, so each kind has a single port at
    // index 0.
    const int32_t kinds[] = {logic_node_type_on_off, logic_node_type_number, logic_node_type_composite,
                             logic_node_type_video, logic_node_type_audio};
    for (int32_t i = 0; i < 5; ++i)
        test_add_io_node(block->design, kinds[i], logic_node_mode_output, i);
    // This block is not placed in a body, so both steps are done by hand. The refresh comes first,
    // as registration works from the refreshed definition.
    block->refresh_from_definition();
    block->register_slots();
    ASSERT_EQ(block->get_logic_slot_count(), 5u);
    // Each port is given something other than its default, so a kind left out of the clearing
    // would keep its value and fail below.
    block->output_bool_ports.get(0)->value = true;
    block->output_number_ports.get(0)->value = 4.0f;
    block->output_composite_ports.get(0)->edit_value().bools = 3;
    block->output_composite_ports.get(0)->edit_value().values[31] = 1.0f;
    block->output_video_ports.get(0)->value.camera_vehicle_id = 5;
    block->output_audio_ports.get(0)->edit_value().resize(64);
    // Damage 3 stops the outputs in the same way as damage 2.
    block->set_damage(3);
    block->update(args);
    EXPECT_FALSE(block->output_bool_ports.get(0)->value);
    EXPECT_EQ(block->output_number_ports.get(0)->value, 0.0f);
    EXPECT_EQ(block->output_composite_ports.get(0)->value().bools, 0u);
    EXPECT_EQ(block->output_composite_ports.get(0)->value().values[31], 0.0f);
    EXPECT_EQ(block->output_video_ports.get(0)->value.camera_vehicle_id, 0u);
    EXPECT_EQ(block->output_audio_ports.get(0)->value().count, 0u);
}

// Ports are handed to bridges by walking the design's list, not by position on the block. A bridge
// gets a port only if its direction and its kind agree with the node, and skipped nodes must not
// use up a port that belongs to a later one.
TEST_F(microprocessor_block, bridges_bind_to_ports_in_io_node_order)
{
    auto block = make_block();
    microprocessor_definition& design = block->design;
    design.width = 3;
    design.length = 2;
    // A sits after B on the block but comes first in the list.
    microprocessor_io_node& a = test_add_io_node(design, logic_node_type_number, logic_node_mode_input, 2, 1);
    microprocessor_io_node& b = test_add_io_node(design, logic_node_type_number, logic_node_mode_input, 0, 0);
    // An on/off node of no direction has an output bridge but no port; the output after it
    // keeps the one port there is.
    microprocessor_io_node& odd = test_add_io_node(design, logic_node_type_on_off, 2, 1, 0);
    microprocessor_io_node& lamp = test_add_io_node(design, logic_node_type_on_off, logic_node_mode_output, 1, 1);
    // A number node still holding an on/off bridge (a file may pair them so) claims nothing,
    // or it would take the on/off input after it.
    microprocessor_io_node& stale = test_add_io_node(design, logic_node_type_on_off, logic_node_mode_input, 2, 0);
    // Changing the type after the bridge was made leaves a number node with an on/off bridge. It
    // still yields a number input port, which stays unbound.
    stale.node.type = logic_node_type_number;
    microprocessor_io_node& button = test_add_io_node(design, logic_node_type_on_off, logic_node_mode_input, 0, 1);
    block->refresh_from_definition();
    block->register_slots();
    // The casts are unchecked, so each helper may be used only on a node whose bridge is of that
    // kind. That is why the stale node goes through bound_button and not bound_in.
    auto bound_in = [](microprocessor_io_node& io) {
        return static_cast<c_microprocessor_logic_node_input_f32*>(io.bridge->inputs.get(0))->bound_slot;
    };
    auto bound_out = [](microprocessor_io_node& io) {
        return static_cast<c_microprocessor_logic_node_output_bool*>(io.bridge->outputs.get(0))->bound_slot;
    };
    auto bound_button = [](microprocessor_io_node& io) {
        return static_cast<c_microprocessor_logic_node_input_bool*>(io.bridge->inputs.get(0))->bound_slot;
    };
    // Three number inputs: a, b and the stale node.
    ASSERT_EQ(block->input_number_ports.size(), 3u);
    EXPECT_EQ(bound_in(a), block->input_number_ports.get(0));
    EXPECT_EQ(bound_in(b), block->input_number_ports.get(1));
    ASSERT_EQ(block->input_bool_ports.size(), 1u);
    EXPECT_EQ(bound_button(stale), nullptr);
    EXPECT_EQ(bound_button(button), block->input_bool_ports.get(0));
    // The first port belongs to a, at x = 2, although b sits nearer to the origin.
    EXPECT_EQ(block->input_number_ports.get(0)->node->position.x, 2);
    ASSERT_EQ(block->output_bool_ports.size(), 1u);
    EXPECT_EQ(bound_out(odd), nullptr);
    EXPECT_EQ(bound_out(lamp), block->output_bool_ports.get(0));

    // A moved off the footprint loses its port, and B moves up to the first.
    a.node.position = {3, 0, 0};
    // With a width of 3 the valid cells are 0 to 2, so x = 3 falls outside. Registering again must
    // also clear the binding that a held before.
    block->refresh_from_definition();
    block->register_slots();
    ASSERT_EQ(block->input_number_ports.size(), 2u);
    EXPECT_EQ(bound_in(a), nullptr);
    EXPECT_EQ(bound_in(b), block->input_number_ports.get(0));
}

TEST_F(microprocessor_block, a_run_time_save_keeps_only_on_off_number_and_composite_ports)
{
    c_scene_vehicle_body built;
    auto made = make_block();
    made->design.width = 6;
    made->design.length = 1;
    const int32_t kinds[] = {logic_node_type_on_off, logic_node_type_number, logic_node_type_composite,
                             logic_node_type_video, logic_node_type_audio, logic_node_type_number};
    // Even indices are inputs and odd ones outputs: on/off in, number out, composite in, video
    // out, audio in, number out.
    for (int32_t i = 0; i < 6; ++i)
        test_add_io_node(made->design, kinds[i], i % 2 == 0 ? logic_node_mode_input : logic_node_mode_output, i);
    c_scene_vehicle_component_microprocessor* block = place(built, std::move(made));
    // Ports are given values different from their defaults, because defaults are dropped from the
    // state. The second number output is left alone to show that.
    block->input_bool_ports.get(0)->value = true;
    block->output_number_ports.get(0)->value = 2.5f;
    block->input_composite_ports.get(0)->edit_value().bools = 5;
    block->input_audio_ports.get(0)->edit_value().resize(16);
    block->damage_counter = 3;

    const std::string state = write_state(built);
    for (const char* kept : {"<ib0 ", "<of0 ", "<ic0>", "damage_counter=\"3\""})
        EXPECT_NE(state.find(kept), std::string::npos) << kept << "\n" << state;
    // The video output and the audio input are not stored; the second number output is at
    // its default and dropped.
    for (const char* dropped : {"of1", "ov", "ia", "audio", "video"})
        EXPECT_EQ(state.find(dropped), std::string::npos) << dropped << "\n" << state;

    c_scene_vehicle_body copy;
    // The state is applied to a body that has already been read, since the ports must exist before
    // their values can be restored.
    ASSERT_TRUE(read_body(copy, write_body(built)));
    read_state(copy, state);
    c_scene_vehicle_component_microprocessor* loaded = block_at(copy, 0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->input_bool_ports.get(0)->value);
    EXPECT_EQ(loaded->output_number_ports.get(0)->value, 2.5f);
    EXPECT_EQ(loaded->input_composite_ports.get(0)->value().bools, 5u);
    // The 16 samples set before the save are gone, and the port starts empty.
    EXPECT_EQ(loaded->input_audio_ports.get(0)->value().count, 0u);
    EXPECT_EQ(loaded->damage_counter, 3u);
}

TEST_F(microprocessor_block, a_mirrored_variant_mirrors_the_designs_shape)
{
    struct shape_case
    {
        uint32_t mirror_flags;
        mm_vec3_s32 min, max;
        mm_vec3_s32 node_cell;
    };
    // A 3 x 2 design with one input at (2, 0, 1).
    const shape_case cases[] = {
        {0, {0, 0, 0}, {2, 0, 1}, {2, 0, 1}},
        {1, {-2, 0, 0}, {0, 0, 1}, {-2, 0, 1}},
        {4, {0, 0, -1}, {2, 0, 0}, {2, 0, -1}},
        {5, {-2, 0, -1}, {0, 0, 0}, {-2, 0, -1}},
    };
    for (const shape_case& c : cases)
    {
        SCOPED_TRACE(c.mirror_flags);
        auto block = make_block(c.mirror_flags);
        block->design.width = 3;
        block->design.length = 2;
        test_add_io_node(block->design, logic_node_type_number, logic_node_mode_input, 2, 1);
        block->refresh_from_definition();
        block->register_slots();
        const mm_vec3_s32 min = block->get_voxel_min(), max = block->get_voxel_max();
        EXPECT_EQ(std::vector<int32_t>({min.x, min.y, min.z}), std::vector<int32_t>({c.min.x, c.min.y, c.min.z}));
        EXPECT_EQ(std::vector<int32_t>({max.x, max.y, max.z}), std::vector<int32_t>({c.max.x, c.max.y, c.max.z}));
        // The lookup takes the mirrored cell, and must return the same definition as the search by
        // index, mode and type below.
        const component_logic_node_definition* node = block->find_logic_node_at(c.node_cell);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node, block->find_logic_node(0, logic_node_mode_input, logic_node_type_number));
        EXPECT_EQ(block->find_logic_node(0, logic_node_mode_output, logic_node_type_number), nullptr);
        EXPECT_EQ(block->find_logic_node(1, logic_node_mode_input, logic_node_type_number), nullptr);
        EXPECT_EQ(block->input_number_ports.get(0)->node, node);
        // One unit of mass per voxel, 3 * 2 = 6.
        EXPECT_EQ(block->get_mass(), 6.0f);
        // 6 tops, 6 bottoms and 10 sides; the side at the far end of x faces the mirrored way.
        EXPECT_EQ(block->get_surface_count(), 22u);
        // Face 0 looks along +x and face 1 along -x.
        const int32_t far_face = (c.mirror_flags & 1u) ? 1 : 0;
        // One end of the x range is 0, so max.x + min.x is the far column: 2 unmirrored and 0 - 2
        // = -2 mirrored.
        EXPECT_NE(block->find_surface({c.max.x + c.min.x, 0, 0}, far_face), nullptr);
        // The origin voxel has a neighbour on that side, so no surface is made between them.
        EXPECT_EQ(block->find_surface({0, 0, 0}, far_face), nullptr);
        EXPECT_TRUE(block->has_buoyancy_surface(c.node_cell, 3));
        EXPECT_FALSE(block->has_buoyancy_surface(c.node_cell, 2));
    }
}

TEST_F(microprocessor_block, a_placed_block_takes_its_cells_and_faces_from_the_design)
{
    c_scene_vehicle_body body;
    auto made = make_block(0, {1, 0, 0});
    made->design.width = 2;
    made->design.length = 3;
    // Turned a quarter about y: the block's +x runs along the body's -z.
    const int32_t turned[9] = {0, 0, -1, 0, 1, 0, 1, 0, 0};
    // The rotation has to be set before placing, because the body takes the block's cells at that
    // moment.
    std::copy(std::begin(turned), std::end(turned), made->rotation);
    c_scene_vehicle_component_microprocessor* block = place(body, std::move(made));
    EXPECT_EQ(body.voxel_map.get_count(), 6u);
    // The body's -z face is the block's +x face, which only the far column has.
    EXPECT_NE(block->find_surface({1, 0, 2}, 5), nullptr);
    EXPECT_EQ(block->find_surface({0, 0, 2}, 5), nullptr);
}

TEST_F(microprocessor_block, the_runtime_starts_scripts_with_the_vehicle_id)
{
    c_scene_vehicle_body body;
    auto made = make_block();
    auto* script = static_cast<c_microprocessor_component_lua_script*>(
        create_microprocessor_node(c_microprocessor_component_lua_script::type));
    // The group owns the script from here on; the pointer is kept for the checks below.
    made->design.group.nodes.push_back_owned(script);
    c_scene_vehicle_component_microprocessor* block = place(body, std::move(made));
    EXPECT_TRUE(block->has_tooltip());
    // Binding passes the vehicle id, 77, and must come before attaching, which starts the script
    // with that id.
    block->bind_compartment(body.hull, 77, 3);
    c_audio_manager audio;
    block->attach_runtime(audio);
    EXPECT_EQ(script->start_value, 77u);
    EXPECT_EQ(script->host.status, lua_script_status_running);
    block->update(args);
    // The audio manager is a local declared after the body and is destroyed first, so the block is
    // detached while the manager still exists.
    block->detach_runtime();
}

} // namespace
