#include "game/script/script_api_tables.h"

#include "game/world/addons/playlist_script_api.h"

#include <vector>

namespace
{

// The "server" table is written by several topics, each with its own list; the host takes
// one list, so they are joined once, in this order, ending with a null name.
const luaL_Reg* join_server_lists()
{
    static const luaL_Reg* const lists[] = {
        script_api_server_empty_functions,
        script_api_server_messages_functions,
        script_api_server_players_functions,
        script_api_server_world_tiles_functions,
        script_api_server_game_settings_functions,
        script_api_server_objects_functions,
        script_api_server_ai_functions,
        script_api_server_natural_events_functions,
        script_api_server_fire_functions,
        script_api_server_zones_functions,
        script_api_server_addons_functions,
        script_api_server_vehicle_functions,
        script_api_server_vehicle_component_functions,
    };
    static const std::vector<luaL_Reg> joined = [] {
        std::vector<luaL_Reg> entries;
        for (const luaL_Reg* list : lists)
            for (const luaL_Reg* entry = list; entry->name != nullptr; ++entry)
                entries.push_back(*entry);
        entries.push_back({nullptr, nullptr});
        return entries;
    }();
    return joined.data();
}

} // namespace

const luaL_Reg script_api_server_empty_functions[] = {
    {nullptr, nullptr},
};

void script_api_register_tables()
{
    playlist_script_api_tables tables;
    tables.debug = script_api_debug_functions;
    tables.server = join_server_lists();
    tables.matrix = script_api_matrix_functions;
    tables.property = script_api_property_functions;
    playlist_script_api_set_tables(tables);
}
