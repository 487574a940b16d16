#include "game/script/script_api_tables.h"

#include "game/world/addons/playlist_script_api.h"

void script_api_register_tables()
{
    playlist_script_api_tables tables;
    tables.debug = script_api_debug_functions;
    tables.matrix = script_api_matrix_functions;
    tables.property = script_api_property_functions;
    playlist_script_api_set_tables(tables);
}
