/*
 * Keeps a vehicle's bodies, finds what sits at a voxel, and runs the tick steps that go over all
 * bodies. A port search goes from the body index to the component at the voxel, turns the voxel
 * into that component's frame and compares it with the port's definition node. During a tick,
 * wait_tick_tasks turns the finished force tasks into physics forces, while post_tick updates the
 * bodies, then the machine networks, then the links. Teardown goes through destroy_bodies, which
 * drops the pointers to components before the bodies that own them.
 */
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"

#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/components/c_scene_vehicle_component_ladder.h"
#include "game/vehicle/world/c_ladder_record.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/world/c_vehicle_world_clock.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/world/vehicle_world.h"

c_scene_vehicle_group::c_scene_vehicle_group(const mm_mat4_f64& initial_transform) : transform(initial_transform)
{
}

c_scene_vehicle_group::~c_scene_vehicle_group()
{
    // Ports point into the networks: the components go first.
    destroy_bodies();
}

c_scene_vehicle_body* c_scene_vehicle_group::add_body(uint32_t unique_id)
{
    // The list owns the body from push_back_owned on, and the returned pointer is only borrowed.
    // The id is stored as given, with no search for a duplicate and no change to bodies_id.
    c_scene_vehicle_body* body = new c_scene_vehicle_body(unique_id);
    bodies.push_back_owned(body);
    body->group = this;
    body->initial_local_transform = mm_mat4{};
    body->local_transform = mm_mat4{};
    return body;
}

void c_scene_vehicle_group::clear(c_resource_manager_deferred& resources)
{
    // Every release runs while all the bodies still exist. The destructor has no resource manager
    // and goes straight to destroy_bodies, so resources are released through this method
    // beforehand.
    for (c_scene_vehicle_body* body : bodies)
        body->release(resources);
    destroy_bodies();
}

void c_scene_vehicle_group::destroy_bodies()
{
    // Nothing may keep pointing at the components that go with the bodies.
    clear_component_lists();
    // Only the port pointers are reset. The links themselves stay in the list, and post_tick
    // passes over one whose slot_0 is null.
    for (vehicle_link& link : links)
        link.slot_0 = link.slot_1 = nullptr;
    bodies.clear();
}

void c_scene_vehicle_group::remove_body_at(uint32_t index)
{
    // With five bodies, removing index 1 puts body 4 at index 1, so a body index stored before the
    // call may name another body or none. An index past the end does nothing.
    if (index < bodies.size())
        bodies.erase_swap_last(index);
}

void c_scene_vehicle_group::clear_component_lists()
{
    // These lists refer to components that the bodies own, so clearing them deletes no component.
    // A new list of this kind has to be cleared here too, or it would outlive the components it
    // names.
    for (mm_queue<vehicle_component_list_entry>* list : {&seats, &buttons, &signs, &indicators, &tanks, &batteries,
                                                         &steam_components, &nuclear_components, &weapons,
                                                         &rope_hooks})
        list->clear();
    rail_bogies.clear();
}

bool c_scene_vehicle_group::find_body_index(const c_scene_vehicle_body* body, uint32_t& out_index) const
{
    // Compares addresses, not ids. On a miss out_index keeps the value the caller gave it.
    for (uint32_t i = 0; i < bodies.size(); ++i)
        if (bodies.get(i) == body)
        {
            out_index = i;
            return true;
        }
    return false;
}

c_scene_vehicle_body* c_scene_vehicle_group::find_body_at_voxel(int32_t x, int32_t y, int32_t z) const
{
    uint32_t index = 0;
    return find_body_index_at_voxel(x, y, z, index) ? bodies.get(index) : nullptr;
}

bool c_scene_vehicle_group::find_body_index_at_voxel(int32_t x, int32_t y, int32_t z, uint32_t& out_index) const
{
    // The same coordinates are tried in each body, since voxels are numbered across the whole
    // vehicle and not per body.
    for (uint32_t i = 0; i < bodies.size(); ++i)
        if (bodies.get(i)->voxel_map.find({x, y, z}) != nullptr)
        {
            out_index = i;
            return true;
        }
    return false;
}

c_scene_vehicle_component_base* c_scene_vehicle_group::find_component_at_voxel(int32_t x, int32_t y, int32_t z) const
{
    for (c_scene_vehicle_body* body : bodies)
        if (c_scene_vehicle_component_base* component = body->find_component_at_voxel({x, y, z}))
            return component;
    return nullptr;
}

c_scene_vehicle_body* c_scene_vehicle_group::find_body_by_id(uint32_t unique_id) const
{
    for (c_scene_vehicle_body* body : bodies)
        if (body->unique_id == unique_id)
            return body;
    return nullptr;
}

namespace
{

// The component with ports at a voxel of the body, and the voxel in the component's frame.
c_scene_vehicle_component_dynamic_base* port_owner_at(const mm_queue_owned<c_scene_vehicle_body>& bodies,
                                                      uint32_t body_index, const mm_vec3_s32& voxel,
                                                      mm_vec3_s32& out_local)
{
    // out_local is written only when a component is returned. The port searches leave their local
    // voxel unset and read it only after checking the owner for null.
    if (body_index >= bodies.size())
        return nullptr;
    c_scene_vehicle_component_base* component = bodies.get(body_index)->find_component_at_voxel(voxel);
    if (component == nullptr)
        return nullptr;
    c_scene_vehicle_component_dynamic_base* dynamic = component->as_dynamic();
    if (dynamic == nullptr)
        return nullptr;
    // The subtraction is done in 64 bits because the difference of two 32-bit coordinates can
    // overflow. A voxel at (7, 2, 3) in a component placed at (5, 2, 3) gives (2, 0, 0).
    const mm_vec3_s32 d = {int32_t(int64_t(voxel.x) - component->voxel_position.x),
                           int32_t(int64_t(voxel.y) - component->voxel_position.y),
                           int32_t(int64_t(voxel.z) - component->voxel_position.z)};
    // Definition nodes are placed for the unturned block, so the offset is turned back before it
    // is compared with them. find_linked_part goes the other way with component_rotate.
    out_local = component_unrotate(*component, d);
    return dynamic;
}

bool node_sits_at(const component_logic_node_definition* node, const mm_vec3_s32& local)
{
    // A port without a definition node matches no voxel.
    return node != nullptr && node->position.x == local.x && node->position.y == local.y &&
           node->position.z == local.z;
}

} // namespace

c_vehicle_logic_slot* c_scene_vehicle_group::find_logic_slot_at(uint32_t body_index, int32_t x, int32_t y, int32_t z,
                                                                uint32_t node_type) const
{
    mm_vec3_s32 local;
    c_scene_vehicle_component_dynamic_base* owner = port_owner_at(bodies, body_index, {x, y, z}, local);
    if (owner == nullptr)
        return nullptr;
    for (uint32_t i = 0, n = owner->get_logic_slot_count(); i < n; ++i)
    {
        c_vehicle_logic_slot* slot = owner->get_logic_slot(i);
        // The type has to match as well as the voxel, so nodes of different types on one voxel can
        // be told apart. The electric and rope searches take the first port on the voxel. The node
        // is read for its type only after node_sits_at has ruled out null.
        if (slot != nullptr && node_sits_at(slot->node, local) && uint32_t(slot->node->type) == node_type)
            return slot;
    }
    return nullptr;
}

c_vehicle_electric_slot* c_scene_vehicle_group::find_electric_slot_at(uint32_t body_index, int32_t x, int32_t y,
                                                                      int32_t z) const
{
    mm_vec3_s32 local;
    c_scene_vehicle_component_dynamic_base* owner = port_owner_at(bodies, body_index, {x, y, z}, local);
    if (owner == nullptr)
        return nullptr;
    for (uint32_t i = 0, n = owner->get_electric_slot_count(); i < n; ++i)
    {
        c_vehicle_electric_slot* slot = owner->get_electric_slot(i);
        // Empty slots are passed over and do not end the search, so a later port on the voxel is
        // still found.
        if (slot != nullptr && node_sits_at(slot->node, local))
            return slot;
    }
    return nullptr;
}

c_vehicle_rope_slot* c_scene_vehicle_group::find_rope_slot_at(uint32_t body_index, int32_t x, int32_t y,
                                                              int32_t z) const
{
    mm_vec3_s32 local;
    c_scene_vehicle_component_dynamic_base* owner = port_owner_at(bodies, body_index, {x, y, z}, local);
    if (owner == nullptr)
        return nullptr;
    for (uint32_t i = 0, n = owner->get_rope_slot_count(); i < n; ++i)
    {
        c_vehicle_rope_slot* slot = owner->get_rope_slot(i);
        if (slot != nullptr && node_sits_at(slot->node, local))
            return slot;
    }
    return nullptr;
}

c_scene_vehicle_component_multibody* c_scene_vehicle_group::find_linked_part(
    const c_scene_vehicle_component_base& component) const
{
    if (component.definition == nullptr)
        return nullptr;
    // The child voxel is stored relative to the unturned parent, so it turns with the block before
    // the block's position is added. A block at (4, 0, 2) with a turned offset of (0, 1, 0) looks
    // at (4, 1, 2).
    const mm_vec3_s32 offset = component_rotate(component, component.definition->voxel_location_child);
    const mm_vec3_s32 at = {int32_t(int64_t(component.voxel_position.x) + offset.x),
                            int32_t(int64_t(component.voxel_position.y) + offset.y),
                            int32_t(int64_t(component.voxel_position.z) + offset.z)};
    c_scene_vehicle_component_base* found = find_component_at_voxel(at.x, at.y, at.z);
    // A component there that is not a jointed part gives null, just like an empty voxel.
    return found != nullptr ? found->as_multibody() : nullptr;
}

bool c_scene_vehicle_group::has_occupants() const
{
    for (const c_scene_vehicle_body* body : bodies)
        for (c_scene_vehicle_component_base* component : body->components)
        {
            if (const c_scene_vehicle_component_seat* seat = component->as_seat())
            {
                // A creature in the seat counts as an occupant just as a character does.
                if (seat->seated_character != nullptr || seat->seated_creature != nullptr)
                    return true;
            }
            else if (const c_scene_vehicle_component_ladder* ladder = component->as_ladder())
            {
                // The record may be null, and such a ladder counts as empty.
                if (ladder->ladder_record != nullptr && !ladder->ladder_record->climbers.empty())
                    return true;
            }
        }
    return false;
}

void c_scene_vehicle_group::add_author(uint64_t steam_id, const mm_string& username)
{
    for (const vehicle_author& author : authors)
        if (author.steam_id == steam_id)
            return;
    authors.push_back({steam_id, username});
}

void c_scene_vehicle_group::remove_duplicate_authors()
{
    // j stays put after an erase because the next author moves into its place. Ids 5, 7, 5, 5 lose
    // index 2 twice while i is 0, which leaves 5, 7.
    for (uint32_t i = 0; i < authors.size(); ++i)
        for (uint32_t j = i + 1; j < authors.size();)
        {
            if (authors.get(j).steam_id == authors.get(i).steam_id)
                authors.erase(j);
            else
                ++j;
        }
}

void c_scene_vehicle_group::submit_extra_geometry(c_mesh_render_list& list, const mm_mat4_f64& a,
                                                  const mm_mat4_f64& b) const
{
    const mm_vec3_f64& from = math_mat4_f64_translation(a);
    const mm_vec3_f64& to = math_mat4_f64_translation(b);
    for (const vehicle_extra_geometry* record : extra_geometry)
    {
        // Checked before add_record, so an empty geometry leaves no blank record in the list.
        if (record->geometry.empty())
            continue;
        mesh_draw_record& draw = list.add_record();
        draw.geometry = record->geometry;
        // Only the translation is written, as the offset from A to B: A at (100, 0, 50) and B at
        // (103, 0, 50) give (3, 0, 0). The subtraction is in doubles, which keeps small offsets
        // exact far from the origin.
        math_mat4_f64_translation(draw.world) = {to.x - from.x, to.y - from.y, to.z - from.z};
        draw.previous_world = draw.world;
        draw.colors[0] = draw.colors[1] = draw.colors[2] = 0xFFFFFFFFu;
        draw.material_class = mesh_draw_record::material_animated;
        draw.world_bounds = {{from.x - 16.0, from.y - 16.0, from.z - 16.0}, {from.x + 16.0, from.y + 16.0, from.z + 16.0}};
    }
}

void c_scene_vehicle_group::wait_tick_tasks(mm_physics_scene& scene)
{
    bool applied = false;
    for (c_scene_vehicle_body* body : bodies)
    {
        // A task that was made but never queued has nothing to wait for.
        if (body->physics_object != nullptr && body->tick_task != nullptr)
        {
            // The wait comes before the task's body is read and before the hull's forces are used,
            // since a worker may still be busy with them. Forces are applied only if the task
            // names this body.
            body->tick_task->wait_until_idle();
            if (body->tick_task->body == body)
            {
                body->hull.apply_forces(scene, network_is_server(), body->no_water_effects);
                applied = true;
            }
        }
    }
    // The step simulates before it applies its queue: flushed now, the forces act in the
    // step that follows and not one tick late, which would pump a light hull's bobbing.
    if (applied)
        scene.apply_queued_events();
    // This and the return of charge stand outside the check above, so they also run for a vehicle
    // that had no force task this tick.
    for (fluid_network* network : fluid_networks)
        network->position_sum = {};
    return_electric_charge();
}

void c_scene_vehicle_group::post_tick(const vehicle_component_post_update_args& args,
                                     c_resource_manager_deferred& resources, c_audio_positional_manager* audio,
                                     c_client_to_server_request_queue* requests)
{
    // The bodies go first because weapons write tick_values during the tick. Clearing them
    // afterwards makes the next tick start from zero.
    post_update_bodies(args, resources, audio, requests);
    for (uint32_t& value : tick_values)
        value = 0;
    // Without a world or a clock the tick counts as 0, and the machine networks are still updated.
    const uint32_t world_tick =
        args.world != nullptr && args.world->clock != nullptr ? args.world->clock->get_tick_total() : 0;
    update_machine_networks(args.world != nullptr ? args.world->sources : nullptr, args.world, world_tick);
    // Links come last, so a port value changed by the steps above is copied on in the same tick.
    for (vehicle_link& link : links)
        if (link.slot_0 != nullptr)
            link.slot_0->update();
}

void c_scene_vehicle_group::post_update_bodies(const vehicle_component_post_update_args& args,
                                              c_resource_manager_deferred& resources,
                                              c_audio_positional_manager* audio,
                                              c_client_to_server_request_queue* requests)
{
    // The index is needed besides the body: it picks the factor from body_group_factor and is
    // passed on to the body's update.
    for (uint32_t i = 0; i < bodies.size(); ++i)
    {
        c_scene_vehicle_body& body = *bodies.get(i);
        const mm_mat4_f64 world = math_mat4_f64_mul(transform, math_mat4_f64_from_mat4(body.local_transform));
        // Each body's blocks scale their clamped impulses by its island mass, as in `update`.
        vehicle_component_post_update_args body_args = args;
        // Set on a copy, so one body's mass does not reach the next. A body beyond the end of the
        // factors gets 1: with two factors and three bodies, body 2 does.
        body_args.island_mass = i < body_group_factor.count ? *body_group_factor.at(i) : 1.0f;
        body.update(body_args, resources, audio, requests, i);
        // Fires under the sea (the water patch of the last force pass) and under each
        // compartment's water line go out.
        if (body.physics_object != nullptr)
            body.fires.extinguish_under_water(body.hull, body.hull.water, world);
    }
}
