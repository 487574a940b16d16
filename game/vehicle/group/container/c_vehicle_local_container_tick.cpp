/*
 * Runs the vehicles' tick on the logic thread. submit_tick_tasks hands force work to the workers;
 * tick first finishes that work, then takes all spawned vehicles through one phase before the next
 * begins: enclosing compartments, pre-tick, component updates, post-tick, rail bogies. The
 * post-tick is given the container's ignition and surface refresh lists, which are served and
 * emptied afterwards, so the vehicles are not changed by them halfway through a phase. Radio
 * links, belt feeds, couplings and contacts come last.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/voxels/body_voxel_world_point.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/world/c_vehicle_world_radios.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/vehicle_world.h"

#include <limits>

namespace
{

// The body of a spawned vehicle, or null once the vehicle or the body is gone.
c_scene_vehicle_body* find_spawned_body(const mm_queue_owned<c_vehicle_local_container_entry>& entries,
                                        uint32_t vehicle_id, uint32_t body_index)
{
    for (const c_vehicle_local_container_entry* entry : entries)
    {
        if (entry->vehicle_id != vehicle_id)
            continue;
        // The first entry with the id settles the search: an index past its bodies gives null, and
        // later entries are not tried.
        if (!entry->is_spawned() || body_index >= entry->group->bodies.size())
            return nullptr;
        return entry->group->bodies.get(body_index);
    }
    return nullptr;
}

} // namespace

void c_vehicle_local_container::submit_tick_tasks(const vehicle_world& world)
{
    // From here until finish_tick_tasks returns, the workers may be using these bodies' hulls.
    for (c_vehicle_local_container_entry* entry : entries)
        if (entry->is_spawned())
            entry->group->submit_tick_tasks(tick_worker, world, &force_workers);
}

void c_vehicle_local_container::find_enclosing_compartments()
{
    for (c_vehicle_local_container_entry* entry : entries)
    {
        if (!entry->is_spawned())
            continue;
        for (c_scene_vehicle_body* body : entry->group->bodies)
        {
            // Cleared first, so a body that has left its compartment, or has no physics object,
            // does not keep last tick's pointer.
            body->containing_compartment = nullptr;
            if (body->physics_object == nullptr)
                continue;
            const mm_vec3_f64 origin = math_mat4_f64_translation(body->physics_object->transform);
            const uint32_t own_count = body->components.size();
            // Component count of the smallest enclosing body found so far; the maximum means none
            // yet.
            uint32_t best = std::numeric_limits<uint32_t>::max();
            for (const c_vehicle_local_container_entry* other : entries)
            {
                if (!other->is_spawned())
                    continue;
                for (const c_scene_vehicle_body* candidate : other->group->bodies)
                {
                    // Only bodies with strictly more components can enclose this one, and the
                    // smallest of them wins. A body of 40 components inside bodies of 900 and 300
                    // takes the 300, whichever is met first; on equal counts the first met stays.
                    // Bodies of the same vehicle are candidates too.
                    const uint32_t count = candidate->components.size();
                    if (candidate == body || candidate->physics_object == nullptr || count <= own_count ||
                        count >= best)
                        continue;
                    int32_t index = -1;
                    float level = 0.0f;
                    c_vehicle_compartment* compartment = candidate->get_compartment_at_position(origin, index, level);
                    if (compartment == nullptr)
                        continue;
                    // The subtraction is done in double and only the short offset is narrowed to
                    // float, which keeps precision far from the world origin.
                    const mm_vec3_f64 at = math_mat4_f64_translation(candidate->physics_object->transform);
                    body->containing_compartment = compartment;
                    body->containing_water_level = level;
                    body->containing_flow_velocity = candidate->physics_object->get_velocity_at_point(
                        {float(origin.x - at.x), float(origin.y - at.y), float(origin.z - at.z)});
                    best = count;
                }
            }
        }
    }
}

void c_vehicle_local_container::finish_tick_tasks()
{
    // Rather than wait, the logic thread runs water parts no worker has taken yet, from
    // the last body back, away from the workers that start at the first.
    for (uint32_t i = entries.size(); i-- > 0;)
    {
        // The unsigned index is tested before it is lowered: three entries give 2, 1, 0 and an
        // empty list gives no pass.
        c_vehicle_local_container_entry* entry = entries.get(i);
        if (entry->is_spawned())
            for (uint32_t j = entry->group->bodies.size(); j-- > 0;)
                entry->group->bodies.get(j)->run_free_water_part();
    }
    // A separate pass, so that the free water parts of all vehicles have been offered to this
    // thread before it settles any single body's work.
    for (c_vehicle_local_container_entry* entry : entries)
        if (entry->is_spawned())
            for (c_scene_vehicle_body* body : entry->group->bodies)
                body->finish_tick_work();
}

void c_vehicle_local_container::tick(const vehicle_container_tick_args& args)
{
    mm_physics_scene& scene = *args.scene;
    c_vehicle_world_sources* sources = args.world != nullptr ? args.world->sources : nullptr;

    // The force tasks are done before the logic thread touches the hulls they work on.
    finish_tick_tasks();

    // Has to come before the phases below, which may read the containing compartment, water level
    // and flow of a body.
    find_enclosing_compartments();
    if (sources != nullptr)
    {
        // The lists are rebuilt each tick: emptied once here, before the pre-tick of the vehicles
        // gets the same object. Clearing them inside the loop would lose what earlier vehicles had
        // added.
        sources->noise_sources.clear();
        sources->field_sources.clear();
        sources->beacon_sources.clear();
    }

    for (c_vehicle_local_container_entry* entry : entries)
        if (entry->is_spawned())
            entry->group->pre_tick(scene, sources);

    for (c_vehicle_local_container_entry* entry : entries)
    {
        if (!entry->is_spawned())
            continue;
        c_scene_vehicle_group& group = *entry->group;
        for (uint32_t j = 0; j < group.bodies.size(); ++j)
        {
            vehicle_component_update_args update;
            update.game_data = args.game_data;
            update.world = args.world;
            update.scene = &scene;
            // A body with no entry in the factor list counts as 1.0: with two factors, body 2 gets
            // the default.
            update.island_mass = j < group.body_group_factor.count ? *group.body_group_factor.at(j) : 1.0f;
            update.vehicle_id = entry->vehicle_id;
            update.group_byte = group.is_static ? 1 : 0;
            update.entry_byte = entry->flag;
            update.message_sink = args.message_sink;
            update.requests = args.requests;
            group.bodies.get(j)->update_components(update);
        }
    }

    for (c_vehicle_local_container_entry* entry : entries)
    {
        if (!entry->is_spawned())
            continue;
        vehicle_component_post_update_args post;
        post.game_data = args.game_data;
        post.scene = &scene;
        post.world = args.world;
        post.group_byte = entry->group->is_static ? 1 : 0;
        post.entry_byte = entry->flag;
        post.ignition_requests = &ignition_requests;
        post.vehicle_id = entry->vehicle_id;
        post.message_sink = args.message_sink;
        post.requests = args.requests;
        post.surface_refresh_requests = &surface_refresh_requests;
        entry->group->post_tick(post, *args.resources, args.audio, args.requests);
    }

    // Needs the peers, a world and its rail data; without any one of them the bogies are left
    // alone this tick.
    if (args.peers != nullptr && args.world != nullptr && args.world->rail != nullptr)
        for (c_vehicle_local_container_entry* entry : entries)
            if (entry->is_spawned())
                entry->group->update_rail_bogies(scene, *args.peers, *args.world->rail, args.host,
                                                 args.vehicle_damage);

    // Hits are served ahead of the ignition requests, so a fire lit below is not put out by a hit
    // from the same tick.
    for (const water_spray_hit& hit : water_spray_hits)
        if (c_scene_vehicle_body* body = find_spawned_body(entries, hit.vehicle_id, hit.body_index))
            body->fires.extinguish_box(body_world_point_voxel(body, hit.point));
    water_spray_hits.clear();

    // A request's block is served only while its body still holds it.
    for (const fire_ignition_request& request : ignition_requests)
    {
        // The body is looked up again by vehicle id and index, since the vehicle may have gone
        // between the request and this point.
        c_scene_vehicle_body* body = find_spawned_body(entries, request.vehicle_id, request.body_index);
        if (body == nullptr || request.component == nullptr)
            continue;
        // The stored pointer is only compared with the components the body holds now; the one
        // passed on comes from the body itself.
        for (const c_scene_vehicle_component_base* component : body->components)
            if (component == request.component)
            {
                body->fires.ignite_component(body->hull, *component);
                break;
            }
    }
    ignition_requests.clear();

    // Comes after the post-tick of all vehicles, which is given the list to add to.
    serve_surface_refresh_requests();

    if (args.world != nullptr && args.world->radios != nullptr)
        radio_link_match(*args.world->radios);

    // Belt feeds pair first, then the coupling parts.
    pair_belt_weapons();
    couple_vehicles(scene, args.peers);

    apply_contacts(scene, args.world, args.peers, args.host);
}
