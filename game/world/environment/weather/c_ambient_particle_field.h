#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_geometry_data.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>
#include <vector>

class c_resource_manager_deferred;
struct mm_random;

// Rain streaks, snow flakes and fine specks kept in a box round the camera, and short-lived
// groups of falling points. The world sets the slant, active counts, sizes and group rate
// from the weather each tick; the renderer asks for the geometry once per drawn frame.
class c_ambient_particle_field
{
public:
    static constexpr uint32_t rain_capacity = 4000;
    static constexpr uint32_t snow_capacity = 16000;
    static constexpr uint32_t speck_capacity = 16000;
    static constexpr uint32_t point_quad_capacity = 5423;
    static constexpr uint32_t points_per_group = 16;
    static constexpr uint32_t max_point_group_rate = 1000;
    // Vertices carry their particle's (or group's) position as a second attribute.
    using particle_geometry_data = mm_geometry_data<24>;

    struct particle
    {
        mm_vec3_f64 position{};
        mm_vec3 velocity{};
    };

    struct particle_list
    {
        c_resource_handle geometry;
        // The allocated particles.
        std::vector<particle> particles;
        // Set by the world; never above the allocated count.
        uint32_t active_count = 0;
    };

    struct point
    {
        uint8_t life = 20;
        uint8_t initial_life = 20;
        mm_vec3_f64 offset{};
        mm_vec3 velocity{};
    };

    struct point_group
    {
        point points[points_per_group];
        mm_vec3_f64 position{};
        // Points alive in the last update.
        uint32_t live_count = 0;
    };

    struct velocity_range
    {
        mm_vec3 minimum;
        mm_vec3 maximum;
    };

    // Its x and z tilt the fall.
    mm_vec3 slant{-0.9f, 0.0f, 0.4f};
    float streak_length = 2.0f;
    // Groups per 60 ticks.
    uint32_t point_group_rate = 0;
    float flake_size = 0.1f;
    float speck_size = 0.05f;
    particle_list rain;
    particle_list snow;
    particle_list specks;
    c_resource_handle point_geometry;
    mm_queue<point_group> point_groups;
    uint32_t point_group_accumulator = 0;
    // A component is drawn between its minimum and maximum, either way round.
    velocity_range rain_velocity{{-0.01f, -4.64f, -0.01f}, {0.01f, -8.83f, 0.01f}};
    velocity_range snow_velocity{{-0.1f, 0.0f, -0.1f}, {0.1f, -0.2f, 0.1f}};
    velocity_range speck_velocity{{-0.02f, 0.0f, -0.02f}, {0.02f, -0.01f, 0.02f}};
    // Turns +z onto the streak direction once a frame is built.
    mm_mat3 rotation;
    float box_size = 75.0f;

    void construct();
    // The particles and the four geometries with their fixed index buffers.
    void load(c_resource_manager_deferred& resources, mm_random& random);
    void release(c_resource_manager_deferred& resources);
    // New positions and velocities for every allocated particle.
    void refill(mm_random& random);
    // Once per world tick.
    void update(const mm_vec3_f64& camera);
    // Once per drawn frame: the vertices of every list with active particles.
    void build_frame(c_resource_manager_deferred& resources, const mm_vec3& camera_up, const mm_vec3& camera_right);

    // The vertices build_frame hands over; each answers the vertex count written.
    uint32_t write_rain(particle_geometry_data& data, const mm_vec3& direction) const;
    static uint32_t write_flakes(particle_geometry_data& data, const particle_list& list, float size,
                                 const mm_vec3& camera_up, const mm_vec3& camera_right);
    uint32_t write_points(particle_geometry_data& data, const mm_vec3& camera_up, const mm_vec3& camera_right) const;
    // The unit direction rain falls in.
    mm_vec3 streak_direction() const;

    // The fixed index buffers.
    static void write_rain_indices(particle_geometry_data& data, uint32_t streaks);
    static void write_quad_pair_indices(particle_geometry_data& data, uint32_t quads);
};
