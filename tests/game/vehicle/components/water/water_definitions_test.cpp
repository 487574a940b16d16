/*
 * Checks what fluid blocks made from the generated definitions contain and how they are drawn,
 * without ticking them. The first test walks a table of block names: it loads each definition,
 * makes the component and compares its bound nodes, meshes and sounds with the row. The second
 * writes the state that places moving parts straight into a block, draws it into a mesh list and
 * reads the world matrices back. Each definition sits in a local declared before its block, so
 * that it outlives the block made from it.
 */
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include "support/component_records.h"
#include "support/generated_definitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using water_definitions = test_generated_definitions;
using water = c_scene_vehicle_component_water;

// The ports each generated fluid block binds: fluid nodes, number outputs, on/off input,
// number inputs, electric, torque; then whether it names a compartment sample cell, moving
// parts and the "water" or "steam" sound.
TEST_F(water_definitions, every_fluid_block_binds_the_ports_its_kind_uses)
{
    // The rows fill these fields by position. A 0 in a bool column or a false in an int column
    // still compiles, so a value that slips by one column shows up only as a failed expectation.
    struct
    {
        const char* name;
        int32_t kind;
        int fluids, outputs;
        bool on_off;
        int inputs;
        bool electric, torque, moving_part;
        const char* sound;
    } rows[] = {
        {"water_compartment_sensor", 0, 1, 0, false, 0, false, false, false, nullptr},
        {"water_measure", 1, 0, 2, false, 0, false, false, false, nullptr},
        {"watercannon", 2, 1, 0, false, 2, true, false, true, nullptr},
        {"water_nozzle", 2, 1, 0, false, 1, true, false, false, nullptr},
        {"fluid_valve_flow", 3, 2, 0, false, 0, false, false, false, nullptr},
        {"fluid_valve_on_off", 4, 2, 0, true, 0, true, false, false, nullptr},
        {"fluid_valve_variable", 5, 2, 0, false, 1, true, false, false, nullptr},
        {"fluid_pressure", 6, 2, 1, false, 0, false, false, false, nullptr},
        {"water_spawner", 7, 0, 0, false, 0, false, false, false, nullptr},
        {"fluid_tank_small", 8, 2, 1, false, 0, false, false, false, nullptr},
        {"fluid_tank_large", 8, 2, 1, false, 0, false, false, false, nullptr},
        {"fluid_radiator_electric", 9, 2, 1, true, 0, true, false, true, nullptr},
        {"fluid_radiator_electric_5", 9, 2, 1, true, 0, true, false, true, nullptr},
        {"fluid_filter", 10, 2, 0, false, 0, false, false, false, nullptr},
        {"water_jet", 11, 1, 0, false, 3, true, true, true, nullptr},
        {"water_suction_duct", 12, 1, 0, false, 0, false, false, false, "steam"},
        {"catalytic_converter", 13, 2, 0, false, 0, false, false, false, nullptr},
        {"turbocharger", 14, 2, 0, false, 0, false, true, false, nullptr},
        {"water_inlet", 15, 1, 0, false, 0, false, false, false, nullptr},
        {"heat_exchanger_9_9", 16, 4, 2, false, 0, false, false, false, nullptr},
        {"intercooler", 17, 4, 2, false, 0, false, false, false, nullptr},
        {"air_exchanger_5_3", 18, 4, 2, false, 0, false, false, false, nullptr},
        {"physics_flooder", 19, 0, 0, false, 0, false, false, false, nullptr},
        {"fluid_valve_on_off_manual", 21, 2, 0, false, 0, false, false, true, "water"},
        {"water_pump_manual", 22, 2, 0, false, 0, false, false, true, nullptr},
        {"steam_whistle", 23, 1, 0, true, 0, false, false, false, "steam"},
        {"desalinator", 24, 2, 0, false, 0, false, false, false, nullptr},
        {"slurry_filter", 25, 4, 0, false, 0, false, false, false, nullptr},
        {"distillation_tray", 26, 1, 0, false, 0, false, false, false, nullptr},
        {"fluid_filter_v2", 27, 2, 0, false, 0, false, false, false, nullptr},
        {"separator", 28, 3, 0, false, 0, false, true, false, nullptr},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto definition = load(row.name);
        ASSERT_NE(definition, nullptr);
        auto block = make_component<water>(*definition);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->get_kind(), row.kind);
        const c_vehicle_fluid_slot* fluids[] = {&block->fluid_1, &block->fluid_2, &block->fluid_3, &block->fluid_4};
        // Ports are expected to be bound from the first slot upwards, so a count is enough to say
        // which ones exist. For the separator's 3, fluid_1 to fluid_3 need a node and fluid_4 must
        // have none. Comparing for equality makes a surplus port fail as well as a lacking one.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(fluids[i]->node != nullptr, i < row.fluids) << "fluid " << i;
        EXPECT_EQ(block->output_measure.node != nullptr, row.outputs > 0);
        EXPECT_EQ(block->output_measure_2.node != nullptr, row.outputs > 1);
        EXPECT_EQ(block->input_switch.node != nullptr, row.on_off);
        const c_vehicle_logic_slot* inputs[] = {&block->input_pivot, &block->input_pitch, &block->input_pitch_2};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(inputs[i]->node != nullptr, i < row.inputs) << "input " << i;
        EXPECT_EQ(block->input_electric.node != nullptr, row.electric);
        EXPECT_EQ(block->torque_value.node != nullptr, row.torque);
        const mm_vec3_s32& sample = definition->compartment_sample_pos;
        // The check runs one way: a kind that uses no compartment may carry any offset. The sum of
        // squares is zero only for (0, 0, 0), so an offset along one axis passes, negative or not,
        // while the block's own cell does not.
        if (water::kind_uses_compartment(row.kind))
        {
            EXPECT_NE(sample.x * sample.x + sample.y * sample.y + sample.z * sample.z, 0);
        }
        EXPECT_EQ(definition->get_primary().mesh_sets[2].loaded != 0, row.moving_part);
        // In this table these two kinds are the turbocharger and water_pump_manual rows, which
        // must have a pump pressure above a token amount.
        if (row.kind == 14 || row.kind == 22)
        {
            EXPECT_GT(definition->pump_pressure, 0.01f);
        }
        if (row.sound != nullptr)
        {
            const c_sfx_definition* sfx = definition->find_sfx_definition(mm_string(row.sound));
            // The two assertions protect the lines after them from a null definition and an empty
            // layer list. A failure here ends the whole test, so the later rows are then not
            // looked at.
            ASSERT_NE(sfx, nullptr);
            ASSERT_FALSE(sfx->layers.empty());
            EXPECT_FALSE(sfx->layers.get(0).start_sound.file_name.empty());
        }
    }
}

// The moving parts at their matrices: the cannon's barrel follows its mount, the handles
// turn with their blends and the jet shows both deflectors.
TEST_F(water_definitions, moving_parts_are_drawn_where_their_state_puts_them)
{
    // Draws one block with both matrices set to the same translation and hands the list back by
    // value, so drawings made before and after a state change can be compared. The preview flag
    // reaches the block as show_lit.
    const auto draw = [](water& block, bool preview) {
        c_mesh_render_list list;
        vehicle_component_draw_args args;
        args.show_lit = preview;
        const mm_mat4_f64 world = math_mat4_f64_make_translation(1.0, 2.0, 3.0);
        block.draw(list, world, world, false, args);
        return list;
    };
    auto cannon_definition = load("watercannon");
    auto cannon = make_component<water>(*cannon_definition);
    cannon->input_rotation = {0.5f, -0.25f};
    const c_mesh_render_list cannon_parts = draw(*cannon, false);
    // At least two meshes are needed because the barrel is looked up as the last one in the list.
    // Drawing another part after it would make the matrix comparison below read the wrong mesh.
    ASSERT_GE(cannon_parts.meshes.size(), 2u);
    const mm_mat4_f64 barrel =
        math_mat4_f64_mul(math_mat4_f64_make_translation(1.0, 2.0, 3.0), cannon->get_cannon_barrel_matrix());
    const mesh_draw_record& last = cannon_parts.meshes.get(cannon_parts.meshes.size() - 1);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(last.world.m[i], barrel.m[i], 1e-9) << i;
    // The barrel sits half a metre above the mount; a pitch below 0 (a raising input) lifts it.
    const mm_vec3_f64 muzzle = math_mat4_f64_transform_point(cannon->get_cannon_barrel_matrix(), {0.0, 0.0, 1.0});
    EXPECT_NEAR(muzzle.y, 0.5 + std::sin(0.25), 1e-6);

    auto valve_definition = load("fluid_valve_on_off_manual");
    auto valve = make_component<water>(*valve_definition);
    // Drawn before the blend is touched, as the resting pose that the open one is compared with.
    const c_mesh_render_list closed = draw(*valve, false);
    ASSERT_FALSE(closed.meshes.empty());
    valve->handle_blend.current = 1.0f;
    const c_mesh_render_list open = draw(*valve, false);
    ASSERT_EQ(open.meshes.size(), closed.meshes.size());
    // A quarter turn about x takes the handle's y axis onto z.
    EXPECT_NEAR(open.meshes.get(0).world.m[6], 1.0, 1e-9);
    // Elements 4 to 6 hold the direction of the part's y axis. Closed, the axis still points along
    // y, so element 5 is 1; fully open, it points along z and element 6 is 1 instead.
    EXPECT_NEAR(closed.meshes.get(0).world.m[5], 1.0, 1e-9);

    auto pump_definition = load("water_pump_manual");
    auto pump = make_component<water>(*pump_definition);
    pump->pump_phase = 0.25f;
    const c_mesh_render_list swung = draw(*pump, false);
    const c_mesh_render_list previewed = draw(*pump, true);
    ASSERT_FALSE(swung.meshes.empty());
    // A phase of 0.25 tilts the handle by 0.4 radians, which leaves cos(0.4), about 0.921, in the
    // y part of its y axis. The cosine is the same for both signs, so this line does not pin down
    // the direction of the swing.
    EXPECT_NEAR(swung.meshes.get(0).world.m[5], std::cos(-0.4), 1e-6);
    EXPECT_NEAR(previewed.meshes.get(0).world.m[5], 1.0, 1e-9) << "a preview shows the handle at rest";

    auto jet_definition = load("water_jet");
    auto jet = make_component<water>(*jet_definition);
    const c_mesh_render_list deflectors = draw(*jet, false);
    // Two deflectors made of the same meshes give an even count, however many meshes one of them
    // has.
    EXPECT_EQ(deflectors.meshes.size() % 2, 0u);
    EXPECT_FALSE(deflectors.meshes.empty());

    auto tank_definition = load("fluid_tank_small");
    auto tank = make_component<water>(*tank_definition);
    // A block without moving parts has nothing whose matrix changes, so it must not ask for
    // dynamic drawing.
    EXPECT_FALSE(tank->is_drawn_dynamically());
}

} // namespace
