#include "game/world/ropes/c_scene_ropes.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"
#include "game/vehicle/components/rope_hook/rope_hook_get_anchor.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container_base.h"
#include "game/vehicle/group/vehicle_link.h"

#include <algorithm>
#include <cfloat>

namespace
{

c_scene_vehicle_component_rope_hook* rope_link_hook(c_scene_vehicle_group& group, c_vehicle_slot_base* slot,
                                                    const mm_vec3_s32& voxel)
{
    c_vehicle_rope_slot* port = slot != nullptr ? slot->as_rope_slot() : nullptr;
    c_scene_vehicle_component_base* component =
        port != nullptr && port->owner != nullptr ? port->owner : group.find_component_at_voxel(voxel.x, voxel.y, voxel.z);
    return component != nullptr ? component->as_rope_hook() : nullptr;
}

c_scene_vehicle_component_rope_hook* rope_hook_at(const c_scene_vehicle_group* group, const rope_anchor& anchor)
{
    if (group == nullptr)
        return nullptr;
    c_scene_vehicle_component_base* component =
        group->find_component_at_voxel(anchor.voxel_pos.x, anchor.voxel_pos.y, anchor.voxel_pos.z);
    return component != nullptr ? component->as_rope_hook() : nullptr;
}

bool rope_has_exactly_one_end_on(const c_rope& rope, uint32_t vehicle_id)
{
    return (rope.anchor_a.vehicle_id == vehicle_id) != (rope.anchor_b.vehicle_id == vehicle_id);
}

} // namespace

void c_scene_ropes::add_vehicle_links(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                                      c_scene_vehicle_group& group)
{
    for (const vehicle_link& link : group.links)
    {
        if (link.type != logic_node_type_rope)
            continue;
        c_scene_vehicle_component_rope_hook* hook_1 = rope_link_hook(group, link.slot_0, link.voxel_pos_0);
        c_scene_vehicle_component_rope_hook* hook_2 = rope_link_hook(group, link.slot_1, link.voxel_pos_1);
        if (hook_1 == nullptr || hook_2 == nullptr)
            continue;
        uint32_t kind = rope_kind_rope;
        if (hook_2->get_kind() != rope_kind_winch)
            kind = hook_2->get_kind();
        else if (hook_1->get_kind() != rope_kind_winch)
            kind = hook_1->get_kind();
        add_vehicle_rope(resources, physics, &group, hook_1, &group, hook_2, kind, 0.0f, false);
    }
}

void c_scene_ropes::activate_vehicle_ropes(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                                           c_scene_vehicle_group& group)
{
    const auto find_group = [&](uint32_t vehicle_id) -> c_scene_vehicle_group* {
        if (vehicle_id == group.vehicle_id)
            return &group;
        return vehicles != nullptr ? vehicles->get_vehicle(vehicle_id) : nullptr;
    };
    for (uint32_t i = 0; i < inactive_ropes.size();)
    {
        c_rope* rope = inactive_ropes.get(i);
        if (!rope->has_anchor_on(group.vehicle_id))
        {
            ++i;
            continue;
        }
        c_scene_vehicle_group* group_a = find_group(rope->anchor_a.vehicle_id);
        c_scene_vehicle_group* group_b = find_group(rope->anchor_b.vehicle_id);
        c_scene_vehicle_component_rope_hook* hook_a = rope_hook_at(group_a, rope->anchor_a);
        c_scene_vehicle_component_rope_hook* hook_b = rope_hook_at(group_b, rope->anchor_b);
        mm_physics_scene_object* object_a = nullptr;
        mm_physics_scene_object* object_b = nullptr;
        mm_vec3_f64 local_a;
        mm_vec3_f64 world_a;
        mm_vec3_f64 local_b;
        mm_vec3_f64 world_b;
        if (hook_a == nullptr || hook_b == nullptr || !rope_hook_get_anchor(*hook_a, object_a, local_a, world_a) ||
            !rope_hook_get_anchor(*hook_b, object_b, local_b, world_b))
        {
            ++i;
            continue;
        }
        rope->anchor_a.component = hook_a;
        rope->anchor_b.component = hook_b;
        rope_pair_hooks(*hook_a, *hook_b, rope->rope_length);
        rope->create_physics(resources, physics, object_a, local_a, world_a, object_b, local_b, world_b,
                             rope->rope_length);
        active_ropes.push_back_owned(inactive_ropes.take_at(i));
    }
}

void c_scene_ropes::deactivate_vehicle_ropes(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                                             uint32_t vehicle_id)
{
    for (uint32_t i = 0; i < active_ropes.size();)
    {
        c_rope* rope = active_ropes.get(i);
        if (!rope->has_anchor_on(vehicle_id))
        {
            ++i;
            continue;
        }
        if (rope->holder != nullptr)
        {
            delete_rope(resources, physics, rope);
            continue;
        }
        rope->deactivate(resources, physics);
        inactive_ropes.push_back_owned(active_ropes.take_at(i));
    }
}

void c_scene_ropes::remove_vehicle_ropes(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                                         uint32_t vehicle_id)
{
    for (uint32_t i = 0; i < inactive_ropes.size();)
    {
        c_rope* rope = inactive_ropes.get(i);
        if (rope->has_anchor_on(vehicle_id) && !rope->keep_while_inactive)
            delete_rope(resources, physics, rope);
        else
            ++i;
    }
    for (uint32_t i = 0; i < active_ropes.size();)
    {
        c_rope* rope = active_ropes.get(i);
        if (rope->has_anchor_on(vehicle_id))
            delete_rope(resources, physics, rope);
        else
            ++i;
    }
}

bool c_scene_ropes::get_vehicle_rope_bounds(uint32_t vehicle_id, mm_aabb_f64& out) const
{
    mm_aabb_f64 box = {{FLT_MAX, FLT_MAX, FLT_MAX}, {-FLT_MAX, -FLT_MAX, -FLT_MAX}};
    bool any = false;
    for (const mm_queue_owned<c_rope>* list : {&inactive_ropes, &active_ropes})
    {
        for (const c_rope* rope : *list)
        {
            if (!rope->has_anchor_on(vehicle_id) || rope->anchor_a.vehicle_id == rope->anchor_b.vehicle_id)
                continue;
            any = true;
            box.min = {std::min(box.min.x, rope->bounds.min.x), std::min(box.min.y, rope->bounds.min.y),
                       std::min(box.min.z, rope->bounds.min.z)};
            box.max = {std::max(box.max.x, rope->bounds.max.x), std::max(box.max.y, rope->bounds.max.y),
                       std::max(box.max.z, rope->bounds.max.z)};
        }
    }
    if (any)
        out = box;
    return any;
}

void c_scene_ropes::reset_vehicle_ropes(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                                        uint32_t vehicle_id)
{
    const bool host = network_is_server();
    for (uint32_t i = 0; i < active_ropes.size();)
    {
        c_rope* rope = active_ropes.get(i);
        if (!rope->has_anchor_on(vehicle_id))
        {
            ++i;
            continue;
        }
        const bool own = rope->anchor_a.vehicle_id == vehicle_id && rope->anchor_b.vehicle_id == vehicle_id;
        if (own && host)
        {
            rope->deactivate(resources, physics);
            inactive_ropes.push_back_owned(active_ropes.take_at(i));
            continue;
        }
        delete_rope(resources, physics, rope);
    }
}

void c_scene_ropes::detach_vehicle_from_others(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                                               uint32_t vehicle_id)
{
    for (mm_queue_owned<c_rope>* list : {&inactive_ropes, &active_ropes})
    {
        for (uint32_t i = 0; i < list->size();)
        {
            c_rope* rope = list->get(i);
            if (rope_has_exactly_one_end_on(*rope, vehicle_id))
                delete_rope(resources, physics, rope);
            else
                ++i;
        }
    }
}
