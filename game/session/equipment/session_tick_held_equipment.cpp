/*
 * Updates what each character holds once a tick, and separately finds where the local player's
 * charge would be placed. session_tick_held_items takes every live character through slot locks,
 * the held rope, weapon easing and then the pose of the held item, and the later steps read what
 * the earlier ones wrote. The pose is passed on through blend targets and hand values on the
 * character. session_tick_charge_placement casts a ray from the eye and leaves its result in the
 * scene's charge placement record.
 */
#include "game/session/equipment/session_tick_held_equipment.h"

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/physics/mm_physics_ray_hit.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/items/c_item_data.h"
#include "game/session/characters/session_tick_character_pose.h"
#include "game/session/equipment/apply_equipment_slot.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/world/characters/attachments/character_let_go_of_rope.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/ropes/c_scene_ropes.h"
#include "game/world/scene/c_scene.h"

#include <cmath>

namespace
{

// A surface farther than this from the eye gives no placement.
constexpr double charge_reach = 3.0;
constexpr uint32_t charge_ray_group = 0x7f;
constexpr uint32_t charge_ray_mask = 0xdf;
constexpr uint32_t carrying_object = 3;
// The share of a weapon's kick left after each tick.
constexpr float recoil_easing = 0.9f;
// A reload's refill comes this many ticks before its countdown would end the blend.
constexpr uint32_t reload_refill_margin = 6;
// How far an aimed item drops in the first-person view, in metres of its hold's height.
constexpr float first_person_aim_drop = 0.15f;

// These kinds are treated apart twice: a lock does not switch them off, and they are raised only
// while active.
bool is_rope_item(uint32_t kind)
{
    return kind == c_item_data::item_equipment_rope || kind == c_item_data::item_equipment_cable ||
           kind == c_item_data::item_equipment_hose;
}

bool is_swimming(const c_scene_object_character& character)
{
    return character.animator.movement_state == character_animation_swimming;
}

// The slot's lock: an item can not be used from a seat in third person, and one held in both
// hands not while swimming (the speargun and the charge excepted) or on a ladder.
bool slot_use_locked(const c_scene_object_character& character, const c_inventory_item& slot)
{
    if (character.seat != nullptr && character.third_person_view)
        return true;
    if (!c_item_data::get(slot.item).has_flag(item_flag_two_handed))
        return false;
    // The exception covers water alone. On a ladder these items are locked like any other
    // two-handed one, by the last return.
    const bool works_under_water = slot.item == c_item_data::item_equipment_c4 ||
                                   slot.item == c_item_data::item_equipment_speargun ||
                                   slot.item == c_item_data::item_equipment_speargun_ammo;
    if (!works_under_water && is_swimming(character))
        return true;
    return character.ladder != nullptr;
}

// Acts only when a lock begins or ends, so a steady state sends nothing. Both changes switch an
// ordinary item off: a lamp that was on when its holder sat down is still off when the lock lifts,
// and has to be switched on again.
void update_slot_locks(c_game_state_logic& logic, c_event_logic_to_game_queue& events, dynamic_object_data& record,
                       const c_scene_object_character& character)
{
    bool changed = false;
    for (uint32_t i = 0; i < c_character_inventory::slot_count; ++i)
    {
        // A copy is edited and handed to apply_equipment_slot; the slot in the record is not
        // written here.
        c_inventory_item slot = record.inventory_data.slots[i];
        const bool locked = slot_use_locked(character, slot);
        if (locked == slot.is_surpressed)
            continue;
        slot.is_surpressed = locked;
        // A rope, cable or hose stays fixed to what it holds.
        if (!is_rope_item(slot.item))
            slot.is_active = false;
        apply_equipment_slot(logic, events, record, i, slot, {0.0f, 0.0f, 0.0f});
        changed = true;
    }
    if (changed && record.is_local_player)
        events.push_update_inventory_ui(record.inventory_data.get_held_slot_index(false), record.inventory_data.slots);
}

// Where on the hand each kind's end is held, in the hand's frame.
mm_vec3 held_end_offset(uint32_t rope_kind)
{
    switch (rope_kind)
    {
    case rope_kind_cable:
        return {0.01f, -0.04f, 0.08f};
    case rope_kind_hose:
        return {0.02f, -0.02f, 0.04f};
    default:
        return {0.02f, -0.025f, 0.08f};
    }
}

// Keeps the rope's end in the hand as the body moves. The rope is let go as soon as the held slot
// no longer shows the item that matches its kind, for example after another slot is selected.
void update_held_rope(const dynamic_object_data& record, c_scene_object_character& character)
{
    c_rope* rope = character.held_rope;
    if (rope == nullptr)
        return;
    const uint32_t held = record.inventory_data.slots[record.inventory_data.get_held_slot_index(false)].item;
    if (held != item_of_rope_kind(rope->rope_type))
    {
        character_let_go_of_rope(character);
        return;
    }
    // Without a capsule there is no body to attach to, so the rope is kept with its end unchanged.
    if (character.capsule == nullptr)
        return;
    // The hand's place in the world is the character's world transform followed by the hand's
    // attachment matrix.
    const mm_mat4_f64 hand = math_mat4_f64_mul(character.get_world_transform(true, true),
                                               math_mat4_f64_from_mat4(character.attachment_matrices[3]));
    const mm_vec3 offset = held_end_offset(rope->rope_type);
    const mm_vec3_f64 end =
        math_mat4_f64_transform_point(hand, {double(offset.x), double(offset.y), double(offset.z)});
    // The rope wants its end in the capsule's frame, so the point goes from hand to world to
    // capsule. With nothing rotated, a hand at (10, 1, 0) and a capsule at (10, 0, 0), a rope's
    // end lands at (0.02, 0.975, 0.08). World positions stay in double until this difference is
    // small enough for float.
    const mm_vec3_f64 local = math_mat4_f64_inverse_transform_point(character.capsule->get_transform(), end);
    rope->set_held_end_offset({float(local.x), float(local.y), float(local.z)}, character.capsule);
}

void ease_weapon(c_scene_object_character& character)
{
    // Each tick keeps nine tenths, so after 10 ticks about 35 percent of the kick is left.
    character.recoil_offset.x *= recoil_easing;
    character.recoil_offset.y *= recoil_easing;
    character.recoil_offset.z *= recoil_easing;
    if (character.fire_countdown > 0)
        character.fire_countdown -= 1;
    if (character.reload_countdown > 0)
        character.reload_countdown -= 1;
}

// Gives how far the arm is raised, from 0 to 1. The reasons to lower it are tested first and beat
// everything else, then raise_flag beats the carry states. A flashlight held while carrying an
// object gives 0.8, or 1 with raise_flag set; any other item gives 0 there.
float raise_target(const c_scene_object_character& character, const c_inventory_item& slot)
{
    const c_item_data& row = c_item_data::get(slot.item);
    const uint32_t carry = character.carry_state;
    const bool lowered = slot.item == c_item_data::item_none || row.item_class == item_class_outfit ||
                         slot.is_surpressed || (is_rope_item(slot.item) && !slot.is_active) ||
                         (carry == carrying_object && slot.item != c_item_data::item_equipment_flashlight) ||
                         (is_swimming(character) && carry != 0 && carry != carrying_object);
    if (lowered)
        return 0.0f;
    if (character.raise_flag != 0)
        return 1.0f;
    if (carry == carrying_object)
        return 0.8f;
    if (carry == 2)
        return 0.95f;
    return 1.0f;
}

// Turns the held item's data row into the values that pose the arm, and finishes a reload on the
// way. It runs on every peer for every character, so whatever changes the inventory is kept to the
// local one.
void present_held_item(mm_network_api& session, dynamic_object_data& record, c_scene_object_character& character)
{
    c_character_inventory& inventory = record.inventory_data;
    const c_inventory_item& held = inventory.slots[inventory.get_held_slot_index(false)];
    const c_item_data& row = c_item_data::get(held.item);

    c_math_blend_value<float>& reload = character.reload_blend;
    reload.update();
    // True once the blend has settled above zero and the countdown is low enough: with a duration
    // of 20 that is at 26 or less, which leaves time to blend back. Setting the target to 0 below
    // ends the condition, so one reload refills once.
    if (reload.current > 0.0f && reload.current == reload.target &&
        character.reload_countdown <= uint32_t(std::lround(reload.duration)) + reload_refill_margin)
    {
        // Only the holder's own peer refills and sends the requests; the blend goes back on all
        // peers.
        if (character.is_local)
        {
            const bool infinite = game_settings_get_game_mode_settings().infinite_ammo;
            inventory.reload_held_weapon(session.outgoing_requests, held, infinite);
            inventory.load_held_ammo(session.outgoing_requests, held, infinite);
        }
        reload.set_target(0.0f);
    }

    const mm_vec3& recoil = character.recoil_offset;
    const float kick = std::sqrt(recoil.x * recoil.x + recoil.y * recoil.y + recoil.z * recoil.z);
    character.hand_target[0] = row.hand_target_blend;
    character.hand_target[1] = row.hand_target_offset.x;
    character.hand_target[2] = row.hand_target_offset.y;
    // Recoil pulls the hand back along its reach: a kick of 0.1 leaves 80 percent of the row's
    // offset, and the hand returns as ease_weapon shrinks the kick.
    character.hand_target[3] = row.hand_target_offset.z * (1.0f - 2.0f * kick);
    // Seen from the own eye, an aimed item sinks as it is aimed, so its sights come to the eye
    // line instead of standing above it and hiding the view. Its reach stays the row's.
    if (character.is_local && character.first_person)
        character.hand_target[2] -= first_person_aim_drop * character.aim_blend.current;
    character.two_handed = row.has_flag(item_flag_two_handed);
    character.left_hand_offset = row.second_hand_target_offset;

    // Advanced after the hand target was built, so the first-person drop above used the blend as
    // it stood a tick earlier.
    character.aim_blend.set_target(row.has_flag(item_flag_aimed) ? 1.0f : 0.0f);
    character.aim_blend.update();
    const float raise = raise_target(character, held);
    character.raise_blend.set_target(raise);
    // The arm reaches out with the item as far as it is raised; the renderer blends the solved
    // arm into the pose by this value, so without it the item hung at the hip below the view.
    character.reach_blend.set_target(raise);
}

} // namespace

// Rebuilds the placement from nothing each call. The reset comes before every early return, so a
// result from an earlier tick does not outlive the moment the charge leaves the hand or is locked.
void session_tick_charge_placement(c_game_state_logic& logic, c_scene_object_character& local_character)
{
    c_scene& world = *logic.scene;
    charge_placement_record& placement = world.charge_placement;
    placement.reset();
    const dynamic_object_data* record = local_character.owner_record;
    if (record == nullptr)
        return;
    const c_inventory_item& held = record->inventory_data.slots[record->inventory_data.get_held_slot_index(false)];
    if (held.item != c_item_data::item_equipment_c4 || held.is_surpressed)
        return;

    const mm_vec3_f64 from = local_character.get_view_position(local_character.first_person, false);
    // The third column of the camera rotation is taken as the view direction. From (5, 2, 0)
    // looking along (0, 0, 1), the segment ends at (5, 2, 3).
    const mm_vec3& forward = math_mat3_column(logic.camera_rotation, 2);
    const mm_segment_f64 segment{from,
                                 {from.x + charge_reach * forward.x, from.y + charge_reach * forward.y,
                                  from.z + charge_reach * forward.z}};
    mm_queue<mm_physics_ray_hit> hits;
    // All hits are collected, not just one, because some are skipped below. The first usable one
    // in the queue's order is taken.
    world.physics.ray_cast_all(segment, hits, charge_ray_group, charge_ray_mask);
    for (const mm_physics_ray_hit& hit : hits)
    {
        if (hit.object == nullptr)
            continue;
        const void* user = hit.object->get_user_data();
        const physics_owner_head owner = physics_owner_of(user);
        const auto* user_record = static_cast<const physics_user_record*>(user);
        // The ray starts at the holder's eye and may meet the holder's own body, which must not
        // take the charge.
        if (owner.kind == physics_owner_character && user_record->owner == record)
            continue;
        if (owner.kind == physics_owner_vehicle)
        {
            const c_scene_vehicle_body* body = world.vehicles.get_body(owner.id, user_record->index);
            // A vehicle body that can not be found is passed over, and the next hit gets its turn.
            if (body == nullptr)
                continue;
            placement.vehicle_id = owner.id;
            placement.body_id = body->unique_id;
            placement.hit_component = static_cast<c_scene_vehicle_component_base*>(user_record->owner);
        }
        else if (owner.kind == physics_owner_character || owner.kind == physics_owner_creature ||
                 owner.kind == physics_owner_scene_object || owner.kind == physics_owner_animal)
        {
            const auto* object = static_cast<const dynamic_object_data*>(user_record->owner);
            // Only a hit with a record behind it gives an object id. Owners of any other kind
            // leave the vehicle and object ids as the reset left them, and the charge is placed by
            // the hit object and transform alone.
            if (object != nullptr)
                placement.object_id = object->id;
        }
        placement.hit_object = hit.object;
        // The charge's z axis is turned to the surface normal, so it lies flat against what was
        // hit.
        math_mat4_f64_set_rotation_from_z_to_dir(placement.transform, hit.normal);
        math_mat4_f64_translation(placement.transform) = hit.point;
        // Needs the finished rotation and position from above. It holds the placement in the hit
        // object's frame: an unrotated object at (10, 0, 0) hit at (10, 1, 0) gives an offset of
        // (0, 1, 0), which stays right when the object moves.
        placement.relative_transform =
            math_mat4_f64_mul(math_mat4_f64_inverse(hit.object->get_transform()), placement.transform);
        // Set last, so the record counts as valid only when everything else in it is filled in.
        placement.valid = true;
        return;
    }
}

void session_tick_held_items(c_game_state_logic& logic, mm_network_api& session, c_event_logic_to_game_queue& events)
{
    for (dynamic_object_data* record : logic.scene->dynamic_objects.live_records)
    {
        // Live records that are not characters, or have no instance yet, have nothing to hold.
        if (record->instance == nullptr || record->instance->character == nullptr)
            continue;
        c_scene_object_character& character = *record->instance->character;
        // The order matters: raise_target reads the lock set here, and present_held_item reads the
        // recoil and reload countdown that ease_weapon has just moved on.
        update_slot_locks(logic, events, *record, character);
        update_held_rope(*record, character);
        ease_weapon(character);
        // Where the head turns.
        session_tick_head_orientation(logic, character);
        // The first-person eye follows the head the last frame drew; without it the view
        // stays at the capsule's middle, inside the player's own chest.
        character.update_view_correction();
        present_held_item(session, *record, character);
        // The held item points where its holder looks: the local player's camera, the others' bodies.
        character.right_hand_rotation = character.is_local ? logic.camera_rotation
                                                           : math_mat3_from_mat4_f64(character.transform);
        // The compartment the character stands in.
        session_tick_character_compartment(logic, character);
    }
}
