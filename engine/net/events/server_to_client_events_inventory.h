/*
 * Declares the messages for inventory slots, equipment, weapons, and one-off sounds and effects.
 * Each class fixes its kind number through its base and holds the fields its `serialise` moves.
 * Who or what an event concerns is given in several ways: a 16-bit peer id for a player, a 32-bit
 * character id, an object id, or a vehicle id with body index and voxel position for a component.
 * These number spaces are separate, so an id of one sort must not be put in a field of another.
 */
#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/net/events/c_server_to_client_event.h"
#include "engine/net/events/server_to_client_event_layouts.h"
#include "engine/net/records/c_inventory_item.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// Inventory, equipment and weapon events: inventory slots, equipment use and sounds,
// flares, bombs, grenades, projectiles and impacts.

// One entry of a character inventory list the host sends: a name and a flag.
struct named_flag
{
    // A lower bound in bytes for one entry in the stream. It has to stay in step with `serialise`:
    // a field added or removed there changes the smallest possible entry.
    static constexpr uint32_t min_binary_size = 3;

    mm_string name;
    bool value = false;

    void serialise(mm_stream& stream);
};

// Holds two addresses: the slot index says which slot, while vehicle, body and voxel position
// together pick out the component.
class c_server_to_client_event_use_vehicle_inventory : public server_to_client_event_of_kind<30>
{
public:
    uint16_t peer_id = 0;
    uint32_t slot_index = 0;
    c_inventory_item item;
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    // The inventory component.
    mm_vec3_s32 voxel_position;

    void serialise(mm_stream& stream) override;
};

// This and the next two classes share one layout from the template base and differ only in kind
// number. A field added to that base would change all three messages.
class c_server_to_client_event_use_rope_hook : public server_to_client_event_vehicle_item_transfer<32>
{
};

class c_server_to_client_event_reload_ammo_belt : public server_to_client_event_vehicle_item_transfer<33>
{
};

class c_server_to_client_event_load_coal : public server_to_client_event_vehicle_item_transfer<34>
{
};

// Carries the complete item for the slot and not a difference, so the receiver needs no earlier
// state to apply it.
class c_server_to_client_event_set_inventory_item : public server_to_client_event_of_kind<36>
{
public:
    uint32_t character_id = 0;
    uint32_t slot_index = 0;
    c_inventory_item item;
    bool play_equip_sound = false;

    void serialise(mm_stream& stream) override;
};

// Only selects a slot; the item in it is not sent, and travels in the set item event instead.
class c_server_to_client_event_set_active_inventory_slot : public server_to_client_event_of_kind<37>
{
public:
    uint32_t character_id = 0;
    uint32_t slot_index = 0;

    void serialise(mm_stream& stream) override;
};

// Sends the result of the use, so a receiver can take over the item without working out for itself
// what the use changed.
class c_server_to_client_event_on_use_inventory_equipment : public server_to_client_event_of_kind<38>
{
public:
    uint32_t character_id = 0;
    uint32_t slot_index = 0;
    // The item after use.
    c_inventory_item item;
    mm_vec3 use_value;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_play_equipment_sfx : public server_to_client_event_of_kind<39>
{
public:
    uint32_t character_id = 0;
    uint32_t item_type = 0;
    // Looked up in the equipment's definition.
    mm_string sound_name;
    // False marks the end of the sound, so a sustained sound takes two events with the same
    // character, item type and name.
    bool is_start = false;
    // The factors default to 0 and not 1, so a sender that wants the sound unchanged must set both
    // explicitly.
    float volume_factor = 0.0f;
    float pitch_factor = 0.0f;

    void serialise(mm_stream& stream) override;
};

// Holds no character or peer id, so the receiver has to know by other means whose list this is.
class c_server_to_client_event_set_inventory : public server_to_client_event_of_kind<125>
{
public:
    mm_queue<named_flag> entries;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_launch_flare : public server_to_client_event_of_kind<143>
{
public:
    mm_vec3_f64 position;
    mm_vec3 velocity;
    float strength = 0.0f;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_place_bomb : public server_to_client_event_of_kind<149>
{
public:
    uint32_t value_a = 0;
    uint32_t value_b = 0;

    void serialise(mm_stream& stream) override;
};

// The bomb is named by object id alone, with no position in the message, so the receiver must
// already know the object.
class c_server_to_client_event_detonate_bomb : public server_to_client_event_of_kind<150>
{
public:
    uint32_t object_id = 0;
    uint16_t value = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_detonate_grenade : public server_to_client_event_of_kind<151>
{
public:
    uint32_t object_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_spawn_projectile : public server_to_client_event_of_kind<152>
{
public:
    uint32_t projectile_kind = 0;
    // 0 from hand-held weapons.
    uint32_t owner_value = 0;
    // Relative to the shooter's character unless `peer_id` is 0xFFFF (a vehicle weapon).
    mm_vec3_f64 position;
    mm_vec3 velocity;
    // The default of 0 is not the vehicle marker, so a vehicle weapon's sender must set 0xFFFF
    // explicitly. Otherwise a world position such as (5000, 20, 3000) would be taken as an offset
    // from a character.
    uint16_t peer_id = 0;

    void serialise(mm_stream& stream) override;
};

// Has two directions: the one of the hit and the normal of the surface struck. Both are `mm_vec3`,
// so swapping them would compile and go unnoticed.
class c_server_to_client_event_spawn_impact : public server_to_client_event_of_kind<153>
{
public:
    uint32_t impact_kind = 0;
    uint32_t object_id = 0;
    mm_vec3_f64 position;
    mm_vec3 direction;
    mm_vec3 surface_normal;
    float amount = 0.0f;
    uint16_t value = 0;

    void serialise(mm_stream& stream) override;
};

// The duration is sent as a tick count, so the receiver needn't derive it from the weapon.
class c_server_to_client_event_reload_handheld_equipment : public server_to_client_event_of_kind<154>
{
public:
    uint32_t character_id = 0;
    uint32_t reload_ticks = 0;

    void serialise(mm_stream& stream) override;
};

// Plays at a world position and by numeric id, whereas the equipment sound is tied to a character
// and looked up by name.
class c_server_to_client_event_play_sfx : public server_to_client_event_of_kind<158>
{
public:
    // Checked by the applier.
    uint32_t sound_id = 0;
    mm_vec3_f64 position;
    float inner_range = 0.0f;
    float outer_range = 0.0f;
    // Gain and pitch start at 0, so a sender has to set them along with the ranges.
    float gain = 0.0f;
    float pitch = 0.0f;
    float priority = 0.0f;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_pfx_play_once : public server_to_client_event_of_kind<159>
{
public:
    uint32_t effect_type = 0;
    mm_vec3_f64 position;
    float value_a = 0.0f;
    float value_b = 0.0f;

    void serialise(mm_stream& stream) override;
};

// Sends all four stocks at once, so a change in one still needs the current amounts of the others;
// any left unset goes out as 0.
class c_server_to_client_event_update_workbench_inventory : public server_to_client_event_of_kind<165>
{
public:
    mm_vec2_s32 tile_cell;
    uint32_t coal = 0;
    uint32_t uranium = 0;
    float diesel = 0.0f;
    float jet_fuel = 0.0f;

    void serialise(mm_stream& stream) override;
};
