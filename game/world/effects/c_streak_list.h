#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_geometry_data.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"

// One glowing streak.
struct streak_record
{
    mm_vec3_f64 origin;
    // Unit.
    mm_vec3 direction{};
    // The two axes across the streak its ribbons lie along.
    mm_vec3 side_axis{};
    mm_vec3 second_axis{};
    // Metres per tick.
    float speed = 0.0f;
    float length = 0.0f;
    // Seconds.
    float time_left = 0.0f;
};

// Streaks a holder adds to (the sparks of train wheels); the system ages and draws them.
class c_streak_list : public c_vehicle_world_streak_list
{
public:
    mm_queue<streak_record> streaks;
    // The streaks' origins as of the last update.
    mm_vec3_f64 bounds_min;
    mm_vec3_f64 bounds_max;

    // Speed in metres per second, length in metres, time in seconds.
    void add_streak(const mm_vec3_f64& origin, const mm_vec3& direction, float speed, float length,
                    float time) override;
    bool has_streaks() const override { return !streaks.empty(); }
    // One tick: every streak moves and ages; spent ones go.
    void update();
};

// The system holds its lists by the handle the vehicles know; each is a c_streak_list.
using c_streak_list_handle = mm_shared_data<c_vehicle_world_streak_list>;

// Vertex of a streak quad: position, colour and a normal slot streaks leave at 0.
using streak_geometry_data = mm_geometry_data<28>;
