#include "engine/audio/looped_sound_instance.h"
#include "game/services/items/c_item_data.h"
#include "game/session/equipment/equipment_sounds.h"
#include "game/session/equipment/held_equipment_tick.h"
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/world/ropes/c_scene_ropes.h"

#include "support/session_seated_world.h"

#include <gtest/gtest.h>

// A hose held from a hook of a spawned vehicle whose fluid network is nine tenths full of
// water: the vehicle's own ticks balance the network, the held equipment lets it out at the
// hand.

namespace
{

constexpr mm_vec3_s32 hose_hook_at{0, 0, 0};
constexpr uint32_t fresh_water = 0;

class held_hose : public session_seated_world_test
{
protected:
    void SetUp() override
    {
        session_seated_world_test::SetUp();
        if (HasFatalFailure())
            return;
        // The vehicle ticks in the shared world's physics, where it was spawned.
        args.scene = &session->world().physics;
        // The hose kind of hook (the plain fluid hook takes cables).
        load_definitions({"rope_hook_composite"});
        vehicle = spawn(vehicle_id, {deck.x, deck.y + 4.0, deck.z + 6.0},
                        [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
                            place(body, "rope_hook_composite", hose_hook_at);
                        });
        ASSERT_NE(vehicle, nullptr);
        hook = vehicle->find_component_at_voxel(hose_hook_at.x, hose_hook_at.y, hose_hook_at.z)->as_rope_hook();
        ASSERT_NE(hook, nullptr);
        ASSERT_EQ(hook->get_kind(), uint32_t(rope_kind_hose));
        // The hook's port joins a network of the vehicle filled as a full tank standing on the
        // hook would keep it, which the vehicle's own ticks balance.
        auto* water = new fluid_network;
        water->volume.vol[fresh_water] = 0.9f;
        water->volume.update_total();
        water->add_slot(&hook->fluid);
        vehicle->fluid_networks.push_back_owned(water);
        ASSERT_TRUE(hook->fluid.is_connected());

        holder = &live_character(0, 0.0, true);
        dynamic_object_data& record = *holder->owner_record;
        c_inventory_item hose(c_item_data::item_equipment_hose);
        hose.uses = 1;
        hose.is_active = true;
        record.inventory_data.slots[hose_slot] = hose;
        record.inventory_data.selected_slot = hose_slot;
        record.inventory_data.empty_hand = false;
        c_scene& world = session->world();
        rope = world.ropes.add_character_rope(session->journey->resources, world.physics, vehicle, hook, holder,
                                              rope_kind_hose, 0.0f);
        world.physics.apply_queued_events();
        ASSERT_NE(rope, nullptr);
        ASSERT_EQ(holder->held_rope, rope);
    }

    void TearDown() override
    {
        c_scene& world = session->world();
        if (holder != nullptr)
            holder->jet_strip.reset(nullptr);
        if (vehicle != nullptr)
            world.ropes.remove_vehicle_ropes(session->journey->resources, world.physics, vehicle_id);
        world.physics.apply_queued_events();
        session_seated_world_test::TearDown();
    }

    c_inventory_item& hose() const { return holder->owner_record->inventory_data.slots[hose_slot]; }

    // The hand at `below` metres under the sea's surface (0: just above it, beside the
    // vehicle), pointing along +z.
    void hand_at(double below)
    {
        const mm_vec3_f64 at = math_mat4_f64_translation(vehicle->transform);
        mm_vec3_f64 hand{at.x, 0.0, at.z - 2.0};
        const double surface = session->world().ocean.get_surface_height(hand);
        hand.y = below > 0.0 ? surface - below : at.y - 2.0;
        holder->aim_transform = mm_mat4_f64{};
        math_mat4_f64_translation(holder->aim_transform) = hand;
    }

    // The vehicle's tick (its tank, the network balance), then the held equipment's.
    void tick_both()
    {
        tick();
        held_equipment_tick(*logic, session->journey->resources, network(), holder, events);
    }

    static constexpr uint32_t hose_slot = 4;
    c_scene_vehicle_component_rope_hook* hook = nullptr;
    c_scene_object_character* holder = nullptr;
    c_rope* rope = nullptr;
};

} // namespace

TEST_F(held_hose, the_hose_sprays_while_its_pressure_beats_the_depth_with_one_jet_a_run)
{
    hand_at(0.0);
    c_jet_strip* jet = nullptr;
    uint32_t spraying = 0;
    for (int i = 0; i < 120 && spraying < 10; ++i)
    {
        tick_both();
        if (holder->jet_strip.get() == nullptr)
            continue;
        if (jet == nullptr)
            jet = holder->jet_strip.get();
        EXPECT_EQ(holder->jet_strip.get(), jet) << "one strip while the run lasts";
        ++spraying;
    }
    ASSERT_EQ(spraying, 10u) << "the network's water comes out of the hose";
    EXPECT_TRUE(hose().is_active);
    const looped_sound_instance& loop = holder->voice_sounds[equipment_loop_sound];
    EXPECT_NE(loop.definition, nullptr) << "the hose loop plays above strength 0.01";
    EXPECT_GT(loop.state, looped_state_idle);

    // Thirty metres down the sea presses harder than the network: nothing comes out, and the
    // first tick without spray closes the jet.
    hand_at(30.0);
    for (int i = 0; i < 10 && holder->jet_strip.get() != nullptr; ++i)
        tick_both();
    EXPECT_EQ(holder->jet_strip.get(), nullptr);
    EXPECT_EQ(jet->released, 1);
    for (int i = 0; i < 5; ++i)
    {
        tick_both();
        EXPECT_EQ(holder->jet_strip.get(), nullptr);
    }
}

// A character's own rope left on the vehicle's hook (a rope record waiting with the
// character's peer id) comes back to the hand when the hose slot is picked again.
TEST_F(held_hose, the_characters_own_waiting_rope_comes_back_to_its_hand)
{
    c_scene& world = session->world();
    c_scene_ropes& ropes = world.ropes;
    const int32_t index = ropes.find_rope_index(hook);
    ASSERT_GE(index, 0);
    rope->deactivate(session->journey->resources, world.physics);
    ropes.inactive_ropes.push_back_owned(ropes.active_ropes.take_at(uint32_t(index)));
    world.physics.apply_queued_events();
    holder->held_rope = nullptr;
    rope->holder = nullptr;
    hose().is_active = false;

    // Another peer's waiting rope stays where it is.
    rope->character_peer_id = int16_t(holder->peer_id + 1);
    held_equipment_tick(*logic, session->journey->resources, network(), holder, events);
    EXPECT_EQ(holder->held_rope, nullptr);
    EXPECT_FALSE(hose().is_active);

    rope->character_peer_id = int16_t(holder->peer_id);
    held_equipment_tick(*logic, session->journey->resources, network(), holder, events);
    world.physics.apply_queued_events();
    EXPECT_EQ(holder->held_rope, rope);
    EXPECT_TRUE(hose().is_active);
    EXPECT_EQ(ropes.find_rope_index(hook), int32_t(ropes.active_ropes.size()) - 1) << "at the end of the active list";
    for (const c_rope* waiting : ropes.inactive_ropes)
        EXPECT_NE(waiting, rope);
}
