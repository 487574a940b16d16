#pragma once

#include "engine/net/records/c_inventory_item.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

#include <cstdint>

class c_character_inventory;

// A storage block that holds one piece of equipment. Powered, it refills the item's charge
// and turns a full defibrillator charge into a use; it shows the item it holds.
class c_scene_vehicle_component_inventory : public c_scene_vehicle_component_extended_base
{
public:
    // Charge asked each tick while the item refills.
    static constexpr float electric_draw = 0.01f;

    c_scene_vehicle_component_inventory* as_inventory() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_inventory; }
    bool can_interact(uint32_t) const override { return true; }
    bool is_drawn_dynamically() const override { return true; }
    // The stored item is drawn only in passes that want detail.
    bool is_detail_part() const override { return true; }

    // The power port to electric node 0.
    void bind_logic_nodes() override;
    // Electric: the power port.
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // The extended base's keys; then, with the state, "item_data" and "input_electric".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // Fills the block with its definition's item, full, in the block's first colour.
    void apply_initial_state() override;
    // The definition's item type, empty and white.
    void reset_state() override;
    void update(const vehicle_component_update_args& args) override;
    // Editor and preview passes show the box; other passes the item it holds.
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;

    // A player's use with the character's inventory slot `slot_index` as the hand: takes the
    // stored item into an empty hand, merges a stack of the same type up to its limit, or
    // puts the held item in an empty box; otherwise nothing moves. The slot itself is the
    // held item, so a stale or forged copy of it cannot put anything in. Answers the item
    // type whose "equip" sound the character plays: the type now stored, else the type the
    // hand held before; 0 (no sound) for an index outside the slots.
    uint32_t exchange_with_slot(c_character_inventory& inventory, uint32_t slot_index);

    // The stored item; an empty white one at first.
    c_inventory_item contents;
    // Power.
    c_vehicle_electric_slot input_electric;
};
