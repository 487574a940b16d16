/*
 * Decides on the host which cells are streamed in around players and anchoring vehicles, and tells
 * the peers through events on their current updates. Each anchor remembers the cell its window is
 * centred on; when it strays far enough the window is recomputed and inactive cells in it are
 * streamed in. Parking merely sets the requested state, and the record's own update later does the
 * loading and saving. State requests wait in a queue until their tile is live, and are then
 * answered with a delta.
 */
#include "engine/foundation/geometry/mm_tile_grid.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/events/server_to_client_events_session.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "engine/net/transport/buffer_delta.h"
#include "engine/net/transport/c_network_peer.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include <algorithm>
#include <cstring>

namespace
{

// Cells on either side of the centre, so a window is 5 by 5, or 25 cells.
constexpr int32_t tile_stream_window = 2;
// Half a cell and 50 m, so a player on a cell border does not move the window to and fro.
constexpr double tile_stream_hysteresis = 550.0;
constexpr uint32_t tile_stream_state_scratch_bytes = 1024 * 1024;

// Measures each axis separately, so the window is a square. Centred on x = 3 it covers x from 1 to
// 5.
bool tile_stream_window_covers(int32_t stream_x, int32_t stream_z, const c_pseudo_data_tile& record)
{
    return std::abs(record.x - stream_x) <= tile_stream_window && std::abs(record.z - stream_z) <= tile_stream_window;
}

bool tile_stream_vehicle_anchors(const c_vehicle_local_container_entry& entry)
{
    // The spawned test comes first, so group is not read for an entry that has not spawned.
    return entry.is_spawned() && entry.group->no_sleep;
}

// Measured from the centre of the remembered cell, not from the cell the position is in now. An
// anchor at stream_x = 3 keeps its window while x stays within 2450 to 3550.
bool tile_stream_outside_cell(const mm_vec3_f64& position, int32_t stream_x, int32_t stream_z)
{
    return position.x < stream_x * 1000.0 - tile_stream_hysteresis ||
           position.x > stream_x * 1000.0 + tile_stream_hysteresis ||
           position.z < stream_z * 1000.0 - tile_stream_hysteresis ||
           position.z > stream_z * 1000.0 + tile_stream_hysteresis;
}

// The window around the position: new cells revealed to everybody and streamed in.
void tile_stream_recompute(c_world_tile_layout& layout, mm_queue_owned<c_network_peer>& peers,
                           const mm_vec3_f64& position, int32_t& stream_x, int32_t& stream_z)
{
    // Written through the references into the peer or vehicle entry, so the next distance test and
    // the next parking pass work from the new centre.
    world_to_tile_cell(position, stream_x, stream_z);
    for (int32_t x = stream_x - tile_stream_window; x <= stream_x + tile_stream_window; ++x)
    {
        for (int32_t z = stream_z - tile_stream_window; z <= stream_z + tile_stream_window; ++z)
        {
            // Only grid cells can hold a record or be discovered.
            if (!tile_cell_is_on_grid(x, z))
                continue;
            // stream_in_cell appends to active_cells without looking for a duplicate, so cells
            // that are already active have to be skipped here.
            c_pseudo_data_tile* record = layout.find_tile_at_cell(x, z);
            if (record != nullptr && layout.is_active(record))
                continue;
            if (!layout.discovered_cells.contains({x, z}))
            {
                // Marked as discovered before the events go out, so overlapping windows of other
                // anchors do not reveal the cell again. The reveal goes to the local peer too,
                // unlike the add and remove events.
                layout.discovered_cells.get_or_create({x, z});
                for (c_network_peer* peer : peers)
                {
                    if (peer->current_update == nullptr)
                        continue;
                    auto* event = new c_server_to_client_event_reveal_tile();
                    event->cell_x = x;
                    event->cell_z = z;
                    peer->current_update->events.push(event);
                }
            }
            layout.stream_in_cell(x, z, peers);
        }
    }
}

void tile_stream_park_unused(c_world_tile_layout& layout, mm_queue_owned<c_network_peer>& peers,
                             mm_queue_owned<c_vehicle_local_container_entry>* vehicles)
{
    for (uint32_t i = 0; i < layout.active_cells.size();)
    {
        c_pseudo_data_tile* record = layout.active_cells.get(i);
        // One window is enough to keep a cell. Peers count here whether or not they have joined,
        // while vehicles count just when they anchor.
        bool covered = false;
        for (const c_network_peer* peer : peers)
            covered = covered || tile_stream_window_covers(peer->stream_cell_x, peer->stream_cell_z, *record);
        if (vehicles != nullptr)
            for (const c_vehicle_local_container_entry* entry : *vehicles)
                covered = covered || (tile_stream_vehicle_anchors(*entry) &&
                                      tile_stream_window_covers(entry->stream_cell_x, entry->stream_cell_z, *record));
        if (covered)
        {
            ++i;
            continue;
        }
        // The record and its tile stay in place; update_host sees the request and saves the tile
        // before taking it out of the world.
        record->requested_state = tile_parked;
        for (c_network_peer* peer : peers)
        {
            if (peer->is_local || peer->current_update == nullptr)
                continue;
            auto* event = new c_server_to_client_event_remove_tile();
            event->cell_x = record->x;
            event->cell_z = record->z;
            peer->current_update->events.push(event);
        }
        // The index is not advanced, since erasing brings another record into this slot.
        layout.active_cells.erase(i);
    }
}

c_network_peer* tile_stream_find_peer(mm_queue_owned<c_network_peer>& peers, uint16_t peer_id)
{
    for (c_network_peer* peer : peers)
        if (peer->peer_id == peer_id)
            return peer;
    return nullptr;
}

// The live tile's object states as a delta against its initial state; false when the
// encoder refuses.
bool tile_stream_encode_state(c_pseudo_data_tile& record, const tile_cell_world& world, mm_byte_buffer& delta)
{
    // The caller must have checked that the tile exists; it is dereferenced here without a test.
    c_scene_tile_definition& definition = record.tile->definition;
    mm_byte_buffer scratch;
    scratch.resize(tile_stream_state_scratch_bytes);
    mm_stream capture(&scratch, true, true);
    definition.serialise_object_states(world.physics, capture);
    // The capture is copied into a buffer of exactly the used size, so the unused rest of the
    // scratch space does not end up in the delta.
    mm_byte_buffer exact;
    exact.resize(capture.used());
    // memcpy may not be given null pointers even for zero bytes, so an empty capture skips it.
    if (exact.size != 0)
        std::memcpy(exact.data, scratch.data, exact.size);
    return buffer_delta_encode(definition.initial_state, exact, delta);
}

void tile_stream_answer_requests(c_world_tile_layout& layout, mm_queue_owned<c_network_peer>& peers,
                                 const tile_cell_world& world)
{
    for (uint32_t i = 0; i < layout.pending_state_requests.size();)
    {
        // Taken by value, because the entry is erased from the queue while its fields may still be
        // needed.
        const tile_state_request request = layout.pending_state_requests.get(i);
        c_network_peer* peer = tile_stream_find_peer(peers, request.peer_id);
        if (peer == nullptr)
        {
            // The player left: nobody will read the answer.
            layout.pending_state_requests.erase(i);
            continue;
        }
        c_pseudo_data_tile* record = layout.find_tile_at_cell(request.x, request.z);
        if (record == nullptr || record->state != tile_live || record->tile == nullptr ||
            peer->current_update == nullptr)
        {
            // A tile that is still loading, or a peer without an update to write to, leaves the
            // request queued for a later call.
            ++i;
            continue;
        }
        auto* event = new c_server_to_client_event_update_tile_state();
        event->cell_x = request.x;
        event->cell_z = request.z;
        // If encoding fails the event is still sent, with its delta buffer freed, and the request
        // counts as answered.
        if (!tile_stream_encode_state(*record, world, event->state_delta))
            event->state_delta.free();
        peer->current_update->events.push(event);
        layout.pending_state_requests.erase(i);
    }
}

} // namespace

void world_tiles_update_streaming(c_world_tile_layout& layout, mm_queue_owned<c_network_peer>& peers,
                                  const tile_cell_world& world,
                                  mm_queue_owned<c_vehicle_local_container_entry>* vehicles, bool park_unused)
{
    // Parking runs before the windows move, so it judges cells by the centres from the previous
    // call. A cell that a player leaves behind in this call is parked by a later one.
    if (park_unused)
        tile_stream_park_unused(layout, peers, vehicles);

    for (c_network_peer* peer : peers)
    {
        if (peer->state != network_peer_state_joined || peer->character == nullptr)
            continue;
        // restream_pending forces a recompute even when the peer has not moved, which a peer needs
        // whose remembered cell already matches its position.
        if (peer->restream_pending != 0 ||
            tile_stream_outside_cell(peer->position, peer->stream_cell_x, peer->stream_cell_z))
        {
            peer->restream_pending = 0;
            tile_stream_recompute(layout, peers, peer->position, peer->stream_cell_x, peer->stream_cell_z);
        }
        // Handled after the recompute, so the notification follows the add events of the same pass
        // in the peer's update.
        if (peer->ready_to_spawn_pending != 0)
        {
            if (peer->current_update != nullptr)
                peer->current_update->events.push(new c_server_to_client_event_notify_ready_to_spawn());
            peer->ready_to_spawn_pending = 0;
        }
    }

    if (vehicles != nullptr)
    {
        for (c_vehicle_local_container_entry* entry : *vehicles)
        {
            if (!tile_stream_vehicle_anchors(*entry))
                continue;
            // Vehicles have no restream flag; distance from the remembered cell alone moves their
            // window.
            const mm_vec3_f64 position = math_mat4_f64_translation(entry->group->transform);
            if (tile_stream_outside_cell(position, entry->stream_cell_x, entry->stream_cell_z))
                tile_stream_recompute(layout, peers, position, entry->stream_cell_x, entry->stream_cell_z);
        }
    }

    // Comes last, so a state answer is queued behind the add events this call has produced.
    tile_stream_answer_requests(layout, peers, world);
}
