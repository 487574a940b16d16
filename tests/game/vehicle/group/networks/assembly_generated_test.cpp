/*
 * Places generated blocks in a body, writes that body to XML, reads it into a second one and runs
 * the network assembly on the copy. The copy's parts are then looked up by voxel, and their group
 * pointers are compared with each other or with the networks returned. Modular engines, trains and
 * rockets need match_couplings before their groups are built, while the shaft test goes straight
 * to build_transmission_networks. Networks are collected in queues owned by the test, so their
 * number shows how many separate groups were found.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/components/modular_engine/c_scene_vehicle_component_modular_engine.h"
#include "game/vehicle/components/solid_rocket/c_scene_vehicle_component_solid_rocket.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/components/train/c_scene_vehicle_component_train.h"
#include "game/vehicle/group/networks/solid_rocket_propellant.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "tests/support/document_text.h"
#include "tests/support/generated_definitions.h"
#include "tests/support/vehicle_body_fixtures.h"

#include <gtest/gtest.h>

namespace
{

// The generated blocks joined as a player joins them, the body passed through its file
// element before it is assembled, as a vehicle file brings it.
class assembly_generated : public test_generated_definitions
{
protected:
    void SetUp() override
    {
        // Tests find blocks by name among these loaded definitions, so a block used in a new test
        // has to be added here first.
        for (const char* name : {"steam_piston", "trans_straight", "modular_engine_crankshaft",
                                 "modular_engine_cylinder_straight", "train_wheels", "train_wheels_dynamic_x1_small",
                                 "solid_rocket_nozzle_small", "solid_rocket_small", "modular_engine_crankshaft_3x3",
                                 "modular_engine_piston_3x3", "modular_engine_power_manifold_3x3",
                                 "modular_engine_alternator", "modular_engine_crankshaft_converter_3x3",
                                 "modular_engine_crankshaft_5x5", "modular_engine_piston_5x5",
                                 "modular_engine_power_manifold_5x5", "modular_engine_starter",
                                 "modular_engine_crankshaft_converter_5x5", "modular_engine_crankshaft_3x1"})
            library.primary_definitions.push_back(
                library.load_definition(file_system, resources, mm_string(name), sounds));
        // One context serves both writing and reading, so both directions resolve blocks against
        // the same library and cover the same structure data.
        context.definition_library = &library;
        context.flags = vehicle_serialise_context::flag_structure;
    }

    const component_definition& get(const char* name)
    {
        const component_definition* definition =
            component_definition_library::find_variant(&library, mm_string(name), 0);
        EXPECT_NE(definition, nullptr) << name;
        return *definition;
    }

    // The body written as a vehicle file's body element and read back into `read`.
    void through_file(c_scene_vehicle_body& made, c_scene_vehicle_body& read)
    {
        // The last argument is 1 for the document being written and 0 for the one being read; the
        // serialise calls are otherwise the same in both directions.
        mm_document out(mm_document_xml, 1);
        out.serialise_child_with(out.archive, "body", false, [&](mm_document& d, mm_xml_node* node) {
            EXPECT_TRUE(made.serialise(context, d, node, 3));
        });
        // Going through plain text means that only what the XML holds can reach the second body;
        // nothing is shared through the document objects.
        const std::string text = xml_of(out);
        mm_document in(mm_document_xml, 0);
        ASSERT_TRUE(in.from_string(mm_string(text.c_str())));
        in.serialise_child_with(in.archive, "body", false, [&](mm_document& d, mm_xml_node* node) {
            EXPECT_TRUE(read.serialise(context, d, node, 3));
        });
        // Catches a part lost or added on the way through the file, before a test blames the
        // assembly for it.
        ASSERT_EQ(read.components.size(), made.components.size());
    }

    // Null has two causes: no component at the voxel, or one of another class. Callers assert on
    // the result before using it.
    template <class component_t>
    component_t* read_at(c_scene_vehicle_body& body, const mm_vec3_s32& voxel)
    {
        c_scene_vehicle_component_base* found = body.find_component_at_voxel(voxel);
        return found != nullptr ? dynamic_cast<component_t*>(found) : nullptr;
    }

    component_definition_library library;
    vehicle_serialise_context context;
};

// A half turn about y: x and z change sign and y stays, so a side facing +z comes to face -z. The
// matrix is symmetric, so it reads the same by rows or by columns.
constexpr int32_t turned_about_up[9] = {-1, 0, 0, 0, 1, 0, 0, 0, -1};

// Runs the same shaft line twice, once with a piston at both ends and once with the far end open,
// to show that a network needs something to connect.
TEST_F(assembly_generated, shafts_carry_torque_between_pistons)
{
    const component_definition& piston = get("steam_piston");
    const component_definition& straight = get("trans_straight");
    for (bool closed : {true, false})
    {
        c_scene_vehicle_body made;
        place_test_component(made, piston, {0, 0, 0});
        // Shafts fill z 1 to 3, leaving z 4 for the second piston with no gap in the line.
        for (int32_t z = 1; z <= 3; ++z)
            ASSERT_NE(place_test_component(made, straight, {0, 0, z}), nullptr);
        // Turned round so that its shaft side faces back along -z towards the line, as the first
        // piston's faces +z.
        if (closed)
            place_test_component(made, piston, {0, 0, 4}, turned_about_up);
        c_scene_vehicle_body body;
        through_file(made, body);
        auto* a = read_at<c_scene_vehicle_component_steam>(body, {0, 0, 0});
        auto* b = read_at<c_scene_vehicle_component_steam>(body, {0, 0, 4});
        ASSERT_NE(a, nullptr);
        // The far piston must be found exactly when it was placed; in the open pass b stays null
        // and is not used again.
        ASSERT_EQ(b != nullptr, closed);
        mm_queue_owned<torque_network> torque;
        mm_queue_owned<fluid_network> fluid;
        body.build_transmission_networks(torque, fluid);
        if (closed)
        {
            // One network for the whole line, and both pistons point at that very object.
            ASSERT_EQ(torque.size(), 1u);
            EXPECT_EQ(a->torque_ports[0].island, torque.get(0));
            EXPECT_EQ(b->torque_ports[0].island, torque.get(0));
        }
        else
        {
            // Three shafts with a single piston make no network at all, and the piston's port
            // keeps a null island.
            EXPECT_TRUE(torque.empty());
            EXPECT_EQ(a->torque_ports[0].island, nullptr);
        }
    }
}

// The smallest engine: two crankshafts in a row along z and one cylinder on top of the first. It
// checks the grouping and then the sums the group derives from its parts.
TEST_F(assembly_generated, modular_engine_of_crankshafts_and_a_cylinder)
{
    const component_definition* crank = &get("modular_engine_crankshaft");
    const component_definition* cylinder = &get("modular_engine_cylinder_straight");
    c_scene_vehicle_body made;
    place_test_component(made, *crank, {0, 0, 0});
    place_test_component(made, *crank, {0, 0, 1});
    place_test_component(made, *cylinder, {0, 1, 0});
    c_scene_vehicle_body body;
    through_file(made, body);
    using part = c_scene_vehicle_component_modular_engine;
    auto* k1 = read_at<part>(body, {0, 0, 0});
    auto* k2 = read_at<part>(body, {0, 0, 1});
    auto* c = read_at<part>(body, {0, 1, 0});
    ASSERT_TRUE(k1 != nullptr && k2 != nullptr && c != nullptr);
    // Has to come before the assembly, which groups parts by the couplings matched here. It runs
    // on the body that was read back, since that is the one assembled.
    body.match_couplings();
    mm_queue_owned<manifold_network> manifolds;
    mm_queue_owned<engine_network> engines;
    body.assemble_modular_engines(manifolds, engines);
    ASSERT_EQ(engines.size(), 1u);
    ASSERT_EQ(manifolds.size(), 1u);
    const engine_network& engine = *engines.get(0);
    EXPECT_EQ(engine.member_count, 3u);
    EXPECT_EQ(engine.cylinder_count, 1u);
    EXPECT_EQ(k2->engine_island, k1->engine_island);
    EXPECT_EQ(c->engine_island, k1->engine_island);
    // The sum starts at 1 and adds the force of each member. With 2 for a crankshaft and 3 for the
    // cylinder it would be 1 + 2 * 2 + 3 = 8.
    EXPECT_FLOAT_EQ(engine.max_force, 1.0f + 2.0f * crank->engine_max_force + cylinder->engine_max_force);
    // Also starts at 1, then adds 40 for each voxel of the cylinder, so a one-voxel cylinder would
    // give 41. The crankshafts add nothing.
    EXPECT_FLOAT_EQ(manifolds.get(0)->cylinder_volume, 1.0f + 40.0f * float(cylinder->voxels.size()));
}

// A size-3 (or size-5) shaft carries a cylinder of its size on +y, a pulley of its size in
// front with an accessory on its belt, and an adapter behind down to the next smaller shaft:
// one group of six parts.
TEST_F(assembly_generated, modular_engines_of_size_three_and_five_parts)
{
    struct
    {
        const char *shaft, *cylinder, *pulley, *accessory, *adapter, *smaller;
        int32_t size;
    } engines_of_size[] = {
        {"modular_engine_crankshaft_3x3", "modular_engine_piston_3x3", "modular_engine_power_manifold_3x3",
         "modular_engine_alternator", "modular_engine_crankshaft_converter_3x3", "modular_engine_crankshaft", 3},
        {"modular_engine_crankshaft_5x5", "modular_engine_piston_5x5", "modular_engine_power_manifold_5x5",
         "modular_engine_starter", "modular_engine_crankshaft_converter_5x5", "modular_engine_crankshaft_3x3", 5},
    };
    for (const auto& e : engines_of_size)
    {
        // Adds the size to any failure message, since both rows run the same assertions.
        SCOPED_TRACE(e.size);
        // Integer division gives the centre cell of an odd size: 1 for size 3 and 2 for size 5.
        const int32_t middle = e.size / 2;
        // The smaller shaft's coupling sits in its own middle.
        const int32_t smaller_middle = e.size == 5 ? 1 : 0;
        c_scene_vehicle_body made;
        place_test_component(made, get(e.shaft), {0, 0, 0});
        // The shaft takes cells 0 to size - 1 in y, so y = size is the first cell above it.
        place_test_component(made, get(e.cylinder), {0, e.size, 0});
        place_test_component(made, get(e.pulley), {0, 0, 1});
        // Just beyond the pulley on +x, at the height of its centre and in its own z layer.
        place_test_component(made, get(e.accessory), {e.size, middle, 1});
        place_test_component(made, get(e.adapter), {0, 0, -1});
        // Lines up the two centres. For size 3 the offset is 1 - 0 = 1 and for size 5 it is 2 - 1
        // = 1, so both rows place the smaller shaft at {1, 1, -2}, right behind the adapter at z
        // -1.
        place_test_component(made, get(e.smaller), {middle - smaller_middle, middle - smaller_middle, -2});
        c_scene_vehicle_body body;
        through_file(made, body);
        body.match_couplings();
        mm_queue_owned<manifold_network> manifolds;
        mm_queue_owned<engine_network> engines;
        body.assemble_modular_engines(manifolds, engines);
        ASSERT_EQ(engines.size(), 1u);
        // Shaft, cylinder, pulley, accessory, adapter and smaller shaft. A count below 6 means
        // that one of the couplings did not match.
        EXPECT_EQ(engines.get(0)->member_count, 6u);
        EXPECT_EQ(engines.get(0)->cylinder_count, 1u);
        EXPECT_EQ(manifolds.size(), 1u);
    }
}

// The long size-3 shaft carries eight size-1 cylinders round its three cells.
TEST_F(assembly_generated, modular_engine_long_shaft_carries_eight_small_cylinders)
{
    const component_definition& cylinder = get("modular_engine_cylinder_straight");
    c_scene_vehicle_body made;
    place_test_component(made, get("modular_engine_crankshaft_3x1"), {0, 0, 0});
    // One cylinder above each cell of the shaft, at x 0, 1 and 2, which gives the 3 counted below.
    for (int32_t x = 0; x < 3; ++x)
        place_test_component(made, cylinder, {x, 1, 0});
    c_scene_vehicle_body body;
    through_file(made, body);
    body.match_couplings();
    mm_queue_owned<manifold_network> manifolds;
    mm_queue_owned<engine_network> engines;
    body.assemble_modular_engines(manifolds, engines);
    ASSERT_EQ(engines.size(), 1u);
    EXPECT_EQ(engines.get(0)->cylinder_count, 3u);
}

// Two independent checks, each on its own body: neighbouring bogies join only when their kinds
// agree, and a rocket group adds up the propellant of its parts.
TEST_F(assembly_generated, bogies_of_two_gauges_and_a_rocket_stack)
{
    c_scene_vehicle_body made_trains;
    place_test_component(made_trains, get("train_wheels"), {0, 0, 0});
    place_test_component(made_trains, get("train_wheels"), {0, 0, 1});
    place_test_component(made_trains, get("train_wheels_dynamic_x1_small"), {0, 0, 2});
    c_scene_vehicle_body trains;
    through_file(made_trains, trains);
    using bogie = c_scene_vehicle_component_train;
    auto* b0 = read_at<bogie>(trains, {0, 0, 0});
    auto* b1 = read_at<bogie>(trains, {0, 0, 1});
    auto* b2 = read_at<bogie>(trains, {0, 0, 2});
    ASSERT_TRUE(b0 != nullptr && b1 != nullptr && b2 != nullptr);
    trains.match_couplings();
    trains.assemble_trains();
    // Three bogies in a row give two groups: the two equal ones share the first, and the small one
    // gets its own although it is right beside them.
    ASSERT_EQ(trains.phase_wheels.size(), 2u);
    EXPECT_EQ(b0->train_group, b1->train_group);
    EXPECT_NE(b2->train_group, b1->train_group);

    const component_definition* nozzle = &get("solid_rocket_nozzle_small");
    const component_definition* segment = &get("solid_rocket_small");
    c_scene_vehicle_body made_stack;
    place_test_component(made_stack, *nozzle, {0, 0, 0});
    place_test_component(made_stack, *segment, {0, -1, 0});
    c_scene_vehicle_body stack;
    through_file(made_stack, stack);
    using rocket = c_scene_vehicle_component_solid_rocket;
    auto* first = read_at<rocket>(stack, {0, 0, 0});
    auto* second = read_at<rocket>(stack, {0, -1, 0});
    ASSERT_TRUE(first != nullptr && second != nullptr);
    stack.match_couplings();
    // A precondition for the sum below rather than a result of the assembly.
    ASSERT_EQ(nozzle->rocket_type, 0);
    rocket_fuel_network charge;
    first->main_nozzle = 1;
    // The charge starts with the nozzle's own propellant, before any part is joined to it.
    charge.fuel_capacity = solid_rocket_propellant(first->definition);
    // Starts at the nozzle and reaches the segment through the matched coupling, pointing the
    // segment at this charge. The test plays the caller's part and supplies the network itself.
    c_scene_vehicle_body::join_rocket_group(first, &charge, true);
    EXPECT_EQ(second->rocket_island, &charge);
    // The nozzle counts twice, once from the starting value and once from the join, which also
    // adds the part it starts from. With 3 for the nozzle and 5 for the segment, 3 grows to 3 + 3
    // + 5 = 11.
    EXPECT_EQ(charge.fuel_capacity,
              2 * solid_rocket_propellant(nozzle) + solid_rocket_propellant(segment));
}

} // namespace
