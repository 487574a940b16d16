#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "game/vehicle/body/hull/c_hull_sample_node.h"
#include "game/vehicle/body/hull/hull_force_records.h"

#include <cstdint>

struct body_water_sample;

// (mass - 2000) / 23000 clamped to 0..1.
float hull_heaviness(float mass);
// Buoyancy per submerged volume is divided by this: 10, rising to 20 at 25000 kg.
float hull_buoyancy_divisor(float mass);
// The depth limits of a hull whose largest extent is `largest_extent` metres: one level
// less per halving beyond 8 m (the sample limit no lower than 4, the whole-node depth no
// lower than 2, the buoyancy limit no lower than 0).
void hull_traversal_depths(double largest_extent, int32_t& buoyancy, int32_t& sample, int32_t& whole);

// The water force on one surface of area `area` with world normal `normal` at `point`
// (world orientation, about the centre of mass), `fraction` of it under water of the given
// height, normal and velocity; appended to the force list, with splash, spray and wake
// records where the surface meets the water.
void hull_surface_water_force(const hull_force_parameters& params, float area, const mm_vec3& normal,
                              const mm_vec3& point, float fraction, float water_height, const mm_vec3& water_normal,
                              const mm_vec3& water_velocity);
// The air force on one surface, nothing below 15 m/s through the air.
void hull_surface_air_force(const hull_force_parameters& params, float area, const mm_vec3& normal,
                            const mm_vec3& point);
// The forces of every surface kind a sample node carries.
void hull_sample_water_forces(const hull_force_parameters& params, const c_hull_sample_node& node,
                              const mm_mat4_f64& transform, float fraction, float water_height,
                              const mm_vec3& water_normal, const mm_vec3& water_velocity);
void hull_sample_air_forces(const hull_force_parameters& params, const c_hull_sample_node& node,
                            const mm_mat4_f64& transform);

// The hull's collector of the sample descent: wet nodes get water forces, dry nodes air
// forces while the hull moves fast enough through the air.
struct hull_force_collector
{
    hull_force_parameters params;
    // The face kinds' normals in the world, each turned once per descent rather than at
    // every node that carries it (bit for bit the same sums); for the transform named.
    const mm_mat4_f64* normals_transform = nullptr;
    uint64_t normals_ready = 0;
    mm_vec3 normals[voxel_face_kind_count];

    void add_submerged_node(const c_hull_sample_node& node, const mm_mat4_f64& transform, float fraction,
                            const body_water_sample& sample);
    void add_dry_node(const c_hull_sample_node& node, const mm_mat4_f64& transform);
};
