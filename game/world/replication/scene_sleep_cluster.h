#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/templates/mm_queue.h"

class c_scene_ropes;
class c_vehicle_spawn_record;
struct dynamic_object_data;

// Objects and vehicles that touch each other, so that they wake or sleep together, with the
// box around them all. Every member's box is widened by the margin.
class scene_sleep_cluster
{
public:
    float margin = 1.0f;
    mm_queue<dynamic_object_data*> objects;
    mm_queue<c_vehicle_spawn_record*> vehicles;
    // Empty until the first member: the minimum above every point, the maximum below.
    mm_aabb_f64 box = empty_box();

    static mm_aabb_f64 empty_box();

    void add_object(dynamic_object_data* record);
    // The record's saved bounds carried by its transform, widened by its ropes' box.
    void add_vehicle(c_vehicle_spawn_record* record, const c_scene_ropes& ropes);
    bool empty() const { return objects.empty() && vehicles.empty(); }
    void grow(const mm_aabb_f64& member);
};

// Not separated on any axis: touching counts as overlap.
bool scene_boxes_overlap(const mm_aabb_f64& a, const mm_aabb_f64& b);
