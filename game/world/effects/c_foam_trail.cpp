/*
 * Simulates a fixed pool of flat foam patches and turns them into one vertex buffer. create sizes
 * the pool and the geometry together and has to run first, because the tick functions only recycle
 * records that already exist. Each tick ages the live patches, restarts idle ones at random
 * sources and then works out corners. The frame path reads those corners, writes a quad for every
 * record and uploads them when at least one is drawn.
 */
#include "game/world/effects/c_foam_trail.h"

#include "engine/foundation/math/mm_random.h"
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/world/effects/effect_geometry.h"

#include <cmath>
#include <cstring>

namespace
{

// 16-bit indices reach this many quads.
constexpr uint32_t foam_trail_index_room = 65536 / 4;
constexpr float foam_trail_uv[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};

} // namespace

void c_foam_trail::create(float extent, c_resource_manager_deferred& resources, uint32_t max_count)
{
    // A damaged extent counts as none.
    const float a = std::isfinite(extent) ? extent : 0.0f;
    // The share scales the pool and is held to 0..1. With a limit of 25 and a max_count of 200, an
    // extent of 10 gives 0.4 and so 80 patches. A limit of zero or less gives the full pool
    // instead of being divided by.
    const float share = extent_limit > 0.0f ? std::fmin(std::fmax(a / extent_limit, 0.0f), 1.0f) : 1.0f;
    uint32_t count = uint32_t(std::floor(double(max_count) * double(share)));
    if (count < minimum_count)
        count = minimum_count;
    // The index cap comes after the minimum so that it wins even over a larger minimum_count.
    if (count > foam_trail_index_room)
        count = foam_trail_index_room;
    // Narrow hulls are raised to minimum_extent first, so an extent of 10 counts as 15 and gives
    // 15 / 25 * 1.7 = 1.02.
    width_factor =
        extent_limit > 0.0f ? std::fmin(std::fmax(a, minimum_extent), extent_limit) / extent_limit * 1.7f : 1.7f;

    resources.destroy_object(geometry);
    effect_geometry_create<foam_trail_vertex_size>(resources, geometry, count, [count](foam_trail_geometry_data& data) {
        for (uint32_t v = 0; v < count * 4; ++v)
            std::memcpy(data.vertices.data + uint64_t(v) * foam_trail_vertex_size + 12, foam_trail_uv[v % 4], 8);
    });
    quad_count = 0;
    quads.clear();
    // The pool is filled with inactive records here and ticks change them in place, so its size
    // keeps matching the quads in the geometry.
    quads.set_capacity(count);
    for (uint32_t i = 0; i < count; ++i)
        quads.push_back(foam_trail_quad{});
}

void c_foam_trail::release_geometry(c_resource_manager_deferred& resources)
{
    resources.destroy_object(geometry);
    quad_count = 0;
}

void c_foam_trail::step(const c_vehicle_hull_model& hull)
{
    update(hull.wakes, hull.linear_velocity);
}

void c_foam_trail::age_patches()
{
    for (foam_trail_quad& q : quads)
    {
        if (q.active == 0)
            continue;
        ++q.age;
        if (q.age < q.maximum_age)
        {
            q.position.x += q.velocity.x;
            q.position.y += q.velocity.y;
            q.position.z += q.velocity.z;
            // Drift decays geometrically, so a patch travels less than 20 times its first step: a
            // hull at 15 m/s gives 0.25 m per tick and under 5 m in all.
            q.velocity.x *= 0.95f;
            q.velocity.y *= 0.95f;
            q.velocity.z *= 0.95f;
            // Growth is quadratic: at half its life a patch has 0.25 * 0.5 + 0.5 = 0.625 of its
            // base size. A fresh patch shows at 0.2 until this first runs on the next tick.
            const float r = float(q.age) / float(q.maximum_age);
            const float g = r * r * 0.5f + 0.5f;
            q.half_size[0] = q.base_half_size[0] * g;
            q.half_size[1] = q.base_half_size[1] * g;
        }
        else
            q.active = 0;
    }
}

void c_foam_trail::place_corners()
{
    for (foam_trail_quad& q : quads)
    {
        if (q.active == 0)
            continue;
        const float c = std::cos(q.angle);
        const float s = std::sin(q.angle);
        // Both half axes have no vertical part, so the patch lies level. The corners go round in
        // the same order as foam_trail_uv, and write_quads relies on that pairing.
        const mm_vec3 ex{c * q.half_size[0], 0.0f, -s * q.half_size[0]};
        const mm_vec3 ez{s * q.half_size[1], 0.0f, c * q.half_size[1]};
        const float px = float(q.position.x);
        const float py = float(q.position.y);
        const float pz = float(q.position.z);
        q.corners[0] = {px - ex.x - ez.x, py - ex.y - ez.y, pz - ex.z - ez.z};
        q.corners[1] = {px - ex.x + ez.x, py - ex.y + ez.y, pz - ex.z + ez.z};
        q.corners[2] = {px + ex.x + ez.x, py + ex.y + ez.y, pz + ex.z + ez.z};
        q.corners[3] = {px + ex.x - ez.x, py + ex.y - ez.y, pz + ex.z - ez.z};
    }
}

namespace
{

// A fresh patch at `position` (with the random offset) of half-size drawn from [low, high].
void foam_trail_start(foam_trail_quad& q, const mm_vec3_f64& position, float width_factor, float low, float high,
                      const mm_vec3& velocity)
{
    const float d = width_factor * 0.2f;
    const float o1 = (math_random_float(0.0f, 1.0f) * 2.0f * d - d) * 0.25f;
    const float o2 = (math_random_float(0.0f, 1.0f) * 2.0f * d - d) * 0.25f;
    q.position = {position.x + double(o2), position.y, position.z + double(o1)};
    const float a = (low + math_random_float(0.0f, 1.0f) * (high - low)) * width_factor;
    // Lifetimes run from 35 to 99 ticks, so patches started together free their records at
    // different times, and age_patches never divides by zero.
    q.maximum_age = uint16_t(35 + uint32_t(mm_rand()) % 65);
    q.age = 0;
    q.active = 1;
    q.angle = 3.14159265f * math_random_float(0.0f, 1.0f);
    q.base_half_size[0] = a;
    q.base_half_size[1] = a;
    q.half_size[0] = 0.2f * a;
    q.half_size[1] = 0.2f * a;
    q.velocity = velocity;
}

} // namespace

void c_foam_trail::update(const mm_queue<hull_water_effect>& sources, const mm_vec3& hull_velocity)
{
    // Ageing first lets a record that expires now be restarted in the same tick. It runs even
    // without sources, so old foam still dies out.
    age_patches();
    if (sources.size() > 0)
    {
        // Deliberately min(speed / 25, 25): the size only passes the speed range above 25 m/s.
        const float v = std::fmin(
            std::sqrt(hull_velocity.x * hull_velocity.x + hull_velocity.z * hull_velocity.z) / 25.0f, 25.0f);
        // At 50 m/s v is 2, which gives a low of 0.625 and a high of 1.125 with the default sizes.
        const float low = size_rest[0] + (size_speed[0] - size_rest[0]) * v;
        const float high = size_rest[1] + (size_speed[1] - size_rest[1]) * v;
        const mm_vec3 carried{hull_velocity.x / 60.0f, hull_velocity.y / 60.0f, hull_velocity.z / 60.0f};
        for (foam_trail_quad& q : quads)
        {
            if (q.active != 0)
                continue;
            const hull_water_effect& s = sources.get(uint32_t(mm_rand()) % sources.size());
            foam_trail_start(q, {s.x, s.y, s.z}, width_factor, low, high, carried);
        }
    }
    place_corners();
}

void c_foam_trail::update(std::span<const mm_vec3_f64> points)
{
    age_patches();
    if (!points.empty())
    {
        for (foam_trail_quad& q : quads)
        {
            if (q.active != 0)
                continue;
            foam_trail_start(q, points[uint32_t(mm_rand()) % points.size()], width_factor, size_rest[0],
                             size_rest[1], {0.0f, 0.0f, 0.0f});
        }
    }
    place_corners();
}

uint32_t c_foam_trail::write_quads(foam_trail_geometry_data& data) const
{
    const uint32_t room = data.vertex_count / 4;
    uint32_t index = 0;
    uint32_t drawn_count = 0;
    for (const foam_trail_quad& q : quads)
    {
        if (index >= room)
            break;
        mm_vec3 normal{};
        if (q.active != 0)
        {
            mm_vec3 e1{q.corners[1].x - q.corners[0].x, q.corners[1].y - q.corners[0].y,
                       q.corners[1].z - q.corners[0].z};
            mm_vec3 e2{q.corners[2].x - q.corners[0].x, q.corners[2].y - q.corners[0].y,
                       q.corners[2].z - q.corners[0].z};
            math_vec3_cross(normal, e1, e2);
        }
        const float length = math_vec3_length(normal);
        // An inactive patch keeps its zero normal. An active one whose corners enclose no area is
        // also left out, which keeps the divisions by length below away from zero.
        const bool drawn = q.active != 0 && length > 0.0f;
        drawn_count += drawn ? 1 : 0;
        const float age =
            drawn ? std::fmin(float(q.age) / float(q.maximum_age > 0 ? q.maximum_age : 1), 1.0f) * 0.9f + 0.1f : 0.0f;
        for (uint32_t j = 0; j < 4; ++j)
        {
            float v[11] = {};
            if (drawn)
            {
                v[0] = q.corners[j].x;
                v[1] = q.corners[j].y;
                v[2] = q.corners[j].z;
                v[5] = normal.x / length;
                v[6] = normal.y / length;
                v[7] = normal.z / length;
                v[8] = age;
            }
            v[3] = foam_trail_uv[j][0];
            v[4] = foam_trail_uv[j][1];
            std::memcpy(data.vertices.data + (uint64_t(index) * 4 + j) * foam_trail_vertex_size, v, sizeof(v));
        }
        // The index advances for undrawn records too, so record i always owns vertices 4i to 4i +
        // 3.
        ++index;
    }
    return drawn_count;
}

void c_foam_trail::update_geometry(c_resource_manager_deferred& resources)
{
    if (geometry.empty() || quads.size() == 0)
        return;
    foam_trail_geometry_data data(quads.size() * 4, 0);
    // Records not drawn are written flat, so a frame with any patch sends them all.
    quad_count = write_quads(data) > 0 ? quads.size() : 0;
    if (quad_count > 0)
        resources.update_object_geometry_vertices(geometry, data);
}

void c_foam_trail::update_geometry(c_resource_manager_deferred& resources, const vehicle_water_effect_view& view)
{
    (void)view;
    update_geometry(resources);
}
