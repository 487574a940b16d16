/*
 * Gathers coupled parts of a body into shared groups: manifolds, engines, coal stores, piston
 * sets, train wheel sets and rocket fuel groups. The component passes look for a part that has no
 * group yet, make one and let coupling_walk spread it over fitting couplings; the rocket join is
 * handed its group. The visit callback writes the group pointer into the part, which also marks it
 * as counted, so these pointers have to be null before a fresh assembly. Only the train pass
 * clears its own. Manifolds come before engines because engines collect the manifold groups of
 * their cylinders.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"

#include "game/vehicle/framework/placement/component_axes.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/components/modular_engine/c_scene_vehicle_component_modular_engine.h"
#include "game/vehicle/components/solid_rocket/c_scene_vehicle_component_solid_rocket.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/components/train/c_scene_vehicle_component_train.h"
#include "game/vehicle/group/coupling/coupling_walk.h"
#include "game/vehicle/group/networks/solid_rocket_propellant.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{

// Parts whose forces count towards their engine.
bool adds_engine_force(int32_t type)
{
    switch (type)
    {
    case 0: case 1: case 2: case 4: case 17: case 18: case 19: case 20: case 22: case 23: case 24: case 25: case 27:
        return true;
    default:
        return false;
    }
}

uint32_t cell_count(const c_scene_vehicle_component_base& part)
{
    return part.definition != nullptr ? part.definition->voxels.size() : 0;
}

int32_t module_type(const c_scene_vehicle_component_base& part)
{
    return part.definition != nullptr ? part.definition->engine_module_type : -1;
}

int32_t steam_type(const c_scene_vehicle_component_base& part)
{
    return part.definition != nullptr ? part.definition->steam_component_type : -1;
}

void add_position(mm_vec3_f64& sum, const mm_vec3_s32& p)
{
    sum.x += double(p.x);
    sum.y += double(p.y);
    sum.z += double(p.z);
}

// Turns a summed position into the mean, so it must run once per group: z values 2 and 6 add up to
// 8 and give 4. A count of zero leaves the sum untouched instead of dividing by it.
void divide_center(mm_vec3_f64& center, uint32_t count)
{
    if (count == 0)
        return;
    center.x /= double(count);
    center.y /= double(count);
    center.z /= double(count);
}

// Has no general body, so a walk over a part kind without a specialisation fails to link.
template <class part_t>
part_t* partner_as(const c_vehicle_component_coupling& coupling);

template <>
c_scene_vehicle_component_modular_engine* partner_as(const c_vehicle_component_coupling& coupling)
{
    return coupling.partner->as_modular_engine();
}

template <>
c_scene_vehicle_component_steam* partner_as(const c_vehicle_component_coupling& coupling)
{
    return coupling.partner->as_steam();
}

// The next part of the walk's kind through a coupling of one of the types; the partner's
// own coupling type is not asked.
template <class part_t>
auto step_through(std::initializer_list<const char*> types)
{
    // The captured initializer_list only points at the array behind the caller's braces, which
    // lives until the end of the full expression. The returned step has to go straight into the
    // coupling_walk call; stored in a variable, it would read a dead array.
    return [types](part_t*, const c_vehicle_component_coupling& coupling) -> part_t* {
        return coupling_type_in(coupling, types) ? partner_as<part_t>(coupling) : nullptr;
    };
}

// Compares against the room left before adding, so the test itself cannot wrap: with a at
// 4294967290 the room is 5, and adding 10 gives 4294967295 instead of 4.
uint32_t saturating_add(uint32_t a, uint32_t b)
{
    return b > std::numeric_limits<uint32_t>::max() - a ? std::numeric_limits<uint32_t>::max() : a + b;
}

} // namespace

void c_scene_vehicle_body::assemble_modular_engines(mm_queue_owned<manifold_network>& manifold_networks,
                                                    mm_queue_owned<engine_network>& engine_networks)
{
    // Remembers the groups made in this call, since the caller's list may already hold groups
    // whose centre has been divided.
    mm_queue<manifold_network*> made_manifolds;
    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
    {
        c_scene_vehicle_component_modular_engine* start = component->as_modular_engine();
        if (start == nullptr || !engine_module_is_cylinder(module_type(*start)) || start->manifold_island != nullptr)
            continue;
        auto* group = new manifold_network();
        manifold_networks.push_back_owned(group);
        made_manifolds.push_back(group);
        coupling_walk(
            start,
            [&](c_scene_vehicle_component_modular_engine* part) {
                // A part met again answers false, which keeps count, centre and volume from taking
                // it twice.
                if (part->manifold_island != nullptr)
                    return false;
                part->manifold_island = group;
                group->member_count += 1;
                add_position(group->center, part->voxel_position);
                group->body = this;
                const int32_t type = module_type(*part);
                // Cylinders add 40 per cell of their definition, so one of 9 cells gives 360. The
                // other types named here are only collected, and a type not named just counts as a
                // member.
                if (engine_module_is_cylinder(type))
                    group->cylinder_volume += 40.0f * float(cell_count(*part));
                else if (type == 9)
                    group->parts_type_9.push_back(part);
                else if (type == 28)
                    group->parts_type_28.push_back(part);
                else if (type >= 10 && type <= 12)
                    group->parts_type_10_12.push_back(part);
                else if (type == 8)
                    group->parts_type_8.push_back(part);
                return true;
            },
            step_through<c_scene_vehicle_component_modular_engine>({"manifold"}));
        // Runs after the walk, once both inputs are complete: two type 8 parts and a cylinder
        // volume of 720 give 2 + 7.2 = 9.2. The total is updated last so that it sees the new
        // volume.
        group->coolant.vol[0] = float(group->parts_type_8.size()) + group->cylinder_volume * 0.01f;
        group->coolant.update_total();
    }
    for (manifold_network* group : made_manifolds)
        divide_center(group->center, group->member_count);

    mm_queue<engine_network*> made_engines;
    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
    {
        c_scene_vehicle_component_modular_engine* start = component->as_modular_engine();
        // An engine starts from a shaft root and reaches the rest through the coupling types
        // listed below; modules that no root reaches get no engine.
        if (start == nullptr || !engine_module_is_shaft_root(module_type(*start)) || start->engine_island != nullptr)
            continue;
        auto* engine = new engine_network();
        engine_networks.push_back_owned(engine);
        made_engines.push_back(engine);
        coupling_walk(
            start,
            [&](c_scene_vehicle_component_modular_engine* part) {
                if (part->engine_island != nullptr)
                    return false;
                part->engine_island = engine;
                engine->member_count += 1;
                add_position(engine->center, part->voxel_position);
                engine->body = this;
                const int32_t type = module_type(*part);
                if (adds_engine_force(type))
                {
                    // The definition cannot be null here: a part without one has type -1, which
                    // adds_engine_force rejects.
                    engine->max_force += part->definition->engine_max_force;
                    engine->frictionless_force += part->definition->engine_frictionless_force;
                }
                if (engine_module_is_cylinder(type))
                {
                    engine->cylinder_count += 1;
                    manifold_network* cylinders = part->manifold_island;
                    // A cylinder without a manifold group starts as already listed, so no null
                    // enters the list; the scan keeps a group shared by several cylinders to one
                    // entry.
                    bool listed = cylinders == nullptr;
                    for (manifold_network* listed_group : engine->cylinder_groups)
                        listed = listed || listed_group == cylinders;
                    if (!listed)
                        engine->cylinder_groups.push_back(cylinders);
                }
                return true;
            },
            step_through<c_scene_vehicle_component_modular_engine>(
                {"crankshaft", "belt", "cylinder_3", "cylinder_5", "crankshaft_3", "crankshaft_5", "cylinder"}));
    }
    for (engine_network* engine : made_engines)
        divide_center(engine->center, engine->member_count);
}

void c_scene_vehicle_body::assemble_steam_machines(mm_queue_owned<coal_network>& coal_networks,
                                                   mm_queue_owned<piston_network>& piston_networks)
{
    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
    {
        c_scene_vehicle_component_steam* start = component->as_steam();
        if (start == nullptr)
            continue;
        const int32_t type = steam_type(*start);
        // Types 4 to 9 may start a coal store and type 3 a piston set, but the walks do not test
        // the type of the parts they reach, so one part can belong to both.
        if (type >= 4 && type <= 9 && start->coal_island == nullptr)
        {
            auto* store = new coal_network();
            coal_networks.push_back_owned(store);
            coupling_walk(
                start,
                [&](c_scene_vehicle_component_steam* part) {
                    if (part->coal_island != nullptr)
                        return false;
                    part->coal_island = store;
                    const int32_t part_type = steam_type(*part);
                    // A part of type 5 or 7 with 12 cells adds 12 and one of type 4 adds a flat
                    // 10; other types join without adding capacity.
                    if (part_type == 5 || part_type == 7)
                        store->capacity = saturating_add(store->capacity, cell_count(*part));
                    else if (part_type == 4)
                        store->capacity = saturating_add(store->capacity, 10);
                    return true;
                },
                step_through<c_scene_vehicle_component_steam>({"coal"}));
        }
        if (type == 3 && start->piston_island == nullptr)
        {
            auto* pistons = new piston_network();
            piston_networks.push_back_owned(pistons);
            coupling_walk(
                start,
                [&](c_scene_vehicle_component_steam* part) {
                    if (part->piston_island != nullptr)
                        return false;
                    part->piston_island = pistons;
                    return true;
                },
                step_through<c_scene_vehicle_component_steam>({"steam_piston"}));
        }
    }
}

void c_scene_vehicle_body::assemble_trains()
{
    // The sets are made anew: nothing may keep pointing at the ones emptied here.
    phase_wheels.clear();
    // A pointer left over would also make the loops below treat the bogie as grouped and leave it
    // out of the new sets.
    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
    {
        if (c_scene_vehicle_component_train* bogie = component->as_train())
            bogie->train_group = nullptr;
        else if (c_scene_vehicle_component_steam* engine = component->as_steam())
            engine->train_group = nullptr;
    }
    c_scene_vehicle_component_train* front = nullptr;
    c_scene_vehicle_component_train* rear = nullptr;
    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
    {
        c_scene_vehicle_component_train* bogie = component->as_train();
        if (bogie == nullptr)
            continue;
        // Strict comparisons keep the first bogie found at equal z, and a lone bogie becomes both
        // front and rear.
        if (front == nullptr || bogie->voxel_position.z > front->voxel_position.z)
            front = bogie;
        if (rear == nullptr || bogie->voxel_position.z < rear->voxel_position.z)
            rear = bogie;
    }
    if (front == nullptr)
        return;
    front->has_physics = 1;
    rear->has_physics = 1;

    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
    {
        c_scene_vehicle_component_train* start = component->as_train();
        if (start == nullptr)
            continue;
        // Set ahead of the group test so that bogies already pulled into a set get it as well.
        // This lead is the body's front bogie, while the set's own lead is the first of its bogies
        // in component order.
        start->lead = front;
        if (start->train_group != nullptr)
            continue;
        auto* set = new train_group();
        phase_wheels.push_back_owned(set);
        set->lead = start;
        coupling_walk(
            start,
            [&](c_scene_vehicle_component_train* bogie) {
                if (bogie->train_group != nullptr)
                    return false;
                bogie->train_group = set;
                set->member_count += 1;
                return true;
            },
            [&](c_scene_vehicle_component_train*,
                const c_vehicle_component_coupling& coupling) -> c_scene_vehicle_component_train* {
                // Only couplings of one name join a wheel set; a steam engine on the other
                // side drives the set.
                if (!coupling_type_in(coupling, {"train"}) || coupling.partner_definition == nullptr ||
                    !(coupling.definition->coupling_name == coupling.partner_definition->coupling_name))
                    return nullptr;
                if (c_scene_vehicle_component_train* other = coupling.partner->as_train())
                    return other;
                // Returning null for the engine keeps the walk from passing through it into
                // another set. An engine coupled to several sets keeps the one assigned last.
                if (c_scene_vehicle_component_steam* engine = coupling.partner->as_steam())
                    engine->train_group = set;
                return nullptr;
            });
    }
}

// Takes a group made by the caller and crosses couplings of any type as long as the partner is a
// solid rocket. With fill false the segments are only linked, leaving the group's fuel_capacity as
// it was.
void c_scene_vehicle_body::join_rocket_group(c_scene_vehicle_component_solid_rocket* rocket,
                                             rocket_fuel_network* group, bool fill)
{
    coupling_walk(
        rocket,
        [&](c_scene_vehicle_component_solid_rocket* segment) {
            // A segment that already has a group stays in it, so its propellant is not counted in
            // a second one.
            if (segment->rocket_island != nullptr)
                return false;
            segment->rocket_island = group;
            if (fill)
                group->fuel_capacity = saturating_add(group->fuel_capacity, solid_rocket_propellant(segment->definition));
            return true;
        },
        [](c_scene_vehicle_component_solid_rocket*,
           const c_vehicle_component_coupling& coupling) -> c_scene_vehicle_component_solid_rocket* {
            return coupling.partner->as_solid_rocket();
        });
}
