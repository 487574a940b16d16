#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_geometry_data.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/body/hull/hull_force_records.h"
#include "game/vehicle/world/c_vehicle_world_foam.h"

#include <cstdint>
#include <span>

// One foam patch lying on the water behind a hull.
struct foam_trail_quad
{
    uint16_t age = 0;
    uint16_t maximum_age = 0;
    uint8_t active = 0;
    mm_vec3_f64 position;
    // World metres.
    mm_vec3 corners[4];
    // Radians about the vertical.
    float angle = 0.0f;
    float base_half_size[2] = {0.0f, 0.0f};
    float half_size[2] = {0.0f, 0.0f};
    // Metres per tick.
    mm_vec3 velocity;
};

// Vertex of a trail patch: position, uv, normal, age and two spare floats.
constexpr uint32_t foam_trail_vertex_size = 44;
using foam_trail_geometry_data = mm_geometry_data<foam_trail_vertex_size>;

// A hull's wake of foam patches that grow and fade; inactive records are reused.
class c_foam_trail : public c_vehicle_world_foam
{
public:
    // Patch half-sizes at rest and at speed (low, high), before the width factor.
    float size_rest[2] = {0.375f, 0.625f};
    float size_speed[2] = {0.5f, 0.875f};
    // Metres: hulls this wide or wider get every patch and the full width.
    float extent_limit = 25.0f;
    float minimum_extent = 15.0f;
    uint32_t minimum_count = 50;
    c_resource_handle geometry;
    uint32_t quad_count = 0;
    mm_queue<foam_trail_quad> quads;
    float width_factor = 0.0f;

    // Sizes the trail for a hull of extent `extent`: up to `max_count` patches by the
    // extent's share of the limit, never fewer than the minimum count.
    void create(float extent, c_resource_manager_deferred& resources, uint32_t max_count) override;
    void release_geometry(c_resource_manager_deferred& resources) override;
    // The vehicle form fed from the hull's wakes.
    void step(const c_vehicle_hull_model& hull) override;
    void update_geometry(c_resource_manager_deferred& resources, const vehicle_water_effect_view& view) override;
    void update_geometry(c_resource_manager_deferred& resources);

    // Once per tick for a vehicle: new patches at the sources, carried by the hull's
    // velocity (metres per second) / 60 and sized up with its horizontal speed.
    void update(const mm_queue<hull_water_effect>& sources, const mm_vec3& hull_velocity);
    // Once per tick for a sea animal: new patches at the points, still and of the rest size.
    void update(std::span<const mm_vec3_f64> points);

    // The vertices of every record: zero positions for inactive or flat ones. Returns the
    // patches drawn.
    uint32_t write_quads(foam_trail_geometry_data& data) const;

private:
    void age_patches();
    void place_corners();
};
