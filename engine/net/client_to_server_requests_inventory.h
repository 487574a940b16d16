#pragma once

#include "engine/foundation/mm_stream.h"
#include "engine/foundation/mm_string.h"
#include "engine/net/c_client_to_server_request.h"
#include "engine/net/c_inventory_item.h"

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
};

class c_client_to_server_request_discard_inventory_item : public client_to_server_request_of_kind<76>
{
};

class c_client_to_server_request_set_active_inventory_slot : public client_to_server_request_of_kind<77>
{
};

class c_client_to_server_request_on_use_inventory_equipment : public client_to_server_request_of_kind<78>
{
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
};

class c_client_to_server_request_launch_glowstick : public client_to_server_request_of_kind<85>
{
};

class c_client_to_server_request_place_bomb : public client_to_server_request_of_kind<89>
{
};

class c_client_to_server_request_detonate_bomb : public client_to_server_request_of_kind<90>
{
};

class c_client_to_server_request_spawn_projectile : public client_to_server_request_of_kind<91>
{
};

class c_client_to_server_request_spawn_grenade : public client_to_server_request_of_kind<92>
{
};

class c_client_to_server_request_spawn_coal : public client_to_server_request_of_kind<93>
{
};

class c_client_to_server_request_reload_handheld_equipment : public client_to_server_request_of_kind<95>
{
};

class c_client_to_server_request_damage_raycast : public client_to_server_request_of_kind<96>
{
};
