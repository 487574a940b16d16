#pragma once

#include "engine/foundation/mm_mat4_f64.h"
#include "engine/foundation/mm_string.h"
#include "engine/foundation/mm_vec3_f64.h"
#include "engine/foundation/mm_vec_int.h"

#include <cstdint>

struct world_fire_source;

// The world's way to the running addon scripts: the scripting layer implements it and the
// world calls it at the moments the scripts are told about. Callbacks a scripting layer
// does not take do nothing.
class c_script_operators_base
{
public:
    virtual ~c_script_operators_base() = default;
    // "onDestroy" on every running script.
    virtual void dispatch_on_destroy() = 0;
    // An addon component was spawned: "onSpawnAddonComponent" (and "onVehicleSpawn" for a
    // vehicle) on every running script. `id` is the vehicle's or the object's, 0 for kinds
    // that make neither.
    virtual void on_spawn_addon_component(uint32_t id, const mm_string& display_name, uint32_t component_type,
                                          uint32_t addon_index)
    {
        (void)id;
        (void)display_name;
        (void)component_type;
        (void)addon_index;
    }
    // "onOilSpill" on every running script: the cell counted from the grid's centre cell
    // (-128 to 127), the amount just added, the cell's new amount and the source's id (-1:
    // nil). Called with no lock of the world held.
    virtual void notify_oil_spill(int32_t cell_x, int32_t cell_z, float added, float amount, int64_t source_id)
    {
        (void)cell_x, (void)cell_z, (void)added, (void)amount, (void)source_id;
    }
    // "onFireExtinguished" on every running script with the fire that went out.
    virtual void dispatch_on_fire_extinguished(const world_fire_source& fire) { (void)fire; }
    // "onVehicleDespawn" on every running script; 0xFFFF when no peer caused it.
    virtual void dispatch_on_vehicle_despawn(uint32_t vehicle_id, uint16_t peer_id)
    {
        (void)vehicle_id, (void)peer_id;
    }
    // "onVehicleSpawn" on every running script: a player spawned the vehicle at the position
    // and paid `cost` for it (0xFFFF when no peer caused it).
    virtual void dispatch_on_vehicle_spawn(uint32_t vehicle_id, uint16_t peer_id, const mm_vec3_f64& position,
                                           int32_t cost)
    {
        (void)vehicle_id, (void)peer_id, (void)position, (void)cost;
    }
    // "onVehicleTeleport" on every running script: the peer sent the vehicle, now at the
    // position, back to its workbench.
    virtual void dispatch_on_vehicle_teleport(uint32_t vehicle_id, uint16_t peer_id, const mm_vec3_f64& position)
    {
        (void)vehicle_id, (void)peer_id, (void)position;
    }
    // "onVehicleDamaged" on every running script: a block's damage changed by `amount`
    // (negative for a repair) at the voxel of the vehicle's body. Never called with 0.
    virtual void on_vehicle_damaged(uint32_t vehicle_id, int32_t amount, const mm_vec3_s32& voxel,
                                    uint32_t body_index)
    {
        (void)vehicle_id, (void)amount, (void)voxel, (void)body_index;
    }
    // A player's, a character's or a creature's sitting down in a seat of the vehicle, or
    // getting onto or off a ladder (then the seat name is empty and a tile ladder's vehicle
    // id is 0xFFFFFFFF): "onPlayerSit"/"onPlayerUnsit" with the player's peer id,
    // "onCharacterSit"/"onCharacterUnsit" and "onCreatureSit"/"onCreatureUnsit" with the
    // object id, on every running script.
    virtual void dispatch_on_player_sit(uint16_t peer_id, uint32_t vehicle_id, const mm_string& seat_name)
    {
        (void)peer_id, (void)vehicle_id, (void)seat_name;
    }
    virtual void dispatch_on_player_unsit(uint16_t peer_id, uint32_t vehicle_id, const mm_string& seat_name)
    {
        (void)peer_id, (void)vehicle_id, (void)seat_name;
    }
    virtual void dispatch_on_character_sit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name)
    {
        (void)object_id, (void)vehicle_id, (void)seat_name;
    }
    virtual void dispatch_on_character_unsit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name)
    {
        (void)object_id, (void)vehicle_id, (void)seat_name;
    }
    virtual void dispatch_on_creature_sit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name)
    {
        (void)object_id, (void)vehicle_id, (void)seat_name;
    }
    virtual void dispatch_on_creature_unsit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name)
    {
        (void)object_id, (void)vehicle_id, (void)seat_name;
    }
    // "onTsunami" on every running script: a tsunami starts at the transform's translation.
    virtual void dispatch_on_tsunami(const mm_mat4_f64& transform, float magnitude)
    {
        (void)transform, (void)magnitude;
    }
    // "onPlayerDie" on every running script: the player of that peer died.
    virtual void dispatch_on_player_die(uint64_t steam_id, const mm_string& name, uint16_t peer_id, bool is_admin,
                                        bool is_authorised)
    {
        (void)steam_id, (void)name, (void)peer_id, (void)is_admin, (void)is_authorised;
    }
    // "onEquipmentPickup" and "onEquipmentDrop" on every running script: the character took
    // up or put down an item of the type, lying in the world as the object.
    virtual void dispatch_on_equipment_pickup(uint32_t character_id, uint32_t object_id, uint32_t item_type)
    {
        (void)character_id, (void)object_id, (void)item_type;
    }
    virtual void dispatch_on_equipment_drop(uint32_t character_id, uint32_t object_id, uint32_t item_type)
    {
        (void)character_id, (void)object_id, (void)item_type;
    }
};
