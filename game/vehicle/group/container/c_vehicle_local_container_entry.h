#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/text/mm_string.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_thread_task_load.h"

#include <cstdint>
#include <memory>

// One vehicle of the peer: the vehicle, its load and its last full state.
class c_vehicle_local_container_entry
{
public:
    static constexpr int32_t state_removing = 0;
    static constexpr int32_t state_created = 1;
    static constexpr int32_t state_loading = 2;
    // The host's replication: the vehicle is going to sleep with its cluster.
    static constexpr int32_t state_sleeping = 3;
    static constexpr int32_t state_requested = 4;
    static constexpr int32_t state_spawned = 5;
    // The host's replication: loaded, waiting for the rest of its waking cluster.
    static constexpr int32_t state_waiting = 6;

    ~c_vehicle_local_container_entry();

    bool is_spawned() const { return state == state_spawned && group != nullptr && !group->bodies.empty(); }

    uint8_t flag = 0;
    uint32_t vehicle_id = 0;
    mm_string edit_grid_id;
    mm_vec3_f64 edit_grid_position{};
    std::unique_ptr<c_scene_vehicle_group> group;
    int32_t state = state_created;
    std::unique_ptr<c_vehicle_local_thread_task_load> load_task;
    mm_byte_buffer last_state;
    // 0 not on the map, 1 shown, 2 shown as a mission vehicle.
    int32_t map_mode = 0;
    uint32_t words[2] = {};
    uint8_t is_render_vehicle = 0;
    uint8_t is_first_spawn = 0;
    uint8_t is_no_sleep = 0;
    uint8_t is_editable = 0;
    uint8_t is_invulnerable = 0;
    // Set to have the world unload the vehicle at its next replication.
    uint8_t unload_request = 0;
    // Set with the unload request by a teleport or a destruction.
    uint8_t teleport_request = 0;
    int32_t counters[2] = {};
    mm_string custom_tooltip;
    // The tile cell a no-sleep vehicle keeps streamed in around it.
    int32_t stream_cell_x = 0;
    int32_t stream_cell_z = 0;
    // The host tick of the vehicle's last state sent to the clients.
    uint32_t last_sync_tick = 0;
};
