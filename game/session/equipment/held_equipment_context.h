#pragma once

#include <cstdint>

class c_event_logic_to_game_queue;
class c_game_state_logic;
class c_inventory_item;
class c_resource_manager_deferred;
class c_scene;
class c_scene_object_character;
class c_sfx_definition;
class dynamic_object_data;
class mm_network_api;

// What one tick of a character's held equipment works on and what its slots leave for the
// steps after them.
struct held_equipment_context
{
    c_game_state_logic& logic;
    c_scene& world;
    c_resource_manager_deferred& resources;
    mm_network_api& session;
    c_event_logic_to_game_queue& events;
    dynamic_object_data& record;
    c_scene_object_character& character;
    bool host = false;
    uint32_t tick_factor = 1;

    // The inventory bar needs refreshing.
    bool changed = false;
    // Some slot sprayed water this tick.
    bool sprayed = false;
    // A transponder was on at some point of this tick, and one is still on after its step.
    bool transponder_present = false;
    bool transponder_on = false;
    // The loop that plays this tick, and its volume and pitch (a cable, hose or rope sets them).
    const c_sfx_definition* loop = nullptr;
    float loop_volume = 1.0f;
    float loop_pitch = 1.0f;
    // The strength of the last hose flow of the tick.
    float hose_strength = 0.0f;
};

// One slot's turn: its index, the slot itself, whether it was on before its step, the
// charge its kind uses a tick and whether the character holds it.
struct held_slot_turn
{
    uint32_t index = 0;
    c_inventory_item& slot;
    bool was_active = false;
    float drain = 0.0f;
    bool selected = false;
};

// The kind steps; each returns false when the slot's work ends there (its tail skipped).
bool held_equipment_slot_step(held_equipment_context& context, held_slot_turn& turn);
void held_equipment_rope_step(held_equipment_context& context, held_slot_turn& turn);
void held_equipment_radio_step(held_equipment_context& context, held_slot_turn& turn);
void held_equipment_locator_step(held_equipment_context& context);
void held_equipment_geiger_step(held_equipment_context& context, held_slot_turn& turn);
// Adds this tick's point to the character's water jet from `nozzle_local` (in the aim
// frame) at `speed` along the pointing direction; a new jet starts when none runs.
void held_equipment_spray(held_equipment_context& context, double nozzle_x, double nozzle_y, double nozzle_z,
                          float speed);
// The loop named `sfx_name` of the slot's item plays this tick.
void held_equipment_play_loop(held_equipment_context& context, const c_inventory_item& slot, const char* sfx_name);
