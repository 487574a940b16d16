#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/vehicle/framework/tick/vehicle_motion_head_list.h"

#include <cstdint>
#include <vector>

class c_scene_vehicle_group;

// One vehicle's transforms as its motion states are sent this tick: each body's world
// transform taken from its rigid body, the main body's world transform and every other
// body's and wheel head's relative to it. Taken on first need, so that a vehicle no peer
// is due to hear of costs nothing more. Reused vehicle after vehicle.
class vehicle_motion_frame
{
public:
    // Starts on the vehicle; nothing is taken yet.
    void begin(c_scene_vehicle_group& vehicle);

    // The bodies' transforms; false when any of them, or the main body's inverse, is not
    // finite (a blown-up simulation), which nobody must be sent.
    bool take_bodies();
    // The wheel heads of every body, in body and component order.
    void collect_heads();
    // The heads with their relative transforms; false when a head's transform is not
    // finite. After take_bodies.
    bool take_heads();

    c_scene_vehicle_group* vehicle = nullptr;
    uint32_t main_body = 0;
    // Per body: the main body's world transform, every other body's relative one.
    std::vector<mm_mat4_f64> transforms;
    // Per body: the largest half extent of its local box.
    std::vector<float> radii;
    vehicle_motion_head_list heads;
    std::vector<mm_mat4_f64> head_transforms;

private:
    mm_mat4_f64 main_inverse;
    // 0 not taken, 1 taken, 2 not finite.
    uint8_t bodies_state = 0;
    uint8_t heads_state = 0;
    bool heads_collected = false;
};
