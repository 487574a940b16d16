#include "game/services/game_rules/game_settings.h"
#include "game/services/items/c_item_data.h"
#include "game/vehicle/components/inventory/c_scene_vehicle_component_inventory.h"
#include "game/vehicle/definitions/meshes/component_kind_meshes.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

#include "support/component_records.h"
#include "support/powered_block_vehicle.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

class inventory_block : public powered_block_vehicle
{
protected:
    void SetUp() override
    {
        powered_block_vehicle::SetUp();
        load_definitions({"01_block", "button_push", "inventory_equipment_defibrillator",
                          "inventory_equipment_flashlight", "inventory_outfit_parachute",
                          "inventory_equipment_speargun"});
    }

    // The arguments the body hands its blocks, for ticking one block alone.
    vehicle_component_update_args inventory_update_args() const
    {
        vehicle_component_update_args update;
        update.world = &world.services;
        return update;
    }

    // Ticks until the stored item is full; the count, or 0 when it is not full by `most`.
    uint32_t inventory_ticks_to_fill(c_scene_vehicle_component_inventory& box, uint32_t most)
    {
        const float full = c_item_data::get(box.contents.item).charge_capacity;
        for (uint32_t i = 1; i <= most; ++i)
        {
            tick();
            if (box.contents.oxygen >= full)
                return i;
        }
        return 0;
    }
};

// Sets an item kind's refill time for one test.
struct inventory_scoped_recharge
{
    inventory_scoped_recharge(uint32_t kind, float seconds)
        : record(c_item_data::get(kind))
        , kept(record.recharge_seconds)
    {
        record.recharge_seconds = seconds;
    }
    ~inventory_scoped_recharge() { record.recharge_seconds = kept; }
    c_item_data& record;
    float kept;
};

// What the draw of one block in one pass appends.
c_mesh_render_list inventory_drawn(c_scene_vehicle_component_inventory& box, bool resting_pass)
{
    c_mesh_render_list list;
    vehicle_component_draw_args draw_args;
    draw_args.show_lit = resting_pass;
    mm_mat4_f64 world;
    box.draw(list, world, world, false, draw_args);
    return list;
}

} // namespace

// Filling gives the definition's item full, in the block's first colour; the box keeps
// drawing from its network. A defibrillator short of uses turns a full charge into one
// use on the next tick; at its maximum it keeps the charge.
TEST_F(inventory_block, fills_with_its_default_item_and_turns_defibrillator_charge_into_uses)
{
    auto* box = spawn<c_scene_vehicle_component_inventory>("inventory_equipment_defibrillator");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->input_electric.island, nullptr);
    box->color_base = {10, 20, 30, 255};
    box->contents.vehicle_inventory_id = 12;
    box->apply_initial_state();
    EXPECT_EQ(box->contents.item, uint32_t(c_item_data::item_equipment_defibrillator));
    EXPECT_EQ(box->contents.uses, 4);
    EXPECT_EQ(box->contents.oxygen, 100.0f);
    EXPECT_EQ(math_color8_to_u32(box->contents.color), math_color8_to_u32(mm_color8{10, 20, 30, 255}));
    EXPECT_EQ(box->contents.vehicle_inventory_id, 12u);

    tick();
    EXPECT_EQ(box->contents.uses, 4);
    EXPECT_EQ(box->contents.oxygen, 100.0f);

    box->contents.uses = 2;
    tick();
    EXPECT_EQ(box->contents.uses, 3);
    EXPECT_EQ(box->contents.oxygen, 0.0f);
    // A broken box neither charges nor converts.
    box->contents.oxygen = 100.0f;
    box->set_damage(2);
    tick(3);
    EXPECT_EQ(box->contents.uses, 3);
    EXPECT_EQ(box->contents.oxygen, 100.0f);
}

// An empty item with a 60 s refill fills in 3,600 ticks at clock rate 1 and in 1,800 at
// rate 2, at full power.
TEST_F(inventory_block, refills_in_its_recharge_time_at_the_clock_rate)
{
    const inventory_scoped_recharge sixty(c_item_data::item_equipment_flashlight, 60.0f);
    for (const uint32_t rate : {1u, 2u})
    {
        SCOPED_TRACE(rate);
        world.clock.rate = rate;
        auto* box = spawn<c_scene_vehicle_component_inventory>("inventory_equipment_flashlight");
        ASSERT_NE(box, nullptr);
        box->apply_initial_state();
        box->contents.oxygen = 0.0f;
        EXPECT_EQ(inventory_ticks_to_fill(*box, 4000), 3600u / rate);
        EXPECT_EQ(box->contents.oxygen, 100.0f);
    }
}

// A charge too small to count is taken all the same, and the item does not charge; with
// infinite batteries a box without a network charges and takes nothing; a box without a
// network otherwise charges nothing.
TEST_F(inventory_block, a_trickle_is_drained_without_charging_and_networks_decide_power)
{
    auto* box = spawn<c_scene_vehicle_component_inventory>("inventory_equipment_flashlight");
    ASSERT_NE(box, nullptr);
    tick();
    // As within a tick, once the balance has chosen the network's pool.
    box->input_electric.island->active_pool = &box->input_electric.island->pool;
    float* stored = electric_slot_stored_charge(box->input_electric);
    ASSERT_NE(stored, nullptr);
    box->contents = c_inventory_item(c_item_data::item_equipment_flashlight);
    *stored = 0.00005f;
    box->input_electric.island_charge = 1.0f;
    box->update(inventory_update_args());
    EXPECT_EQ(*stored, 0.0f);
    EXPECT_EQ(box->contents.oxygen, 0.0f);

    box->input_electric.island = nullptr;
    box->update(inventory_update_args());
    EXPECT_EQ(box->contents.oxygen, 0.0f);
    game_settings_get_game_mode_settings().infinite_batteries = true;
    box->update(inventory_update_args());
    EXPECT_EQ(box->contents.oxygen, 100.0f / 1500.0f / 60.0f);
}

// A parachute reads 1 use after every tick, damaged or not; a type beyond the table takes
// no rule and keeps what it holds.
TEST_F(inventory_block, parachute_reads_one_use_and_unknown_types_keep_their_record)
{
    auto* box = spawn<c_scene_vehicle_component_inventory>("inventory_outfit_parachute");
    ASSERT_NE(box, nullptr);
    struct parachute_case
    {
        uint32_t damage;
        int32_t stored_uses;
    };
    for (const parachute_case c : {parachute_case{0, 0}, {0, 7}, {2, -3}, {1, 0}})
    {
        SCOPED_TRACE(c.stored_uses);
        box->set_damage(c.damage);
        box->contents = c_inventory_item(c_item_data::item_outfit_parachute);
        box->contents.uses = c.stored_uses;
        tick();
        EXPECT_EQ(box->contents.uses, 1);
    }

    box->set_damage(0);
    for (const uint32_t kind : {79u, 4000000000u})
    {
        box->contents = c_inventory_item(kind);
        box->contents.uses = 2;
        tick();
        EXPECT_EQ(box->contents.item, kind);
        EXPECT_EQ(box->contents.uses, 2);
        EXPECT_EQ(box->contents.oxygen, 0.0f);
        EXPECT_TRUE(inventory_drawn(*box, false).meshes.empty());
    }
}

// The state keys: "item_data" with only the fields that differ from the empty record, then
// the port; the record reads back whole. A reset leaves the definition's type, empty and
// white.
TEST_F(inventory_block, saves_its_item_and_resets_to_an_empty_item_of_its_type)
{
    auto box = make_component<c_scene_vehicle_component_inventory>(*definition("inventory_equipment_flashlight"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(component_xml(*box, test_all_flags).find("item_data"), std::string::npos);
    box->contents.item = c_item_data::item_equipment_flashlight;
    box->contents.uses = 3;
    const std::string partial = component_xml(*box, test_all_flags);
    EXPECT_NE(partial.find("item_data"), std::string::npos);
    EXPECT_NE(partial.find("uses=\"3\""), std::string::npos);
    for (const char* absent : {"oxygen", "is_active", "color", "vehicle_inventory_id", "is_surpressed"})
        EXPECT_EQ(partial.find(absent), std::string::npos) << absent;

    box->contents.oxygen = 42.5f;
    box->contents.is_active = true;
    box->contents.color = {1, 2, 3, 4};
    box->contents.vehicle_inventory_id = 9;
    box->contents.is_surpressed = true;
    box->input_electric.emp = 5;
    expect_record_round_trip(*box, [&] {
        return make_component<c_scene_vehicle_component_inventory>(*definition("inventory_equipment_flashlight"));
    });

    box->reset_state();
    EXPECT_EQ(box->contents.item, uint32_t(c_item_data::item_equipment_flashlight));
    EXPECT_EQ(box->contents.oxygen, 0.0f);
    EXPECT_EQ(box->contents.uses, 0);
    EXPECT_FALSE(box->contents.is_active);
    EXPECT_EQ(math_color8_to_u32(box->contents.color), 0xFFFFFFFFu);
    EXPECT_EQ(box->contents.vehicle_inventory_id, 0u);
}

// Detail passes draw the stored item's own mesh in its colour (the unloaded speargun with
// no spear), resting passes the box's first set with the damaged flag.
TEST_F(inventory_block, draws_the_item_it_holds_or_the_open_box)
{
    auto box = make_component<c_scene_vehicle_component_inventory>(*definition("inventory_equipment_speargun"));
    ASSERT_NE(box, nullptr);
    const component_kind_meshes* meshes = definition("inventory_equipment_speargun")->get_primary().kind_meshes.get();
    ASSERT_NE(meshes, nullptr);
    const auto first_part = [](const mm_shared_data<c_resource_mesh>& mesh) {
        return mesh.get() != nullptr && mesh.get()->parts.count > 0 ? mesh.get()->parts.data[0].geometry.object
                                                                     : nullptr;
    };
    const auto* loaded_mesh = first_part(meshes->inventory_item_meshes[c_item_data::item_equipment_speargun]);
    const auto* unloaded_mesh = first_part(meshes->speargun_unloaded_mesh);
    ASSERT_NE(loaded_mesh, nullptr);
    ASSERT_NE(unloaded_mesh, nullptr);

    box->contents = c_inventory_item(c_item_data::item_equipment_speargun);
    box->contents.color = {200, 100, 50, 255};
    for (const int32_t uses : {0, 1})
    {
        box->contents.uses = uses;
        const c_mesh_render_list list = inventory_drawn(*box, false);
        ASSERT_FALSE(list.meshes.empty());
        EXPECT_EQ(list.meshes.get(0).geometry.object, uses == 0 ? unloaded_mesh : loaded_mesh);
        EXPECT_EQ(list.meshes.get(0).colors[1], math_color8_to_u32(mm_color8{200, 100, 50, 255}));
        EXPECT_EQ(list.meshes.get(0).extra_pass, 0);
    }
    box->contents = c_inventory_item();
    EXPECT_TRUE(inventory_drawn(*box, false).meshes.empty());

    box->set_damage(1);
    const c_mesh_render_list resting = inventory_drawn(*box, true);
    ASSERT_FALSE(resting.meshes.empty());
    for (const mesh_draw_record& record : resting.meshes)
    {
        EXPECT_NE(record.geometry.object, loaded_mesh);
        EXPECT_EQ(record.extra_pass, 1);
    }
}
