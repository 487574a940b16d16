/*
 * Keeps one set of function lists for the whole process; setting it copies the four pointers only,
 * so the lists themselves must stay alive.
 */
#include "game/world/addons/playlist_script_api.h"

namespace
{

playlist_script_api_tables& registered_tables()
{
    static playlist_script_api_tables tables;
    return tables;
}

} // namespace

void playlist_script_api_set_tables(const playlist_script_api_tables& tables)
{
    registered_tables() = tables;
}

const playlist_script_api_tables& playlist_script_api_get_tables()
{
    return registered_tables();
}
