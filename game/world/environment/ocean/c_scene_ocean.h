#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/render/c_resource_handle.h"
#include "game/vehicle/world/c_vehicle_world_ocean.h"
#include "game/world/environment/ocean/c_scene_ocean_wave_update_thread_object.h"
#include "game/world/environment/ocean/ocean_foam_ranges.h"
#include "game/world/environment/ocean/ocean_wave_records.h"

#include <cstdint>
#include <memory>
#include <vector>

class c_resource_manager_deferred;
class mm_profiler_table;

enum e_rogue_wave_state : uint32_t
{
    rogue_wave_state_rising = 0,
    rogue_wave_state_holding = 1,
    // Also the idle state: an idle ocean is falling with magnitude 0.
    rogue_wave_state_falling = 2,
};

enum e_rogue_wave_type : uint32_t
{
    rogue_wave_type_tsunami = 0,
    rogue_wave_type_whirlpool = 1,
};

// The ocean of one world or editor scene: a 208 m patch of waves repeated over the whole
// world, computed on a thread of its own, the one active rogue wave (tsunami or whirlpool)
// and the sea map that calms the waves near islands. Every operation runs on the owner's
// logic thread; surface queries may also run on worker tasks during the tick, but never
// while update swaps the buffers.
//
// Construction starts no thread, queues no GPU work and allocates nothing large, so a scene
// that only reads or writes a save costs little; init makes the field and starts the thread.
class c_scene_ocean : public c_vehicle_world_ocean
{
public:
    using wave_vertex = ocean_wave_vertex;
    using wave_cell = ocean_wave_cell;

    // Magnitude change per tick while rising or falling: a full 1.0 takes 30 s.
    static constexpr float rogue_wave_step = 1.0f / 1800.0f;
    // Ticks a started rogue wave holds (5 minutes).
    static constexpr uint32_t rogue_wave_lifetime = 18000;
    static constexpr uint32_t profile_table_size = 512;

    // Both made at init.
    std::unique_ptr<wave_cell[]> cells_a;
    std::unique_ptr<wave_cell[]> cells_b;
    float gravity = 9.8f;
    float amplitude = 0.0f;
    float built_amplitude = 0.0f;
    float choppiness = 0.0f;
    float wind_x = 0.0f;
    float wind_z = 0.0f;
    float built_wind_x = 0.0f;
    float built_wind_z = 0.0f;
    float patch_size = 0.0f;
    float target_wind_x = 0.0f;
    float target_wind_z = 0.0f;
    float target_amplitude = 0.0f;
    // The bins queries read; null until init.
    wave_cell* readable_cells = nullptr;
    // The 65 × 65 grid, row-major; made zeroed at init.
    std::unique_ptr<wave_vertex[]> vertices;
    // 256 × 256 bytes (row from world z, column from world x), 255 in open sea; null when the
    // owner has none. Its owner keeps the texture the sea is drawn with (the world: the tile
    // layout's island distance texture), made again whenever the map changes.
    const uint8_t* sea_map = nullptr;
    float sea_map_scale = 0.0f;
    // Ticks.
    uint32_t ocean_time = 0;
    // The six level-of-detail meshes, 65² down to 3² vertices.
    c_resource_handle geometry[6];
    // Per mesh, the runs of its indices whose triangles can show foam, made with its latest
    // vertex upload.
    std::vector<ocean_index_range> foam_ranges[6];
    c_scene_ocean_wave_update_thread_object wave_thread;
    mm_vec3 water_colors[2];
    bool started = false;

    float rogue_wave_origin_x = 0.0f;
    float rogue_wave_origin_z = 0.0f;
    float rogue_wave_magnitude = 0.0f;
    float rogue_wave_target_magnitude = 1.0f;
    // Saved and read back; nothing else uses it.
    float rogue_wave_offset = 0.0f;
    uint32_t rogue_wave_lifetime_left = 0;
    e_rogue_wave_state rogue_wave_state = rogue_wave_state_falling;
    // Ocean time at which a tsunami's front left the origin.
    uint32_t rogue_wave_base_time = 0;
    e_rogue_wave_type rogue_wave_type = rogue_wave_type_tsunami;
    // The eccentric anomaly of a trochoid of eccentricity 0.8 over the mean anomaly -π..π:
    // the tsunami's crest shape.
    float rogue_wave_profile[profile_table_size] = {};
    // Set by the world before every update: terrain height at the origin (negative is deep).
    float rogue_wave_depth = 0.0f;

    c_scene_ocean();
    // Stops the thread (a tick waiting for work runs one last update) and queues the release
    // of the meshes through the manager that made them.
    ~c_scene_ocean() override;
    c_scene_ocean(const c_scene_ocean&) = delete;
    c_scene_ocean& operator=(const c_scene_ocean&) = delete;

    // Makes the field from `random_state` (a generator state the caller seeded; the draws
    // advance it), starts the thread and runs the first tick. A second init does nothing.
    void init(mm_profiler_table* profiler, c_resource_manager_deferred& resources, uint32_t& random_state);
    // Once per logic tick with the new ocean time: the rogue-wave phases, then the waves:
    // collect the pending update, upload the meshes, ease the wind and amplitude toward
    // their targets and post the next update. Before init only the rogue wave moves.
    void update(c_resource_manager_deferred& resources, uint32_t time);
    // Wind in m per tick (stored as m/s) and amplitude for the update to ease toward.
    void set_wave_targets(float wind_per_tick_x, float wind_per_tick_z, float wave_amplitude);

    // True when no rogue wave is active or the request is stronger than the active one.
    bool can_start_rogue_wave(float requested_magnitude) const;
    // The seven values a host replicates, as a peer copies them; damaged values are made
    // safe (see sanitise_rogue_wave).
    void set_rogue_wave(float origin_x, float origin_z, uint32_t lifetime, uint32_t state, float magnitude,
                        float target_magnitude, uint32_t base_time, uint32_t type);
    // The saved keys "tsunami_origin" … "ocean_time"; what is read is made safe.
    void serialise_rogue_wave(mm_document& document, mm_xml_node* node);
    // The point moved by the rogue wave's surface shape, for drawing.
    void displace_point(mm_vec3_f64& out, const mm_vec3_f64& point) const;
    // A box enlarged to cover the rogue wave's displacement, for culling.
    void expand_bounds(mm_aabb_f64& out, const mm_vec3_f64& min, const mm_vec3_f64& max) const;

    // The water at a world position: the surface point (the query's x and z moved by a
    // whirlpool's swirl, the sampled surface's y), the water velocity (m/s, faded with depth
    // below the surface) and the surface height.
    void sample_surface(mm_vec3_f64& out_point, const mm_vec3_f64& position, mm_vec3& out_velocity,
                        float& out_height) const;
    float get_surface_height_and_velocity(const mm_vec3_f64& position, mm_vec3& out_velocity) const;
    // The bilinear sea-map value at (x, z) in [0, 1]; 1 without a map.
    float sample_sea_map(const mm_vec3_f64& position) const;

    // The height output of the sample (a never initialised ocean answers 0), for the
    // world's classes and the vehicles alike.
    double get_surface_height(const mm_vec3_f64& position) const override;
    // What the vehicles read: the height and the motion of the water at the surface.
    void sample_surface(double x, double z, double& out_height, mm_vec3& out_motion) const override;

private:
    // A position's horizontal offset from the rogue wave's origin (f32), its length and its
    // direction, (1, 0) at the origin.
    struct rogue_wave_reach
    {
        float dx;
        float dz;
        float dist;
        float dir_x;
        float dir_z;
    };
    rogue_wave_reach reach_of_rogue_wave(const mm_vec3_f64& position) const;
    // Where a distance lies across the tsunami's front, which runs outward at 20 m/s from the
    // base time: 0 on the crest.
    float tsunami_front(float dist) const;

    void create_geometry(c_resource_manager_deferred& resources);
    void build_initial_spectrum(bool reset);
    void wait_and_upload_waves(c_resource_manager_deferred& resources);
    void build_profile_table();
    void update_rogue_wave(uint32_t time);
    // A state above 2 becomes 2, a type above 1 no rogue wave, and a magnitude, target or
    // origin that is not finite 0.
    void sanitise_rogue_wave();
};

// (x, z) turned by `angle` radians.
mm_vec2 rogue_wave_rotate(float x, float z, float angle);

// Polar Box–Muller on the 15-bit generator state.
void random_gaussian_pair(uint32_t& random_state, float& out_first, float& out_second);

// The one-sided ray test of the surface queries: only triangles whose front faces the ray
// count, nothing behind the origin. The point, the normal and the third triple are blended
// from the vertices.
bool intersect_ray_triangle(const mm_ray& ray, const mm_triangle& triangle, mm_vec3_f64& out_point,
                            mm_vec3& out_normal, mm_vec3& out_third);
