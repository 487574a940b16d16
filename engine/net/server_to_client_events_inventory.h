/*
 * Maps inventory, equipment and weapon events to kind numbers, with one empty class for each. As
 * the number is a template argument, every class here has a base type of its own, and a pointer to
 * one event does not convert to another without a cast. The number is part of the type and cannot
 * be altered on an instance.
 */
#pragma once

#include "engine/net/c_server_to_client_event.h"

// Inventory, equipment and weapon events: inventory slots, equipment use and sounds,
// flares, bombs, grenades, projectiles and impacts.

class c_server_to_client_event_use_vehicle_inventory : public server_to_client_event_of_kind<30>
{
};

class c_server_to_client_event_use_rope_hook : public server_to_client_event_of_kind<32>
{
};

class c_server_to_client_event_reload_ammo_belt : public server_to_client_event_of_kind<33>
{
};

class c_server_to_client_event_load_coal : public server_to_client_event_of_kind<34>
{
};

// A different kind from set_inventory at 125; the two are told apart by number, as neither class
// has a field that could do it.
class c_server_to_client_event_set_inventory_item : public server_to_client_event_of_kind<36>
{
};

class c_server_to_client_event_set_active_inventory_slot : public server_to_client_event_of_kind<37>
{
};

class c_server_to_client_event_on_use_inventory_equipment : public server_to_client_event_of_kind<38>
{
};

class c_server_to_client_event_play_equipment_sfx : public server_to_client_event_of_kind<39>
{
};

class c_server_to_client_event_set_inventory : public server_to_client_event_of_kind<125>
{
};

class c_server_to_client_event_launch_flare : public server_to_client_event_of_kind<143>
{
};

class c_server_to_client_event_place_bomb : public server_to_client_event_of_kind<149>
{
};

class c_server_to_client_event_detonate_bomb : public server_to_client_event_of_kind<150>
{
};

class c_server_to_client_event_detonate_grenade : public server_to_client_event_of_kind<151>
{
};

class c_server_to_client_event_spawn_projectile : public server_to_client_event_of_kind<152>
{
};

class c_server_to_client_event_spawn_impact : public server_to_client_event_of_kind<153>
{
};

class c_server_to_client_event_reload_handheld_equipment : public server_to_client_event_of_kind<154>
{
};

// Not a base of play_equipment_sfx at 39 or play_creature_sfx at 167: the three classes are
// unrelated, so a change to one leaves the others as they are.
class c_server_to_client_event_play_sfx : public server_to_client_event_of_kind<158>
{
};

class c_server_to_client_event_pfx_play_once : public server_to_client_event_of_kind<159>
{
};

class c_server_to_client_event_update_workbench_inventory : public server_to_client_event_of_kind<165>
{
};
