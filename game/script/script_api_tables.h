#pragma once

#include <lua.hpp>

// The C functions of the addon scripts' tables, each list ending with a null name.
extern const luaL_Reg script_api_debug_functions[];
extern const luaL_Reg script_api_property_functions[];
extern const luaL_Reg script_api_matrix_functions[];

// The "server" table's lists, one per topic, joined in `script_api_register_tables`.
extern const luaL_Reg script_api_server_empty_functions[];
extern const luaL_Reg script_api_server_messages_functions[];
extern const luaL_Reg script_api_server_players_functions[];
extern const luaL_Reg script_api_server_world_tiles_functions[];
extern const luaL_Reg script_api_server_game_settings_functions[];
extern const luaL_Reg script_api_server_objects_functions[];
extern const luaL_Reg script_api_server_ai_functions[];
extern const luaL_Reg script_api_server_natural_events_functions[];
extern const luaL_Reg script_api_server_fire_functions[];
extern const luaL_Reg script_api_server_zones_functions[];
extern const luaL_Reg script_api_server_addons_functions[];
extern const luaL_Reg script_api_server_vehicle_functions[];
extern const luaL_Reg script_api_server_vehicle_component_functions[];

// Hands the tables to the script host; the application does it once at start-up, before
// any world starts its scripts.
void script_api_register_tables();
