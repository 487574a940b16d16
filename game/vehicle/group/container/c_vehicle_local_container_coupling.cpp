/*
 * Joins two vehicle components found by their voxels, and takes such joints apart again. Coupling
 * needs both vehicles spawned and two different parts of the same kind, connector, door dock or
 * nuclear, neither of which has a partner yet. Uncoupling is given one side only and reaches the
 * other through the partner pointer, waking both bodies before the joint goes. After a connector
 * is released, its bodies get their own mass back unless another connector still holds them.
 */
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/components/connector/c_scene_vehicle_component_connector.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_dock.h"
#include "game/vehicle/components/nuclear/c_scene_vehicle_component_nuclear.h"

namespace
{

// Null when the part, its body or the body's physics object is missing, so callers can pass a part
// on without testing each step.
mm_physics_scene_object* object_of(const c_scene_vehicle_component_base* part)
{
    return part != nullptr && part->body != nullptr ? part->body->physics_object : nullptr;
}

// A part without a body yields the zero vector.
mm_vec3 center_of(const c_scene_vehicle_component_base& part)
{
    return part.body != nullptr ? part.body->center_of_mass : mm_vec3{};
}

void wake(mm_physics_scene& scene, const c_scene_vehicle_component_base* part)
{
    if (mm_physics_scene_object* object = object_of(part))
        scene.activate(object);
}

// Only connectors are looked at; a partner held by a door dock or a nuclear part does not count.
bool has_coupled_connector(const c_scene_vehicle_body& body)
{
    for (c_scene_vehicle_component_dynamic_base* component : body.dynamic_components)
        if (const c_scene_vehicle_component_connector* connector = component->as_connector())
            if (connector->partner != nullptr)
                return true;
    return false;
}

// The body's balanced mass again, once nothing holds it coupled.
void restore_mass(mm_physics_scene& scene, c_scene_vehicle_body* body)
{
    // A body still held by a second connector keeps its present mass until that one is released
    // too, and a body with a nonzero group_byte is left alone.
    if (body == nullptr || body->physics_object == nullptr || body->group_byte != 0 || has_coupled_connector(*body))
        return;
    scene.set_mass(body->physics_object, body->mass);
}

} // namespace

void c_vehicle_local_container::couple_components(mm_physics_scene& scene, uint32_t vehicle_id_a,
                                                  const mm_vec3_s32& voxel_a, uint32_t vehicle_id_b,
                                                  const mm_vec3_s32& voxel_b)
{
    const c_vehicle_local_container_entry* entry_a = find_spawned(vehicle_id_a);
    const c_vehicle_local_container_entry* entry_b = find_spawned(vehicle_id_b);
    if (entry_a == nullptr || entry_b == nullptr)
        return;
    c_scene_vehicle_component_base* a = entry_a->group->find_component_at_voxel(voxel_a.x, voxel_a.y, voxel_a.z);
    c_scene_vehicle_component_base* b = entry_b->group->find_component_at_voxel(voxel_b.x, voxel_b.y, voxel_b.z);
    // The last test stops a part from being coupled to itself when both ids and voxels name the
    // same one. Two different parts of one vehicle are allowed.
    if (a == nullptr || b == nullptr || a == b)
        return;

    // The first part decides the kind. If it is a connector and the second is not, nothing happens
    // and the other kinds are not tried.
    if (c_scene_vehicle_component_connector* connector = a->as_connector())
    {
        c_scene_vehicle_component_connector* other = b->as_connector();
        // Both sides must be free, otherwise an existing partner would be left pointing at a part
        // that has moved on.
        if (other != nullptr && connector->partner == nullptr && other->partner == nullptr)
            connector->couple(scene, object_of(a), center_of(*a), *other, object_of(b), center_of(*b));
    }
    else if (c_scene_vehicle_component_door_dock* door = a->as_door_dock())
    {
        c_scene_vehicle_component_door_dock* other = b->as_door_dock();
        if (other != nullptr && door->partner == nullptr && other->partner == nullptr)
            door->couple(scene, object_of(a), center_of(*a), *other, object_of(b), center_of(*b));
    }
    else if (c_scene_vehicle_component_nuclear* part = a->as_nuclear())
    {
        c_scene_vehicle_component_nuclear* other = b->as_nuclear();
        if (other != nullptr && part->partner == nullptr && other->partner == nullptr)
            part->join(scene, object_of(a), center_of(*a), *other, object_of(b), center_of(*b));
    }
}

void c_vehicle_local_container::uncouple_component(mm_physics_scene& scene, uint32_t vehicle_id,
                                                   const mm_vec3_s32& voxel)
{
    // The lookup is not limited to spawned vehicles, so a part can also be released in other
    // states; only a loading vehicle is refused, because the load worker may still be filling it.
    const c_vehicle_local_container_entry* entry = find_entry(vehicle_id);
    if (entry == nullptr || entry->group == nullptr || entry->state == c_vehicle_local_container_entry::state_loading)
        return;
    c_scene_vehicle_component_base* part = entry->group->find_component_at_voxel(voxel.x, voxel.y, voxel.z);
    if (part == nullptr)
        return;

    if (c_scene_vehicle_component_connector* connector = part->as_connector())
    {
        c_scene_vehicle_component_connector* other = connector->partner;
        if (other == nullptr)
            return;
        // Both bodies are noted before decoupling, so restoring the masses does not depend on the
        // partner link.
        c_scene_vehicle_body* own_body = connector->body;
        c_scene_vehicle_body* other_body = other->body;
        wake(scene, connector);
        wake(scene, other);
        connector->decouple(scene);
        // This has to follow decouple: while the connector still has a partner, restore_mass finds
        // it and leaves the mass as it is.
        restore_mass(scene, own_body);
        // Two connectors on the same body need only one restore.
        if (other_body != own_body)
            restore_mass(scene, other_body);
    }
    else if (c_scene_vehicle_component_door_dock* door = part->as_door_dock())
    {
        if (door->partner == nullptr)
            return;
        wake(scene, door);
        wake(scene, door->partner);
        door->undock(scene);
    }
    else if (c_scene_vehicle_component_nuclear* nuclear = part->as_nuclear())
    {
        c_scene_vehicle_component_nuclear* other = nuclear->partner;
        if (other == nullptr)
            return;
        wake(scene, nuclear);
        wake(scene, other);
        // The joint is destroyed once, through this part, and then both pointers are cleared so
        // that neither side keeps one to a destroyed constraint.
        if (nuclear->joint != nullptr)
            scene.destroy_constraint_fixed(nuclear->joint);
        nuclear->joint = nullptr;
        other->joint = nullptr;
        // The other side's link is cleared only if it points back here, so a link to a third part
        // survives.
        if (other->partner == nuclear)
            other->partner = nullptr;
        nuclear->partner = nullptr;
    }
}
