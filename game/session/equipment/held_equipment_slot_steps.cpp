/*
 * Runs one tick of one inventory slot according to its item. held_equipment_slot_step picks the
 * step, which compares the slot as it is now with `was_active`, its state before the step, and
 * then spends charge, sprays, fires or sends a request. Results meant for later go into the shared
 * context: `changed`, the loop to play and the transponder flags. Work is often split by peer,
 * with the owner spending the charge while the visible or audible part also runs for other peers'
 * characters. Returning false ends the slot's turn early.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/services/items/c_item_data.h"
#include "game/session/equipment/fire_projectile.h"
#include "game/session/equipment/held_equipment_context.h"
#include "game/session/equipment/item_charge_drain.h"
#include "game/session/equipment/session_weapons_allowed.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_inventory_ui_compass.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/world/characters/attachments/vehicle_attachment_of.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float two_pi = 6.2831855f;
constexpr float degrees_per_radian = 57.295776f;
// Night vision eases a hundredth of the way to its battery's level each tick.
constexpr float night_vision_ease = 0.01f;
constexpr uint32_t carrying_object = 3;
// The projectile kinds of the two automatic weapons.
constexpr uint32_t projectile_smg = 4;
constexpr uint32_t projectile_rifle = 5;

void parachute_step(held_equipment_context& context)
{
    c_scene_object_character& character = context.character;
    // In the air and out of the water there is nothing to do; either touching ground or getting
    // wet ends the flight.
    if (!character.is_on_ground && !(character.submersion > 0.0f))
        return;
    context.record.is_parachute_active = false;
    // Only the owner asks; other peers hear the answer.
    if (context.record.is_parachute_open && character.is_local)
    {
        // The open flag is not cleared here, so the request is repeated each tick until the flag
        // changes elsewhere.
        auto* request = new c_client_to_server_request_set_parachute_open;
        request->is_open = false;
        context.session.outgoing_requests.push(request);
    }
}

void compass_step(held_equipment_context& context)
{
    const mm_mat3& view = context.logic.view_rotation_smoothed;
    // Elements 6 and 8 are taken without 7, which leaves the part of the view that gives a
    // heading.
    mm_vec2 v{-view.m[6], -view.m[8]};
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // Looking straight up or down can leave no length, and the fixed direction then avoids a
    // division by zero.
    v = length > 0.0f ? mm_vec2{v.x / length, v.y / length} : mm_vec2{1.0f, 0.0f};
    float angle = math_vec2_signed_angle(v, mm_vec2{0.0f, -1.0f});
    // The signed angle is brought into a full turn: -1 radian becomes 5.283, which is sent as 302
    // degrees after the fraction is cut off.
    if (angle < 0.0f)
        angle += two_pi;
    context.events.push(new c_event_logic_to_game_update_inventory_ui_compass(int32_t(angle * degrees_per_radian)));
}

void extinguisher_step(held_equipment_context& context, held_slot_turn& turn)
{
    // Goes by the state before this step, so the tick that uses up the charge still sprays, while
    // the loop below needs the item to be on still.
    if (turn.was_active)
    {
        if (context.character.is_local)
            item_spend_charge(turn.slot, turn.drain);
        held_equipment_spray(context, -0.03, -0.09, 0.25, 0.5f);
        context.changed = true;
    }
    if (turn.selected && turn.slot.is_active)
        held_equipment_play_loop(context, turn.slot, "primary");
}

// Lights and transponders that the water switches on; a strobe also goes off on land.
void water_switch(held_equipment_context& context, held_slot_turn& turn, bool switches_off)
{
    // The water switch works only in the mode where `uses` is 1; in any other the item stays as
    // its holder set it.
    if (turn.slot.uses != 1)
        return;
    const bool wet = context.character.submersion > 0.0f;
    // `was_active` keeps its old value after this, so within this tick the slot can be on while
    // `was_active` is false.
    if (!turn.was_active && wet)
    {
        turn.slot.is_active = true;
        context.changed = true;
    }
    else if (switches_off && turn.slot.is_active && !wet)
    {
        turn.slot.is_active = false;
        context.changed = true;
    }
}

bool strobe_step(held_equipment_context& context, held_slot_turn& turn)
{
    // The switch runs first, so a strobe that the water has just turned on spends charge in the
    // same tick, and one just turned off spends none.
    water_switch(context, turn, true);
    if (!turn.slot.is_active)
        return true;
    // Another peer's strobe ends its turn here when lit; an unlit one has already returned true.
    if (!context.character.is_local)
        return false;
    item_spend_charge(turn.slot, turn.drain);
    context.changed = true;
    return true;
}

void transponder_step(held_equipment_context& context, held_slot_turn& turn)
{
    water_switch(context, turn, false);
    if (turn.slot.is_active)
    {
        // Noted before the charge is spent, whereas `transponder_on` below is read from the slot
        // afterwards, so the two tell apart the state before and after the spending.
        context.transponder_present = true;
        if (context.character.is_local)
        {
            item_spend_charge(turn.slot, turn.drain);
            context.changed = true;
        }
    }
    if (turn.slot.is_active)
        context.transponder_on = true;
}

void torch_step(held_equipment_context& context, held_slot_turn& turn)
{
    c_inventory_item& slot = turn.slot;
    // Gas, repairs and going out are handled by the owner alone; for other peers' characters only
    // the loop at the end can run.
    if (turn.was_active && slot.oxygen > 0.0f && context.character.is_local)
    {
        // This torch goes out in water without burning gas that tick. The underwater torch does
        // not match the test and burns on.
        if (slot.item == c_item_data::item_equipment_welding_torch && context.character.submersion > 0.0f)
            slot.is_active = false;
        else
        {
            // The whole part is compared before and after the burn. With 5.02 of gas and a drain
            // of 0.05 it falls from 5 to 4 and a repair is due; the next tick, from 4.97 to 4.92,
            // brings none.
            const float before = std::floor(slot.oxygen);
            slot.oxygen = std::max(0.0f, slot.oxygen - turn.drain);
            // A repair for every whole unit of gas burnt on a block of a vehicle.
            const c_scene_vehicle_component_base* block = context.logic.hovered_component;
            if (std::floor(slot.oxygen) != before && block != nullptr)
            {
                // A block that is not attached to a vehicle has no address to send, so that unit
                // of gas brings no repair.
                const c_vehicle_attachment at = vehicle_attachment_of(*block);
                if (at.is_attached)
                    context.session.outgoing_requests.push_repair_vehicle(at.vehicle_id, at.body_index,
                                                                          at.voxel_position, context.logic.aim_point);
            }
            if (slot.oxygen <= 0.0f)
                slot.is_active = false;
        }
        context.changed = true;
    }
    // Reads the slot after the burn, so a torch that has just gone out no longer asks for its
    // loop.
    if (turn.selected && slot.is_active)
        held_equipment_play_loop(context, slot, "primary");
}

void automatic_fire(held_equipment_context& context, held_slot_turn& turn)
{
    c_scene_object_character& character = context.character;
    c_inventory_item& slot = turn.slot;
    // A shot needs the weapon on, at least one round and both countdowns at 0. The round test also
    // keeps `uses` from going below 0.
    if (!session_weapons_allowed(context.world) || !slot.is_active || slot.uses < 1 || character.fire_countdown != 0 ||
        character.reload_countdown != 0 || character.carry_state == carrying_object)
        return;
    const bool smg = slot.item == c_item_data::item_equipment_smg;
    // Sets the wait until the next shot, shorter for the smg than for the rifle.
    character.fire_countdown = smg ? 3 : 7;
    slot.uses -= 1;
    // Called for other peers' characters too, where fire_projectile returns at once; the round,
    // the countdown and the recoil still change for them here.
    if (smg)
        fire_projectile(context.logic, context.session, context.events, character, {0.0f, 0.0f, 0.35f}, 650.0f,
                        0.005f, projectile_smg);
    else
        fire_projectile(context.logic, context.session, context.events, character, {0.0f, 0.0f, 0.45f}, 800.0f,
                        0.0025f, projectile_rifle);
    // The recoil is added after the shot, so it widens the cone of the following shots and not of
    // this one. These draws also come after the two that fire_projectile makes for the owner.
    const float u1 = float(character.random_state.next()) / 32767.0f;
    const float u2 = float(character.random_state.next()) / 32767.0f;
    // The z part is even to both sides, from -0.015 to 0.015, while the y part below always goes
    // down, by 0.0075 to 0.015.
    character.recoil_offset.z += 0.03f * u1 - 0.015f;
    character.recoil_offset.y += -0.5f * (0.015f * u2 + 0.015f);
    context.changed = true;
    if (character.is_local)
        context.session.outgoing_requests.push_play_equipment_sfx(slot.item, mm_string("primary"), true, 1.0f, 1.0f);
}

} // namespace

bool held_equipment_slot_step(held_equipment_context& context, held_slot_turn& turn)
{
    c_scene_object_character& character = context.character;
    c_inventory_item& slot = turn.slot;
    switch (slot.item)
    {
    case c_item_data::item_outfit_parachute:
        parachute_step(context);
        break;
    case c_item_data::item_equipment_cable:
    case c_item_data::item_equipment_hose:
    case c_item_data::item_equipment_rope:
        held_equipment_rope_step(context, turn);
        break;
    case c_item_data::item_equipment_compass:
        // The heading comes from this peer's own view, so it means nothing for another peer's
        // character.
        if (!character.is_local)
            return false;
        compass_step(context);
        break;
    case c_item_data::item_equipment_fire_extinguisher:
        extinguisher_step(context, turn);
        break;
    case c_item_data::item_equipment_flashlight:
        if (!character.is_local)
            return false;
        if (turn.was_active)
        {
            item_spend_charge(slot, turn.drain);
            context.changed = true;
        }
        break;
    case c_item_data::item_equipment_night_vision_binoculars:
        if (!character.is_local)
            return false;
        if (turn.was_active)
        {
            float& level = context.logic.night_vision_level;
            // The target is the battery's charge over 10, held to 1. From level 0 with a charge of
            // 10 or more, the first tick gives 0.01 and the second 0.0199; with a charge of 5 the
            // level nears 0.5. It is read before this tick's charge is spent.
            level += night_vision_ease * (std::clamp(slot.oxygen / 10.0f, 0.0f, 1.0f) - level);
            item_spend_charge(slot, turn.drain);
            context.changed = true;
        }
        break;
    case c_item_data::item_equipment_radio:
        held_equipment_radio_step(context, turn);
        break;
    case c_item_data::item_equipment_radio_signal_locator:
        if (turn.was_active)
        {
            // The two tests are separate: the owner pays for the charge, while the host works out
            // the pulses for each character and reports them. A host using its own locator does
            // both.
            if (character.is_local)
            {
                item_spend_charge(slot, turn.drain);
                context.changed = true;
            }
            if (context.host)
                held_equipment_locator_step(context);
        }
        break;
    case c_item_data::item_equipment_remote_control:
        // Looks at the slot's present state, unlike the cases that go by `was_active`, and a
        // remote control with `uses` at -1 spends nothing.
        if (slot.uses != -1 && slot.oxygen > 0.0f && slot.is_active)
        {
            item_spend_charge(slot, turn.drain);
            context.changed = true;
        }
        break;
    case c_item_data::item_equipment_strobe_light:
    case c_item_data::item_equipment_strobe_light_infrared:
        return strobe_step(context, turn);
    case c_item_data::item_equipment_transponder:
        transponder_step(context, turn);
        break;
    case c_item_data::item_equipment_underwater_welding_torch:
    case c_item_data::item_equipment_welding_torch:
        torch_step(context, turn);
        break;
    case c_item_data::item_equipment_geiger_counter:
        if (turn.was_active)
        {
            if (character.is_local)
            {
                item_spend_charge(slot, turn.drain);
                context.changed = true;
            }
            // Runs for other peers' characters as well, so their counters click here too, while
            // only the owner spends the charge.
            held_equipment_geiger_step(context, turn);
        }
        break;
    case c_item_data::item_equipment_smg:
    case c_item_data::item_equipment_rifle:
        automatic_fire(context, turn);
        break;
    case c_item_data::item_equipment_dog_whistle:
        // The whistle must be both held and on before this tick; each such tick adds 0.016, so 50
        // ticks make 0.8.
        if (turn.selected && turn.was_active)
        {
            character.whistle_hold_time += 0.016f;
            held_equipment_play_loop(context, slot, "primary");
        }
        break;
    default:
        break;
    }
    // Items without a case of their own also end here, so the rest of their turn goes on as usual.
    return true;
}
