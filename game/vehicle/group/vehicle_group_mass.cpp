/*
 * Works out the masses that bodies and jointed parts take into physics, and answers questions
 * about total mass, centre of mass and extent. Balancing gathers jointed bodies into clusters,
 * lifts the very light members to a share of the heaviest, scales the cluster back to its old sum
 * and sets a gravity scale that keeps each weight as it was. release_static and get_center_of_mass
 * run this balancing first, so both rewrite the bodies' mass and gravity. get_bounds reads the
 * bounds that refresh_body_bounds last stored, so refresh them after a body's shape changes.
 */
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"

#include <algorithm>
#include <vector>

namespace
{

// Bodies joined through jointed parts (winches excepted), balanced together, and the
// masses their jointed parts carry of bodies of their own.
struct body_mass_cluster
{
    struct attached_mass
    {
        c_scene_vehicle_component_dynamic_base* component = nullptr;
        float mass = 0.0f;
    };

    std::vector<c_scene_vehicle_body*> bodies;
    std::vector<attached_mass> attached;

    // Walks the joints depth first. The clustered list is shared by all clusters of one balancing
    // run, so a body lands in exactly one of them. A body is marked before the walk goes on, which
    // ends loops: with A joined to B, the step from B back to A returns at once.
    void add_body(c_scene_vehicle_body* body, std::vector<c_scene_vehicle_body*>& clustered)
    {
        if (std::find(clustered.begin(), clustered.end(), body) != clustered.end())
            return;
        clustered.push_back(body);
        bodies.push_back(body);
        for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
        {
            // Recorded before the winch test below, so a winch that carries a body mass still adds
            // it to the cluster, although its joint is not followed.
            if (component->has_attached_body_mass())
                attached.push_back({component, component->get_attached_body_mass()});
            c_scene_vehicle_component_multibody* part = component->as_multibody();
            if (part == nullptr || part->as_winch() != nullptr)
                continue;
            // The joint can be followed from either side: a part with a child leads to the child,
            // otherwise to its parent.
            c_scene_vehicle_component_multibody* partner = part->child != nullptr ? part->child : part->parent;
            if (partner != nullptr && partner->as_winch() == nullptr && partner->body != nullptr)
                add_body(partner->body, clustered);
        }
    }
};

// Adds up the components instead of reading body.mass, which balancing overwrites, so a second
// balancing does not build on the result of the first.
float component_mass_sum(const c_scene_vehicle_body& body)
{
    float sum = 0.0f;
    for (const c_scene_vehicle_component_base* component : body.components)
        sum += component->get_mass();
    return sum;
}

// The balanced mass and its scale; a cluster without mass keeps 0 at scale 10.
void balanced(float old_mass, float floor, float ratio, float& out_mass, float& out_scale)
{
    // Mass times scale stays at ten times the old mass, so the weight is kept while the mass
    // moves. Bodies of 400 and 2 have a floor of 10 and a ratio of 402 / 410: they become about
    // 392.2 at scale 10.2 and 9.8 at scale 2.04, which still weigh 4000 and 20.
    out_mass = std::max(ratio * floor, ratio * old_mass);
    out_scale = out_mass > 0.0f ? old_mass / out_mass * 10.0f : 10.0f;
}

} // namespace

void c_scene_vehicle_group::balance_body_masses()
{
    heaviest_body_mass = 0.0f;
    heaviest_body_index = 0;
    balanced_mass = 0.0f;

    std::vector<body_mass_cluster> clusters;
    std::vector<c_scene_vehicle_body*> clustered;
    for (uint32_t i = 0; i < bodies.size(); ++i)
    {
        c_scene_vehicle_body* body = bodies.get(i);
        // Compares the masses held on entry, before the loop below recomputes them. On a tie the
        // lower index wins.
        if (body->mass > heaviest_body_mass)
        {
            heaviest_body_mass = body->mass;
            heaviest_body_index = i;
        }
        if (std::find(clustered.begin(), clustered.end(), body) == clustered.end())
            clusters.emplace_back().add_body(body, clustered);
    }

    c_scene_vehicle_body* first = bodies.empty() ? nullptr : bodies.get(0);
    for (body_mass_cluster& cluster : clusters)
    {
        float largest = 0.0f;
        float sum = 0.0f;
        for (c_scene_vehicle_body* body : cluster.bodies)
        {
            // Must be settled before the mass is read below. In a static group body 0 gets
            // group_byte 1 and so mass 0; after a release it gets its component sum again. Other
            // bodies keep the group_byte they have.
            if (body == first)
                body->group_byte = is_static ? 1 : 0;
            body->mass = body->group_byte != 0 ? 0.0f : component_mass_sum(*body);
            largest = std::max(largest, body->mass);
            sum += body->mass;
        }
        for (const body_mass_cluster::attached_mass& attached : cluster.attached)
        {
            largest = std::max(largest, attached.mass);
            sum += attached.mass;
        }

        // A body counts as at least a fortieth of the cluster's largest mass and an attached mass
        // as at least a 120th, so with a largest of 1200 the floors are 30 and 10.
        const float body_floor = largest / 40.0f;
        const float attached_floor = largest / 120.0f;
        // The first body of a static group gets no floor; otherwise it would take a share of the
        // mass that belongs to the others.
        const auto counted = [&](const c_scene_vehicle_body* body) { return !(is_static && body == first); };
        // The sum after lifting. It is never below the old sum, so the ratio is at most 1 and
        // brings the lifted masses back to that sum.
        float total = 0.0f;
        for (const c_scene_vehicle_body* body : cluster.bodies)
            if (counted(body))
                total += std::max(body->mass, body_floor);
        for (const body_mass_cluster::attached_mass& attached : cluster.attached)
            total += std::max(attached.mass, attached_floor);
        // Nothing weighs anything: every mass stays 0.
        const float ratio = total > 0.0f ? sum / total : 0.0f;

        for (c_scene_vehicle_body* body : cluster.bodies)
        {
            if (!counted(body))
                continue;
            float mass = 0.0f;
            float scale = 0.0f;
            balanced(body->mass, body_floor, ratio, mass, scale);
            body->mass = mass;
            body->gravity = scale;
            balanced_mass += mass;
        }
        for (const body_mass_cluster::attached_mass& attached : cluster.attached)
        {
            float mass = 0.0f;
            float scale = 0.0f;
            balanced(attached.mass, attached_floor, ratio, mass, scale);
            attached.component->set_attached_body_mass(mass, scale);
            balanced_mass += mass;
        }
    }

    // Runs last because it adds balanced masses. Each body gets the total of all bodies with the
    // same group value: groups 1, 1, 2 with masses 3, 4, 5 give 7, 7, 5. If either list does not
    // match the body count, the factors stay as they were.
    if (body_group_of.count == bodies.size() && body_group_factor.count == bodies.size())
        for (uint32_t i = 0; i < bodies.size(); ++i)
        {
            float group_mass = 0.0f;
            for (uint32_t j = 0; j < bodies.size(); ++j)
                if (*body_group_of.at(j) == *body_group_of.at(i))
                    group_mass += bodies.get(j)->mass;
            *body_group_factor.at(i) = group_mass;
        }
}

void c_scene_vehicle_group::release_static(mm_physics_scene& scene)
{
    if (!is_static)
        return;
    // Cleared before balancing, which reads it to decide whether body 0 has mass. In the other
    // order that body would go to the scene with mass 0.
    is_static = false;
    spawn_static = false;
    balance_body_masses();
    for (c_scene_vehicle_body* body : bodies)
    {
        if (body->physics_object == nullptr)
            continue;
        scene.set_mass(body->physics_object, body->mass);
        scene.set_gravity(body->physics_object, body->gravity);
        scene.activate(body->physics_object);
    }
}

// Weights each body's centre by its balanced mass, so the first body of a static group adds
// nothing. The sum is taken in group space and moved by the group transform at the end.
void c_scene_vehicle_group::get_center_of_mass(mm_vec3_f64& out)
{
    balance_body_masses();
    mm_vec3_f64 sum = {0.0, 0.0, 0.0};
    double total = 0.0;
    for (const c_scene_vehicle_body* body : bodies)
    {
        const mm_vec3 at = math_mat4_transform_point(body->local_transform, body->center_of_mass);
        sum.x += double(at.x) * body->mass;
        sum.y += double(at.y) * body->mass;
        sum.z += double(at.z) * body->mass;
        total += body->mass;
    }
    // Without any mass the sum stays at zero and the result is the group's own origin.
    if (total > 0.0)
        sum = {sum.x / total, sum.y / total, sum.z / total};
    out = math_mat4_f64_transform_point(transform, sum);
}

// The unbalanced total: static state and group_byte play no part, and no body is changed.
float c_scene_vehicle_group::compute_mass() const
{
    float total = 0.0f;
    for (const c_scene_vehicle_body* body : bodies)
        total += component_mass_sum(*body);
    return total;
}

// Merges the voxel bounds as the bodies report them, without applying local_transform. If no body
// has bounds, out is left untouched, so the caller must set it beforehand.
void c_scene_vehicle_group::get_voxel_bounds(mm_aabb_f64& out) const
{
    bool any = false;
    mm_aabb_f64 box{};
    for (const c_scene_vehicle_body* body : bodies)
    {
        mm_vec3_s32 min;
        mm_vec3_s32 max;
        if (!body->voxel_map.get_bounds(min, max))
            continue;
        const mm_vec3_f64 lo = {double(float(min.x)), double(float(min.y)), double(float(min.z))};
        const mm_vec3_f64 hi = {double(float(max.x)), double(float(max.y)), double(float(max.z))};
        // Starting from the first real bounds keeps the default box out of the result.
        if (!any)
            box = {lo, hi};
        box.min = {std::min(box.min.x, lo.x), std::min(box.min.y, lo.y), std::min(box.min.z, lo.z)};
        box.max = {std::max(box.max.x, hi.x), std::max(box.max.y, hi.y), std::max(box.max.z, hi.z)};
        any = true;
    }
    if (any)
        out = box;
}

void c_scene_vehicle_group::refresh_body_bounds()
{
    for (c_scene_vehicle_body* body : bodies)
        body->get_local_bounds(body->local_bounds);
}

// The result is in group space: local_transform is applied, the group transform is not. Without
// bodies, out is left untouched.
void c_scene_vehicle_group::get_bounds(mm_aabb_f64& out) const
{
    bool any = false;
    mm_aabb_f64 box{};
    for (const c_scene_vehicle_body* body : bodies)
    {
        const mm_mat4_f64 local = math_mat4_f64_from_mat4(body->local_transform);
        const mm_aabb_f64& b = body->local_bounds;
        for (int corner = 0; corner < 8; ++corner)
        {
            // A turned box can have its extremes at any corner, so all eight are moved. The bits
            // of corner pick the side per axis: 5 takes max x, min y and max z.
            const mm_vec3_f64 p = math_mat4_f64_transform_point(
                local, {(corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y,
                        (corner & 4) ? b.max.z : b.min.z});
            if (!any)
                box = {p, p};
            box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
            box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
            any = true;
        }
    }
    if (any)
        out = box;
}
