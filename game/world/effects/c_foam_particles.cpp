/*
 * Spawns foam from water effects and writes it out as camera-facing quads. A tick ages the
 * existing particles, then adds new ones either from a hull's splashes, wakes and sprays, in that
 * order, or from a bare list of points. All sources share the room left under capacity, so the
 * earlier ones may take only part of it. update_geometry() rebuilds the whole vertex block from
 * the particles and does nothing while there is no geometry.
 */
#include "game/world/effects/c_foam_particles.h"

#include "engine/foundation/math/mm_random.h"
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/vehicle/body/render/vehicle_water_effect_view.h"
#include "game/world/effects/effect_geometry.h"

#include <cmath>
#include <cstring>

namespace
{

// Turns a source's velocity per second into a step per tick: 6 becomes 0.1.
constexpr float foam_ticks_per_second = 60.0f;

uint32_t foam_count(double wanted, double room)
{
    // A wanted count that is not a number (a damaged factor) asks for nothing.
    if (!(wanted > 0.0))
        return 0;
    // Rounds down after capping: 7.9 wanted with room for 5.3 gives 5, and 0.9 wanted gives none.
    const double n = std::floor(std::fmin(wanted, room));
    return n > 0.0 ? uint32_t(n) : 0u;
}

const hull_water_effect& foam_pick(const mm_queue<hull_water_effect>& sources)
{
    // The queue must not be empty, since a remainder by zero is undefined; the callers check the
    // size first. The cast keeps the index from going negative.
    return sources.get(uint32_t(mm_rand()) % sources.size());
}

mm_vec3_f64 foam_source_position(const hull_water_effect& source)
{
    return {source.x, source.y, source.z};
}

} // namespace

c_foam_particles::c_foam_particles()
{
    particles.set_capacity(capacity);
}

void c_foam_particles::create_geometry(c_resource_manager_deferred& resources)
{
    effect_geometry_create<foam_vertex_size>(resources, geometry, capacity, [](foam_geometry_data&) {});
    // No quads count as written until the next update_geometry() fills the new block.
    quad_count = 0;
}

void c_foam_particles::release_geometry(c_resource_manager_deferred& resources)
{
    resources.destroy_object(geometry);
    quad_count = 0;
}

void c_foam_particles::step(const c_vehicle_hull_model& hull)
{
    update_from_hull(hull.linear_velocity, hull.splashes, hull.wakes, hull.sprays);
}

void c_foam_particles::update_from_hull(const mm_vec3& hull_velocity, const mm_queue<hull_water_effect>& splashes,
                                        const mm_queue<hull_water_effect>& wakes,
                                        const mm_queue<hull_water_effect>& sprays)
{
    // Ageing comes before spawning, so a particle made in this tick is first aged in the next one.
    foam_particles_age(particles);
    // Whole units of speed above 5: a speed of 25.7 gives 20, while anything below 6 gives 0 and
    // so no foam from splashes or wakes. Sprays do not use it.
    const double h = std::floor(std::fmax(0.0, double(math_vec3_length(hull_velocity)) - 5.0));

    if (splashes.size() > 0)
    {
        // At h = 20, 50 splashes ask for 20 × 50 / 200 = 5 particles. The cap of a third of the
        // room leaves space for wakes and sprays, and keeps the size from passing capacity, which
        // the subtraction relies on.
        const uint32_t n = foam_count(h * splashes.size() / 200.0, double(capacity - particles.size()) / 3.0);
        for (uint32_t i = 0; i < n; ++i)
        {
            const hull_water_effect& s = foam_pick(splashes);
            const float q = 0.04f + 0.16f * math_random_float(0.0f, 1.0f);
            // The vertical part, the source's own velocity included, is cut to a fifth, so the
            // foam spreads along the water more than it rises.
            const mm_vec3 v{q * s.direction.x + s.velocity.x / foam_ticks_per_second,
                            (q * s.direction.y + s.velocity.y / foam_ticks_per_second) * 0.2f,
                            q * s.direction.z + s.velocity.z / foam_ticks_per_second};
            particles.push_back(foam_particle_make(foam_source_position(s), v, 10));
        }
    }
    if (wakes.size() > 0)
    {
        // Five times as dense as splashes: 50 wakes at h = 20 ask for 25 particles, up to half of
        // the room still left.
        const uint32_t n = foam_count(wakes.size() * h / 40.0, double(capacity - particles.size()) / 2.0);
        for (uint32_t i = 0; i < n; ++i)
        {
            const hull_water_effect& s = foam_pick(wakes);
            const float q = (0.005f + 0.015f * math_random_float(0.0f, 1.0f)) * s.magnitude;
            const mm_vec3 v{s.direction.x * q + s.velocity.x / foam_ticks_per_second,
                            (s.direction.y * q + s.velocity.y / foam_ticks_per_second) * 0.2f,
                            s.direction.z * q + s.velocity.z / foam_ticks_per_second};
            particles.push_back(foam_particle_make(foam_source_position(s), v, 10));
        }
    }
    for (const hull_water_effect& s : sprays)
    {
        // Depends on the spray's strength alone: a magnitude of 3.3 gives 6 particles, and 10 or
        // more gives 20. Sprays may use up all the remaining room, so the last ones in the queue
        // can get none.
        const uint32_t n =
            foam_count(std::floor(std::fmin(double(s.magnitude), 10.0) * 2.0), double(capacity - particles.size()));
        for (uint32_t i = 0; i < n; ++i)
        {
            const float theta = 6.2831853f * math_random_float(0.0f, 1.0f);
            mm_vec3 t{};
            const mm_vec3 around{std::cos(theta), 0.0f, -std::sin(theta)};
            // The cross product with a random horizontal vector is at right angles to the spray's
            // direction, so the particles fan out around it while the 0.1 term below carries them
            // forward.
            math_vec3_cross(t, s.direction, around);
            math_vec3_normalize(t);
            const float q = 0.05f + 0.25f * math_random_float(0.0f, 1.0f);
            const float f = s.magnitude;
            const mm_vec3 v{q * t.x * f + s.velocity.x * 0.0166f + s.direction.x * f * 0.1f,
                            q * t.y * f + s.direction.y * f * 0.1f,
                            q * t.z * f + s.velocity.z * 0.0166f + s.direction.z * f * 0.1f};
            particles.push_back(foam_particle_make(foam_source_position(s), v, 20));
        }
    }
}

void c_foam_particles::update_from_points(float strength, std::span<const mm_vec3_f64> points)
{
    foam_particles_age(particles);
    // Checked after the ageing, so foam already made keeps ageing when there are no points.
    if (points.empty())
        return;
    // 100 points at strength 10 ask for 100 × 10 / 200 = 5 particles.
    const uint32_t n =
        foam_count(double(points.size()) * double(strength) / 200.0, double(capacity - particles.size()) / 3.0);
    for (uint32_t i = 0; i < n; ++i)
    {
        const float q = 0.04f + 0.16f * math_random_float(0.0f, 1.0f);
        // Points have no direction of their own, so the foam goes straight up at 0.08 to 0.4,
        // twice q.
        particles.push_back(
            foam_particle_make(points[uint32_t(mm_rand()) % points.size()], {0.0f, 2.0f * q, 0.0f}, 10));
    }
}

float c_foam_particles::size_factor(uint32_t size_class)
{
    // Halves with each class: class 0 gives 512, class 7 gives 4, and 8 or more stays at 2. The
    // test also keeps the shift from going below zero.
    return size_class < 8 ? 2.0f * float(1u << (8 - size_class)) : 2.0f;
}

void c_foam_particles::update_geometry(c_resource_manager_deferred& resources, const mm_vec3& camera_up,
                                       const mm_vec3& camera_right, mm_color8 colour, uint32_t size_class)
{
    if (geometry.empty())
        return;
    foam_geometry_data data(capacity * 4, 0);
    // Stored even when it is 0, in which case the upload is skipped and the geometry keeps its old
    // vertices.
    quad_count = foam_particles_write_quads(data, particles, camera_up, camera_right, colour,
                                            size_factor(size_class), capacity);
    if (quad_count > 0)
        resources.update_object_geometry_vertices(geometry, data);
}

void c_foam_particles::update_geometry(c_resource_manager_deferred& resources, const vehicle_water_effect_view& view)
{
    // The tint's bytes in memory are r, g, b, a.
    const mm_color8 colour{uint8_t(view.tint), uint8_t(view.tint >> 8), uint8_t(view.tint >> 16),
                           uint8_t(view.tint >> 24)};
    // A tint of 0x80FF4020 arrives here as r 0x20, g 0x40, b 0xFF and a 0x80. The size class is
    // this object's own, not the view's.
    update_geometry(resources, view.camera_up, view.camera_right, colour, size_class);
}
