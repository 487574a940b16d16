/*
 * Lets scripts read and set the career's money and research points, and answers their questions
 * about the world's tile grid: which tile lies at or near a point, where an empty cell is, what a
 * tile has in store and which way leads across the ocean. World coordinates and cell indices are
 * converted by nearest_cell and cell_point, and the second index of a cell stands for world z. A
 * store is changed in the scene's own layout first and is then sent on as an event. Without a
 * scene the world is left as it is.
 */
#include "game/script/c_script_operators.h"

#include "engine/net/transport/mm_network_api.h"
#include "game/script/script_api_addressing.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/paths/world_pathfind_ocean.h"

#include <lua.hpp>

#include <cmath>

namespace
{

constexpr double cell_size = 1000.0;
// Where a new game puts the player when the start island is nowhere to be found.
constexpr const char* fallback_start_tile = "data/tiles/island12.xml";
// Serves twice: as the answer when no better one is found, and as the centre of the search for the
// start island.
constexpr mm_vec3_f64 fallback_start_position{0.0, 8.0, 0.0};
// Equal to 200 cells in each direction from the centre.
constexpr float start_tile_search_radius = 200000.0f;
// The tile's marker where a new player starts.
constexpr int32_t player_start_marker_kind = 6;
// Diesel and jet fuel are stored in tens.
constexpr float fuel_store_unit = 10.0f;

// The cell whose reference point lies nearest, halves rounding up.
int32_t nearest_cell(double coordinate)
{
    // For example 1499 gives cell 1 and 1500 gives cell 2. floor keeps the rule the same below
    // zero, where a plain cast would round towards zero: -500 gives 0 and -501 gives -1.
    return int32_t(std::floor(coordinate / cell_size + 0.5));
}

// The way back from nearest_cell, at height 0: cell 3, -2 gives the point 3000, 0, -2000.
mm_vec3_f64 cell_point(int32_t x, int32_t z)
{
    return {double(x) * cell_size, 0.0, double(z) * cell_size};
}

} // namespace

void c_script_operators::set_currency(int32_t money)
{
    if (scene != nullptr)
        scene->career.currency = money;
}

int32_t c_script_operators::get_currency()
{
    // A result of 0 can mean an empty purse or no scene; the two cannot be told apart here.
    return scene != nullptr ? scene->career.currency : 0;
}

void c_script_operators::set_research_points(int32_t research_points)
{
    if (scene != nullptr)
        scene->career.research_points = research_points;
}

int32_t c_script_operators::get_research_points()
{
    return scene != nullptr ? scene->career.research_points : 0;
}

c_pseudo_data_tile* c_script_operators::get_tile(const mm_vec3_f64& position)
{
    // Only x and z take part, so the height of the position has no effect.
    return scene != nullptr ? scene->tile_layout.find_tile_at(position.x, position.z) : nullptr;
}

void c_script_operators::get_start_tile(mm_vec3_f64& position, lua_State* state)
{
    // The fallbacks are set first, so that each way out of the search below leaves a usable name
    // and position.
    position = fallback_start_position;
    const char* name = fallback_start_tile;
    c_pseudo_data_tile* tile = nullptr;
    float distance_squared = 0.0f;
    const mm_queue<mm_vec2_s32> excluded;
    const mm_string& start_island = game_settings_get_game_mode_settings().base_island;
    if (scene != nullptr &&
        scene->tile_layout.find_nearest_tile(fallback_start_position, start_island, start_tile_search_radius, excluded,
                                             tile, distance_squared) &&
        tile != nullptr)
    {
        // The name and the position are replaced separately: a tile without a start marker gives
        // its own name while the position stays at the fallback.
        name = tile->tile_file_name.c_str();
        for (const tile_map_marker& marker : tile->map_markers)
            if (marker.kind == player_start_marker_kind)
            {
                // The first marker of the right kind wins; later ones are not looked at.
                position = math_mat4_f64_translation(marker.transform);
                break;
            }
    }
    // The table stays on top of the Lua stack for the caller. Each value is pushed above it, which
    // is why it sits at index -2 when lua_setfield stores the value and pops it.
    lua_createtable(state, 0, 4);
    lua_pushstring(state, name);
    lua_setfield(state, -2, "name");
    lua_pushnumber(state, lua_Number(position.x));
    lua_setfield(state, -2, "x");
    lua_pushnumber(state, lua_Number(position.y));
    lua_setfield(state, -2, "y");
    lua_pushnumber(state, lua_Number(position.z));
    lua_setfield(state, -2, "z");
}

bool c_script_operators::get_ocean_transform(const mm_vec3_f64& position, float min_range, float max_range,
                                             mm_vec3_f64& found)
{
    mm_vec2_s32 cell;
    float distance_squared = 0.0f;
    const mm_queue<mm_vec2_s32> excluded;
    if (scene == nullptr ||
        !scene->tile_layout.find_empty_cell_in_range(position, min_range, max_range, excluded, cell, distance_squared))
        return false;
    // The cell's y is its index along world z, and the point found has height 0.
    found = cell_point(cell.x, cell.y);
    return true;
}

bool c_script_operators::get_tile_transform(const mm_vec3_f64& position, const mm_string& tile_name,
                                            mm_vec3_f64& found, float radius)
{
    c_pseudo_data_tile* tile = nullptr;
    float distance_squared = 0.0f;
    const mm_queue<mm_vec2_s32> excluded;
    if (scene == nullptr ||
        !scene->tile_layout.find_nearest_tile(position, tile_name, radius, excluded, tile, distance_squared) ||
        tile == nullptr)
        return false;
    // The answer is the tile's reference point on the grid, at height 0, and not a place on its
    // ground.
    found = cell_point(tile->x, tile->z);
    return true;
}

bool c_script_operators::get_tile_inventory(const mm_vec3_f64& position, uint32_t& coal, uint32_t& uranium,
                                            float& diesel, float& jet_fuel)
{
    if (scene == nullptr)
        return true;
    const tile_inventory& store =
        scene->tile_layout.workbench_inventories.get_or_create(nearest_cell(position.x), nearest_cell(position.z));
    coal = store.coal;
    uranium = store.uranium;
    // A stored 25 is reported as 250. Coal and uranium are passed on without scaling.
    diesel = store.diesel * fuel_store_unit;
    jet_fuel = store.jet_fuel * fuel_store_unit;
    return true;
}

bool c_script_operators::set_tile_inventory(const mm_vec3_f64& position, uint32_t coal, uint32_t uranium,
                                            float diesel, float jet_fuel, lua_State* state)
{
    if (scene == nullptr)
        return true;
    const mm_vec2_s32 cell = {nearest_cell(position.x), nearest_cell(position.z)};
    tile_inventory& store = scene->tile_layout.workbench_inventories.get_or_create(cell.x, cell.y);
    store.coal = coal;
    store.uranium = uranium;
    // The reverse of the scaling in get_tile_inventory: 250 from the script is stored as 25.
    store.diesel = diesel * (1.0f / fuel_store_unit);
    store.jet_fuel = jet_fuel * (1.0f / fuel_store_unit);
    // The host's own player shares the host's stores; the others keep the last store a tile
    // was given.
    const uint64_t key = uint64_t(uint32_t(cell.x)) << 32 | uint32_t(cell.y);
    script_api_deliver_merged(state, true, key, [&](c_server_to_client_event_list& events) {
        // The values sent are the stored ones, with fuel already in tens. In the key, the cast to
        // uint32_t stops a negative y from spreading its sign over the half that holds x: cell -1,
        // 2 gives 0xFFFFFFFF00000002.
        events.push_update_workbench_inventory(cell, store.coal, store.uranium, store.diesel, store.jet_fuel);
    });
    return true;
}

void c_script_operators::pathfind(float start_x, float start_z, float end_x, float end_z,
                                  mm_queue<world_path_waypoint>& waypoints, const mm_queue<mm_string>& required_tags,
                                  const mm_queue<mm_string>& avoided_tags)
{
    // Without a scene the waypoints stay just as the caller passed them.
    if (scene != nullptr)
        world_pathfind_ocean(scene->tile_layout, start_x, start_z, end_x, end_z, waypoints, required_tags,
                             avoided_tags);
}
