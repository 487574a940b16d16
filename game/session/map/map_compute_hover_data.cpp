/*
 * Finds what the map cursor points at. The main function resets the result and runs one search
 * after another; the first that succeeds fills the record and ends the pass, so the order of the
 * searches is their priority. They all project world points into the cursor's screen space and
 * compare squared distances with the same threshold. The tile point search picks the nearest
 * candidate, while the others take the first one within reach in their list's order. A pass can
 * also change the world, since a tile point hit may create that tile's stock record.
 */
#include "game/session/map/map_compute_hover_data.h"

#include "engine/foundation/geometry/mm_tile_grid.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/session/map/c_map_hover_data.h"
#include "game/session/map/map_object_position.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/map/c_map_tiles.h"
#include "game/world/tiles/map/c_world_map_data.h"

#include <bit>

namespace
{

// Keys for the localisation lookups below; they have to match the entries of the text table.
constexpr uint32_t text_sell = 1018;
constexpr uint32_t text_buy = 1019;
constexpr uint32_t text_invalid_fluid = 1020;
constexpr uint32_t text_diesel = 1021;
constexpr uint32_t text_jet_fuel = 1022;
constexpr uint32_t text_crude_oil = 1023;
constexpr uint32_t text_litre = 1024;
constexpr uint32_t text_vehicle_made_by = 1387;

// Compares squares, which spares the root: an offset of (0.03, 0.02) gives 0.0013 and hits, (0.04,
// 0.01) gives 0.0017 and misses.
bool hover_is_near(float cursor_x, float cursor_y, const mm_vec3_f64& position, const mm_mat4_f64& camera)
{
    float screen[2];
    map_project_to_screen(screen, position, camera);
    const float dx = cursor_x - screen[0];
    const float dy = cursor_y - screen[1];
    return dx * dx + dy * dy < map_hover_near_squared;
}

// Returns the distance itself instead of a yes or no, so that the tile point search can rank its
// candidates.
float hover_distance_squared(float cursor_x, float cursor_y, const mm_vec3_f64& position, const mm_mat4_f64& camera)
{
    float screen[2];
    map_project_to_screen(screen, position, camera);
    const float dx = cursor_x - screen[0];
    const float dy = cursor_y - screen[1];
    return dx * dx + dy * dy;
}

// Compares addresses, not cells: a listed record counts only if the lookup for its cell returns
// that very record, so one that has been replaced or is no longer found is skipped.
bool tile_in_tree(const c_map_tiles& tiles, const map_tile_record& tile)
{
    return tiles.find(tile.cell_x, tile.cell_z) == &tile;
}

mm_string fluid_name(int32_t fluid_type)
{
    switch (fluid_type)
    {
    case 1: return localisation_get_text(text_diesel);
    case 2: return localisation_get_text(text_jet_fuel);
    case 5: return localisation_get_text(text_crude_oil);
    // Any other type, 0 included, still gets a readable text, so the title has no gap where the
    // name belongs.
    default: return localisation_get_text(text_invalid_fluid);
    }
}

// "<1>" and "<0>" switch the tooltip's colour runs.
mm_string fuel_title(const map_tile_fuel_point& fuel)
{
    // The verb and the unit share one colour run, the fluid's name and the price the other. A
    // price of 1.5 reads $1.50, then a slash and the localised litre text.
    mm_string title("<1>");
    title.append(localisation_get_text(fuel.sells != 0 ? text_sell : text_buy));
    title.append(mm_string(" <0>"));
    title.append(fluid_name(fuel.fluid_type));
    title.append(mm_string("\n$"));
    title.append(mm_string::construct_format_float(fuel.price, "%.2f"));
    title.append(mm_string("<1>/"));
    title.append(localisation_get_text(text_litre));
    return title;
}

// The local player is ruled out both by address and by the record's own flag, because find_player
// tests that player separately through the position it is given.
bool is_other_player(const dynamic_object_data& record, const dynamic_object_data* local)
{
    return record.type == dynamic_object_type_character && record.pseudo_incapacitated_ticks > 0 &&
           record.char_network_peer_id != 0xFFFF && &record != local && !record.is_local_player;
}

bool find_vehicle(const c_world_map_data& map, float x, float y, const mm_mat4_f64& camera, c_map_hover_data& hover)
{
    for (const map_vehicle* vehicle : map.map_vehicles)
    {
        if (vehicle->vehicle_kind != 1 && vehicle->vehicle_kind != 2)
            continue;
        const mm_vec3_f64& position = math_mat4_f64_translation(vehicle->display_transform);
        if (!hover_is_near(x, y, position, camera))
            continue;
        hover.kind = 5;
        hover.position = position;
        // The localised sentence needs a name to insert, so a vehicle without one gets a plain
        // fixed word.
        hover.title = vehicle->name.empty() ? mm_string("Vehicle")
                                            : localisation_get_text_insert(text_vehicle_made_by, vehicle->name);
        // Kind 2 gives state 1 and kind 1 gives state 0; other kinds were skipped above.
        hover.second_vehicle_state = vehicle->vehicle_kind == 2 ? 1 : 0;
        hover.vehicle_flag = vehicle->is_editable;
        hover.vehicle_id = vehicle->vehicle_id;
        return true;
    }
    return false;
}

bool find_location(const c_scene& world, float x, float y, const mm_mat4_f64& camera, c_map_hover_data& hover)
{
    for (const map_addon_zone* zone : world.map_data.addon_zones)
    {
        const mm_vec3_f64& position = math_mat4_f64_translation(zone->transform);
        if (!hover_is_near(x, y, position, camera))
            continue;
        int32_t cell_x = 0;
        int32_t cell_z = 0;
        world_to_tile_cell(position, cell_x, cell_z);
        // A zone counts only while the cell it stands in has a tile record. Without one the search
        // goes on, so a later zone can still match.
        if (world.map_tiles.find(cell_x, cell_z) == nullptr)
            continue;
        hover.kind = 13;
        hover.title = zone->name;
        hover.text = zone->text;
        hover.position = position;
        return true;
    }
    return false;
}

bool find_object(const c_scene& world, float x, float y, const mm_mat4_f64& camera, c_map_hover_data& hover)
{
    for (const map_object* object : world.map_data.map_objects)
    {
        // The position is worked out with the world at hand and not read from the object alone, so
        // it is held by value here.
        const mm_vec3_f64 position = map_object_position(*object, world);
        if (!hover_is_near(x, y, position, camera))
            continue;
        hover.kind = 14;
        hover.title = object->label;
        hover.text = object->hover_label;
        hover.position = position;
        return true;
    }
    return false;
}

bool find_player(const c_scene& world, float x, float y, const mm_mat4_f64& camera, const mm_vec3_f64& player_position,
                 c_map_hover_data& hover)
{
    // The local player is tested first and so wins over another player at the same spot. The title
    // stays empty from the reset.
    if (hover_is_near(x, y, player_position, camera))
    {
        hover.kind = 4;
        hover.position = player_position;
        return true;
    }
    for (const dynamic_object_data* record : world.dynamic_objects.records)
    {
        if (!is_other_player(*record, world.focus_object))
            continue;
        const mm_vec3_f64& position = math_mat4_f64_translation(record->transform);
        if (!hover_is_near(x, y, position, camera))
            continue;
        hover.kind = 11;
        hover.position = position;
        hover.title = record->network_name;
        // The account id's two halves, low first.
        const uint64_t account = uint64_t(record->char_steam_id);
        // Going through uint32_t keeps the bits of each half, even if it then reads as negative: a
        // half of 0xFFFFFFFF is stored as -1.
        hover.character_ids[0] = int32_t(uint32_t(account));
        hover.character_ids[1] = int32_t(uint32_t(account >> 32));
        return true;
    }
    return false;
}

bool find_fuel_point(const c_scene& world, float x, float y, const mm_mat4_f64& camera, c_map_hover_data& hover)
{
    for (const map_tile_record* tile : world.map_tiles.list)
    {
        if (!tile_in_tree(world.map_tiles, *tile))
            continue;
        for (const map_tile_fuel_point& fuel : tile->fuel_points)
            if (hover_is_near(x, y, fuel.position, camera))
            {
                hover.kind = 12;
                hover.position = fuel.position;
                hover.title = fuel_title(fuel);
                return true;
            }
    }
    return false;
}

} // namespace

void map_project_to_screen(float out[2], const mm_vec3_f64& p, const mm_mat4_f64& camera)
{
    const double* m = camera.m;
    // The fourth row gives w, and dividing by it puts the point in the same space as the cursor.
    // The sums stay in doubles so that large world coordinates cancel before the result is
    // narrowed.
    const double w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    out[0] = float((m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12]) / w);
    out[1] = float((m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13]) / w);
}

// The world is not const because the stock lookup at the end may add a record. When nothing is
// found, the out parameters keep the caller's values.
bool map_find_hover_tile_point(c_scene& world, float cursor_x, float cursor_y, const mm_mat4_f64& camera,
                               mm_vec3_f64& out_position, int32_t& out_kind, int32_t& out_value,
                               int32_t out_store_values[4])
{
    const map_tile_record* best_tile = nullptr;
    // Starting at the threshold lets one comparison reject both points out of reach and points no
    // nearer than the best. Of two points at 0.0010, the first stays.
    float best = map_hover_near_squared;
    for (const map_tile_record* tile : world.map_tiles.list)
    {
        if (!tile_in_tree(world.map_tiles, *tile))
            continue;
        // A tile offers one of its two point lists, never both, and the same flag decides the kind
        // reported below.
        const mm_queue<mm_vec3_f64>& points = tile->flag != 0 ? tile->points : tile->zone_points;
        for (const mm_vec3_f64& point : points)
        {
            const float d = hover_distance_squared(cursor_x, cursor_y, point, camera);
            if (d < best)
            {
                best = d;
                best_tile = tile;
                out_position = point;
            }
        }
    }
    if (best_tile == nullptr)
        return false;
    out_kind = best_tile->flag != 0 ? 1 : 10;
    out_value = best_tile->flag != 0 ? 0 : best_tile->threshold;
    // Only the tile found gets a stock record; the others are left as they are.
    const tile_inventory& stock =
        world.tile_layout.workbench_inventories.get_or_create(best_tile->cell_x, best_tile->cell_z);
    out_store_values[0] = int32_t(stock.coal);
    out_store_values[1] = int32_t(stock.uranium);
    // The fuels travel as their float bits, as the map's stock read-out takes them.
    out_store_values[2] = std::bit_cast<int32_t>(stock.diesel);
    out_store_values[3] = std::bit_cast<int32_t>(stock.jet_fuel);
    return true;
}

void map_compute_hover_data(c_scene& world, float cursor_x, float cursor_y, const mm_mat4_f64& camera,
                            const mm_vec3_f64& waypoint, bool has_waypoint, const mm_vec3_f64& player_position,
                            c_map_hover_data& hover)
{
    // Each search sets only the fields its kind uses, so the rest must be back at their defaults
    // first.
    hover = c_map_hover_data();
    // Writes straight into the record, which is still in its reset state for the next searches if
    // this one fails.
    if (map_find_hover_tile_point(world, cursor_x, cursor_y, camera, hover.position, hover.kind, hover.value,
                                  hover.store_values))
        return;
    const game_settings::difficulty& settings = game_settings_get().difficulty_settings;
    if (settings.map_show_vehicles && find_vehicle(world.map_data, cursor_x, cursor_y, camera, hover))
        return;
    if (find_location(world, cursor_x, cursor_y, camera, hover))
        return;
    if (find_object(world, cursor_x, cursor_y, camera, hover))
        return;
    // With this setting off the local player is not found either, since find_player covers both.
    if (settings.map_show_players && find_player(world, cursor_x, cursor_y, camera, player_position, hover))
        return;
    if (has_waypoint && hover_is_near(cursor_x, cursor_y, waypoint, camera))
    {
        hover.kind = 6;
        hover.position = waypoint;
        return;
    }
    // The result is not needed: with no hit here the record simply stays at kind 0.
    find_fuel_point(world, cursor_x, cursor_y, camera, hover);
}
