/*
 * Advances the cell records once per tick and keeps the active and visible lists that go with
 * them. On the host the update paces finished loads and saves; on a client it first turns queued
 * removals into requests, then drops ocean records that have finished removing. Streaming a cell
 * in and marking cells visible set wishes on the record, which its own update carries out on a
 * later pass.
 */
#include "engine/foundation/geometry/mm_tile_grid.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "engine/net/transport/c_network_peer.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include <cmath>
#include <vector>

namespace
{

// Ticks between two applied load or save completions.
constexpr int32_t tile_update_settle_ticks = 5;
constexpr int32_t tile_update_visible_ticks = 60;

} // namespace

bool c_world_tile_layout::is_active(const c_pseudo_data_tile* record) const
{
    for (const c_pseudo_data_tile* active : active_cells)
        if (active == record)
            return true;
    return false;
}

void c_world_tile_layout::update(const tile_cell_world& context)
{
    // A copy, because the island list built below is attached to it for this call alone. Loads
    // started in the loop copy the islands into their task and do not depend on it afterwards.
    tile_cell_world world = context;
    // The island records are copied so the tasks see a contiguous list.
    std::vector<tile_island_record> islands;
    islands.reserve(island_records.size());
    for (const tile_island_record& island : island_records)
        islands.push_back(island);
    world.islands = islands;

    if (settle_countdown > 0)
        --settle_countdown;
    const bool host = network_is_server();
    if (!host)
    {
        // The lock covers the whole walk, as removal_queue is also guarded by it elsewhere in its
        // use. A removal for a tile that is not live yet stays queued until the load is over.
        mm_ticket_lock_guard hold(&removal_lock);
        for (uint32_t i = 0; i < removal_queue.size();)
        {
            const mm_vec2_s32 cell = removal_queue.get(i);
            c_pseudo_data_tile* record = find_tile_at_cell(cell.x, cell.y);
            if (record != nullptr && record->state == tile_live)
            {
                record->requested_state = tile_removing;
                removal_queue.erase(i);
            }
            else
            {
                ++i;
            }
        }
    }
    for (uint32_t i = 0; i < all_cells.size();)
    {
        c_pseudo_data_tile* record = all_cells.get(i);
        if (host)
        {
            const e_tile_cell_state before = record->state;
            record->update_host(world, settle_countdown == 0);
            // Reaching live or parked means a load or save was just applied, so the rest of this
            // pass sees settled as false and at most one completion is applied per tick. The count
            // of 5 reaches zero on the fifth update after this one, when the next may follow.
            if (record->state != before && (record->state == tile_live || record->state == tile_parked))
                settle_countdown = tile_update_settle_ticks;
            ++i;
            continue;
        }
        if (record->state == tile_removing)
        {
            // The record went into tile_removing on an earlier pass. One with a tile file stays
            // known to the layout and goes on to update_client, which parks it.
            active_cells.remove_value(record);
            if (record->tile_file_name.empty())
            {
                // Open ocean keeps nothing worth a record once the host drops it.
                visible_cells.remove_value(record);
                all_cells.erase(i);
                // Last, because the index owns the record: the other lists must have let go of the
                // pointer, and x and z are read from it here.
                cell_index.remove({record->x, record->z});
                continue;
            }
        }
        record->update_client(world);
        ++i;
    }
}

c_pseudo_data_tile* c_world_tile_layout::stream_in_cell(int32_t x, int32_t z, mm_queue_owned<c_network_peer>& peers)
{
    if (!tile_cell_is_on_grid(x, z))
        return nullptr;
    c_pseudo_data_tile* record = find_tile_at_cell(x, z);
    // create_cell cannot refuse here, since the cell is on the grid and was just found empty.
    if (record == nullptr)
        record = create_cell(x, z);
    // No check for duplicates is made, so callers must first make sure that the record is not
    // active.
    active_cells.push_back(record);
    record->requested_state = tile_live;
    for (c_network_peer* peer : peers)
    {
        if (peer->is_local || peer->current_update == nullptr)
            continue;
        auto* event = new c_server_to_client_event_add_tile();
        event->cell_x = x;
        event->cell_z = z;
        event->flag = record->purchased;
        peer->current_update->events.push(event);
    }
    return record;
}

void c_world_tile_layout::queue_state_request(uint16_t peer_id, int32_t x, int32_t z)
{
    // No record can exist off the grid, so such a request would stay in the queue for as long as
    // its peer is connected.
    if (!tile_cell_is_on_grid(x, z))
        return;
    for (const tile_state_request& pending : pending_state_requests)
        if (pending.peer_id == peer_id && pending.x == x && pending.z == z)
            return;
    pending_state_requests.push_back({peer_id, x, z});
}

void c_world_tile_layout::mark_visible_around(const mm_vec3_f64& position, float radius, bool decay)
{
    int32_t cx = 0;
    int32_t cz = 0;
    world_to_tile_cell(position, cx, cz);
    // The grid is 256 cells across: no radius needs more.
    const float reach = std::fmin(std::fmax(radius, 0.0f), 512000.0f);
    // n bounds the loops and limit cuts the corners off the square, in whole cells. A radius of
    // 2500 gives n = 3 and limit = 7: offset (2, 1) with 5 is in, (2, 2) with 8 is out.
    const auto n = int32_t(std::ceil(reach / 1000.0f));
    const auto limit = int64_t(std::ceil(double(reach) * double(reach) / 1000000.0));
    for (int32_t i = -n; i <= n; ++i)
    {
        for (int32_t j = -n; j <= n; ++j)
        {
            if (int64_t(i) * i + int64_t(j) * j > limit)
                continue;
            c_pseudo_data_tile* record = find_tile_at_cell(cx + i, cz + j);
            if (record == nullptr)
                continue;
            // Renewed for cells already listed as well, so a cell stays visible as long as it
            // keeps being marked.
            record->visible_countdown = tile_update_visible_ticks;
            bool listed = false;
            for (const c_pseudo_data_tile* visible : visible_cells)
                listed = listed || visible == record;
            if (!listed)
            {
                record->wants_meshes = true;
                visible_cells.push_back(record);
            }
        }
    }
    // Without decay a call just marks cells, so several positions can be marked before one call
    // runs the countdown.
    if (!decay)
        return;
    for (uint32_t i = 0; i < visible_cells.size();)
    {
        c_pseudo_data_tile* record = visible_cells.get(i);
        // A cell marked in this same call drops from 60 to 59 here, and leaves the list after 59
        // further decaying calls without a new mark.
        if (--record->visible_countdown < 1)
        {
            record->wants_meshes = false;
            visible_cells.erase(i);
            continue;
        }
        ++i;
    }
}
