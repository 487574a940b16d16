/*
 * Checks that generated engine and jet engine definitions turn into components with the right
 * ports, meshes and sounds, and that those components draw as their state says. Each test loads a
 * definition by name, builds a component from it and inspects the two side by side. The first two
 * tests look at what is bound and loaded; the last sets state fields by hand, calls draw and reads
 * the records it adds to a list.
 */
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/components/engine/c_scene_vehicle_component_engine.h"
#include "game/vehicle/components/jet_engine/c_scene_vehicle_component_jet_engine.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include "support/component_records.h"
#include "support/generated_definitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace
{

using engine_definitions = test_generated_definitions;

TEST_F(engine_definitions, engine_binds_every_port_and_has_its_sounds_and_crank)
{
    auto definition = load("engine");
    auto engine = make_component<c_scene_vehicle_component_engine>(*definition);
    ASSERT_NE(engine, nullptr);
    // Naming the base pointer type lets one braced list hold slots of different classes. The
    // static_cast back down is unchecked, so only logic slots may be added here.
    for (const c_vehicle_slot_base* port : std::initializer_list<const c_vehicle_slot_base*>{
             &engine->throttle_input, &engine->on_off_input, &engine->rps_output, &engine->temperature_output})
        EXPECT_NE(static_cast<const c_vehicle_logic_slot*>(port)->node, nullptr);
    for (const c_vehicle_fluid_slot* port : {&engine->fuel_port, &engine->air_port, &engine->coolant_in_port,
                                             &engine->coolant_out_port, &engine->exhaust_port_1,
                                             &engine->exhaust_port_2})
        EXPECT_NE(port->node, nullptr);
    EXPECT_NE(engine->torque_port.node, nullptr);
    EXPECT_NE(engine->electric_port.node, nullptr);
    // Matches the six fluid ports named above, so a seventh one registered without a check of its
    // own fails here.
    EXPECT_EQ(engine->slots.fluid.size(), 6u);
    EXPECT_GT(definition->engine_max_force, 0.0f);
    EXPECT_GT(definition->electric_magnitude, 0.0f);
    EXPECT_NE(definition->mesh_sets[2].loaded, 0);
    for (const char* name : {"engine", "starter"})
    {
        const c_sfx_definition* sfx = definition->find_sfx_definition(mm_string(name));
        ASSERT_NE(sfx, nullptr) << name;
        ASSERT_FALSE(sfx->layers.empty()) << name;
        EXPECT_FALSE(sfx->layers.get(0).loop_sound.file_name.empty()) << name;
    }
}

TEST_F(engine_definitions, jet_parts_of_every_type_with_their_nodes_and_links)
{
    // One row per part, with its type number and the ports and links it must have. The intake has
    // no previous part, the exhausts have no next one and the rest have both. Type 4 comes twice
    // because its two nozzles differ in the electric port, so the type alone does not settle the
    // ports.
    struct
    {
        const char* name;
        int32_t type;
        bool on_off, number, electric, fluid, torque, previous, next;
    } rows[] = {
        {"jet_engine_intake_large", 0, false, false, false, false, false, false, true},
        {"jet_engine_compressor", 1, true, false, true, false, false, true, true},
        {"jet_engine_combustion_chamber", 2, false, true, false, true, false, true, true},
        {"jet_engine_turbine_small", 3, false, false, true, false, true, true, true},
        {"jet_engine_exhaust_basic", 4, true, true, false, true, false, true, false},
        {"jet_engine_exhaust_rotating", 4, true, true, true, true, false, true, false},
        {"jet_engine_duct_straight", 5, false, false, false, false, false, true, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto definition = load(row.name);
        auto part = make_component<c_scene_vehicle_component_jet_engine>(*definition);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->get_part_type(), row.type);
        // Comparing for equality checks both directions: a port that is bound although its row
        // says false fails too.
        EXPECT_EQ(part->input_bool.node != nullptr, row.on_off);
        EXPECT_EQ(part->input_f32.node != nullptr, row.number);
        EXPECT_EQ(part->electric_port.node != nullptr, row.electric);
        EXPECT_EQ(part->input_fluid.node != nullptr, row.fluid);
        EXPECT_EQ(part->torque_port.node != nullptr, row.torque);
        EXPECT_EQ(!definition->jet_engine_connections_prev.empty(), row.previous);
        EXPECT_EQ(!definition->jet_engine_connections_next.empty(), row.next);
    }

    auto intake = load("jet_engine_intake_large");
    EXPECT_GT(intake->force_emitter_blade_physics_length, 0.75f);
    auto turbine = load("jet_engine_turbine_small");
    EXPECT_GT(turbine->electric_magnitude, 0.0f);
    auto nozzle = load("jet_engine_exhaust_basic");
    EXPECT_GE(nozzle->door_up_dist, 1u);
    // The vectoring nozzle's moving part and its flame are two lists of one set.
    auto vectoring = load("jet_engine_exhaust_rotating");
    EXPECT_NE(vectoring->flags & c_scene_vehicle_component_jet_engine::flag_vectoring, 0u);
    EXPECT_NE(vectoring->mesh_sets[2].loaded, 0);
    EXPECT_FALSE(vectoring->mesh_sets[2].opaque_ranges.empty());
    EXPECT_FALSE(vectoring->mesh_sets[2].additive_ranges.empty());
    auto turning = make_component<c_scene_vehicle_component_jet_engine>(*vectoring);
    ASSERT_NE(turning, nullptr);
    EXPECT_NE(turning->input_f32_2.node, nullptr);
}

TEST_F(engine_definitions, crank_and_vectoring_nozzle_draw_turned_and_the_flame_only_while_hot)
{
    const vehicle_component_draw_args args;
    const mm_mat4_f64 world;
    auto definition = load("engine");
    auto engine = make_component<c_scene_vehicle_component_engine>(*definition);
    ASSERT_NE(engine, nullptr);
    // A quarter turn about the shaft (x) this frame, none the frame before.
    engine->crank_angle = std::numbers::pi_v<float> / 2.0f;
    // The previous angle is expected to be the current one less a sixtieth of rps: pi/2 - (pi/2 *
    // 60) / 60 = 0. Changing only one of the two fields turns the previous matrix away from what
    // is checked below.
    engine->rps = std::numbers::pi_v<float> / 2.0f * 60.0f;
    c_mesh_render_list crank;
    engine->draw(crank, world, world, false, args);
    ASSERT_FALSE(crank.meshes.empty());
    const mesh_draw_record& turned = crank.meshes.get(0);
    // For a turn about x, m[0] stays 1, m[5] is the cosine and m[6] the sine up to sign. At pi/2
    // that gives 1, 0 and 1; fabs leaves the turning direction open.
    EXPECT_NEAR(turned.world.m[0], 1.0, 1e-6);
    EXPECT_NEAR(turned.world.m[5], 0.0, 1e-6);
    EXPECT_NEAR(std::fabs(turned.world.m[6]), 1.0, 1e-6);
    EXPECT_NEAR(turned.previous_world.m[5], 1.0, 1e-6);

    auto vectoring = load("jet_engine_exhaust_rotating");
    auto nozzle = make_component<c_scene_vehicle_component_jet_engine>(*vectoring);
    ASSERT_NE(nozzle, nullptr);
    // Draws at the given outlet temperature into a fresh list and returns how many records are
    // additive. It uses EXPECT because a fatal ASSERT returns void, which a lambda with a result
    // cannot do.
    const auto additive_records = [&](float temp_out) {
        nozzle->temp_out = temp_out;
        c_mesh_render_list list;
        nozzle->draw(list, world, world, false, args);
        uint32_t additive = 0;
        for (const mesh_draw_record& record : list.meshes)
            additive += record.material_class == mesh_draw_record::material_additive;
        // The nozzle still has to draw when cold, so a count of zero cannot come from an empty
        // list.
        EXPECT_FALSE(list.meshes.empty());
        return additive;
    };
    EXPECT_EQ(additive_records(0.0f), 0u);
    EXPECT_GT(additive_records(1.0f), 0u);
}

} // namespace
