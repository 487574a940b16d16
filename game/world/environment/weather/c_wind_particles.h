#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_geometry_data.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_pseudo_data_tile;
class c_resource_manager_deferred;

// One wind streak: a turn about the vertical, a scale and its place.
struct wind_particle
{
    mm_mat4_f64 transform;
    uint32_t lifetime = 0;
    uint32_t age = 0;
    float visibility = 0.0f;
};

// The short streaks that drift with the wind round the viewer, so the wind can be seen.
// Each is two crossed ribbons of `segments` quads in one dynamic mesh; nothing is saved or
// sent, every peer shows its own.
class c_wind_particles
{
public:
    // World position, texture coordinate, (age / maximum lifetime, visibility, 0), and the
    // corner in the unit streak.
    static constexpr uint32_t vertex_size = 44;
    using geometry_data = mm_geometry_data<vertex_size>;
    static constexpr uint32_t max_particles = 50;
    // The mesh has room for this many, two ribbons each.
    static constexpr uint32_t mesh_particles = 200;
    // Beyond this horizontal distance from the viewer a streak is placed again.
    static constexpr double recycle_distance = 60.0;
    static constexpr const char* texture_file = "graphics/effects/wind_particle_2.txtr";

    uint32_t max_lifetime = 240;
    uint32_t min_lifetime = 120;
    // Metres per tick, and 0 to 1; the weather blend writes them every tick.
    float wind_x = 0.0f;
    float wind_z = 0.0f;
    float wind_strength = 0.0f;
    mm_queue<wind_particle> particles;
    c_resource_handle mesh;
    c_resource_handle texture;
    uint32_t segments = 20;

    // The mesh (zeroed vertices, every quad's indices) and the texture.
    void load_resources(c_resource_manager_deferred& resources);
    void release_resources(c_resource_manager_deferred& resources);
    // The mesh as load_resources hands it over: segments × 400 quads.
    geometry_data make_mesh_data() const;
    // Once per world tick: `tile` is the grid cell under the viewer (null for none), `ticks`
    // the ticks the call advances.
    void update(c_resource_manager_deferred& resources, const c_pseudo_data_tile* tile,
                const mm_vec3_f64& viewer, uint32_t ticks);
    // The two ribbons of particle `index` into `vertices`.
    void write_quads(uint32_t index, const wind_particle& particle, geometry_data& vertices) const;
    // How many particles may live at the current strength (0 to 50).
    uint32_t allowed_count() const;

private:
    uint32_t draw_lifetime() const;
    // Around the viewer, upwind of it, at 60 m when `far` and otherwise 5 to 60 m.
    void place(wind_particle& particle, const mm_vec3_f64& viewer, double dir_x, double dir_z, bool far) const;
};

// True when `position` lies inside the inner box of a zone of type 0 of the live tile.
bool wind_particles_hidden_at(const c_pseudo_data_tile* tile, const mm_vec3_f64& position);
