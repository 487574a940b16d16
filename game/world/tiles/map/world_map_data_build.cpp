/*
 * Fills the map event for a joining player from the tile layout and the fog data, and returns what
 * the event could not carry. Each layout cell becomes one record through a helper that copies its
 * markers, places and fuel stations. Revealed cells then go into the event's pairs until the
 * stream's list limit is reached, and the rest go into the returned overflow list. The caller has
 * to handle both the event and the returned value to pass on the whole fog state.
 */
#include "game/world/tiles/map/world_map_data_build.h"

#include "engine/foundation/serialise/mm_stream.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/map/c_world_map_data.h"

#include <bit>

namespace
{

constexpr int32_t grid_min = -128;
constexpr int32_t grid_max = 127;

map_data_record entry_of(const c_pseudo_data_tile& cell)
{
    map_data_record entry;
    entry.name = cell.tile_file_name;
    // The cast keeps the bits of a negative coordinate: -1 becomes 0xFFFFFFFF and turns back into
    // -1 when read as int32_t.
    entry.value_a = uint32_t(cell.x);
    entry.value_b = uint32_t(cell.z);
    for (const tile_map_marker& marker : cell.map_markers)
    {
        if (marker.kind != map_fast_travel_marker_kind)
            continue;
        const mm_vec3_f64& at = math_mat4_f64_translation(marker.transform);
        entry.points_a.push_back(at);
        // An island for sale is bought at the same places it is later reached by.
        if (cell.is_purchasable)
            entry.points_b.push_back(at);
    }
    entry.flag = cell.purchased;
    // A cell that is not for sale sends price 0, whatever its purchase_cost holds.
    entry.value_c = cell.is_purchasable ? cell.purchase_cost : 0;
    for (const tile_named_point& point : cell.named_points)
    {
        map_data_label* label = entry.labels.emplace_back();
        label->position = point.position;
        label->text = point.name;
        label->type = uint32_t(point.value);
    }
    for (const tile_fuel_point& fuel : cell.fuel_points)
    {
        map_data_point* station = entry.markers.emplace_back();
        station->position = fuel.position;
        station->type = uint32_t(fuel.fluid_type);
        station->flag = fuel.fluid_is_sell;
        // The price of a litre travels as its float bits.
        station->value = std::bit_cast<uint32_t>(fuel.rate);
    }
    return entry;
}

} // namespace

world_map_data_built world_map_data_build(const c_world_tile_layout& layout, const c_world_map_data& map,
                                          c_server_to_client_event_initialise_map_data& out)
{
    world_map_data_built built;
    out.records.clear();
    out.pairs.clear();
    for (const c_pseudo_data_tile* cell : layout.all_cells)
    {
        // Stops at the stream's list limit, so cells later in the layout get no record. Unlike
        // revealed cells, they are not handed back in the result.
        if (out.records.size() == mm_stream::max_list_items)
            break;
        out.records.push_back(entry_of(*cell));
    }
    if (map.whole_map_cleared)
    {
        // The flag stands in for the cell list: the records are already filled, while pairs and
        // more_revealed stay empty.
        built.whole_map_cleared = true;
        return built;
    }
    mm_queue<mm_vec2_s32> cells;
    map.fog_cells.query_cells(cells, {grid_min, grid_min}, {grid_max, grid_max});
    for (const mm_vec2_s32& cell : cells)
    {
        if (out.pairs.size() < mm_stream::max_list_items)
            out.pairs.push_back(map_data_pair{cell.x, cell.y});
        else
            built.more_revealed.push_back(cell);
    }
    return built;
}
