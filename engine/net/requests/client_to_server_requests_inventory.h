#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/net/records/c_inventory_item.h"
#include "engine/net/requests/c_client_to_server_request.h"

#include <cstdint>

// Inventory, equipment and weapon requests: inventory slots, collecting and dropping
// items, equipment use and sounds, flares, glow sticks, bombs, grenades, coal, projectiles
// and damage rays.

// Asks the host to set one slot of the sender's character inventory to the given item.
class c_client_to_server_request_sync_item_slot : public client_to_server_request_of_kind<74>
{
public:
    uint32_t slot_index = 0;
    c_inventory_item item;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_collect_dynamic_item : public client_to_server_request_of_kind<75>
{
public:
    // The slot that receives the item.
    uint32_t slot_index = 0;
    c_inventory_item slot_item;
    uint32_t object_id = 0;
    uint32_t selected_slot_index = 0;
    c_inventory_item selected_item;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_discard_inventory_item : public client_to_server_request_of_kind<76>
{
public:
    uint32_t slot_index = 0;
    c_inventory_item item;
    uint32_t character_id = 0;
    mm_mat4_f64 transform;
    mm_vec3 motion;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_set_active_inventory_slot : public client_to_server_request_of_kind<77>
{
public:
    uint32_t slot_index = 0;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_on_use_inventory_equipment : public client_to_server_request_of_kind<78>
{
public:
    uint32_t slot_index = 0;
    // The item after the use.
    c_inventory_item item;
    mm_vec3 use_value;

    void serialise(mm_stream& stream) override;
};

// Asks the host to play a sound of an item type's definition on every peer, at the
// sender's character.
class c_client_to_server_request_play_equipment_sfx : public client_to_server_request_of_kind<79>
{
public:
    uint32_t item_type = 0;
    // The sound's name in the item type's definition, such as "primary" or "secondary".
    mm_string sound_name;
    // The start (true) or the end (false) of the sound: a looping sound starts or stops.
    bool is_start = false;
    // Factors on the sound's own volume and pitch.
    float volume = 0.0f;
    float pitch = 0.0f;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_launch_flare : public client_to_server_request_of_kind<84>
{
public:
    mm_vec3_f64 position;
    mm_vec3 velocity;
    // Sets the launch sound's volume and pitch on the peers.
    float strength = 0.0f;
    mm_color8 color{255, 255, 255, 255};
    // Together the three flags pick the flare's object type: a hand flare when `flag_a` is
    // false, else a launcher's (`flag_c`), a flare gun's (`flag_b`) or a plain launched one.
    bool flag_a = false;
    bool flag_b = false;
    bool has_smoke = false;
    bool has_parachute = false;
    bool is_infrared = false;
    bool flag_c = false;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_launch_glowstick : public client_to_server_request_of_kind<85>
{
public:
    mm_vec3_f64 position;
    mm_vec3 velocity;
    mm_color8 color{255, 255, 255, 255};

    void serialise(mm_stream& stream) override;
};

// What the bomb helper is given: where the bomb is fixed (either id -1 for none) and its
// transform.
struct c_bomb_placement
{
    uint32_t vehicle_id = 0;
    uint32_t body_id = 0;
    mm_mat4_f64 transform;
};

class c_client_to_server_request_place_bomb : public client_to_server_request_of_kind<89>
{
public:
    // The vehicle, body and object ids are -1 for none; the bomb stands free when the
    // object id and one of the other two are -1.
    uint32_t vehicle_id = 0;
    uint32_t body_id = 0;
    mm_vec3_s32 voxel_position;
    bool on_vehicle_component = false;
    uint32_t object_id = 0xffffffffu;
    mm_mat4_f64 transform;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_detonate_bomb : public client_to_server_request_of_kind<90>
{
public:
    // Not read by the host.
    uint32_t unused = 0;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_spawn_projectile : public client_to_server_request_of_kind<91>
{
public:
    uint32_t projectile_kind = 0;
    // Kept with the projectile; the client sends 0.
    uint32_t owner_value = 0;
    // Relative to the shooter's character, or in world space when `shooter_peer_id` is 65535.
    mm_vec3_f64 muzzle_position;
    mm_vec3 velocity;
    uint16_t shooter_peer_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_spawn_grenade : public client_to_server_request_of_kind<92>
{
public:
    mm_vec3_f64 position;
    mm_vec3 velocity;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_spawn_coal : public client_to_server_request_of_kind<93>
{
public:
    mm_vec3_f64 position;
    mm_vec3 velocity;
    uint32_t resource_kind = 0;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_reload_handheld_equipment : public client_to_server_request_of_kind<95>
{
public:
    uint32_t character_id = 0;
    uint32_t reload_ticks = 0;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_damage_raycast : public client_to_server_request_of_kind<96>
{
public:
    mm_vec3_f64 ray_start;
    mm_vec3_f64 ray_end;
    float damage = 0.0f;

    void serialise(mm_stream& stream) override;
};
