/*
 * Checks two rope hooks that pass signals, electricity and fluid to each other, along with the
 * winch kind and its reel commands. The fixture builds both hooks from one definition, points each
 * at the other as partner, and gives each fluid port its own network. A tick balances the
 * networks, runs update on both hooks and then post_update on the chosen ones, so a test can tell
 * which end does the transfer. Other cases write damage, connections or saved values straight into
 * a hook and read the outcome back.
 */
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "tests/support/component_records.h"
#include "tests/support/document_text.h"
#include "tests/support/vehicle_body_fixtures.h"

#include <gtest/gtest.h>

namespace
{

// A hook definition of the kind with every node the binding reads: for the winch kind two
// reel inputs and the length output ahead of the plain ports.
std::unique_ptr<component_definition> hook_definition(uint32_t kind)
{
    auto made = make_test_definition({{0, 0, 0}}, {}, vehicle_component_type_rope_hook);
    // The kind is carried in logic_gate_subtype, which is how the kind tables further down get
    // four different hooks out of one builder.
    made->logic_gate_subtype = kind;
    auto add = [&](int32_t mode, int32_t type) {
        component_logic_node_definition* node = made->logic_nodes.emplace_back();
        node->mode = mode;
        node->type = type;
    };
    add(logic_node_mode_input, logic_node_type_rope);
    add(logic_node_mode_input, logic_node_type_electric);
    add(logic_node_mode_input, logic_node_type_fluid);
    if (kind == c_scene_vehicle_component_rope_hook::winch_kind)
    {
        // A winch definition holds three on/off inputs of equal type and mode: these two for the
        // reel, then the plain one from the loop below. Only their order tells them apart, so
        // moving these lines would change which node each input gets.
        add(logic_node_mode_input, logic_node_type_on_off);
        add(logic_node_mode_input, logic_node_type_on_off);
        add(logic_node_mode_output, logic_node_type_number);
    }
    // Each type gets an input and an output, so a plain hook has 3 + 8 = 11 nodes and a winch 14.
    for (int32_t type : {logic_node_type_on_off, logic_node_type_composite, logic_node_type_video,
                         logic_node_type_audio})
    {
        add(logic_node_mode_input, type);
        add(logic_node_mode_output, type);
    }
    return made;
}

// Two hooks at the ends of one rope, paired as the world's rope system pairs them, each
// hose end in a fluid network of its own.
struct hook_pair
{
    explicit hook_pair(uint32_t kind = 0) : definition(hook_definition(kind))
    {
        // Nodes are bound before the slots are registered, and both are done for each hook before
        // the ends are paired and their fluid ports join networks.
        for (auto* hook : {&a, &b})
        {
            *hook = make_component<c_scene_vehicle_component_rope_hook>(*definition);
            (*hook)->bind_logic_nodes();
            (*hook)->register_slots();
        }
        a->partner = b.get();
        b->partner = a.get();
        // Only one end is the flow side. The transfer test relies on this: post_update on b alone
        // must leave the water where it is.
        a->is_flow_side = 1;
        water_a = fill(a->fluid, 0.9f);
        water_b = fill(b->fluid, 0.1f);
    }
    // The battery setting is global and the winch test turns it on, so it is switched off here to
    // keep later tests from starting with free power.
    ~hook_pair() { game_settings_get_game_mode_settings().infinite_batteries = false; }

    fluid_network* fill(c_vehicle_fluid_slot& port, float water)
    {
        auto* network = new fluid_network();
        // The group owns the network; the returned pointer is borrowed and is valid only while the
        // fixture lives.
        group.fluid_networks.push_back_owned(network);
        network->add_slot(&port);
        network->volume.vol[0] = water;
        // The total is kept apart from the single volumes, so it has to be refreshed after vol[0]
        // is written directly.
        network->volume.update_total();
        return network;
    }

    // The flags choose whose post_update runs; balancing and update happen for both hooks whatever
    // they are.
    void tick(bool first = true, bool second = true)
    {
        group.balance_networks();
        vehicle_component_update_args update;
        vehicle_component_post_update_args post;
        // Both hooks finish update before either runs post_update, so neither second pass sees a
        // partner that is still on the previous tick.
        for (auto* hook : {a.get(), b.get()})
            hook->update(update);
        if (first)
            a->post_update(post);
        if (second)
            b->post_update(post);
    }

    // Members are destroyed in reverse order: first the group with its networks, then the hooks,
    // and last the definition they were made from. Keep the definition ahead of the hooks.
    std::unique_ptr<component_definition> definition;
    std::unique_ptr<c_scene_vehicle_component_rope_hook> a;
    std::unique_ptr<c_scene_vehicle_component_rope_hook> b;
    c_scene_vehicle_group group;
    fluid_network* water_a = nullptr;
    fluid_network* water_b = nullptr;
};

} // namespace

TEST(rope_hook_pair, signals_reach_the_partner_and_fluid_moves_from_the_flow_side)
{
    hook_pair pair;
    pair.a->input_bool.value = true;
    pair.a->input_composite.edit_value().bools = 0x5u;
    pair.a->input_composite.edit_value().values[31] = 7.5f;
    // The ends get opposite values, so a hook that echoed its own input instead of its partner's
    // would fail both output checks.
    pair.b->input_bool.value = false;
    pair.tick();
    EXPECT_TRUE(pair.b->output_bool.value);
    EXPECT_FALSE(pair.a->output_bool.value);
    EXPECT_EQ(pair.b->output_composite.value().bools, 0x5u);
    EXPECT_EQ(pair.b->output_composite.value().values[31], 7.5f);
    EXPECT_EQ(pair.a->electric.partner, &pair.b->electric);
    EXPECT_EQ(pair.b->electric.partner, &pair.a->electric);

    // The far end alone moves nothing; the flow side evens the two networks out.
    for (int i = 0; i < 200; ++i)
        pair.tick(false, true);
    // These amounts also cover the full tick made at the start of the test, so that one must not
    // have moved a noticeable amount either.
    EXPECT_FLOAT_EQ(pair.water_a->volume.vol_total, 0.9f);
    EXPECT_FLOAT_EQ(pair.water_b->volume.vol_total, 0.1f);
    for (int i = 0; i < 600; ++i)
        pair.tick();
    EXPECT_LT(pair.water_a->volume.vol_total, 0.85f);
    EXPECT_GT(pair.water_b->volume.vol_total, 0.15f);
    // What leaves one network must arrive in the other; the tolerance only allows for float
    // rounding over 600 ticks.
    EXPECT_NEAR(pair.water_a->volume.vol_total + pair.water_b->volume.vol_total, 1.0f, 1e-5f);
}

TEST(rope_hook_pair, a_broken_hook_parts_the_networks_and_stops_the_transfer)
{
    // Either end may be the broken one: false damages a, the flow side, and true damages b.
    for (bool far_end : {false, true})
    {
        hook_pair pair;
        pair.tick();
        // The link must exist first, or the null checks after the damage would prove nothing.
        ASSERT_NE(pair.a->electric.partner, nullptr);
        (far_end ? pair.b : pair.a)->set_damage(5);
        pair.a->input_bool.value = true;
        pair.tick();
        EXPECT_EQ(pair.a->electric.partner, nullptr) << far_end;
        EXPECT_EQ(pair.b->electric.partner, nullptr) << far_end;
        EXPECT_FALSE(pair.b->output_bool.value) << far_end;
        // Taken after the tick that parted the hooks, so the hundred ticks that follow are
        // compared with an already separated state.
        const float held = pair.water_a->volume.vol_total;
        for (int i = 0; i < 100; ++i)
            pair.tick();
        EXPECT_FLOAT_EQ(pair.water_a->volume.vol_total, held) << far_end;

        // Repaired below 5, they join again.
        (far_end ? pair.b : pair.a)->set_damage(4);
        pair.tick();
        EXPECT_EQ(pair.a->electric.partner, &pair.b->electric) << far_end;
    }
}

TEST(rope_hook_pair, damage_marks_the_rope_to_snap_and_repair_clears_it)
{
    hook_pair pair;
    c_scene_vehicle_component_rope_hook& hook = *pair.a;
    // A rise marks the rope, and so does setting the same non-zero damage again (2 to 2). A drop
    // clears the mark even when damage remains (2 to 1). Going from 0 to 0 leaves the mark as it
    // was.
    struct
    {
        uint32_t from, to;
        uint8_t snapped_before, snapped_after;
    } steps[] = {{0, 2, 0, 1}, {2, 2, 0, 1}, {2, 1, 1, 0}, {1, 0, 1, 0}, {0, 0, 1, 1}, {3, 60, 0, 1}};
    for (const auto& s : steps)
    {
        hook.damage = s.from;
        hook.is_snapped = s.snapped_before;
        hook.set_damage(s.to);
        EXPECT_EQ(hook.is_snapped, s.snapped_after) << s.from << " " << s.to;
    }
    // The last row asks for 60 and the hook keeps 50, so damage is capped.
    EXPECT_EQ(hook.damage, 50u);
}

TEST(rope_hook_pair, winch_hook_without_power_clears_its_commands)
{
    hook_pair pair(c_scene_vehicle_component_rope_hook::winch_kind);
    ASSERT_NE(pair.a->winch_down.node, nullptr);
    ASSERT_NE(pair.a->output_float.node, nullptr);
    ASSERT_EQ(pair.a->get_logic_slot(8), &pair.a->winch_down);
    // Both inputs are held on throughout, so any command that reads 0 was cleared by missing power
    // or by damage, not by the input.
    pair.a->winch_down.value = true;
    pair.a->winch_up.value = true;
    pair.tick();
    EXPECT_EQ(pair.a->down_command, 0);
    EXPECT_EQ(pair.a->up_command, 0);
    game_settings_get_game_mode_settings().infinite_batteries = true;
    pair.tick();
    EXPECT_EQ(pair.a->down_command, 1);
    EXPECT_EQ(pair.a->up_command, 1);
    // Power and inputs are still on here; damage of 6, past the breaking point of 5, is enough to
    // drop the command.
    pair.a->set_damage(6);
    pair.tick();
    EXPECT_EQ(pair.a->down_command, 0);
}

TEST(rope_hook_pair, editor_rules_over_the_kinds)
{
    std::unique_ptr<component_definition> definitions[4];
    std::unique_ptr<c_scene_vehicle_component_rope_hook> hooks[4];
    for (uint32_t k = 0; k < 4; ++k)
    {
        definitions[k] = hook_definition(k);
        hooks[k] = make_component<c_scene_vehicle_component_rope_hook>(*definitions[k]);
    }
    // Rows: this hook's kind; columns: the other's.
    const bool mismatch[4][4] = {{false, true, true, false},
                                 {true, false, true, false},
                                 {true, true, false, false},
                                 {false, false, false, false}};
    for (uint32_t i = 0; i < 4; ++i)
        for (uint32_t k = 0; k < 4; ++k)
        {
            // Kinds 0, 1 and 2 match only themselves, while kind 3 goes with every kind. The table
            // is symmetric, so it does not matter which hook is asked.
            EXPECT_EQ(hooks[i]->is_kind_mismatch(*hooks[k]), mismatch[i][k]) << i << " " << k;
            EXPECT_EQ(hooks[i]->is_typed_link(*hooks[k]), i != 0 || k != 0) << i << " " << k;
        }
    EXPECT_TRUE(hooks[3]->has_properties());
    EXPECT_FALSE(hooks[1]->has_properties());
}

TEST(rope_hook_pair, winch_hook_reports_its_missing_links)
{
    hook_pair winch(c_scene_vehicle_component_rope_hook::winch_kind);
    c_scene_vehicle_component_rope_hook& hook = *winch.a;
    EXPECT_TRUE(hook.has_error());
    EXPECT_EQ(text_of(hook.get_error_text()), "Electric not connected\nMissing Down Input\nMissing Up Input");
    hook.set_node_connected(0, 0, 0, logic_node_type_electric, true);
    EXPECT_EQ(text_of(hook.get_error_text()), "Missing Down Input\nMissing Up Input");
    // One call satisfies both reel inputs, because the two nodes share the same cell and type and
    // nothing in the call separates them.
    hook.set_node_connected(0, 0, 0, logic_node_type_on_off, true);
    EXPECT_FALSE(hook.has_error());

    hook_pair plain;
    EXPECT_FALSE(plain.a->has_error());
}

TEST(rope_hook_pair, saved_keys_round_trip)
{
    hook_pair pair(c_scene_vehicle_component_rope_hook::winch_kind);
    pair.a->speed = 4.5f;
    pair.a->input_bool.value = true;
    pair.a->output_float.value = 12.0f;
    pair.a->winch_up.value = true;
    pair.a->output_composite.edit_value().values[2] = 3.0f;
    // The round trip needs a fresh hook from the same definition, with nodes bound and slots
    // registered as in the fixture.
    auto make = [&] {
        auto made = make_component<c_scene_vehicle_component_rope_hook>(*pair.definition);
        made->bind_logic_nodes();
        made->register_slots();
        return made;
    };
    expect_record_round_trip(*pair.a, make);
    pair.a->reset_state();
    EXPECT_EQ(pair.a->partner, nullptr);
    EXPECT_EQ(pair.a->is_flow_side, 0);
    EXPECT_EQ(pair.a->output_float.value, 0.0f);
}
