/*
 * Checks a force emitter component directly, without a physics body or a tick: its saved keys, its
 * force limit, its folding input, its port binding and its blade repair. Tests mostly load a
 * generated definition by name, build an emitter on it through the fixture, write its public
 * fields and read the outcome back. Two tests instead set up the emitter by hand with
 * set_definition followed by bind_logic_nodes, because they need a changed node lookup or a value
 * planted before binding. The blade mask active_rotors and blade_count run through several tests,
 * since the count decides which bits of the mask stand for blades.
 */
#include "game/vehicle/components/force_emitter/c_scene_vehicle_component_force_emitter.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"

#include "support/component_records.h"
#include "support/generated_definitions.h"
#include "support/vehicle_body_fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

class force_emitter_component : public test_generated_definitions
{
protected:
    // The null check is an EXPECT because gtest's ASSERT macros return without a value and don't
    // compile in a function that has a result. A failed build is therefore recorded and the null
    // pointer still goes back to the caller.
    std::unique_ptr<c_scene_vehicle_component_force_emitter> made(const component_definition& definition)
    {
        auto emitter = make_component<c_scene_vehicle_component_force_emitter>(definition);
        EXPECT_NE(emitter, nullptr);
        return emitter;
    }
};

} // namespace

// Reading clamps the saved number instead of rejecting it: "1" is raised to 2, "12" is lowered to
// 8, and the read itself still succeeds. The last case is the largest uint32_t; read as a signed
// number it would turn into -1 and end up at 2 instead of 8.
TEST_F(force_emitter_component, blade_count_from_a_file_is_kept_between_two_and_eight)
{
    auto rotor = load("rotor_bladed");
    const struct
    {
        const char* saved;
        uint32_t expected;
    } cases[] = {{"0", 2}, {"1", 2}, {"2", 2}, {"5", 5}, {"8", 8}, {"12", 8}, {"4294967295", 8}};
    for (const auto& c : cases)
    {
        // A new emitter for each row keeps a count left by the previous row from passing as one
        // that was read.
        auto emitter = made(*rotor);
        ASSERT_TRUE(read_component_xml(*emitter, std::string("<c blade_count=\"") + c.saved + "\"/>"));
        EXPECT_EQ(emitter->blade_count, c.expected) << c.saved;
    }
}

// On a bladed rotor the limit scales with the blades present out of a fixed eight, not out of
// blade_count. Mask 0b1011 with four blades has three present, which gives 3/8 of the definition's
// force, so a complete four-blade rotor reaches only half of it.
TEST_F(force_emitter_component, max_force_counts_present_blades_only_on_bladed_rotors)
{
    auto rotor = load("rotor_bladed");
    auto solid = load("propeller_solid");
    auto bladed = made(*rotor);
    auto plain = made(*solid);
    ASSERT_TRUE(bladed->is_bladed());
    ASSERT_FALSE(plain->is_bladed());

    bladed->blade_count = 4;
    bladed->active_rotors = 0b1011u;
    EXPECT_FLOAT_EQ(bladed->get_max_force(), rotor->force_emitter_max_force * 3.0f / 8.0f);
    // Bits above the blade count are not blades.
    bladed->active_rotors = 0xFFFFFFF0u;
    EXPECT_FLOAT_EQ(bladed->get_max_force(), 0.0f);
    bladed->blade_count = 8;
    // Only the low eight bits count here, so a full mask gives 8/8 and not 32/8.
    bladed->active_rotors = 0xFFFFFFFFu;
    EXPECT_FLOAT_EQ(bladed->get_max_force(), rotor->force_emitter_max_force);

    // A solid propeller ignores the mask, so even an empty one leaves its full force.
    for (uint32_t rotors : {0u, 0b1u, 0xFFFFFFFFu})
    {
        plain->active_rotors = rotors;
        EXPECT_FLOAT_EQ(plain->get_max_force(), solid->force_emitter_max_force);
    }
}

TEST_F(force_emitter_component, only_bladed_rotors_fold_and_show_a_panel)
{
    auto rotor = load("rotor_bladed");
    auto solid = load("propeller_solid");
    auto bladed = made(*rotor);
    auto plain = made(*solid);

    EXPECT_TRUE(bladed->has_properties());
    EXPECT_TRUE(bladed->accepts_input_at({0.0f, 0.0f, 0.0f}));
    // A false input leaves the fold alone and each true input flips it. The second true call
    // unfolds the rotor with no false in between, so the flip follows the call and not a change of
    // the value.
    bladed->set_input_value(false, {0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(bladed->folded);
    bladed->set_input_value(true, {0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(bladed->folded);
    bladed->set_input_value(true, {0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(bladed->folded);

    EXPECT_FALSE(plain->has_properties());
    EXPECT_FALSE(plain->accepts_input_at({0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(plain->can_interact(0));
    // The input is sent although accepts_input_at refused it: set_input_value has to ignore it by
    // itself and not rely on the caller having asked first.
    plain->set_input_value(true, {0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(plain->folded);
}

TEST_F(force_emitter_component, ports_bind_to_number_inputs_and_both_shafts)
{
    auto rotor = load("rotor_bladed");
    auto emitter = made(*rotor);
    ASSERT_NE(emitter->torque_value.node, nullptr);
    ASSERT_NE(emitter->torque_value_2.node, nullptr);
    EXPECT_NE(emitter->x_axis_value.node, nullptr);
    EXPECT_NE(emitter->y_axis_value.node, nullptr);
    EXPECT_NE(emitter->collective_value.node, nullptr);
    // The two shaft ports point at each other. These are addresses of members inside the emitter,
    // so they hold only as long as it stays where it is.
    EXPECT_EQ(emitter->torque_value.partner, &emitter->torque_value_2);
    EXPECT_EQ(emitter->torque_value_2.partner, &emitter->torque_value);
    // The large factor sits on the first port only, and only when a second shaft is bound; the
    // single-shaft emitter below keeps 1 on that same port.
    EXPECT_FLOAT_EQ(emitter->torque_value.torque_limit, 1e6f);
    EXPECT_FLOAT_EQ(emitter->torque_value_2.torque_limit, 1.0f);
    ASSERT_EQ(emitter->get_logic_slot_count(), 3u);
    // Slots are found by index, so their order matters: collective is the last of the three number
    // inputs, and the shafts are counted in a list of their own.
    EXPECT_EQ(emitter->get_logic_slot(2), &emitter->collective_value);
    ASSERT_EQ(emitter->get_torque_slot_count(), 2u);
    EXPECT_EQ(emitter->torque_value.owner, emitter.get());

    // A single shaft: no partner, no factor.
    auto single = made(*load("propeller_single_input"));
    EXPECT_EQ(single->torque_value_2.node, nullptr);
    EXPECT_EQ(single->torque_value.partner, nullptr);
    EXPECT_FLOAT_EQ(single->torque_value.torque_limit, 1.0f);
}

namespace
{

// Torque nodes are found by index, so no definition gives the second without the first;
// this emitter's lookup hides the first.
class emitter_without_first_shaft : public c_scene_vehicle_component_force_emitter
{
public:
    // Hides one node, the torque node with index 0, and passes other lookups on, so the second
    // shaft still binds. This works because bind_logic_nodes reaches the lookup through the
    // virtual call.
    const component_logic_node_definition* find_logic_node(int32_t n, int32_t mode, int32_t type) const override
    {
        if (type == logic_node_type_torque && n == 0)
            return nullptr;
        return c_scene_vehicle_component_force_emitter::find_logic_node(n, mode, type);
    }
};

} // namespace

// Separates two conditions that normally hold together: the factor of 1e6 on the first port needs
// only the second node, while the partner links need both nodes.
TEST_F(force_emitter_component, second_shaft_alone_only_lifts_the_first_ports_factor)
{
    auto rotor = load("rotor_bladed");
    emitter_without_first_shaft emitter;
    emitter.set_definition(rotor.get());
    emitter.bind_logic_nodes();
    EXPECT_EQ(emitter.torque_value.node, nullptr);
    EXPECT_NE(emitter.torque_value_2.node, nullptr);
    EXPECT_FLOAT_EQ(emitter.torque_value.torque_limit, 1e6f);
    EXPECT_EQ(emitter.torque_value.partner, nullptr);
    EXPECT_EQ(emitter.torque_value_2.partner, nullptr);
}

// In flip, 1 stands for x and 4 for z. Thrust along one of these axes overwrites mirrored with
// that axis's flip, so {0, 0, 1} with flip 0 clears a value that was true. For {1, 0, 1} the x
// flip alone isn't enough, while 5, both flips, mirrors it. Thrust along y leaves mirrored as it
// was, even with flip 7.
TEST(force_emitter_mirroring, thrust_along_x_or_z_takes_that_axis_flip)
{
    const struct
    {
        mm_vec3 force_dir;
        uint8_t flip;
        bool before;
        bool expected;
    } cases[] = {
        {{0, 0, 1}, 4, false, true},  {{0, 0, 1}, 0, true, false},  {{0, 0, 1}, 1, false, false},
        {{1, 0, 0}, 1, false, true},  {{1, 0, 0}, 4, true, false},  {{1, 0, 1}, 1, false, false},
        {{1, 0, 1}, 5, false, true},  {{0, 1, 0}, 7, false, false}, {{0, 1, 0}, 7, true, true},
        {{0, 1, 0}, 0, true, true},
    };
    for (const auto& c : cases)
    {
        auto definition = make_test_definition({{0, 0, 0}}, {}, vehicle_component_type_force_emitter);
        definition->force_dir = c.force_dir;
        definition->mirror_flags = c.flip;
        c_scene_vehicle_component_force_emitter emitter;
        emitter.set_definition(definition.get());
        // Planted before bind_logic_nodes, which settles the flag, so the table can tell an
        // overwritten value from an untouched one.
        emitter.mirrored = c.before;
        emitter.bind_logic_nodes();
        EXPECT_EQ(emitter.mirrored, c.expected) << c.force_dir.x << c.force_dir.y << c.force_dir.z << " " << int(c.flip);
    }
}

TEST_F(force_emitter_component, design_and_state_keys_round_trip_in_xml_and_binary)
{
    auto rotor = load("rotor_bladed");
    auto original = made(*rotor);
    // The numbers differ from what a new emitter holds, so a key that is lost on the way shows up
    // as a mismatch. The fractions are exact in binary, which keeps rounding out of the
    // comparison.
    original->blade_count = 6;
    original->blade_pitch = 0;
    original->blade_length = 0.25f;
    original->input_value = {0.5f, -0.25f};
    original->collective = 0.75f;
    original->folded = true;
    original->x_axis_value.value = 0.125f;
    original->y_axis_value.value = -0.5f;
    original->torque_value.demand = 3.0f;
    original->torque_value_2.flow = 2.0f;
    original->prop_rot = 1.5f;
    original->prop_vel = 12.0f;
    original->render_rotation_vel = 11.0f;
    original->active_rotors = 0b101101u;
    original->rotor_repair_ticks = 3;

    // One list of fields serves both formats. A newly saved field needs a value above and a line
    // here, or its loss goes unnoticed.
    auto expect_same = [](const c_scene_vehicle_component_force_emitter& a,
                          const c_scene_vehicle_component_force_emitter& b) {
        EXPECT_EQ(a.blade_count, b.blade_count);
        EXPECT_EQ(a.blade_pitch, b.blade_pitch);
        EXPECT_FLOAT_EQ(a.blade_length, b.blade_length);
        EXPECT_FLOAT_EQ(a.input_value.x, b.input_value.x);
        EXPECT_FLOAT_EQ(a.input_value.y, b.input_value.y);
        EXPECT_FLOAT_EQ(a.collective, b.collective);
        EXPECT_EQ(a.folded, b.folded);
        EXPECT_FLOAT_EQ(a.x_axis_value.value, b.x_axis_value.value);
        EXPECT_FLOAT_EQ(a.y_axis_value.value, b.y_axis_value.value);
        EXPECT_FLOAT_EQ(a.torque_value.demand, b.torque_value.demand);
        EXPECT_FLOAT_EQ(a.torque_value_2.flow, b.torque_value_2.flow);
        EXPECT_FLOAT_EQ(a.prop_rot, b.prop_rot);
        EXPECT_FLOAT_EQ(a.prop_vel, b.prop_vel);
        EXPECT_FLOAT_EQ(a.render_rotation_vel, b.render_rotation_vel);
        EXPECT_EQ(a.active_rotors, b.active_rotors);
        EXPECT_EQ(a.rotor_repair_ticks, b.rotor_repair_ticks);
    };

    const std::string xml = component_xml(*original, test_all_flags);
    auto from_xml = made(*rotor);
    ASSERT_TRUE(read_component_xml(*from_xml, xml, test_all_flags));
    expect_same(*original, *from_xml);
    // Writing the reloaded emitter again must give the same text, which also covers keys that
    // expect_same doesn't compare.
    EXPECT_EQ(component_xml(*from_xml, test_all_flags), xml);

    auto from_binary = made(*rotor);
    ASSERT_TRUE(read_component_bytes(*from_binary, component_bytes(*original, test_all_flags), test_all_flags));
    expect_same(*original, *from_binary);

    // At rest only what differs from the defaults is written; "folded" only when set.
    auto fresh = made(*rotor);
    const std::string rest = component_xml(*fresh, test_all_flags);
    EXPECT_EQ(rest.find("folded"), std::string::npos) << rest;
    EXPECT_EQ(rest.find("blade_pitch"), std::string::npos) << rest;
    EXPECT_EQ(rest.find("active_rotors"), std::string::npos) << rest;
    // The key does appear once the rotor is folded, so its absence above comes from the value and
    // not from a misspelt search.
    EXPECT_NE(xml.find("folded"), std::string::npos) << xml;
    // Without the state flag no state key is written.
    EXPECT_EQ(component_xml(*original).find("prop_vel"), std::string::npos);
}

TEST_F(force_emitter_component, set_definition_takes_the_default_pitch_and_reset_keeps_the_blades)
{
    auto rotor = load("rotor_bladed");
    auto emitter = made(*rotor);
    EXPECT_EQ(emitter->blade_pitch, rotor->force_emitter_default_pitch);
    emitter->prop_vel = 5.0f;
    emitter->folded = true;
    emitter->collective = 0.5f;
    emitter->active_rotors = 0b11u;
    emitter->blade_count = 3;
    // Reset clears the motion and the controls but not the build: mask 0b11 and count 3 survive,
    // so a reset neither repairs lost blades nor changes the design.
    emitter->reset_state();
    EXPECT_EQ(emitter->prop_vel, 0.0f);
    EXPECT_FALSE(emitter->folded);
    EXPECT_EQ(emitter->collective, 0.0f);
    EXPECT_EQ(emitter->active_rotors, 0b11u);
    EXPECT_EQ(emitter->blade_count, 3u);
}

TEST_F(force_emitter_component, every_fifth_repair_hit_brings_back_the_lowest_missing_blade)
{
    auto emitter = made(*load("rotor_bladed"));
    emitter->blade_count = 4;
    emitter->active_rotors = 0b1010u;
    // Mask 0b1010 with four blades lacks bits 0 and 2. Four hits only raise the counter; the fifth
    // sets bit 0, the lowest gap, returns the counter to zero and raises rebuild_blades.
    for (int hit = 0; hit < 4; ++hit)
        emitter->repair_blade();
    EXPECT_EQ(emitter->active_rotors, 0b1010u);
    EXPECT_FALSE(emitter->rebuild_blades);
    emitter->repair_blade();
    EXPECT_EQ(emitter->active_rotors, 0b1011u);
    EXPECT_EQ(emitter->rotor_repair_ticks, 0u);
    EXPECT_TRUE(emitter->rebuild_blades);

    // A damaged rotor, or one with all its blades, is left alone.
    emitter->damage = 1;
    // Bit 2 is still missing here, so it is the damage alone that stops the hit from counting. The
    // next call turns this round, with no damage but a full mask.
    emitter->repair_blade();
    EXPECT_EQ(emitter->rotor_repair_ticks, 0u);
    emitter->damage = 0;
    emitter->active_rotors = 0b1111u;
    emitter->repair_blade();
    EXPECT_EQ(emitter->rotor_repair_ticks, 0u);
}
