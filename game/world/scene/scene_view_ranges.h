#pragma once

#include "engine/templates/mm_queue_owned.h"
#include "game/world/replication/scene_sleep_cluster.h"

#include <cstdint>

// A distance in metres with its square, so range tests compare squared distances.
struct view_range
{
    float distance = 0.0f;
    float distance_squared = 0.0f;
};

// How far from the players objects and vehicles wake, sleep and are forced asleep, and the
// clusters that wake or sleep this pass.
struct scene_view_ranges
{
    view_range wake_radius{1900.0f, 3610000.0f};
    view_range sleep_radius{2100.0f, 4410000.0f};
    view_range force_sleep_radius{2500.0f, 6250000.0f};
    view_range near_radius{1600.0f, 2560000.0f};
    view_range far_radius{1800.0f, 3240000.0f};
    // Owned; the replication completes and drops them.
    mm_queue_owned<scene_sleep_cluster> waking_clusters;
    mm_queue_owned<scene_sleep_cluster> sleeping_clusters;
};

// The counters of the server's sleep passes.
struct scene_sleep_counters
{
    uint32_t sleep_cluster_cursor = 0;
    int32_t wake_delay = 10;
    uint32_t sleep_pass_countdown = 0;
    uint32_t state_sync_countdown = 0;
    uint32_t map_tick_counter = 0;
    uint32_t object_cursor = 0;
    uint32_t vehicle_cursor = 0;
    uint8_t purge_objects = 0;
};
