#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/body/hull/hull_force_records.h"
#include "game/vehicle/world/c_vehicle_world_foam.h"
#include "game/world/effects/foam_particle.h"

#include <cstdint>
#include <span>

// Foam thrown up around a hull (a vehicle body or a sea animal), drawn as billboards.
class c_foam_particles : public c_vehicle_world_foam
{
public:
    static constexpr uint32_t capacity = 1024;

    c_foam_particles();

    void create_geometry(c_resource_manager_deferred& resources) override;
    void release_geometry(c_resource_manager_deferred& resources) override;
    // The hull's last evaluation: its velocity (metres per second) and its three lists.
    void step(const c_vehicle_hull_model& hull) override;
    void update_geometry(c_resource_manager_deferred& resources, const vehicle_water_effect_view& view) override;

    // Once per tick for a vehicle body. Splashes and wakes give foam only above 5 m/s; each
    // spray gives foam by its factor at any speed.
    void update_from_hull(const mm_vec3& hull_velocity, const mm_queue<hull_water_effect>& splashes,
                          const mm_queue<hull_water_effect>& wakes, const mm_queue<hull_water_effect>& sprays);
    // Once per tick for a sea animal: foam rising from random points of the list.
    void update_from_points(float strength, std::span<const mm_vec3_f64> points);
    // Once per frame. A lower size class draws larger billboards (class 5 is 8 times class 8).
    void update_geometry(c_resource_manager_deferred& resources, const mm_vec3& camera_up,
                         const mm_vec3& camera_right, mm_color8 colour, uint32_t size_class);

    // Billboard scale of a size class: 2 × 2^(8 - k) below 8, else 2.
    static float size_factor(uint32_t size_class);

    mm_queue<foam_particle> particles;
    c_resource_handle geometry;
    uint32_t quad_count = 0;
    // The class the vehicle's frame draws with.
    uint32_t size_class = 8;
};
