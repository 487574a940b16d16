#pragma once

#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"

// One glowing streak.
struct streak_record
{
    mm_vec3_f64 origin;
    mm_vec3 direction{};
    mm_vec3 side_axis{};
    mm_vec3 second_axis{};
    float speed = 0.0f;
    float length = 0.0f;
    float time_left = 0.0f;
};

// Streaks a holder adds to (the sparks of train wheels); the system ages and draws them.
class c_streak_list : public c_vehicle_world_streak_list
{
public:
    mm_queue<streak_record> streaks;
    mm_vec3_f64 bounds_min;
    mm_vec3_f64 bounds_max;

    void add_streak(const mm_vec3_f64& origin, const mm_vec3& direction, float speed, float length,
                    float time) override;
    void update();
};
