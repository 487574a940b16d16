/*
 * Checks that an engine part binds the couplings and ports its kind asks for, and that its state
 * and that of the shaft and coal networks survive saving and loading. Binding is tried on
 * synthetic definitions that offer more than a kind needs and on the generated ones, both against
 * the same table, expected_ports. The state tests write a record, read it into a fresh object and
 * compare; the flags passed in decide which values move.
 */
#include "game/vehicle/components/modular_engine/c_scene_vehicle_component_modular_engine.h"
#include "game/vehicle/components/modular_engine/modular_engine_couplings.h"
#include "game/vehicle/definitions/component_coupling_definition.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/component_records.h"
#include "support/document_text.h"
#include "support/generated_definitions.h"
#include "support/vehicle_block_rig.h"

#include <gtest/gtest.h>

#include <string>
#include <set>

namespace
{

using engine_part_t = c_scene_vehicle_component_modular_engine;

// A part definition holding every coupling any kind binds, a decoy of each with the wrong
// gender, and one node of every kind on every face, so that only the kind's table decides.
std::unique_ptr<component_definition> make_engine_part_definition(int32_t module_type, uint32_t cells = 1)
{
    auto definition = make_test_definition({{0, 0, 0}}, {}, vehicle_component_type_modular_engine);
    // The first cell sits at the origin and the rest hang below it: 3 cells give y = 0, -1 and -2.
    for (uint32_t i = 1; i < cells; ++i)
        definition->voxels.emplace_back()->position = {0, -int32_t(i), 0};
    definition->engine_module_type = module_type;
    // Couplings of all kinds go in, whichever kind the part is, so a part that took everything on
    // offer would show a wrong count.
    for (int32_t type = 0; type < engine_module_count; ++type)
    {
        const modular_engine_coupling_list list = modular_engine_couplings_of(type);
        for (uint32_t i = 0; i < list.count; ++i)
        {
            // The decoy has the same type and name and a gender three higher, so the gender has to
            // be compared as well.
            for (int32_t gender : {list.entries[i].gender, list.entries[i].gender + 3})
            {
                component_coupling_definition* coupling = definition->couplings.emplace_back();
                coupling->coupling_type = mm_string(list.entries[i].type);
                coupling->coupling_name = mm_string(list.entries[i].name);
                coupling->coupling_gender = uint32_t(gender);
            }
        }
    }
    for (int32_t type : {logic_node_type_on_off, logic_node_type_number, logic_node_type_composite})
        for (int32_t mode : {logic_node_mode_input, logic_node_mode_output})
            add_test_logic_node(*definition, mode, type);
    // Six input nodes per port type, with orientations 0 to 5, let a test tell from a bound node's
    // orientation which face was picked.
    for (int32_t type : {logic_node_type_torque, logic_node_type_fluid, logic_node_type_electric})
        for (int32_t face = 0; face < 6; ++face)
        {
            add_test_logic_node(*definition, logic_node_mode_input, type);
            // The node just added is the last one in the list.
            definition->logic_nodes.at(definition->logic_nodes.size() - 1)->orientation = face;
        }
    return definition;
}

// Expected sizes of a part's coupling list and of its four slot lists. Value-initialised, it
// stands for a part that binds and lists nothing.
struct port_counts
{
    uint32_t couplings;
    uint32_t logic;
    uint32_t fluid;
    uint32_t torque;
    uint32_t electric;
};

// Per kind 0..28: couplings, then logic, fluid, torque and electric ports listed.
const port_counts expected_ports[engine_module_count] = {
    {6, 1, 0, 0, 0},  {5, 1, 0, 0, 0},  {0, 1, 0, 0, 0},  {1, 1, 0, 1, 0},  {5, 0, 0, 0, 0},  {1, 1, 0, 0, 1},
    {1, 1, 2, 0, 0},  {1, 1, 0, 0, 1},  {1, 0, 2, 0, 0},  {1, 1, 1, 0, 0},  {1, 0, 1, 0, 0},  {1, 0, 1, 0, 0},
    {1, 0, 2, 0, 0},  {2, 0, 0, 0, 0},  {2, 0, 0, 0, 0},  {3, 0, 0, 0, 0},  {1, 1, 0, 0, 0},  {9, 0, 0, 0, 0},
    {10, 1, 0, 0, 0}, {6, 1, 0, 0, 0},  {2, 1, 0, 0, 0},  {1, 1, 0, 1, 0},  {7, 1, 0, 0, 0},  {15, 0, 0, 0, 0},
    {2, 1, 0, 0, 0},  {6, 1, 0, 0, 0},  {1, 1, 0, 1, 0},  {7, 1, 0, 0, 0},  {1, 1, 1, 0, 0}};

TEST(modular_engine_binding, couplings_and_ports_per_kind)
{
    for (int32_t type = 0; type <= engine_module_count; ++type)
    {
        SCOPED_TRACE(type);
        // Past the kinds, a value binds and lists nothing.
        const int32_t value = type == engine_module_count ? 40 : type;
        // The loop's last step is one past the table's end, so it takes zero counts here instead
        // of indexing expected_ports.
        const port_counts want = type == engine_module_count ? port_counts{} : expected_ports[type];
        auto definition = make_engine_part_definition(value, 3);
        auto part = make_component<engine_part_t>(*definition);
        ASSERT_NE(part, nullptr);
        ASSERT_EQ(part->couplings.size(), want.couplings);
        const modular_engine_coupling_list list = modular_engine_couplings_of(value);
        // Slot i must match entry i of the kind's list, so the order counts too, and the gender
        // check rules out the decoy.
        for (uint32_t i = 0; i < want.couplings; ++i)
        {
            const component_coupling_definition* bound = part->couplings.get(i)->definition;
            ASSERT_NE(bound, nullptr);
            EXPECT_TRUE(bound->coupling_name.equals_c_string(list.entries[i].name));
            EXPECT_EQ(bound->coupling_gender, uint32_t(list.entries[i].gender));
        }
        EXPECT_EQ(part->slots.logic.size(), want.logic);
        EXPECT_EQ(part->slots.fluid.size(), want.fluid);
        EXPECT_EQ(part->slots.torque.size(), want.torque);
        EXPECT_EQ(part->slots.electric.size(), want.electric);
    }
}

using modular_engine_definitions = test_generated_definitions;

// Every generated part binds the couplings and ports its kind asks for, the shaft roots
// carry both sounds and the parts that draw have their wheel's mesh.
TEST_F(modular_engine_definitions, every_generated_part_binds_its_kind)
{
    // Gathers the kinds met. As each is checked to be in range, a final size equal to
    // engine_module_count means that no kind lacks a generated part.
    std::set<int32_t> kinds;
    for (const std::string& name : names_of_type(vehicle_component_type_modular_engine))
    {
        SCOPED_TRACE(name);
        auto definition = load(name);
        const int32_t kind = definition->engine_module_type;
        // The kind indexes expected_ports below, so a value out of range has to stop the test
        // here.
        ASSERT_GE(kind, 0);
        ASSERT_LT(kind, engine_module_count);
        kinds.insert(kind);
        auto part = make_component<engine_part_t>(*definition);
        ASSERT_NE(part, nullptr);
        const port_counts& want = expected_ports[kind];
        ASSERT_EQ(part->couplings.size(), want.couplings);
        // The list's size does not tell whether a definition was found for each entry, hence this
        // separate check.
        for (uint32_t i = 0; i < want.couplings; ++i)
            EXPECT_NE(part->couplings.get(i)->definition, nullptr) << i;
        EXPECT_EQ(part->slots.logic.size(), want.logic);
        EXPECT_EQ(part->slots.fluid.size(), want.fluid);
        EXPECT_EQ(part->slots.torque.size(), want.torque);
        EXPECT_EQ(part->slots.electric.size(), want.electric);
        for (uint32_t i = 0; i < want.fluid; ++i)
            EXPECT_NE(part->fluid_ports[i].node, nullptr) << i;
        // No kind in the table lists more than one torque or electric port, so looking at the
        // first is enough.
        if (want.torque > 0)
        {
            EXPECT_NE(part->torque_ports[0].node, nullptr);
        }
        if (want.electric > 0)
        {
            EXPECT_NE(part->electric_port.node, nullptr);
        }
        // Only the belt accessories and the large pulleys have a wheel of their own to draw.
        const bool draws = kind == 5 || kind == 6 || kind == 7 || kind == 17 || kind == 23;
        // The comparison works both ways: a loaded wheel mesh on a kind that draws none fails as
        // well.
        EXPECT_EQ(definition->mesh_sets[2].loaded != 0, draws);
        const bool root = kind == 0 || kind == 18 || kind == 19 || kind == 25;
        for (const char* sound : {"engine", "starter"})
            EXPECT_EQ(definition->find_sfx_definition(mm_string(sound)) != nullptr, root) << sound;
        // Written out, these are kinds 0, 1, 2, 4, 17 to 20, 22 to 25 and 27; nothing is asked of
        // the maximum force of the others.
        if (root || (kind >= 1 && kind <= 2) || kind == 4 || (kind >= 17 && kind <= 20) || (kind >= 22 && kind <= 25) ||
            kind == 27)
        {
            EXPECT_GT(definition->engine_max_force, 0.0f);
        }
    }
    EXPECT_EQ(kinds.size(), size_t(engine_module_count));
}

TEST(modular_engine_binding, port_facings_and_the_alternator_store)
{
    // These are the seven kinds with a fluid port in expected_ports. The definition offers a fluid
    // node on each face, so kind 6 must choose the node of orientation 5 for its first port and of
    // 0 for its second. A port_2 of -1 means that the second port has no node.
    struct facing_case
    {
        int32_t type;
        int32_t port_1;
        int32_t port_2;
    } cases[] = {{6, 5, 0}, {8, 4, 5}, {9, 4, -1}, {28, 4, -1}, {10, 5, -1}, {11, 2, -1}, {12, 5, 4}};
    for (const facing_case& c : cases)
    {
        SCOPED_TRACE(c.type);
        auto definition = make_engine_part_definition(c.type);
        auto part = make_component<engine_part_t>(*definition);
        ASSERT_NE(part->fluid_ports[0].node, nullptr);
        EXPECT_EQ(part->fluid_ports[0].node->orientation, c.port_1);
        if (c.port_2 < 0)
            EXPECT_EQ(part->fluid_ports[1].node, nullptr);
        else
            EXPECT_EQ(part->fluid_ports[1].node->orientation, c.port_2);
    }
    auto clutch = make_engine_part_definition(21);
    // The part is a temporary that lives until the end of this statement, long enough to read its
    // node.
    EXPECT_EQ(make_component<engine_part_t>(*clutch)->torque_ports[0].node->orientation, 2);

    // The alternator's port is a store of a tenth of a charge per cell; the starter's is not.
    auto alternator_definition = make_engine_part_definition(5, 4);
    auto alternator = make_component<engine_part_t>(*alternator_definition);
    EXPECT_TRUE(alternator->electric_port.is_storage);
    // 4 cells times 0.1 give 0.4, and a new store starts out empty.
    EXPECT_FLOAT_EQ(alternator->electric_port.capacity, 0.4f);
    EXPECT_FLOAT_EQ(alternator->electric_port.charge, 0.0f);
    auto starter_definition = make_engine_part_definition(7, 4);
    auto starter = make_component<engine_part_t>(*starter_definition);
    EXPECT_FALSE(starter->electric_port.is_storage);
}

TEST(modular_engine_binding, state_keys_round_trip_and_a_default_part_writes_none)
{
    // Kind 3 binds one torque port and no fluid or electric port, so the fluid and electric values
    // set below belong to ports it does not list, yet they must be saved too.
    auto definition = make_engine_part_definition(3);
    auto fresh = make_component<engine_part_t>(*definition);
    // Even with all flags on, values at their defaults must leave no key behind.
    const std::string empty = component_xml(*fresh, test_all_flags);
    for (const char* key : {"slot_", "fire", "input_state"})
        EXPECT_EQ(empty.find(key), std::string::npos) << empty;

    auto part = make_component<engine_part_t>(*definition);
    part->exploded = 1;
    part->clutch_engagement = 0.25f;
    part->input_value.value = 0.5f;
    part->torque_ports[0].demand = 3.0f;
    part->electric_port.emp = 7;
    // This is the one fluid value set here, and it goes out under the key slot_fluid_5.
    part->unlisted_ports.edit().fluid[3].demand = 2.0f;
    const std::string xml = component_xml(*part, test_all_flags);
    for (const char* key : {"slot_fluid_5", "slot_torque_0", "slot_electric", "slot_float_in", "fire", "input_state"})
        EXPECT_NE(xml.find(key), std::string::npos) << key;
    // The factory gives the check a fresh part of the same definition to read into.
    expect_record_round_trip(*part, [&] { return make_component<engine_part_t>(*definition); });

    auto read = make_component<engine_part_t>(*definition);
    ASSERT_TRUE(read_component_xml(*read, xml, test_all_flags));
    EXPECT_EQ(read->exploded, 1);
    EXPECT_FLOAT_EQ(read->clutch_engagement, 0.25f);
    // Design data alone carries none of it.
    EXPECT_EQ(component_xml(*part, test_design_flags).find("fire"), std::string::npos);
    // Reading has set exploded to 1, so the 0 expected next can come from the reset alone.
    read->reset_state();
    EXPECT_EQ(read->exploded, 0);
}

// The ports no kind binds keep a file's values only when it has any, and keep them to the
// bit: a negative zero equals the default as a float, yet must go back out as it came.
TEST(modular_engine_binding, unbound_port_values_keep_their_bits_and_defaults_keep_nothing)
{
    auto definition = make_engine_part_definition(3);
    auto plain = make_component<engine_part_t>(*definition);
    // This kind binds the torque port, so its value must come back without making the holder for
    // unlisted ports.
    plain->torque_ports[0].demand = 1.0f;
    auto plain_read = make_component<engine_part_t>(*definition);
    ASSERT_TRUE(read_component_bytes(*plain_read, component_bytes(*plain, test_all_flags), test_all_flags));
    EXPECT_FALSE(plain_read->unlisted_ports.is_made());

    // Negative zero goes once into an unlisted fluid port and once into the unlisted torque port,
    // since either alone must be enough to keep the holder.
    for (const bool on_torque : {false, true})
    {
        SCOPED_TRACE(on_torque);
        auto part = make_component<engine_part_t>(*definition);
        if (on_torque)
            part->unlisted_ports.edit().torque.mass = -0.0f;
        else
            part->unlisted_ports.edit().fluid[3].flow = -0.0f;
        const std::vector<uint8_t> bytes = component_bytes(*part, test_all_flags);
        auto read = make_component<engine_part_t>(*definition);
        ASSERT_TRUE(read_component_bytes(*read, bytes, test_all_flags));
        // Comparing bytes tells -0.0 from 0.0, which a float comparison cannot.
        EXPECT_EQ(component_bytes(*read, test_all_flags), bytes);
    }
}

TEST(modular_engine_binding, damage_marks_the_first_rise_and_stops_at_50)
{
    auto definition = make_engine_part_definition(1);
    auto part = make_component<engine_part_t>(*definition);
    // Zero is no rise, so the mark stays off.
    part->set_damage(0);
    EXPECT_EQ(part->became_damaged, 0);
    part->set_damage(70);
    EXPECT_EQ(part->became_damaged, 1);
    EXPECT_EQ(part->damage, 50u);
    // The mark is cleared by hand to see whether the next call sets it again; it must not, as the
    // part was damaged already.
    part->became_damaged = 0;
    part->set_damage(3);
    EXPECT_EQ(part->became_damaged, 0);
}

// The vehicle-state records of a shaft group and of a coal store.
TEST(modular_engine_binding, shaft_and_coal_islands_move_only_with_runtime_state)
{
    engine_network shaft;
    shaft.crank_speed = 12.5f;
    shaft.fire_count = 3;
    shaft.temperature = 90.0f;
    coal_network coal;
    coal.iron = 4;
    coal.i_uran = 9;
    coal.capacity = 77;
    // Serves both directions: the document decides whether values leave or enter the networks,
    // being built with 1 for writing and with 0 for reading below.
    const auto move_islands = [&](mm_document& document, uint32_t flags, engine_network& e, coal_network& c) {
        const vehicle_serialise_context context = test_context(flags);
        document.serialise_child_with(document.xml_archive(), "e_island_0", false,
                                      [&](mm_document& doc, mm_xml_node* node) { e.serialise(context, doc, node); });
        document.serialise_child_with(document.xml_archive(), "c_island_0", false,
                                      [&](mm_document& doc, mm_xml_node* node) { c.serialise(context, doc, node); });
    };
    const auto written = [&](uint32_t flags) {
        mm_document document(mm_document_xml, 1);
        move_islands(document, flags, shaft, coal);
        return xml_of(document);
    };
    const std::string xml = written(test_state_flags);
    EXPECT_NE(xml.find("rps=\"12.5\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("i_uran=\"9\""), std::string::npos) << xml;
    // The capacity was set to 77 but is no part of the record, so the networks read below stay at
    // 0.
    EXPECT_EQ(xml.find("capacity"), std::string::npos) << xml;
    EXPECT_EQ(written(test_design_flags).find("iron"), std::string::npos);

    // The written file lacks "gold" (0 is left out).
    const std::string& saved = xml;
    for (uint32_t flags : {test_state_flags, test_design_flags})
    {
        SCOPED_TRACE(flags);
        engine_network shaft_read;
        coal_network coal_read;
        // A start value other than 0 tells a key that was read as 0 from a field that was left
        // alone.
        coal_read.gold = 5;
        mm_document document(mm_document_xml, 0);
        ASSERT_TRUE(document.from_string(mm_string(saved.c_str())));
        move_islands(document, flags, shaft_read, coal_read);
        const bool moved = flags == test_state_flags;
        EXPECT_EQ(coal_read.iron, moved ? 4 : 0);
        EXPECT_EQ(coal_read.i_uran, moved ? 9 : 0);
        // A key the element lacks reads 0; without runtime state nothing is touched.
        EXPECT_EQ(coal_read.gold, moved ? 0 : 5);
        EXPECT_EQ(coal_read.capacity, 0u);
        // The shaft's values are expected under both sets of flags: its own serialise moves them
        // regardless, and the pass in the next test is what holds them back without runtime state.
        EXPECT_FLOAT_EQ(shaft_read.crank_speed, 12.5f);
        EXPECT_EQ(shaft_read.fire_count, 3u);
        EXPECT_FLOAT_EQ(shaft_read.temperature, 90.0f);
    }
}

// The vehicle-state pass moves no island without runtime state.
TEST(modular_engine_binding, the_state_pass_moves_islands_only_with_runtime_state)
{
    const std::string saved =
        "<e_island_0 rps=\"7\" fire=\"2\" temp=\"80\"/><c_island_0 content=\"3\" uran=\"1\"/>";
    for (uint32_t flags : {test_design_flags, test_state_flags})
    {
        SCOPED_TRACE(flags);
        mm_queue_owned<fluid_network> fluid;
        mm_queue_owned<torque_network> torque;
        mm_queue_owned<engine_network> shafts;
        mm_queue_owned<manifold_network> blocks;
        mm_queue_owned<coal_network> coal;
        mm_queue_owned<piston_network> pistons;
        mm_queue_owned<rocket_fuel_network> rockets;
        // The elements are numbered by place in the queue, so one shaft and one coal network
        // answer to e_island_0 and c_island_0. The queues own them, and the other five stay empty.
        shafts.push_back_owned(new engine_network());
        coal.push_back_owned(new coal_network());
        mm_document document(mm_document_xml, 0);
        ASSERT_TRUE(document.from_string(mm_string(saved.c_str())));
        vehicle_network_states_serialise(test_context(flags), document, document.xml_archive(), fluid, torque, shafts,
                                         blocks, coal, pistons, rockets);
        const bool moved = flags == test_state_flags;
        EXPECT_FLOAT_EQ(shafts.get(0)->crank_speed, moved ? 7.0f : 0.0f);
        EXPECT_EQ(shafts.get(0)->fire_count, moved ? 2u : 0u);
        EXPECT_EQ(coal.get(0)->content, moved ? 3 : 0);
        EXPECT_EQ(coal.get(0)->uran, moved ? 1 : 0);
        // The text has no iron key, so 0 is right with either set of flags.
        EXPECT_EQ(coal.get(0)->iron, 0);
    }
}

} // namespace
