/*
 * Ties each vehicle request to its kind number, which goes into the stream with the request. The
 * classes are bare types without fields of their own, in rising order of kind. Their numbers are
 * scattered between those of the other request headers, so a gap here does not mean a free number.
 */
#pragma once

#include "engine/net/c_client_to_server_request.h"

// Vehicle requests: repairs, buttons, vehicle data and states, editing and teleporting,
// spawning, inventories, rope hooks, ammunition, coal, doors, fires and drill rods.

class c_client_to_server_request_repair_vehicle : public client_to_server_request_of_kind<9>
{
};

class c_client_to_server_request_use_vehicle_button : public client_to_server_request_of_kind<10>
{
};

class c_client_to_server_request_set_vehicle_button_float_input : public client_to_server_request_of_kind<11>
{
};

// 12 to 22 are character requests, 23 and 24 island purchases.
class c_client_to_server_request_get_vehicle_data : public client_to_server_request_of_kind<25>
{
};

class c_client_to_server_request_edit_vehicle : public client_to_server_request_of_kind<26>
{
};

class c_client_to_server_request_teleport_vehicle : public client_to_server_request_of_kind<27>
{
};

class c_client_to_server_request_clear_all_vehicles : public client_to_server_request_of_kind<31>
{
};

// 32 is fast_travel, in the character header.
class c_client_to_server_request_debug_spawn_vehicle : public client_to_server_request_of_kind<33>
{
};

class c_client_to_server_request_get_vehicle_state : public client_to_server_request_of_kind<39>
{
};

// 40 to 50 are split between the world and session headers.
class c_client_to_server_request_use_vehicle_inventory : public client_to_server_request_of_kind<51>
{
};

// 80 to 83 form a run right after the inventory requests 74 to 79.
class c_client_to_server_request_use_rope_hook : public client_to_server_request_of_kind<80>
{
};

class c_client_to_server_request_reload_ammo_belt : public client_to_server_request_of_kind<81>
{
};

class c_client_to_server_request_load_coal : public client_to_server_request_of_kind<82>
{
};

class c_client_to_server_request_set_manual_door : public client_to_server_request_of_kind<83>
{
};

class c_client_to_server_request_map_vehicle_pressed : public client_to_server_request_of_kind<86>
{
};

// 87 is damage_player, in the character header.
class c_client_to_server_request_extinguish_vehicle_body_fire : public client_to_server_request_of_kind<88>
{
};

class c_client_to_server_request_weld_drill_rods : public client_to_server_request_of_kind<102>
{
};

class c_client_to_server_request_unweld_drill_rods : public client_to_server_request_of_kind<103>
{
};

// The highest kind. The five request headers together use 1 to 104 once each, so a further request
// needs 105, and the range stated at c_client_to_server_request::kind has to grow with it.
class c_client_to_server_request_spawn_drill_rod_storage : public client_to_server_request_of_kind<104>
{
};
