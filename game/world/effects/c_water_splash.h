#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/templates/mm_record_life.h"
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/world/effects/foam_particle.h"

class c_resource_manager_deferred;

// A splash where something broke the water surface: droplets thrown up and bubbles under
// water. The owner sets `released` when it lets go of it; the list keeps it until its
// droplets and bubbles are gone.
class c_water_splash
{
public:
    static constexpr uint32_t droplet_room = 128;
    static constexpr uint32_t bubble_room = 1024;

    mm_vec3_f64 position;
    float strength = 0.0f;
    mm_queue<foam_particle> droplets;
    mm_queue<vehicle_body_bubble> bubbles;
    c_resource_handle droplet_geometry;
    c_resource_handle bubble_geometry;
    uint32_t droplet_quad_count = 0;
    uint32_t bubble_quad_count = 0;
    mm_aabb_f64 bounds;
    bool released = false;
    // Lets a shot that names the splash find it gone once the list has deleted it.
    mm_record_life life;

    // Up to 2 × min(strength, 10) bubbles, as many as there is room for, spread up to
    // `spread` metres on each axis around `at`; they rise or float and live 120 to 239 ticks.
    void add_bubbles(float strength, float spread, const mm_vec3_f64& at);
    // Bubbles spread along the segment, 10 per metre or 10 × strength per metre if more.
    void add_bubbles_along(float strength, const mm_vec3_f64& start, const mm_vec3_f64& end, float spread);
    // Once per frame: droplet and bubble billboards facing the camera.
    void build_quads(c_resource_manager_deferred& resources, const mm_vec3& camera_up, const mm_vec3& camera_right,
                     mm_color8 colour);
    // The vertices of the droplets (fade stored in each) and of the bubbles; returns the
    // quads written into each.
    uint32_t write_droplet_quads(foam_geometry_data& data, const mm_vec3& camera_up, const mm_vec3& camera_right,
                                 mm_color8 colour);
    uint32_t write_bubble_quads(mm_geometry_data<12>& data, const mm_vec3& camera_up,
                                const mm_vec3& camera_right) const;
    void release_geometry(c_resource_manager_deferred& resources);
};

// The world's splashes in the order they were made, each owned by the list.
class c_water_splash_list : public mm_queue_owned<c_water_splash>
{
public:
    // Metres added around every splash's box.
    double bounds_margin = 0.0;

    // Once per tick: droplets and bubbles move and age, boxes follow them, and splashes
    // that are empty and let go leave (their geometry released through `resources`).
    void update(c_resource_manager_deferred* resources);
    // Every splash's geometry released and the list emptied.
    void release_all(c_resource_manager_deferred* resources);
};

// A new splash of the given strength at `position`, appended to `splashes` and returned, with
// min(128, 20 × min(strength, 10)) droplets. Its geometry is made when `resources` is given.
// A strength that is not finite, or a position that is not, makes no splash (null).
c_water_splash* water_splash_create(c_resource_manager_deferred* resources, const mm_vec3_f64& position,
                                    c_water_splash_list& splashes, float strength);
