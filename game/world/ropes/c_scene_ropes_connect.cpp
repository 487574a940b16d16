#include "game/world/ropes/c_scene_ropes.h"

#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"
#include "game/vehicle/components/rope_hook/rope_hook_get_anchor.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/characters/c_scene_object_character.h"

#include <algorithm>
#include <cmath>

namespace
{

struct rope_hook_point
{
    mm_physics_scene_object* object = nullptr;
    mm_vec3_f64 local;
    mm_vec3_f64 world;
};

bool rope_resolve_hook(const c_scene_vehicle_component_rope_hook* hook, rope_hook_point& out)
{
    return hook != nullptr && rope_hook_get_anchor(*hook, out.object, out.local, out.world) && out.object != nullptr;
}

double rope_distance(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    const double dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float rope_max_or_default(float max_length)
{
    return max_length == 0.0f ? c_scene_ropes::default_max_length : max_length;
}

mm_vec3_f64 rope_body_centre(const mm_physics_scene_object* body)
{
    const mm_mat4_f64& m = body->get_transform();
    return {m.m[12], m.m[13], m.m[14]};
}

uint32_t rope_hook_vehicle_id(const c_scene_vehicle_component_rope_hook& hook)
{
    return hook.body != nullptr && hook.body->group != nullptr ? hook.body->group->vehicle_id : 0;
}

rope_anchor rope_anchor_at(c_scene_vehicle_component_rope_hook& hook)
{
    rope_anchor anchor;
    anchor.vehicle_id = rope_hook_vehicle_id(hook);
    anchor.body_id = hook.body != nullptr ? hook.body->unique_id : hook.body_id;
    anchor.voxel_pos = hook.voxel_position;
    anchor.component = &hook;
    return anchor;
}

// A hook leaving its partner empties what the partner received through it.
void rope_leave_partner(c_scene_vehicle_component_rope_hook& hook)
{
    if (hook.partner != nullptr)
    {
        hook.partner->reset_pass_through();
        hook.partner->clear_pairing();
    }
}

void rope_unpair_for_holder(c_scene_vehicle_component_rope_hook& hook, float length)
{
    hook.is_snapped = 0;
    hook.is_flow_side = 0;
    rope_leave_partner(hook);
    hook.partner = nullptr;
    hook.output_float.value = length;
}

} // namespace

void rope_pair_hooks(c_scene_vehicle_component_rope_hook& a, c_scene_vehicle_component_rope_hook& b, float length)
{
    a.is_snapped = 0;
    b.is_snapped = 0;
    rope_leave_partner(a);
    rope_leave_partner(b);
    a.partner = &b;
    b.partner = &a;
    a.is_flow_side = 1;
    b.is_flow_side = 0;
    a.output_float.value = length;
    b.output_float.value = length;
}

int32_t c_scene_ropes::find_rope_index(const c_scene_vehicle_component_rope_hook* hook) const
{
    for (uint32_t i = 0; i < active_ropes.size(); ++i)
    {
        const c_rope* rope = active_ropes.get(i);
        if (rope->anchor_a.component == hook || rope->anchor_b.component == hook)
            return int32_t(i);
    }
    return -1;
}

bool c_scene_ropes::can_connect_hooks(uint32_t kind, c_scene_vehicle_component_rope_hook* hook_a,
                                      c_scene_vehicle_component_rope_hook* hook_b, float max_length,
                                      bool& out_too_far) const
{
    if (hook_a == nullptr || hook_b == nullptr)
        return false;
    bool answer = false;
    if (hook_a != hook_b)
    {
        bool joined = false;
        for (const c_rope* rope : active_ropes)
        {
            const auto* a = rope->anchor_a.component;
            const auto* b = rope->anchor_b.component;
            if ((a == hook_a && b == hook_b) || (a == hook_b && b == hook_a))
                joined = true;
        }
        const auto takes = [kind](const c_scene_vehicle_component_rope_hook* hook) {
            return hook->get_kind() == kind || hook->get_kind() == rope_kind_winch;
        };
        answer = !joined && takes(hook_a) && takes(hook_b);
    }
    rope_hook_point a;
    rope_hook_point b;
    if (rope_resolve_hook(hook_a, a) && rope_resolve_hook(hook_b, b) &&
        rope_distance(a.world, b.world) > rope_max_or_default(max_length))
    {
        out_too_far = true;
        return false;
    }
    // Typed hooks take one rope each; plain rope hooks any number.
    if (answer && (hook_a->get_kind() != rope_kind_rope || hook_b->get_kind() != rope_kind_rope))
        answer = find_rope_index(hook_b) == -1;
    return answer;
}

bool c_scene_ropes::can_attach_to_hook(uint32_t kind, const c_scene_object_character* character,
                                       c_scene_vehicle_component_rope_hook* hook, float max_length,
                                       bool& out_too_far) const
{
    bool answer = hook != nullptr && (hook->get_kind() == kind || hook->get_kind() == rope_kind_winch);
    rope_hook_point point;
    if (character != nullptr && character->capsule != nullptr && rope_resolve_hook(hook, point) &&
        rope_distance(rope_body_centre(character->capsule), point.world) > rope_max_or_default(max_length))
    {
        out_too_far = true;
        return false;
    }
    if (answer && hook->get_kind() != rope_kind_rope)
        answer = find_rope_index(hook) == -1;
    return answer;
}

c_rope* c_scene_ropes::add_vehicle_rope(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                                        c_scene_vehicle_group* group_a, c_scene_vehicle_component_rope_hook* hook_a,
                                        c_scene_vehicle_group* group_b, c_scene_vehicle_component_rope_hook* hook_b,
                                        uint32_t kind, float max_length, bool activate)
{
    if (group_a == nullptr || group_b == nullptr || hook_a == nullptr || hook_b == nullptr)
        return nullptr;
    rope_hook_point a;
    rope_hook_point b;
    if (!rope_resolve_hook(hook_a, a) || !rope_resolve_hook(hook_b, b))
        return nullptr;
    // A max length shorter than the distance still joins the hooks, at the distance; no
    // rope is longer than the default or the max length, whichever is more.
    const float limit = std::max(max_length, default_max_length);
    const double distance = rope_distance(a.world, b.world);
    if (distance > limit)
        return nullptr;

    c_rope* rope = new c_rope;
    (activate ? active_ropes : inactive_ropes).push_back_owned(rope);
    rope->anchor_a = rope_anchor_at(*hook_a);
    rope->anchor_a.vehicle_id = group_a->vehicle_id;
    rope->anchor_b = rope_anchor_at(*hook_b);
    rope->anchor_b.vehicle_id = group_b->vehicle_id;
    rope->rope_type = kind;
    rope->auto_spool = false;
    rope->is_winch = hook_a->is_winch() || hook_b->is_winch();
    rope->rope_length = double(max_length) > distance ? max_length : float(distance);

    rope_pair_hooks(*hook_a, *hook_b, rope->rope_length);
    if (activate)
        rope->create_physics(resources, physics, a.object, a.local, a.world, b.object, b.local, b.world,
                             rope->rope_length);
    return rope;
}

c_rope* c_scene_ropes::add_character_rope(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                                          c_scene_vehicle_group* group, c_scene_vehicle_component_rope_hook* hook,
                                          c_scene_object_character* character, uint32_t kind, float max_length)
{
    if (group == nullptr || hook == nullptr || character == nullptr || character->capsule == nullptr)
        return nullptr;
    rope_hook_point point;
    if (!rope_resolve_hook(hook, point))
        return nullptr;
    const mm_vec3_f64 centre = rope_body_centre(character->capsule);
    const double distance = rope_distance(point.world, centre);
    if (distance > rope_max_or_default(max_length))
        return nullptr;

    character->impact_grace_ticks = 10;
    c_rope* rope = new c_rope;
    active_ropes.push_back_owned(rope);
    rope->holder = character;
    rope->anchor_a = rope_anchor_at(*hook);
    rope->anchor_a.vehicle_id = group->vehicle_id;
    rope->character_peer_id = int16_t(character->peer_id);
    rope->rope_type = kind;
    rope->is_winch = false;
    rope->rope_length = max_length;
    rope->auto_spool = max_length == 0.0f;

    rope_unpair_for_holder(*hook, rope->rope_length);
    character->held_rope = rope;
    const float length = double(rope->rope_length) > distance ? rope->rope_length : float(distance);
    rope->create_physics(resources, physics, point.object, point.local, point.world, character->capsule, {}, centre,
                         length);
    return rope;
}

bool c_scene_ropes::attach_rope_to_character(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                                             c_scene_vehicle_group* group, c_scene_vehicle_component_rope_hook* hook,
                                             c_scene_object_character* character, c_rope* rope)
{
    if (group == nullptr || hook == nullptr || character == nullptr || character->capsule == nullptr ||
        rope == nullptr)
        return false;
    rope_hook_point point;
    if (!rope_resolve_hook(hook, point))
        return false;
    character->impact_grace_ticks = 10;
    rope->holder = character;
    rope->anchor_a = rope_anchor_at(*hook);
    rope->anchor_a.vehicle_id = group->vehicle_id;
    character->held_rope = rope;
    rope_unpair_for_holder(*hook, rope->rope_length);
    rope->create_physics(resources, physics, point.object, point.local, point.world, character->capsule, {},
                         rope_body_centre(character->capsule), rope->rope_length);
    return true;
}

void c_scene_ropes::delete_rope(c_resource_manager_deferred& resources, mm_physics_scene& physics, c_rope* rope)
{
    for (mm_queue_owned<c_rope>* list : {&active_ropes, &inactive_ropes})
    {
        for (uint32_t i = 0; i < list->size(); ++i)
        {
            if (list->get(i) != rope)
                continue;
            rope->release(resources, physics);
            list->remove_at(i);
            return;
        }
    }
}
