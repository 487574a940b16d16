/*
 * Turns the hull's pose, motion and surrounding water into force records and hands their sum to
 * the physics scene. A step runs prepare_forces, then compute_forces, then apply_forces: the first
 * copies the body's state, empties the record list and sets up the water, the second appends
 * buoyancy, surface forces and compartment weights, the third adds them up. Records hold offsets
 * from the centre of mass in world orientation, so the moments can be summed directly. Surface
 * forces come from sample nodes, which a hull_force_collector receives as submerged or dry while
 * the octree is classified against the water.
 */
#include "game/vehicle/body/hull/hull_model_forces.h"

#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_body_events.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/vehicle/world/c_vehicle_world_ocean.h"
#include "game/vehicle/world/vehicle_world.h"
#include "game/vehicle/body/hull/water_octree.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{

// Below this relative air speed (squared) air forces are left out.
constexpr float air_speed_squared = 225.0f;
// Has to stay the square root of air_speed_squared. Air forces are computed from the speed above
// this value, so they grow from zero at the threshold instead of jumping in.
constexpr float air_speed = 15.0f;
constexpr float least_area = 1e-5f;

mm_vec3 v3(float x, float y, float z)
{
    return {x, y, z};
}
mm_vec3 operator+(const mm_vec3& a, const mm_vec3& b)
{
    return v3(a.x + b.x, a.y + b.y, a.z + b.z);
}
mm_vec3 operator-(const mm_vec3& a, const mm_vec3& b)
{
    return v3(a.x - b.x, a.y - b.y, a.z - b.z);
}
mm_vec3 operator*(const mm_vec3& a, float s)
{
    return v3(a.x * s, a.y * s, a.z * s);
}
float dot(const mm_vec3& a, const mm_vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
mm_vec3 cross(const mm_vec3& a, const mm_vec3& b)
{
    return v3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
float length(const mm_vec3& a)
{
    return std::sqrt(dot(a, a));
}

// p is an offset from the centre of mass, not a world position; apply_forces crosses it with f to
// get the torque. Zero forces are dropped to keep the list short.
void append_force(const hull_force_parameters& params, const mm_vec3& p, const mm_vec3& f)
{
    if (f.x == 0.0f && f.y == 0.0f && f.z == 0.0f)
        return;
    params.forces->push_back({{p.x, p.y, p.z}, {f.x, f.y, f.z}});
}

// Velocity of a point on a rigid body: the linear part plus spin crossed with the offset. p must
// be in world orientation like both velocities.
mm_vec3 surface_velocity(const hull_force_parameters& params, const mm_vec3& p)
{
    return params.linear_velocity + cross(params.angular_velocity, p);
}

mm_vec3 world_normal(uint32_t kind, const mm_mat4_f64& transform)
{
    const mm_vec3 n0 = voxel_face_kind_normal_f32(kind);
    const mm_vec3_f64 n = math_mat4_f64_rotate_vec3(transform, {n0.x, n0.y, n0.z});
    return v3(float(n.x), float(n.y), float(n.z));
}

// Calls `each(area, normal, point)` for every kind with area on the node, in world
// orientation about the centre of mass; `normal_of(kind)` gives the kind's world normal.
template <typename Normal, typename Each>
void for_each_surface(const hull_force_parameters& params, const c_hull_sample_node& node,
                      const mm_mat4_f64& transform, Normal normal_of, Each each)
{
    // Visits the set bits from the lowest up; left &= left - 1 clears the one just handled. Kinds
    // 0b10100 gives k = 2, then k = 4.
    for (uint64_t left = node.kinds; left != 0; left &= left - 1)
    {
        const uint32_t k = uint32_t(std::countr_zero(left));
        const float area = node.area[k];
        if (!(area > least_area))
            continue;
        // The centre of mass is subtracted in body space and the result only rotated, so the world
        // translation never enters and the offset stays small enough for float.
        const mm_vec3& c = node.centroid[k];
        const mm_vec3_f64 p = math_mat4_f64_rotate_vec3(
            transform, {double(c.x - params.centre_of_mass.x), double(c.y - params.centre_of_mass.y),
                        double(c.z - params.centre_of_mass.z)});
        each(area, normal_of(k), v3(float(p.x), float(p.y), float(p.z)));
    }
}

template <typename Each>
void for_each_surface(const hull_force_parameters& params, const c_hull_sample_node& node,
                      const mm_mat4_f64& transform, Each each)
{
    for_each_surface(params, node, transform, [&](uint32_t k) { return world_normal(k, transform); }, each);
}

// The collector's normal of `kind` under `transform`, turned at its first use.
const mm_vec3& collector_normal(hull_force_collector& collector, uint32_t kind, const mm_mat4_f64& transform)
{
    // The cache is keyed by the matrix's address, not its contents. The transform must therefore
    // stay unchanged in place while a collector is in use; compute_water_forces makes a new
    // collector for each run. Kinds have to be below 64 to fit the ready mask.
    if (collector.normals_transform != &transform)
    {
        collector.normals_transform = &transform;
        collector.normals_ready = 0;
    }
    const uint64_t bit = uint64_t(1) << kind;
    if ((collector.normals_ready & bit) == 0)
    {
        collector.normals[kind] = world_normal(kind, transform);
        collector.normals_ready |= bit;
    }
    return collector.normals[kind];
}

} // namespace

// Rises linearly from 0 at a mass of 2000 to 1 at 25000, so 13500 gives 0.5.
float hull_heaviness(float mass)
{
    return std::clamp((mass - 2000.0f) / 23000.0f, 0.0f, 1.0f);
}

// Between 10 for light hulls and 20 for heavy ones; 13500 gives 15. Buoyancy and the weight of
// flooded compartments are both divided by it, so a change here keeps their ratio.
float hull_buoyancy_divisor(float mass)
{
    return 10.0f + 10.0f * hull_heaviness(mass);
}

// Adds friction against the relative motion u, then a force along the normal that depends on m,
// the cosine between motion and normal. A surface moving towards its normal is pushed back, one
// moving away from it is held back, so both terms oppose the motion. Surfaces cut by the water
// also record splashes, sprays or wakes, if the caller supplied lists for them.
void hull_surface_water_force(const hull_force_parameters& params, float area, const mm_vec3& normal,
                              const mm_vec3& point, float fraction, float water_height, const mm_vec3& water_normal,
                              const mm_vec3& water_velocity)
{
    const mm_vec3 vs = surface_velocity(params, point);
    // The water moves the surface half as much as it moves, and much less when it sinks.
    const float wy = water_velocity.y >= 0.0f ? 0.5f * water_velocity.y : 0.15f * water_velocity.y;
    const mm_vec3 u = v3(vs.x - 0.5f * water_velocity.x, vs.y - wy, vs.z - 0.5f * water_velocity.z);
    const float t = length(u);
    const bool at_surface = fraction > 0.0f && fraction < 1.0f;
    // Effects are placed at the water's height above or below the surface's point, not at the
    // point itself.
    const mm_vec3_f64 world{params.position.x + point.x, double(water_height), params.position.z + point.z};
    if (at_surface && params.splashes != nullptr)
        params.splashes->push_back({world.x, world.y, world.z, vs, water_normal + normal, t});
    // Without relative motion there is no direction to divide out below. The negated test also
    // stops a NaN speed.
    if (!(t > 0.0f))
        return;

    const mm_vec3 along = u * (1.0f / t);
    const float m = dot(along, normal);
    // The first term falls as length times speed grows: at length 10 and speed 2 it is about
    // 0.000001 and 1.5 dominates. The + 10 bounds it at 2 when the length is zero. Heaviness
    // raises the friction up to five times.
    const float friction = (20.0f / (params.length * t * 1000000.0f + 10.0f) + 1.5f) * 0.00075f * (1000.0f * 0.5f) *
                           area * (1.0f + 4.0f * params.heaviness) * t * t;
    mm_vec3 force = along * -friction;
    if (m > 0.0f)
    {
        force = force + normal * (-std::pow(m, 2.5f) * (17.0f * t * t + 15.0f * t) * area);
        if (at_surface)
        {
            const float facing = -dot(water_normal, normal);
            const float into = -dot(water_normal, u);
            // The surface's depth under the water along the water normal, in world heights.
            const float depth = water_normal.y * (water_height - float(params.position.y + point.y));
            // Planing lift needs a surface that faces down into the water and moves into it at a
            // speed greater in number than its depth. At into 4, planing is 0.8 and the lift takes
            // its square, 0.64; speeds above 5 add nothing more. Spray starts above 2.5.
            if (facing > 0.0f && into > 0.0f && into > depth)
            {
                const float planing = std::min(into, 5.0f) / 5.0f;
                // The surface's part of the hull's outer area, doubled, so that the lift scales
                // with the mass and not with how finely the hull is sampled. A hull without outer
                // area gets no planing lift.
                const float share = params.outer_area > 0.0f ? 2.0f * area / params.outer_area : 0.0f;
                force = force + water_normal * (facing * planing * planing * params.mass * share * 100.0f);
                if (planing > 0.5f && params.sprays != nullptr)
                    params.sprays->push_back({world.x, world.y, world.z, vs, water_normal, planing});
            }
        }
    }
    else
    {
        force = force + normal * (std::pow(-m, 0.3f) * (5.0f * t * t + 12.0f * t) * area);
        if (at_surface && dot(normal, u) < -5.0f && params.wakes != nullptr)
            params.wakes->push_back({world.x, world.y, world.z, vs, water_normal + normal, t});
    }
    // The terms above grow with the square of the speed or faster and could throw a light hull
    // about, so one surface's total is capped in proportion to mass and speed: mass 6000 at speed
    // 2 allows 100. Scaling the whole vector keeps its direction.
    const float limit = params.mass * t * 0.5f / 60.0f;
    const float size = length(force);
    if (size > limit && size > 0.0f)
        force = force * (limit / size);
    append_force(params, point, force);
}

// Follows the scheme of the water force, but with the wind as the moving medium, no cap, and te,
// the speed above the threshold, in place of the full speed. The early return guarantees that te
// is positive.
void hull_surface_air_force(const hull_force_parameters& params, float area, const mm_vec3& normal,
                            const mm_vec3& point)
{
    const mm_vec3 u = surface_velocity(params, point) - params.wind;
    const float t2 = dot(u, u);
    if (!(t2 > air_speed_squared))
        return;
    const float t = std::sqrt(t2);
    const mm_vec3 along = u * (1.0f / t);
    const float g = dot(along, normal);
    const float te = t - air_speed;
    const float friction = (20.0f / (params.length * te * 55248.62f + 10.0f) + 1.5f) * 0.00075f * (1.225f * 0.25f) *
                           area * te * te;
    // Stays 1 up to a speed of 50, then climbs by 8 for each unit: 60 gives 81.
    const float fast = std::max(0.0f, t - 50.0f) * 8.0f + 1.0f;
    mm_vec3 force = along * (-friction * 0.2f * fast);
    if (g > 0.0f)
        force = force + normal * (-std::pow(g, 0.6f) * (0.1f * te * te + 0.05f * te) * area);
    else
        force = force + normal * (std::pow(-g, 0.4f) * (0.05f * te * te + 0.025f * te) * area);
    // Strongest on an upward-facing surface that the air passes edge-on, where g is 0, and absent
    // on surfaces facing sideways or down. The squared term stops growing at te 50, which is a
    // speed of 65.
    const float lift = 0.25f * (1.0f - std::fabs(g)) * std::clamp(normal.y, 0.0f, 1.0f) * std::min(te * te, 2500.0f) *
                       area;
    force = force + normal * lift;
    append_force(params, point, force);
}

// Turns the normal anew for each surface; the collector's add_submerged_node does the same work
// with cached normals, so a change to the force belongs in hull_surface_water_force, which both
// share.
void hull_sample_water_forces(const hull_force_parameters& params, const c_hull_sample_node& node,
                              const mm_mat4_f64& transform, float fraction, float water_height,
                              const mm_vec3& water_normal, const mm_vec3& water_velocity)
{
    for_each_surface(params, node, transform, [&](float area, const mm_vec3& n, const mm_vec3& p) {
        hull_surface_water_force(params, area, n, p, fraction, water_height, water_normal, water_velocity);
    });
}

void hull_sample_air_forces(const hull_force_parameters& params, const c_hull_sample_node& node,
                            const mm_mat4_f64& transform)
{
    for_each_surface(params, node, transform,
                     [&](float area, const mm_vec3& n, const mm_vec3& p) { hull_surface_air_force(params, area, n, p); });
}

void hull_force_collector::add_submerged_node(const c_hull_sample_node& node, const mm_mat4_f64& transform,
                                              float fraction, const body_water_sample& sample)
{
    for_each_surface(
        params, node, transform, [&](uint32_t k) { return collector_normal(*this, k, transform); },
        [&](float area, const mm_vec3& n, const mm_vec3& p) {
            hull_surface_water_force(params, area, n, p, fraction, sample.height, sample.normal, sample.velocity);
        });
}

void hull_force_collector::add_dry_node(const c_hull_sample_node& node, const mm_mat4_f64& transform)
{
    // params.air is decided once per run from the hull's linear speed against the wind. A hull
    // that only spins gets no air forces, even where its tips are fast; the test per surface still
    // applies afterwards.
    if (params.air)
        for_each_surface(
            params, node, transform, [&](uint32_t k) { return collector_normal(*this, k, transform); },
            [&](float area, const mm_vec3& n, const mm_vec3& p) { hull_surface_air_force(params, area, n, p); });
}

// Larger hulls are walked less deeply, one level less for each halving needed to bring the extent
// down to 8. An extent of 20 takes two halvings and gives 8, 8 and 5; anything up to 8 keeps 10,
// 10 and 7.
void hull_traversal_depths(double largest_extent, int32_t& buoyancy, int32_t& sample, int32_t& whole)
{
    buoyancy = 10;
    sample = 10;
    whole = 7;
    // A NaN extent stops at once, an infinite one (bounds from a bad state) after enough
    // halvings to floor every limit; a limit below 0 would act as 0 does.
    double m = largest_extent;
    for (uint32_t i = 0; i < 64 && m > 8.0; ++i, m *= 0.5)
    {
        if (buoyancy > 0)
            --buoyancy;
        if (sample > 4)
            --sample;
        if (whole > 2)
            --whole;
    }
}

void c_vehicle_hull_model::prepare_forces(float containing_water_level, bool host, bool contained,
                                          const mm_vec3& wind, mm_physics_scene_object* object,
                                          const mm_aabb_f64& hull_bounds, const mm_mat4_f64& body_transform,
                                          const mm_vec3& body_centre_of_mass, uint8_t no_water_effects,
                                          const vehicle_world& world)
{
    physics_object = object;
    if (object != nullptr)
    {
        mass = object->mass;
        gravity = object->gravity;
        physics_transform = object->transform;
        linear_velocity = object->linear_velocity;
        angular_velocity = object->angular_velocity;
    }
    hull_min = hull_bounds.min;
    hull_max = hull_bounds.max;
    world_transform = body_transform;
    wind_velocity = wind;
    centre_of_mass = body_centre_of_mass;
    // The compute functions only append, so without this the records of the last step would be
    // applied again.
    forces.clear();

    const bool empty_volume = volume_octree.root().count == 0;
    if (!host || no_water_effects != 0 || object == nullptr || empty_volume)
    {
        simulate = 0;
        return;
    }
    simulate = 1;
    // Inside another vehicle's water the surface is a still plane at the given level, and the
    // ocean is not consulted.
    if (contained)
    {
        water.flat = 1;
        water.height_min = water.height_max = containing_water_level;
        water.flat_motion = {};
        return;
    }
    if (world.ocean == nullptr)
    {
        // No sea: flat water far below everything.
        water.flat = 1;
        water.height_min = water.height_max = -1.0e6f;
        water.flat_motion = {};
        return;
    }
    // The world box of the sample root's box.
    const c_hull_sample_node& root = samples.root();
    mm_vec3_f64 lo{HUGE_VAL, HUGE_VAL, HUGE_VAL};
    mm_vec3_f64 hi{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    // The bits of i pick min or max per axis, so i = 5 is max x, min y, max z. All eight corners
    // are needed because a rotated box can have its extremes at any of them.
    for (uint32_t i = 0; i < 8; ++i)
    {
        const mm_vec3_f64 corner{(i & 1) ? root.bounds_max.x : root.bounds_min.x,
                                 (i & 2) ? root.bounds_max.y : root.bounds_min.y,
                                 (i & 4) ? root.bounds_max.z : root.bounds_min.z};
        const mm_vec3_f64 w = math_mat4_f64_transform_point(world_transform, corner);
        // fmin and fmax skip a NaN operand, so one bad coordinate does not spoil the box.
        lo = {std::fmin(lo.x, w.x), std::fmin(lo.y, w.y), std::fmin(lo.z, w.z)};
        hi = {std::fmax(hi.x, w.x), std::fmax(hi.y, w.y), std::fmax(hi.z, w.z)};
    }
    water.build(*world.ocean, lo, hi);
}

void c_vehicle_hull_model::compute_forces(const vehicle_world& world)
{
    compute_water_forces();
    compute_compartment_forces(world);
}

void c_vehicle_hull_model::compute_water_forces()
{
    const float divisor = hull_buoyancy_divisor(mass);
    const mm_vec3_f64 position = math_mat4_f64_translation(physics_transform);
    if (simulate != 0)
    {
        splashes.clear();
        wakes.clear();
        sprays.clear();

        const double largest = std::max({hull_max.x - hull_min.x, hull_max.y - hull_min.y, hull_max.z - hull_min.z});
        int32_t sample_limit = 10;
        hull_traversal_depths(largest, buoyancy_depth, sample_limit, sample_whole_depth);
        sample_depth = sample_limit;

        water_octree_accumulator sum;
        if (volume_octree.root().count != 0)
        {
            // The flat copy exists once build() ran; a tree filled some other way is walked as it is.
            if (!volume_walk.empty())
                water_octree_accumulate_submerged(sum, volume_walk, water, world_transform,
                                                  volume_octree.get_extent(), buoyancy_depth);
            else
                water_octree_accumulate_submerged(sum, volume_octree.root(), water, world_transform,
                                                  volume_octree.get_extent(), 0, buoyancy_depth);
            // Buoyancy becomes one record at the weighted mean of the submerged volume: a weight
            // of 4 with sum.x 12 puts it at x = 3, less position.x. The test also keeps a dry hull
            // from dividing by zero.
            if (sum.weight > 0.0)
            {
                const mm_vec3_f64 at{sum.x / sum.weight - position.x, sum.y / sum.weight - position.y,
                                     sum.z / sum.weight - position.z};
                forces.push_back({at, {0.0, double(gravity) * 1000.0 * sum.weight / divisor, 0.0}});
            }
        }

        if (samples.root().count != 0)
        {
            hull_force_collector collector;
            hull_force_parameters& p = collector.params;
            p.mass = mass;
            p.heaviness = hull_heaviness(mass);
            p.length = float(volume_octree.root().bounds_max.z - volume_octree.root().bounds_min.z);
            p.outer_area = outer_area;
            p.linear_velocity = linear_velocity;
            p.angular_velocity = angular_velocity;
            p.wind = wind_velocity;
            p.centre_of_mass = centre_of_mass;
            p.position = position;
            const mm_vec3 relative = linear_velocity - wind_velocity;
            p.air = dot(relative, relative) >= air_speed_squared;
            p.forces = &forces;
            p.splashes = &splashes;
            p.wakes = &wakes;
            p.sprays = &sprays;
            if (!sample_walk.empty())
                water_octree_classify(collector, sample_walk, water, world_transform, samples.get_extent(),
                                      sample_whole_depth, sample_depth);
            else
                water_octree_classify(collector, samples.root(), water, world_transform, samples.get_extent(), 0,
                                      sample_whole_depth, sample_depth);
        }

        const float total = volume_octree.root().weight;
        const float w = float(sum.weight);
        // Damping follows the submerged share w / total: half submerged gives 0.4 here and 0.51
        // for the angular base. Hulls at or above area_threshold keep the damping_linear they had,
        // and a nearly weightless tree gets the base value instead of a division by almost
        // nothing.
        if (outer_area < area_threshold)
            damping_linear = total <= 0.01f ? 0.2f : 0.2f + 0.40000004f * w / total;
        // Nothing up to a speed of 50, 0.5 at 100, and at most 0.9 from 140 on.
        damping_high_speed = std::clamp((length(linear_velocity) - 50.0f) / 100.0f, 0.0f, 0.9f);
        damping_angular_base = total <= 0.01f ? 0.05f : 0.05f + 0.92f * w / total;
    }
    else
    {
        damping_linear = 0.4f;
    }
}

// Also runs when simulate is 0. The first loop must finish before the second starts, because an
// exchange reads bottom and top of the compartments on both sides of a door.
void c_vehicle_hull_model::compute_compartment_forces(const vehicle_world& world)
{
    const float divisor = hull_buoyancy_divisor(mass);
    const mm_vec3_f64 position = math_mat4_f64_translation(physics_transform);
    for (c_vehicle_compartment* compartment : compartments)
    {
        const mm_vec3_s32& lo = compartment->surfaces.min;
        const mm_vec3_s32& hi = compartment->surfaces.max;
        double bottom = HUGE_VAL;
        double top = -HUGE_VAL;
        for (uint32_t i = 0; i < 8; ++i)
        {
            // Surface bounds are cell indices of a quarter unit, so index 8 lies at 2.0 in the
            // body.
            const mm_vec3_f64 corner{((i & 1) ? hi.x : lo.x) * 0.25, ((i & 2) ? hi.y : lo.y) * 0.25,
                                     ((i & 4) ? hi.z : lo.z) * 0.25};
            const double y = math_mat4_f64_transform_point(world_transform, corner).y;
            bottom = std::fmin(bottom, y);
            top = std::fmax(top, y);
        }
        compartment->bottom = float(bottom);
        compartment->top = float(top);
        // Uses the fill from before this call's exchanges; fluid that moves below changes the
        // weight at the next call.
        if (compartment->fill > 0.0f)
        {
            const mm_vec3& c = compartment->surfaces.centre;
            const mm_vec3_f64 at = math_mat4_f64_transform_point(world_transform, {c.x, c.y, c.z});
            const double weight =
                -double(gravity) * 1000.0 * compartment->fill * (compartment->capacity() * 0.01 / divisor) * 2.0;
            forces.push_back({{at.x - position.x, at.y - position.y, at.z - position.z}, {0.0, weight, 0.0}});
        }
    }

    // Openings are handled in turn, so a later one sees the levels an earlier one has left. The
    // index also staggers their temperature queries.
    for (uint32_t i = 0; i < openings.size(); ++i)
        exchange_opening(*openings.get(i), i, world);

    evaluated_transform = world_transform;
    evaluated_inverse = math_mat4_f64_inverse(world_transform);
}

void c_vehicle_hull_model::apply_forces(mm_physics_scene& scene, bool host, uint8_t no_water_effects)
{
    if (!host || no_water_effects != 0 || physics_object == nullptr)
        return;
    scene.set_damping(physics_object, std::max(0.1f, damping_linear),
                      std::max({0.1f, damping_angular_base * 0.1f, damping_high_speed}));
    // Summed in double; each record adds its force and the moment of that force about the centre
    // of mass.
    mm_vec3_f64 f{};
    mm_vec3_f64 t{};
    for (const c_hull_force_record& r : forces)
    {
        f = {f.x + r.force.x, f.y + r.force.y, f.z + r.force.z};
        mm_vec3_f64 moment;
        math_vec3_f64_cross(moment, r.point, r.force);
        t = {t.x + moment.x, t.y + moment.y, t.z + moment.z};
    }
    // The squares are summed for the check below because a NaN or infinity in one component shows
    // up in the sum, so a single test covers all three. The damping set above stays in effect when
    // the forces are rejected.
    summed_force = v3(float(f.x), float(f.y), float(f.z));
    summed_torque = v3(float(t.x), float(t.y), float(t.z));
    // A hull or compartment state that went bad must not reach the physics library.
    if (!std::isfinite(dot(summed_force, summed_force)) || !std::isfinite(dot(summed_torque, summed_torque)))
        return;
    if (last_force.get() == nullptr)
        last_force.reset(new mm_vec3{});
    scene.queue_event(
        new mm_physics_scene::event_set_impulse_threshold(physics_object, summed_force, last_force, mm_vec3{}));
    scene.queue_event(new mm_physics_scene::event_set_torque(physics_object, summed_torque));
}
