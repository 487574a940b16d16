/*
 * Turns the host's tile events into changes of the client's layout. Adding and initialising a tile
 * find or create the cell's record and set the state requested of it; removals are queued under a
 * lock for `update` to carry out. Object states are accepted only by a record that waits for them
 * with its tile loaded, which then joins `active_cells`. Island positions replace the record list,
 * the distance map and the texture together.
 */
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/net/transport/buffer_delta.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include <cstdio>

namespace
{

constexpr int32_t tile_applier_fast_travel_map_kind = 6;

} // namespace

void c_world_tile_layout::apply_add_tile(int32_t x, int32_t z, bool purchased)
{
    // The lookup goes first because `create_cell` gives null for an occupied cell, so a null after
    // both steps means the cell is off the grid and the event is dropped.
    c_pseudo_data_tile* record = find_tile_at_cell(x, z);
    if (record == nullptr)
        record = create_cell(x, z);
    if (record == nullptr)
        return;
    record->requested_state = tile_client_loading;
    record->purchased = purchased;
}

void c_world_tile_layout::queue_remove_tile(int32_t x, int32_t z)
{
    if (!tile_cell_is_on_grid(x, z))
        return;
    mm_ticket_lock_guard hold(&removal_lock);
    removal_queue.push_back({x, z});
}

void c_world_tile_layout::apply_island_positions(const mm_queue<tile_island_record>& records,
                                                 c_resource_manager_deferred* resources)
{
    island_records.clear();
    // Stamping only lowers texels, so the map is refilled first; otherwise islands of the previous
    // list would stay in it. The texture comes last, once all stamps are in the map.
    fill_island_distance_map();
    for (const tile_island_record& record : records)
    {
        island_records.push_back(record);
        stamp_island_distance(record.tile_x, record.tile_z);
    }
    recreate_island_distance_texture(resources);
}

c_pseudo_data_tile* c_world_tile_layout::apply_init_tile(int32_t x, int32_t z, const mm_string& tile_file_name,
                                                         bool purchased, uint32_t season_flags)
{
    c_pseudo_data_tile* record = find_tile_at_cell(x, z);
    if (record == nullptr)
        record = create_cell(x, z);
    if (record == nullptr)
        return nullptr;
    record->tile_file_name = tile_file_name;
    record->requested_state = tile_parked;
    record->purchased = purchased;
    // An empty name has no definition and is not marked unlisted; a name the library lacks has
    // none and is marked. Neither gets display meshes.
    c_scene_tile_definition* definition = tile_file_name.empty() ? nullptr : find_tile_definition(tile_file_name);
    // Only a name of the library is ever opened as a file; anything else loads as ocean.
    record->tile_file_unlisted = !tile_file_name.empty() && definition == nullptr;
    if (definition != nullptr)
        record->build_display_meshes(*definition, season_flags);
    return record;
}

void c_world_tile_layout::apply_tile_state(int32_t x, int32_t z, const mm_byte_buffer& delta,
                                           const tile_cell_world& world)
{
    c_pseudo_data_tile* record = find_tile_at_cell(x, z);
    if (record == nullptr || record->state != tile_awaiting_state || record->tile == nullptr)
        return;
    c_world_tile& tile = *record->tile;
    tile.activate(world);
    c_scene_tile_definition& definition = tile.definition;
    record->is_island = definition.is_island;
    record->is_volcanic = definition.is_volcanic;
    record->tile_type = definition.tile_type;
    record->is_purchasable = definition.is_purchasable;
    record->purchase_cost = definition.purchase_cost;
    for (c_scene_object_tile_marker* marker : definition.tile_markers)
    {
        if (marker->marker_type != c_scene_object_tile_marker::marker_type_fast_travel)
            continue;
        tile_map_marker* map_marker = record->map_markers.emplace_back();
        map_marker->transform = marker->transform;
        map_marker->kind = tile_applier_fast_travel_map_kind;
        map_marker->label = marker->string_data;
        map_marker->is_in_ocean = marker->is_in_ocean;
    }
    if (delta.size != 0)
    {
        // The delta is applied to the initial state in a separate buffer, and the objects read it
        // only on success, so a misfit does not touch them. A delta of size 0 skips this step and
        // keeps the initial state.
        mm_byte_buffer states;
        if (buffer_delta_apply(definition.initial_state, delta, states))
        {
            mm_stream read(&states, false);
            definition.serialise_object_states(world.physics, read);
        }
        else
        {
            char line[96];
            std::snprintf(line, sizeof(line), "tile (%d, %d): the host's state does not fit, kept its own", int(x),
                          int(z));
            log_output_write(1, line);
        }
    }
    // This method requests the live state but does not set `state`, so code walking `active_cells`
    // has to test `state` itself, as `draw_debug` does.
    record->requested_state = tile_live;
    active_cells.push_back(record);
}
