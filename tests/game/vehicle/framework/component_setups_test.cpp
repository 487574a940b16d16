/*
 * Builds vehicle blocks from definitions and checks the state they start in: which node each port
 * is bound to, the order in which the block lists its slots, and the first values of its fields.
 * Definitions are either loaded by name from the generated set or written here as short XML
 * holding just the nodes a case needs. The ports are compared by address, so a right count with
 * the wrong port or order still fails. Bound ports point at nodes owned by the definition, or by
 * the microcontroller's own design, so each test keeps its definition alive for as long as the
 * block.
 */
#include "game/logic/c_scene_vehicle_component_microprocessor.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_dock.h"
#include "game/vehicle/components/inventory/c_scene_vehicle_component_inventory.h"
#include "game/vehicle/components/nuclear/c_scene_vehicle_component_nuclear.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/framework/create_vehicle_component.h"

#include "support/component_records.h"
#include "support/definition_files.h"
#include "support/generated_definitions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Only the fault phase test passes a voxel; the other tests leave it at its default because their
// results do not depend on the position.
template <class component_t>
std::unique_ptr<component_t> make(const component_definition& definition, mm_vec3_s32 voxel = {})
{
    return make_component<component_t>(definition, voxel);
}

// Collects the slot pointers in index order, so that comparing two vectors checks count, order and
// identity in one step. Unbound ports appear here too, since a slot is listed whether or not it
// has a node.
std::vector<c_vehicle_logic_slot*> logic_list(c_scene_vehicle_component_extended_base& component)
{
    std::vector<c_vehicle_logic_slot*> list;
    for (uint32_t i = 0; i < component.get_logic_slot_count(); ++i)
        list.push_back(component.get_logic_slot(i));
    return list;
}

// Logic nodes as a definition file lists them: "type:mode" each.
std::string definition_with_nodes(int32_t type, const std::string& keys, const std::vector<std::string>& nodes)
{
    // The keys are pasted in unchanged as attributes of the definition element, so the caller
    // writes them with their quotes; an empty string adds none.
    std::string xml = "<definition type=\"" + std::to_string(type) + "\" " + keys + "><logic_nodes>";
    for (const std::string& node : nodes)
    {
        // "3:1" gives type 3 and mode 1. The colon is required: without one, find returns npos,
        // npos + 1 wraps to 0, and both attributes would receive the whole string.
        std::size_t colon = node.find(':');
        xml += "<logic_node type=\"" + node.substr(0, colon) + "\" mode=\"" + node.substr(colon + 1) + "\"/>";
    }
    return xml + "</logic_nodes></definition>";
}

class component_setups : public test_definition_files
{
};

class component_setups_generated : public test_generated_definitions
{
};

TEST_F(component_setups_generated, the_microcontroller_fault_phase_follows_its_voxel)
{
    std::unique_ptr<component_definition> definition = load("microprocessor");
    struct phase_case
    {
        mm_vec3_s32 voxel;
        uint32_t phase;
    };
    // The expected values follow (31744 + 7 * x + the y and z terms) mod 30, taken unsigned. The
    // origin gives 31744 mod 30 = 4, one step in x adds 7 to make 11, and x = -1 gives 31737 mod
    // 30 = 27. The last two rows push the sum below zero, where a signed remainder would differ:
    // -1 could not give 15, but 4294967295 mod 30 does.
    const phase_case cases[] = {
        {{0, 0, 0}, 4}, {{1, 0, 0}, 11}, {{-1, 0, 0}, 27}, {{0, 1, 1}, 28},
        // 31744 - 700000 as an unsigned 32-bit value, 4294299040, has remainder 10.
        {{-100000, 0, 0}, 10},
        // The sum is -1, read as 4294967295.
        {{-4535, 0, 0}, 15},
    };
    for (const phase_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.voxel.x << "," << c.voxel.y << "," << c.voxel.z);
        auto block = make<c_scene_vehicle_component_microprocessor>(*definition, c.voxel);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->fault_phase, c.phase);
    }
}

// Nothing is added to the design here, so the block shows its default name and description, and no
// port may come from anywhere but the design's nodes.
TEST_F(component_setups_generated, a_microcontroller_with_an_empty_design_keeps_its_ten_lists_empty)
{
    std::unique_ptr<component_definition> definition = load("microprocessor");
    auto block = make<c_scene_vehicle_component_microprocessor>(*definition);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->design.name, mm_string("Microcontroller"));
    EXPECT_EQ(block->design.description, mm_string("No description set."));
    EXPECT_TRUE(block->input_bool_ports.empty());
    EXPECT_TRUE(block->output_bool_ports.empty());
    EXPECT_TRUE(block->input_number_ports.empty());
    EXPECT_TRUE(block->output_number_ports.empty());
    EXPECT_TRUE(block->input_composite_ports.empty());
    EXPECT_TRUE(block->output_composite_ports.empty());
    EXPECT_TRUE(block->input_video_ports.empty());
    EXPECT_TRUE(block->output_video_ports.empty());
    EXPECT_TRUE(block->input_audio_ports.empty());
    EXPECT_TRUE(block->output_audio_ports.empty());
    EXPECT_EQ(block->get_logic_slot_count(), 0u);
}

TEST_F(component_setups_generated, a_microcontroller_lists_its_design_ports_kind_by_kind)
{
    std::unique_ptr<component_definition> definition = load("microprocessor");
    auto block = make<c_scene_vehicle_component_microprocessor>(*definition);
    ASSERT_NE(block, nullptr);
    // The design's port nodes, one per cell of a 5 x 1 footprint: number out, on/off in,
    // torque (no port), number in, on/off in.
    const int32_t nodes[][2] = {{1, 0}, {0, 1}, {2, 1}, {1, 1}, {0, 1}};
    // The footprint is set before the nodes are added, so that their cells at x = 0 to 4 all lie
    // inside it.
    block->design.width = 5;
    block->design.length = 1;
    int32_t x = 0;
    for (const auto& n : nodes)
    {
        // The reference is used only within this pass of the loop; the later checks fetch the
        // nodes from the design again once all five have been added.
        microprocessor_io_node& io = block->design.add_io_node();
        io.node.type = n[0];
        io.node.mode = n[1];
        io.node.position = {x++, 0, 0};
        // Type, mode and position are filled in first, because the bridge is rebuilt from the node
        // as it stands at this call.
        block->design.rebuild_io_bridge(io);
    }
    // The design was changed after the block had been made, so the block is refreshed and its
    // slots registered again before the ports are inspected.
    block->refresh_from_definition();
    block->register_slots();
    ASSERT_EQ(block->input_bool_ports.size(), 2u);
    ASSERT_EQ(block->input_number_ports.size(), 1u);
    ASSERT_EQ(block->output_number_ports.size(), 1u);
    // Within one kind the ports keep the design's order: the on/off inputs were added second and
    // fifth, so they are nodes 1 and 4.
    EXPECT_EQ(block->input_bool_ports.get(0)->node, &block->design.logic_nodes.get(1));
    EXPECT_EQ(block->input_bool_ports.get(1)->node, &block->design.logic_nodes.get(4));
    // Across kinds the design's order is lost. The number output was added first, yet it is listed
    // last, after both on/off inputs and the number input.
    const std::vector<c_vehicle_logic_slot*> expected = {
        block->input_bool_ports.get(0), block->input_bool_ports.get(1), block->input_number_ports.get(0),
        block->output_number_ports.get(0)};
    EXPECT_EQ(logic_list(*block), expected);

    // Registering again replaces the ports instead of adding to them.
    block->register_slots();
    // Ports that piled up would show here as 4 on/off inputs and 8 logic slots.
    EXPECT_EQ(block->input_bool_ports.size(), 2u);
    EXPECT_EQ(block->get_logic_slot_count(), 4u);
}

TEST_F(component_setups_generated, the_generated_turbine_and_dock_doors_set_up_by_what_they_define)
{
    // Two torque nodes: the limit, and the two shafts as one through-shaft.
    std::unique_ptr<component_definition> turbine = load("steam_turbine");
    auto steam = make<c_scene_vehicle_component_steam>(*turbine);
    ASSERT_NE(steam, nullptr);
    EXPECT_EQ(steam->torque_ports[0].torque_limit, 1000000.0f);
    ASSERT_NE(steam->torque_ports[1].node, nullptr);
    // Each shaft points at the other, so the link can be followed from either end.
    EXPECT_EQ(steam->torque_ports[0].partner, &steam->torque_ports[1]);
    EXPECT_EQ(steam->torque_ports[1].partner, &steam->torque_ports[0]);

    // A hopper is no turbine.
    std::unique_ptr<component_definition> hopper = load("steam_coal_hopper");
    auto bulk = make<c_scene_vehicle_component_steam>(*hopper);
    ASSERT_NE(bulk, nullptr);
    EXPECT_EQ(bulk->torque_ports[0].torque_limit, 1.0f);

    // The small doors carry the open and dock inputs only, so their relayed on/off input
    // stays unbound; the large one binds all three.
    struct
    {
        const char* name;
        bool relays;
    } const docks[] = {{"door_dock_small", false}, {"door_dock_large", true}};
    for (const auto& c : docks)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<component_definition> definition = load(c.name);
        auto door = make<c_scene_vehicle_component_door_dock>(*definition);
        ASSERT_NE(door, nullptr);
        EXPECT_NE(door->input_bool.node, nullptr);
        EXPECT_NE(door->input_attract.node, nullptr);
        EXPECT_EQ(door->input_data_bool.node != nullptr, c.relays);
        // The count is nine for both doors, because a port without a node still keeps its place in
        // the list.
        EXPECT_EQ(door->get_logic_slot_count(), 9u);
    }
}

// The raised limit depends on the component type alone, while the partnership also needs both
// torque nodes. The second row shows the difference: one node gives the limit of 1000000 but no
// partner. The third has both nodes but another type, so it gets neither.
TEST_F(component_setups, a_turbine_partners_its_two_torque_ports_and_lifts_the_first_limit)
{
    struct turbine_case
    {
        const char* keys;
        int torque_nodes;
        bool partners;
        float limit;
    };
    const turbine_case cases[] = {
        {"steam_component_type=\"2\"", 2, true, 1000000.0f},
        {"steam_component_type=\"2\"", 1, false, 1000000.0f},
        {"steam_component_type=\"1\"", 2, false, 1.0f},
    };
    for (const turbine_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.keys << " with " << c.torque_nodes << " torque nodes");
        // One fluid node and one number output are present in each case, which is why only the
        // first fluid port and the first number output are expected to be bound.
        std::vector<std::string> nodes = {"3:1", "1:0"};
        for (int i = 0; i < c.torque_nodes; ++i)
            nodes.push_back("2:0");
        std::unique_ptr<component_definition> definition = load(definition_with_nodes(53, c.keys, nodes));
        auto steam = make<c_scene_vehicle_component_steam>(*definition);
        ASSERT_NE(steam, nullptr);
        EXPECT_EQ(steam->torque_ports[0].partner, c.partners ? &steam->torque_ports[1] : nullptr);
        EXPECT_EQ(steam->torque_ports[1].partner, c.partners ? &steam->torque_ports[0] : nullptr);
        EXPECT_EQ(steam->torque_ports[0].torque_limit, c.limit);
        // Only the first port's limit is raised; the second keeps 1, even when the two are
        // partners.
        EXPECT_EQ(steam->torque_ports[1].torque_limit, 1.0f);
        EXPECT_NE(steam->fluid_ports[0].node, nullptr);
        EXPECT_EQ(steam->fluid_ports[1].node, nullptr);
        EXPECT_NE(steam->number_outputs[0].node, nullptr);

        // The lists in their order, every fluid, electric and torque port owned by the block.
        ASSERT_EQ(steam->get_fluid_slot_count(), 5u);
        for (uint32_t i = 0; i < 5; ++i)
        {
            EXPECT_EQ(steam->get_fluid_slot(i), &steam->fluid_ports[i]);
            EXPECT_EQ(steam->fluid_ports[i].owner, steam.get());
        }
        const std::vector<c_vehicle_logic_slot*> logic = {&steam->number_outputs[0], &steam->number_outputs[1],
                                                          &steam->number_outputs[2], &steam->switch_input};
        EXPECT_EQ(logic_list(*steam), logic);
        ASSERT_EQ(steam->get_electric_slot_count(), 1u);
        EXPECT_EQ(steam->get_electric_slot(0), &steam->electric_port);
        EXPECT_FALSE(steam->electric_port.is_storage);
        ASSERT_EQ(steam->get_torque_slot_count(), 2u);
        EXPECT_EQ(steam->get_torque_slot(1), &steam->torque_ports[1]);
        EXPECT_EQ(steam->torque_ports[1].owner, steam.get());
    }
}

TEST_F(component_setups, a_dock_door_lists_its_ports_in_order_and_binds_what_its_definition_has)
{
    // The node order matters, since the checks below use these indices: on/off inputs at 0 to 2,
    // on/off outputs at 3 and 4, number input and output at 5 and 6, composite input and output at
    // 7 and 8, electric at 9.
    std::unique_ptr<component_definition> full = load(definition_with_nodes(
        29, "", {"0:1", "0:1", "0:1", "0:0", "0:0", "1:1", "1:0", "5:1", "5:0", "4:1"}));
    auto door = make<c_scene_vehicle_component_door_dock>(*full);
    ASSERT_NE(door, nullptr);
    // The block's list order is its own and mixes inputs with outputs. The connect output stands
    // third in the list but is bound to node 3, while the relayed input stands fourth and is bound
    // to node 2.
    const std::vector<c_vehicle_logic_slot*> expected = {
        &door->input_bool,       &door->input_attract,     &door->output_connect,
        &door->input_data_bool,  &door->output_data_bool,  &door->input_data_float,
        &door->output_data_float, &door->input_composite,  &door->output_composite};
    EXPECT_EQ(logic_list(*door), expected);
    EXPECT_EQ(door->input_bool.node, &full->logic_nodes.get(0));
    EXPECT_EQ(door->input_attract.node, &full->logic_nodes.get(1));
    EXPECT_EQ(door->input_data_bool.node, &full->logic_nodes.get(2));
    EXPECT_EQ(door->output_connect.node, &full->logic_nodes.get(3));
    EXPECT_EQ(door->output_data_bool.node, &full->logic_nodes.get(4));
    EXPECT_EQ(door->output_composite.node, &full->logic_nodes.get(8));
    EXPECT_EQ(door->input_electric.node, &full->logic_nodes.get(9));
    ASSERT_EQ(door->get_electric_slot_count(), 1u);
    EXPECT_EQ(door->get_electric_slot(0), &door->input_electric);
    EXPECT_EQ(door->input_electric.owner, door.get());

    // With two on/off inputs the relayed one stays unbound, yet listed.
    std::unique_ptr<component_definition> short_of_inputs = load(definition_with_nodes(29, "", {"0:1", "0:1"}));
    auto short_door = make<c_scene_vehicle_component_door_dock>(*short_of_inputs);
    ASSERT_NE(short_door, nullptr);
    // Inputs are bound in turn, so the second of the two nodes goes to the attract input and none
    // is left for the relayed one.
    EXPECT_NE(short_door->input_attract.node, nullptr);
    EXPECT_EQ(short_door->input_data_bool.node, nullptr);
    EXPECT_EQ(short_door->get_logic_slot_count(), 9u);
}

TEST_F(component_setups, an_inventory_starts_with_a_white_empty_item_and_its_power_port)
{
    std::unique_ptr<component_definition> definition = load(definition_with_nodes(32, "", {"4:1"}));
    auto inventory = make<c_scene_vehicle_component_inventory>(*definition);
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->contents.item, 0u);
    // All four channels are 255, alpha included, so an empty inventory does not start with a black
    // or transparent colour.
    EXPECT_EQ(math_color8_to_u32(inventory->contents.color), 0xFFFFFFFFu);
    EXPECT_NE(inventory->input_electric.node, nullptr);
    ASSERT_EQ(inventory->get_electric_slot_count(), 1u);
    EXPECT_EQ(inventory->get_electric_slot(0), &inventory->input_electric);
    EXPECT_EQ(inventory->get_logic_slot_count(), 0u);
}

TEST_F(component_setups, a_reactor_part_lists_four_logic_ports_and_no_others)
{
    std::unique_ptr<component_definition> definition =
        load(definition_with_nodes(54, "", {"1:1", "1:0", "0:1", "1:0"}));
    auto reactor = make<c_scene_vehicle_component_nuclear>(*definition);
    ASSERT_NE(reactor, nullptr);
    const std::vector<c_vehicle_logic_slot*> expected = {&reactor->number_output_1, &reactor->number_output_2,
                                                         &reactor->switch_input, &reactor->number_input};
    EXPECT_EQ(logic_list(*reactor), expected);
    // The two number outputs take the number output nodes in definition order. Nodes 1 and 3 are
    // the first and second of that kind; the on/off input between them at index 2 is passed over.
    EXPECT_EQ(reactor->number_output_1.node, &definition->logic_nodes.get(1));
    EXPECT_EQ(reactor->number_output_2.node, &definition->logic_nodes.get(3));
    EXPECT_EQ(reactor->number_input.node, &definition->logic_nodes.get(0));
    // Counts cannot be negative, so a sum of 0 means that all three lists are empty.
    EXPECT_EQ(reactor->get_fluid_slot_count() + reactor->get_torque_slot_count() +
                  reactor->get_electric_slot_count(),
              0u);
    // The part and its surroundings start at the same temperature, so there is no difference
    // between them at the outset.
    EXPECT_EQ(reactor->temperature, 20.0f);
    EXPECT_EQ(reactor->ambient_temperature.get(), 20.0f);
}

} // namespace
