#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_geometry_data.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/body/vehicle_body_records.h"

#include <cstdint>

class c_resource_manager_deferred;
class c_scene_vehicle_body;

// A vehicle body's bubbles from its underwater outlets and propellers as the renderer draws
// them: the body keeps, moves and ages them; this fills its bubble geometry.
class c_bubble_list
{
public:
    static constexpr uint32_t quad_room = 1024;

    explicit c_bubble_list(c_scene_vehicle_body& body);

    // Once per frame: a billboard of half-diagonal 0.5 × life × 0.04 / 20 per bubble.
    void build_quads(c_resource_manager_deferred& resources, const mm_vec3& camera_up, const mm_vec3& camera_right);
    // The vertices (the body's layout: position, colour, uv); returns the quads written.
    uint32_t write_quads(mm_geometry_data<24>& data, const mm_vec3& camera_up, const mm_vec3& camera_right) const;

    mm_queue<vehicle_body_bubble>& bubbles;
    c_resource_handle& geometry;
    int32_t& quad_count;
};
