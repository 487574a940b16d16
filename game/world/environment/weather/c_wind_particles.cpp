/*
 * Keeps a pool of wind streaks around the viewer and draws each as two crossed ribbons in one
 * mesh. Loading must come first, because the update only rewrites vertices of the mesh created
 * there. A particle's index in the pool is also its slot in the vertex data, so moving, removing
 * and writing happen in one loop. Streaks that grow too old or drift too far are placed anew, or
 * removed when the wind allows fewer.
 */
#include "game/world/environment/weather/c_wind_particles.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/objects/zones/c_scene_object_tile_zone.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/c_world_tile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace
{

constexpr uint32_t wind_vertices_per_quad = 4;
constexpr double wind_recycle_distance_squared = c_wind_particles::recycle_distance * c_wind_particles::recycle_distance;
// No streak is made while the wind is this weak (metres per tick).
constexpr double wind_calm_length = 0.0001;

// 0 to 1 from the shared generator.
double wind_random_fraction()
{
    return double(mm_rand()) / 32767.0;
}

// The last two members do not hold directions: normal carries age and visibility, binormal the
// corner before the transform.
struct wind_vertex
{
    float position[3];
    float uv[2];
    float normal[3];
    float binormal[3];
};
// Offsets are computed with vertex_size but whole structs are copied, so the two must agree.
static_assert(sizeof(wind_vertex) == c_wind_particles::vertex_size);

} // namespace

bool wind_particles_hidden_at(const c_pseudo_data_tile* tile, const mm_vec3_f64& position)
{
    // Without a tile there are no zones to test, so the position counts as open air.
    if (tile == nullptr || tile->tile == nullptr)
        return false;
    for (const c_scene_object_tile_zone* zone : tile->tile->definition.mission_zones)
    {
        if (zone->zone_type != c_scene_object_tile_zone::zone_type_audio_indoor)
            continue;
        // The box is defined in the zone's own space, so turned zones need only range tests.
        // Points on a face count as inside.
        const mm_vec3_f64 local = math_mat4_f64_transform_point(zone->inverse_transform, position);
        const mm_aabb_f64& box = zone->inner_box;
        if (local.x >= box.min.x && local.x <= box.max.x && local.y >= box.min.y && local.y <= box.max.y &&
            local.z >= box.min.z && local.z <= box.max.z)
            return true;
    }
    return false;
}

c_wind_particles::geometry_data c_wind_particles::make_mesh_data() const
{
    // Two ribbons per particle, each cut into segments.
    const uint32_t quads = segments * mesh_particles * 2;
    geometry_data data(quads * wind_vertices_per_quad, quads * 6);
    // Zeroed vertices collapse every quad to a point, so the mesh shows nothing before the first
    // update.
    if (data.vertices.size != 0)
        std::memset(data.vertices.data, 0, data.vertices.size);
    data.write_quad_indices(quads);
    return data;
}

void c_wind_particles::load_resources(c_resource_manager_deferred& resources)
{
    resources.create_object_geometry(mesh);
    geometry_data data = make_mesh_data();
    resources.update_object_geometry(mesh, data);
    resources.create_object_texture(mm_string(texture_file), texture, 1);
}

void c_wind_particles::release_resources(c_resource_manager_deferred& resources)
{
    resources.destroy_object(mesh);
    resources.destroy_object(texture);
    particles.clear();
}

uint32_t c_wind_particles::allowed_count() const
{
    // Strength 0.1 or less allows none, 0.55 allows half and 1 allows the maximum.
    const float share = std::clamp((wind_strength - 0.1f) / 0.9f, 0.0f, 1.0f);
    return uint32_t(float(max_particles) * share);
}

uint32_t c_wind_particles::draw_lifetime() const
{
    // A range of nothing (or one upside down) would divide by zero.
    const uint32_t shortest = std::max(min_lifetime, 1u);
    if (max_lifetime <= shortest)
        return shortest;
    // The upper end is exclusive: limits of 60 and 100 give 60 to 99.
    return shortest + uint32_t(mm_rand()) % (max_lifetime - shortest);
}

void c_wind_particles::place(wind_particle& particle, const mm_vec3_f64& viewer, double dir_x, double dir_z,
                             bool far) const
{
    // Near placement falls 5 to 60 units away, far placement exactly on the recycling circle.
    const double d = far ? recycle_distance : 5.0 + 55.0 * wind_random_fraction();
    const double theta = 2.0 * std::numbers::pi * wind_random_fraction();
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    mm_vec3_f64 at;
    // Steps back from the viewer against the wind, turned by theta; as theta covers the full
    // circle, every bearing can occur.
    at.x = viewer.x - d * (dir_x * c - dir_z * s);
    at.z = viewer.z - d * (dir_x * s + dir_z * c);
    // Height is within 10 units of the viewer's, but a viewer below 30 counts as 30: at height 5
    // streaks appear from 20 to 40.
    at.y = std::max(viewer.y, 30.0) + 20.0 * wind_random_fraction() - 10.0;

    // The streak's length lies along the wind.
    const float turn = math_vec2_signed_angle(mm_vec2{float(dir_x), float(dir_z)}, mm_vec2{1.0f, 0.0f});
    mm_mat4_f64 rotation;
    math_mat4_f64_set_rotation_y(rotation, double(turn));
    mm_mat4_f64 scale;
    // Stretches the unit-sized quads to 15 units in a calm, down to 11.25 at full strength.
    math_mat4_f64_set_scale(scale, 15.0 * (1.0 - 0.25 * double(wind_strength)), 0.25, 0.25);
    particle.transform = math_mat4_f64_mul(rotation, scale);
    // Written last, because assigning the product replaces the whole matrix.
    math_mat4_f64_translation(particle.transform) = at;
}

void c_wind_particles::update(c_resource_manager_deferred& resources, const c_pseudo_data_tile* tile,
                              const mm_vec3_f64& viewer, uint32_t ticks)
{
    // With no wind at all the direction stays +x, which avoids a division by zero and still gives
    // placement a bearing.
    const double length = std::sqrt(double(wind_x) * double(wind_x) + double(wind_z) * double(wind_z));
    double dir_x = 1.0;
    double dir_z = 0.0;
    if (length > 0.0)
    {
        dir_x = double(wind_x) / length;
        dir_z = double(wind_z) / length;
    }
    const uint32_t allowed = allowed_count();

    // At most one streak is added per update, so the pool fills gradually.
    if (particles.size() < max_particles && length > wind_calm_length && mm_rand() != 32767)
    {
        wind_particle fresh;
        fresh.lifetime = draw_lifetime();
        place(fresh, viewer, dir_x, dir_z, false);
        particles.push_back(fresh);
    }

    const uint32_t quads_per_particle = 2 * segments;
    // Sized for the pool as it stands before the loop. Streaks past mesh_particles are still moved
    // and aged but get no room here.
    geometry_data vertices(std::min(particles.size(), mesh_particles) * quads_per_particle * wind_vertices_per_quad, 0);

    uint32_t i = 0;
    while (i < particles.size())
    {
        wind_particle& p = particles.get(i);
        // Capped at the lifetime, so the life share below never passes 1.
        p.age = std::min(p.age + ticks, p.lifetime);
        // A reference into the transform: changing it moves the streak itself.
        mm_vec3_f64& at = math_mat4_f64_translation(p.transform);
        at.x += double(wind_x) * double(ticks);
        at.z += double(wind_z) * double(ticks);
        const double dx = at.x - viewer.x;
        const double dz = at.z - viewer.z;
        const double d2 = dx * dx + dz * dz;

        float visibility = 0.0f;
        if (!wind_particles_hidden_at(tile, at))
        {
            // Full within 5 units and gone at 60, where d2 is 3600 and 3575 / 3575 is 1. At 30
            // units about 0.76 is left.
            const float fade = std::clamp(1.0f - float((d2 - 25.0) / 3575.0), 0.0f, 1.0f);
            const float life = p.lifetime > 0 ? float(p.age) / float(p.lifetime) : 1.0f;
            // The half sine starts at 0, peaks at mid life and returns to 0, so streaks neither
            // pop in nor vanish abruptly.
            visibility = fade * std::sin(std::numbers::pi_v<float> * life);
        }
        // Also fades streaks within 2 units of the viewer; at 1 unit a quarter remains.
        p.visibility = visibility * std::clamp(float(d2 / 4.0), 0.0f, 1.0f);

        if (d2 <= wind_recycle_distance_squared && p.age < p.lifetime)
        {
            write_quads(i, p, vertices);
            ++i;
            continue;
        }

        // Recycled: nothing of it is drawn this tick.
        const uint64_t first = uint64_t(i) * quads_per_particle * wind_vertices_per_quad * vertex_size;
        const uint64_t bytes = uint64_t(quads_per_particle) * wind_vertices_per_quad * vertex_size;
        // Slots past the mesh limit have no bytes to clear.
        if (first + bytes <= vertices.vertices.size)
            std::memset(vertices.vertices.data + first, 0, bytes);
        // Surplus streaks go only when they are due for recycling, so a falling wind thins the
        // field gradually.
        if (i > allowed)
        {
            // The last particle takes its place and is handled next.
            particles.erase_swap_last(i);
            continue;
        }
        // A streak that only left the range keeps its age and lifetime and goes on fading from
        // there.
        if (p.age >= p.lifetime)
        {
            p.age = 0;
            p.lifetime = draw_lifetime();
        }
        p.visibility = 0.0f;
        // Those that drifted out return on the far circle; those that aged out reappear close by.
        place(p, viewer, dir_x, dir_z, d2 > wind_recycle_distance_squared);
        ++i;
    }

    if (!particles.empty())
    {
        // Removals may have left fewer streaks than the buffer was sized for, so only the slots in
        // use are sent.
        vertices.vertex_count = std::min(vertices.vertex_count,
                                         particles.size() * quads_per_particle * wind_vertices_per_quad);
        resources.update_object_geometry_vertices(mesh, vertices);
    }
}

void c_wind_particles::write_quads(uint32_t index, const wind_particle& particle, geometry_data& vertices) const
{
    const uint32_t n = segments;
    if (n == 0)
        return;
    // Measured against the longest lifetime, not the streak's own: one that lives 60 of at most
    // 100 ticks ends at 0.6.
    const float age = max_lifetime > 0 ? float(particle.age) / float(max_lifetime) : 0.0f;
    for (uint32_t ribbon = 0; ribbon < 2; ++ribbon)
    {
        for (uint32_t f = 0; f < n; ++f)
        {
            // Segment f spans g to l along the streak. With four segments, f = 1 covers 0.25 to
            // 0.5, which is x from -0.25 to 0.
            const float g = float(f) / float(n);
            const float l = float(f + 1) / float(n);
            const float x0 = g - 0.5f;
            const float x1 = l - 0.5f;
            // Vertical ribbon, then the horizontal one.
            const float vertical[4][3] = {{x0, -0.5f, 0.0f}, {x0, 0.5f, 0.0f}, {x1, 0.5f, 0.0f}, {x1, -0.5f, 0.0f}};
            const float horizontal[4][3] = {{x0, 0.0f, -0.5f}, {x0, 0.0f, 0.5f}, {x1, 0.0f, 0.5f}, {x1, 0.0f, -0.5f}};
            const float(*corners)[3] = ribbon == 0 ? vertical : horizontal;
            const float uvs[4][2] = {{g, 0.0f}, {g, 1.0f}, {l, 1.0f}, {l, 0.0f}};
            // The vertical quads of a streak come first, then the horizontal ones. With four
            // segments, index 2 owns quads 16 to 23. The clearing step in update relies on this
            // layout.
            const uint64_t quad = uint64_t(index) * 2 * n + uint64_t(ribbon) * n + f;
            for (uint32_t k = 0; k < 4; ++k)
            {
                const uint64_t offset = (quad * wind_vertices_per_quad + k) * vertex_size;
                // Offsets only grow, so the first vertex without room ends the whole streak.
                if (offset + vertex_size > vertices.vertices.size)
                    return;
                // Transformed in double precision and narrowed to float only when stored.
                const mm_vec3_f64 world = math_mat4_f64_transform_point(
                    particle.transform, mm_vec3_f64{corners[k][0], corners[k][1], corners[k][2]});
                const wind_vertex v{{float(world.x), float(world.y), float(world.z)},
                                    {uvs[k][0], uvs[k][1]},
                                    {age, particle.visibility, 0.0f},
                                    {corners[k][0], corners[k][1], corners[k][2]}};
                std::memcpy(vertices.vertices.data + offset, &v, sizeof(v));
            }
        }
    }
}
