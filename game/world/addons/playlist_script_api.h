#pragma once

#include <lua.hpp>

// The C functions of the addon scripts' four tables. They live with the game side of the
// API, above the world, and are handed to the script host once at start-up, before any
// script starts; every list ends with a null name. A table without a list is empty.
struct playlist_script_api_tables
{
    const luaL_Reg* debug = nullptr;
    const luaL_Reg* server = nullptr;
    const luaL_Reg* matrix = nullptr;
    const luaL_Reg* property = nullptr;
};

void playlist_script_api_set_tables(const playlist_script_api_tables& tables);
const playlist_script_api_tables& playlist_script_api_get_tables();
