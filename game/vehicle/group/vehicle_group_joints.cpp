/*
 * Connects parts that sit in different bodies of one vehicle but work as a pair. Jointed parents
 * find their children first, and parts left without a partner are removed. The later steps give
 * the two door seals of a joint pointers to each other, and match doorways with turret rings of
 * other bodies by exact voxel geometry. link_part_companions relies on the child and parent
 * pointers, so link_jointed_parts must run before it.
 */
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/body/vehicle_body_records.h"

namespace
{

bool is_parent_part(const c_scene_vehicle_component_base& component)
{
    return component.definition != nullptr &&
           (component.definition->flags & component_definition::flag_multibody_parent) != 0;
}

bool same(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

// Sets the pointers of each pair from the parent's side. Parent A that finds B gets A.child = B
// and B.parent = A. no_sleep is worked out afresh, and one part that asks for it is enough.
void c_scene_vehicle_group::link_jointed_parts()
{
    no_sleep = false;
    for (c_scene_vehicle_body* body : bodies)
        for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
        {
            if (c_scene_vehicle_component_multibody* part = component->as_multibody(); part && is_parent_part(*part))
            {
                part->child = find_linked_part(*part);
                if (part->child != nullptr)
                    part->child->parent = part;
                part->link_child_torque();
            }
            if (component->as_no_sleep() != nullptr)
                no_sleep = true;
        }

    // Gathered first: removing deletes the part and changes the body's lists.
    mm_queue<c_scene_vehicle_component_multibody*> lone;
    // Runs after all parents have searched, because a child may come before its parent in the
    // lists and would look alone too early.
    for (c_scene_vehicle_body* body : bodies)
        for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
            if (c_scene_vehicle_component_multibody* part = component->as_multibody())
                if (is_parent_part(*part) ? part->child == nullptr : part->parent == nullptr)
                    lone.push_back(part);
    for (c_scene_vehicle_component_multibody* part : lone)
        part->body->remove_component(part);
}

// Each seal sets only its own partner pointer; the other side is filled in when the loop reaches
// that part. Seals that already have a partner are left alone.
void c_scene_vehicle_group::link_part_companions()
{
    for (c_scene_vehicle_body* body : bodies)
        for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
        {
            c_scene_vehicle_component_multibody* part = component->as_multibody();
            if (part == nullptr || part->door_seal == nullptr || part->door_seal->partner != nullptr)
                continue;
            c_scene_vehicle_component_multibody* partner = part->child != nullptr ? part->child : part->parent;
            if (partner != nullptr && partner->door_seal != nullptr)
                part->door_seal->partner = partner->door_seal;
        }
}

// Joins each doorway to at most one ring and each ring to at most one doorway. Corner and normal
// must be equal to the voxel, with no tolerance.
void c_scene_vehicle_group::pair_doorways()
{
    for (c_scene_vehicle_body* body : bodies)
        for (vehicle_door_seal* doorway : body->door_seals)
            for (c_scene_vehicle_body* other : bodies)
            {
                if (other == body || doorway->facing != nullptr)
                    continue;
                for (vehicle_turret_ring* frame : other->turrets)
                {
                    if (frame->partner != nullptr || !same(frame->normal, doorway->normal) ||
                        !same(frame->base_corner, doorway->corner))
                        continue;
                    // The ring may list its two edges in either order. With doorway lengths 3 and
                    // 5, a ring of 5 by 3 with exchanged steps matches crosswise, and its steps
                    // and extents are then swapped so that both sides use the same order.
                    const bool straight = same(frame->step_1, doorway->edge_1) && same(frame->step_2, doorway->edge_2) &&
                                          frame->extent_1 == doorway->length_1 &&
                                          frame->extent_2 == doorway->length_2;
                    const bool crosswise = same(frame->step_1, doorway->edge_2) &&
                                           same(frame->step_2, doorway->edge_1) &&
                                           frame->extent_1 == doorway->length_2 &&
                                           frame->extent_2 == doorway->length_1;
                    if (!straight && !crosswise)
                        continue;
                    if (!straight)
                    {
                        std::swap(frame->step_1, frame->step_2);
                        std::swap(frame->extent_1, frame->extent_2);
                    }
                    doorway->facing = frame;
                    doorway->is_open = 0;
                    frame->partner = doorway;
                    break;
                }
            }
}
