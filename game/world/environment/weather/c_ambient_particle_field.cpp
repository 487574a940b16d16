/*
 * Keeps rain, snow and specks falling through a box that follows the camera, sheds short-lived
 * point groups and turns them all into vertices. Loading scatters the particles and writes index
 * buffers that stay fixed; each tick moves and wraps particles and ages groups, and each frame
 * rewrites vertices only. The index patterns and the corner order of the vertex writers must
 * therefore agree. The frame step also sets the rotation by which the tick places new groups.
 */
#include "game/world/environment/weather/c_ambient_particle_field.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/render/c_resource_manager_deferred.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

constexpr uint32_t ambient_rain_vertices = 6;
constexpr uint32_t ambient_rain_indices = 24;
constexpr uint32_t ambient_group_ticks = 60;

// rand01 of the process-wide generator.
float ambient_shared_rand01()
{
    return math_random_float(0.0f, 1.0f);
}

// A range may run downwards: rain's y goes from -4.64 at a draw of 0 to -8.83 at a draw of 1. The
// results are distances per tick, as ambient_move adds them unscaled.
template <typename draw_t>
mm_vec3 ambient_velocity(const c_ambient_particle_field::velocity_range& range, draw_t draw)
{
    mm_vec3 v;
    v.x = draw() * (range.maximum.x - range.minimum.x) + range.minimum.x;
    v.y = draw() * (range.maximum.y - range.minimum.y) + range.minimum.y;
    v.z = draw() * (range.maximum.z - range.minimum.z) + range.minimum.z;
    return v;
}

// Replaces the whole list with six draws per particle, so a seeded result depends on count and
// draw order. Positions spread round the origin; ambient_move brings active ones to the camera.
template <typename draw_t>
void ambient_scatter(std::vector<c_ambient_particle_field::particle>& particles, uint32_t count, float half,
                     const c_ambient_particle_field::velocity_range& range, draw_t draw)
{
    particles.assign(count, {});
    for (c_ambient_particle_field::particle& p : particles)
    {
        p.position.x = double(draw() * 2.0f * half - half);
        p.position.y = double(draw() * 2.0f * half - half);
        p.position.z = double(draw() * 2.0f * half - half);
        p.velocity = ambient_velocity(range, draw);
    }
}

// Back into the box round the camera, as repeated steps of one box size would bring it;
// computed in one step so a camera that jumps far costs no more than one that moved a little.
double ambient_wrap(double c, double centre, double half, double size)
{
    // With centre 0, size 75 and c at 200, (200 - 37.5) / 75 rounds up to 3 steps and c becomes
    // -25. size must be above zero and twice half.
    const double hi = centre + half;
    const double lo = centre - half;
    if (c > hi)
        c -= size * std::ceil((c - hi) / size);
    if (c < lo)
        c += size * std::ceil((lo - c) / size);
    return c;
}

// Particles past the active count stand still until the count takes them in again. Wrapping comes
// after the move, so it makes up for both the particle's motion and the camera's.
void ambient_move(c_ambient_particle_field::particle_list& list, const mm_vec3& slant, float share,
                  const mm_vec3_f64& camera, double half, double size)
{
    const uint32_t active = std::min<uint32_t>(list.active_count, uint32_t(list.particles.size()));
    for (uint32_t i = 0; i < active; ++i)
    {
        c_ambient_particle_field::particle& p = list.particles[i];
        p.position.x += double(p.velocity.x + share * slant.x);
        p.position.y += double(p.velocity.y + share * slant.y);
        p.position.z += double(p.velocity.z + share * slant.z);
        p.position.x = ambient_wrap(p.position.x, camera.x, half, size);
        p.position.y = ambient_wrap(p.position.y, camera.y, half, size);
        p.position.z = ambient_wrap(p.position.z, camera.z, half, size);
    }
}

void ambient_put(c_ambient_particle_field::particle_geometry_data& data, uint32_t vertex, const mm_vec3& position,
                 const mm_vec3& attribute)
{
    // Three position floats, then three attribute floats. No bound is checked here, so callers
    // must keep vertex below the data's vertex count.
    uint8_t* v = data.vertices.data + uint64_t(vertex) * 24;
    std::memcpy(v, &position, 12);
    std::memcpy(v + 12, &attribute, 12);
}

mm_vec3 ambient_offset(const mm_vec3& base, const mm_vec3& along, float k)
{
    return {base.x + along.x * k, base.y + along.y * k, base.z + along.z * k};
}

mm_vec3 ambient_narrow(const mm_vec3_f64& p)
{
    return {float(p.x), float(p.y), float(p.z)};
}

// Indices have 16 bits, so shapes times vertices per shape must not pass 65536: 16000 quads end at
// index 63999, but more than 16384 would wrap round to the first ones. Only whole shapes that fit
// are written.
void ambient_write_indices(c_ambient_particle_field::particle_geometry_data& data, uint32_t shapes,
                           uint32_t vertices_per_shape, const uint16_t* pattern, uint32_t pattern_size)
{
    uint16_t* out = reinterpret_cast<uint16_t*>(data.indices.data);
    for (uint32_t k = 0; k < shapes && uint64_t(k + 1) * pattern_size <= data.index_count; ++k)
        for (uint32_t j = 0; j < pattern_size; ++j)
            out[uint64_t(k) * pattern_size + j] = uint16_t(k * vertices_per_shape + pattern[j]);
}

void ambient_static_geometry(c_resource_manager_deferred& resources, c_resource_handle& handle, uint32_t vertices,
                             uint32_t indices, void (*write)(c_ambient_particle_field::particle_geometry_data&,
                                                             uint32_t),
                             uint32_t shapes)
{
    // A geometry that already exists is reused, so a second load does not create another.
    if (handle.empty())
        resources.create_object_geometry(handle);
    c_ambient_particle_field::particle_geometry_data data(vertices, indices);
    write(data, shapes);
    resources.update_object_geometry_indices(handle, data);
}

} // namespace

// Resets the sizes, slant, group rate, rotation and accumulator; particles, groups, velocity
// ranges, active counts and geometries stay.
void c_ambient_particle_field::construct()
{
    slant = {-0.9f, 0.0f, 0.4f};
    streak_length = 2.0f;
    point_group_rate = 0;
    flake_size = 0.1f;
    speck_size = 0.05f;
    rotation = mm_mat3{};
    box_size = 75.0f;
    point_group_accumulator = 0;
}

void c_ambient_particle_field::load(c_resource_manager_deferred& resources, mm_random& random)
{
    // Until build_frame derives a rotation from the slant, this quarter turn gives update a
    // horizontal square to place groups in.
    math_mat3_rotation_x(rotation, 3.14159265358979323846f / 2.0f);
    refill(random);
    ambient_static_geometry(resources, rain.geometry, rain_capacity * ambient_rain_vertices,
                            rain_capacity * ambient_rain_indices, write_rain_indices, rain_capacity);
    ambient_static_geometry(resources, snow.geometry, snow_capacity * 4, snow_capacity * 6, write_quad_pair_indices,
                            snow_capacity);
    ambient_static_geometry(resources, specks.geometry, speck_capacity * 4, speck_capacity * 6,
                            write_quad_pair_indices, speck_capacity);
    ambient_static_geometry(resources, point_geometry, point_quad_capacity * 4, point_quad_capacity * 6,
                            write_quad_pair_indices, point_quad_capacity);
}

void c_ambient_particle_field::release(c_resource_manager_deferred& resources)
{
    resources.destroy_object(rain.geometry);
    resources.destroy_object(snow.geometry);
    resources.destroy_object(specks.geometry);
    resources.destroy_object(point_geometry);
}

// The given generator decides rain and snow but not specks, which draw from the process-wide one.
// Velocity ranges are read here alone, so a changed range needs another refill.
void c_ambient_particle_field::refill(mm_random& random)
{
    const float half = box_size / 2.0f;
    auto seeded = [&random]() { return random.next_float(0.0f, 1.0f); };
    ambient_scatter(rain.particles, rain_capacity, half, rain_velocity, seeded);
    ambient_scatter(snow.particles, snow_capacity, half, snow_velocity, seeded);
    ambient_scatter(specks.particles, speck_capacity, half, speck_velocity, ambient_shared_rand01);
}

void c_ambient_particle_field::update(const mm_vec3_f64& camera)
{
    const double size = double(box_size);
    const double half = size / 2.0;
    ambient_move(rain, slant, 0.5f, camera, half, size);
    ambient_move(snow, slant, 0.5f, camera, half, size);
    ambient_move(specks, slant, 0.25f, camera, half, size);

    // The remainder carries over: a rate of 90 yields one group with 30 left, then two with none
    // left. The cap keeps points within their geometry: 20 ticks at 1000 spawn at most 334 groups,
    // or 5344 quads of 5423.
    point_group_accumulator += std::min(point_group_rate, max_point_group_rate);
    while (point_group_accumulator >= ambient_group_ticks)
    {
        point_group_accumulator -= ambient_group_ticks;
        const float h = box_size / 2.0f;
        const float p = ambient_shared_rand01() * 2.0f * h - h;
        const float q = ambient_shared_rand01() * 2.0f * h - h;
        // The first two rows of the rotation span a square through the camera, and the group lands
        // up to half a box along each.
        const float* a = rotation.m;
        const float* b = rotation.m + 3;
        point_group* group = point_groups.emplace_back();
        group->position = {camera.x + double(p * a[0] + q * b[0]), camera.y + double(p * a[1] + q * b[1]),
                           camera.z + double(p * a[2] + q * b[2])};
        for (point& pt : group->points)
        {
            // Points start upwards and lose 0.001 a tick, so the slowest turn down after ten ticks
            // and the fastest only as their twenty ticks end.
            pt.velocity.x = ambient_shared_rand01() * 0.02f - 0.01f;
            pt.velocity.y = ambient_shared_rand01() * 0.01f + 0.01f;
            pt.velocity.z = ambient_shared_rand01() * 0.02f - 0.01f;
        }
    }

    // A point whose life reaches 0 in this pass still counts, so a group goes one update after its
    // last point dies. The index advances only past kept groups, so whatever takes an erased slot
    // is visited too.
    for (uint32_t i = 0; i < point_groups.size();)
    {
        point_group& group = point_groups.get(i);
        group.live_count = 0;
        for (point& pt : group.points)
        {
            if (pt.life == 0)
                continue;
            pt.life -= 1;
            pt.offset.x += double(pt.velocity.x);
            pt.offset.y += double(pt.velocity.y);
            pt.offset.z += double(pt.velocity.z);
            pt.velocity.y -= 0.001f;
            group.live_count += 1;
        }
        if (group.live_count == 0)
            point_groups.erase(i);
        else
            ++i;
    }
}

// The fall is fixed at -1 whatever slant.y is, so k is at least 1. The default slant gives k ≈
// 1.404 and about (-0.641, -0.712, 0.285).
mm_vec3 c_ambient_particle_field::streak_direction() const
{
    const float k = std::sqrt(slant.x * slant.x + 1.0f + slant.z * slant.z);
    return {slant.x / k, -1.0f / k, slant.z / k};
}

void c_ambient_particle_field::build_frame(c_resource_manager_deferred& resources, const mm_vec3& camera_up,
                                           const mm_vec3& camera_right)
{
    const mm_vec3 direction = streak_direction();
    // Needed even with no rain, because update places point groups by it.
    math_mat3_rotation_from_z_to_dir(rotation, direction);
    if (rain.active_count != 0)
    {
        // No indices are passed, since load has written them; it must run first. The clamp matches
        // the capacity they were written for.
        particle_geometry_data data(
            std::min({rain.active_count, rain_capacity, uint32_t(rain.particles.size())}) * ambient_rain_vertices, 0);
        write_rain(data, direction);
        resources.update_object_geometry_vertices(rain.geometry, data);
    }
    const std::pair<particle_list*, float> flakes[2] = {{&snow, flake_size}, {&specks, speck_size}};
    for (const auto& [list, size] : flakes)
    {
        if (list->active_count == 0)
            continue;
        static_assert(snow_capacity == speck_capacity, "snow and specks share one vertex bound");
        particle_geometry_data data(
            std::min({list->active_count, snow_capacity, uint32_t(list->particles.size())}) * 4, 0);
        write_flakes(data, *list, size, camera_up, camera_right);
        resources.update_object_geometry_vertices(list->geometry, data);
    }
    if (!point_groups.empty())
    {
        // Dead points count too, because write_points gives them a quad as well.
        const uint32_t quads = std::min(point_groups.size() * points_per_group, point_quad_capacity);
        particle_geometry_data data(quads * 4, 0);
        write_points(data, camera_up, camera_right);
        resources.update_object_geometry_vertices(point_geometry, data);
    }
}

// Each streak is a stretched octahedron: a ring of four corners, a tip ahead and a long tail
// behind. A streak length of 2 puts the tip 0.02 ahead and the tail 1.98 behind.
uint32_t c_ambient_particle_field::write_rain(particle_geometry_data& data, const mm_vec3& dir) const
{
    const uint32_t active = std::min<uint32_t>(rain.active_count, uint32_t(rain.particles.size()));
    mm_vec3 side;
    // A direction from streak_direction always points partly down, so it is never parallel to z
    // and this cannot vanish. side and up are not normalised and come out slightly shorter than 1.
    math_vec3_cross(side, dir, {0.0f, 0.0f, 1.0f});
    mm_vec3 up;
    math_vec3_cross(up, dir, side);
    const float w = streak_length * 0.01f;
    const float tail = streak_length * 0.99f;
    uint32_t written = 0;
    for (uint32_t i = 0; i < active && written + ambient_rain_vertices <= data.vertex_count; ++i)
    {
        const mm_vec3 p = ambient_narrow(rain.particles[i].position);
        const mm_vec3 corners[ambient_rain_vertices] = {ambient_offset(p, side, -w), ambient_offset(p, up, w),
                                                        ambient_offset(p, side, w),  ambient_offset(p, up, -w),
                                                        ambient_offset(p, dir, w),   ambient_offset(p, dir, -tail)};
        for (const mm_vec3& corner : corners)
            ambient_put(data, written++, corner, p);
    }
    return written;
}

uint32_t c_ambient_particle_field::write_flakes(particle_geometry_data& data, const particle_list& list, float size,
                                               const mm_vec3& camera_up, const mm_vec3& camera_right)
{
    const uint32_t active = std::min<uint32_t>(list.active_count, uint32_t(list.particles.size()));
    uint32_t written = 0;
    for (uint32_t i = 0; i < active && written + 4 <= data.vertex_count; ++i)
    {
        const mm_vec3 p = ambient_narrow(list.particles[i].position);
        ambient_put(data, written++, ambient_offset(p, camera_up, size), p);
        ambient_put(data, written++, ambient_offset(p, camera_right, -size), p);
        ambient_put(data, written++, ambient_offset(p, camera_up, -size), p);
        ambient_put(data, written++, ambient_offset(p, camera_right, size), p);
    }
    return written;
}

// Corners are relative to the group's centre, unlike the world positions of rain and flakes; the
// centre travels in the second attribute.
uint32_t c_ambient_particle_field::write_points(particle_geometry_data& data, const mm_vec3& camera_up,
                                               const mm_vec3& camera_right) const
{
    uint32_t written = 0;
    for (const point_group& group : point_groups)
    {
        const mm_vec3 centre = ambient_narrow(group.position);
        for (const point& pt : group.points)
        {
            if (written + 4 > data.vertex_count)
                return written;
            // Shrinks with age: 10 of 20 ticks left gives 0.015. A dead point gets a quad of size
            // 0, which keeps the vertex count in step with build_frame.
            const float size = pt.initial_life != 0 ? float(pt.life) * 0.03f / float(pt.initial_life) : 0.0f;
            const mm_vec3 o = ambient_narrow(pt.offset);
            ambient_put(data, written++, ambient_offset(o, camera_right, size), centre);
            ambient_put(data, written++, ambient_offset(o, camera_up, size), centre);
            ambient_put(data, written++, ambient_offset(o, camera_right, -size), centre);
            ambient_put(data, written++, ambient_offset(o, camera_up, -size), centre);
        }
    }
    return written;
}

void c_ambient_particle_field::write_rain_indices(particle_geometry_data& data, uint32_t streaks)
{
    // Four triangles join the ring to the tip at 4 and four to the tail at 5. The second set walks
    // the ring backwards so both halves wind alike seen from outside.
    static const uint16_t pattern[ambient_rain_indices] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4,
                                                           1, 0, 5, 2, 1, 5, 3, 2, 5, 0, 3, 5};
    ambient_write_indices(data, streaks, ambient_rain_vertices, pattern, ambient_rain_indices);
}

void c_ambient_particle_field::write_quad_pair_indices(particle_geometry_data& data, uint32_t quads)
{
    // Two triangles share the diagonal from 0 to 2. Flakes start at the upper corner and points at
    // the right one, but both go round in the same sense, so one pattern serves.
    static const uint16_t pattern[6] = {0, 1, 2, 2, 3, 0};
    ambient_write_indices(data, quads, 4, pattern, 6);
}
