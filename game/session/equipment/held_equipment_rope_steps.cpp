#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/services/items/c_item_data.h"
#include "game/session/equipment/held_equipment_context.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"
#include "game/vehicle/framework/fluids/fluid_volume.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>

namespace
{

// The hose lets at most this much out a tick; only water and sea water leave it.
constexpr float hose_max_outflow = 0.01f;
constexpr uint32_t hose_fluid_mask = 65;
// Below this the hose only dribbles.
constexpr float hose_min_flow = 0.001f;
// Pressure above the outside water that gives the fullest jet is 100 (q at most 2).
constexpr float hose_pressure_scale = 50.0f;
constexpr float hose_spray_scale = 20.0f;
constexpr float hose_loop_threshold = 0.01f;

// The hose kind and the winch hook pass fluid along a rope.
bool carries_fluid(const c_scene_vehicle_component_rope_hook* hook)
{
    if (hook == nullptr)
        return false;
    const uint32_t kind = hook->get_kind();
    return kind == rope_kind_hose || kind == c_scene_vehicle_component_rope_hook::winch_kind;
}

// Step 1: a character's own rope lying on a hook goes back into the hand.
void take_back_rope(held_equipment_context& context, held_slot_turn& turn)
{
    c_scene& world = context.world;
    c_scene_object_character& character = context.character;
    mm_queue_owned<c_rope>& inactive = world.ropes.inactive_ropes;
    for (uint32_t i = 0; i < inactive.size(); ++i)
    {
        c_rope* rope = inactive.get(i);
        if (rope->character_peer_id != character.peer_id || rope->deferred_destroy_flag)
            continue;
        const c_vehicle_local_container_entry* entry = world.vehicles.find_entry(rope->anchor_a.vehicle_id);
        c_scene_vehicle_group* group = entry != nullptr ? entry->group.get() : nullptr;
        if (group == nullptr)
            continue;
        const mm_vec3_s32& voxel = rope->anchor_a.voxel_pos;
        c_scene_vehicle_component_base* component = group->find_component_at_voxel(voxel.x, voxel.y, voxel.z);
        c_scene_vehicle_component_rope_hook* hook = component != nullptr ? component->as_rope_hook() : nullptr;
        if (hook == nullptr ||
            !world.ropes.attach_rope_to_character(context.resources, world.physics, group, hook, &character, rope))
            continue;
        world.ropes.active_ropes.push_back_owned(inactive.take_at(i));
        turn.slot.is_active = true;
        return;
    }
}

// Step 3: what the hose's network pushes out of the held end, as a jet.
void hose_flow(held_equipment_context& context, c_rope& rope)
{
    c_scene_vehicle_component_rope_hook* hook =
        rope.anchor_a.component != nullptr ? rope.anchor_a.component : rope.anchor_b.component;
    if (!carries_fluid(hook))
        return;
    const mm_vec3_f64 h = math_mat4_f64_translation(context.character.aim_transform);
    const double surface = context.world.ocean.get_surface_height(h);
    const float depth = surface - h.y > 0.0 ? float(surface - h.y) : 0.0f;
    fluid_volume outside;
    outside.init();
    fluid_volume moved;
    moved.init();
    hook->fluid.flow_to_environment(h.x, h.y, h.z, hose_max_outflow, outside, depth, 1.0f, true, false,
                                    hose_fluid_mask, moved);
    const float f = moved.vol_total;
    context.hose_strength = 0.0f;
    if (!(f > hose_min_flow))
        return;
    const float v = std::sqrt(f - hose_min_flow);
    // The network's pressure at the hand, against the water the end is under.
    const float pressure = hook->fluid.get_pressure(h.x, h.y, h.z);
    const float q = std::clamp((pressure - depth) / hose_pressure_scale, 0.0f, 2.0f);
    context.hose_strength = q * 0.5f;
    held_equipment_spray(context, 0.0, 0.0, 0.1, v * q * hose_spray_scale);
}

} // namespace

void held_equipment_rope_step(held_equipment_context& context, held_slot_turn& turn)
{
    c_scene_object_character& character = context.character;
    c_inventory_item& slot = turn.slot;
    if (turn.selected && !turn.was_active && character.held_rope == nullptr)
        take_back_rope(context, turn);
    const bool active_after_take = slot.is_active;
    if (slot.is_active && (!turn.selected || character.held_rope == nullptr))
    {
        slot.is_active = false;
        context.changed = true;
    }
    const bool hose_on = slot.item == c_item_data::item_equipment_hose && slot.uses != 0;
    if (hose_on && active_after_take && character.held_rope != nullptr)
        hose_flow(context, *character.held_rope);
    context.loop_volume = context.hose_strength * 0.75f + 0.25f;
    context.loop_pitch = context.hose_strength * 0.1f + 0.9f;
    if (turn.selected && slot.is_active && hose_on && context.hose_strength > hose_loop_threshold)
        held_equipment_play_loop(context, slot, "hose");
}
