/*
 * Takes one server event and applies it to the local game state by matching its kind number to a
 * handler. The matching case casts the base reference to the concrete event class, reads its
 * fields and passes them to an applier, along with whatever that applier needs from the context,
 * such as the session, resources or the link from logic to game. Two connection kinds bypass the
 * appliers and act on the scene's vehicles and physics directly. The result says whether the event
 * belongs to this route, not whether anything changed: every listed kind gives true, even when a
 * null service or a failed lookup makes it do nothing.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/events/server_to_client_events_creature.h"
#include "engine/net/events/server_to_client_events_environment.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/events/server_to_client_events_session.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/net/events/server_to_client_events_vehicle_component.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/appliers/server_event_routes.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

// event.kind must agree with the object's real class, because the static_casts below have no
// runtime check and a mismatch would read fields from the wrong type. The connection and drill rod
// cases go through scene, which must be set before such an event arrives. The event_kind labels
// have to be compile-time constants with distinct values, so giving two classes listed here the
// same number stops the build instead of misrouting events.
bool c_game_state_logic::apply_routed_event(const c_server_to_client_event& event,
                                            const server_event_applier_context& context)
{
    // A kind number belongs to exactly one event class.
    switch (event.kind)
    {
    case c_server_to_client_event_character_follow_character::event_kind:
    {
        // The cast yields a reference into the caller's event, not a copy. It is sound because
        // this case label has already fixed the concrete class, so a case and its cast must be
        // changed together.
        const auto& follow = static_cast<const c_server_to_client_event_character_follow_character&>(event);
        apply_character_follow_character(context.logic_to_game, context.session, context.application,
                                         context.label_level, follow.character_id_a, follow.character_id_b);
        return true;
    }
    case c_server_to_client_event_attach_character_to_character::event_kind:
    {
        const auto& carry = static_cast<const c_server_to_client_event_attach_character_to_character&>(event);
        // The carrier goes first and the carried character second. Swapping them would reverse who
        // holds whom, and the compiler could not tell if both ids have the same type.
        apply_attach_character_to_character(carry.carrier_id, carry.carried_id);
        return true;
    }
    case c_server_to_client_event_attach_character_to_ladder::event_kind:
    {
        const auto& ladder = static_cast<const c_server_to_client_event_attach_character_to_ladder&>(event);
        // The ladder is described in two ways at once, by vehicle, body and voxel and by
        // ladder_object_id. Both are passed through unexamined, so choosing between them is the
        // applier's job.
        apply_attach_character_to_ladder(ladder.character_id, ladder.vehicle_id, ladder.body_index,
                                         ladder.voxel_position, ladder.ladder_object_id);
        return true;
    }
    case c_server_to_client_event_detach_character_from_ladder::event_kind:
    {
        const auto& ladder = static_cast<const c_server_to_client_event_detach_character_from_ladder&>(event);
        // No ladder is named here, unlike the attach case. If the applier needs to know which one
        // is being left, it has to find out from the character.
        apply_detach_character_from_ladder(ladder.character_id, ladder.velocity);
        return true;
    }
    case c_server_to_client_event_attach_to_handle::event_kind:
    {
        const auto& handle = static_cast<const c_server_to_client_event_attach_to_handle&>(event);
        // This event identifies its actor by peer_id where the ladder and seat events use
        // character_id. The session goes along so that the applier can get from the peer to what
        // it controls; the two kinds of id must not be interchanged.
        apply_attach_to_handle(context.session, handle.peer_id, handle.vehicle_id, handle.body_index,
                               handle.voxel_position, handle.is_right_hand, handle.is_hold, handle.hold_copy);
        return true;
    }
    case c_server_to_client_event_attach_character_to_seat::event_kind:
    {
        const auto& seat = static_cast<const c_server_to_client_event_attach_character_to_seat&>(event);
        apply_attach_character_to_seat(context.session, context.logic_to_game, seat.character_id, seat.vehicle_id,
                                       seat.body_index, seat.voxel_position);
        return true;
    }
    case c_server_to_client_event_detach_character_from_seat::event_kind:
    {
        const auto& seat = static_cast<const c_server_to_client_event_detach_character_from_seat&>(event);
        // Leaving a seat needs the character id alone, while taking one also needs the vehicle,
        // body and voxel.
        apply_detach_character_from_seat(context.session, context.logic_to_game, seat.character_id);
        return true;
    }
    case c_server_to_client_event_pickup_movable_object::event_kind:
    {
        const auto& pickup = static_cast<const c_server_to_client_event_pickup_movable_object&>(event);
        // One event kind covers both directions of is_hold, so an event with is_hold false has to
        // reach the applier too and must not be filtered out here.
        apply_pickup_movable_object(pickup.character_id, pickup.object_id, pickup.is_hold, pickup.hold_point);
        return true;
    }
    case c_server_to_client_event_set_throwing::event_kind:
    {
        const auto& throwing = static_cast<const c_server_to_client_event_set_throwing&>(event);
        apply_set_throwing(context.session, throwing.peer_id, throwing.is_throwing);
        return true;
    }
    case c_server_to_client_event_use_interactable::event_kind:
    {
        const auto& use = static_cast<const c_server_to_client_event_use_interactable&>(event);
        // Start and stop share this kind and differ in is_start alone. Dropping the false case
        // would leave a started interaction without its end.
        apply_use_interactable(context.session, use.peer_id, use.interactable_id, use.is_start);
        return true;
    }
    case c_server_to_client_event_repair_vehicle::event_kind:
    {
        const auto& repair = static_cast<const c_server_to_client_event_repair_vehicle&>(event);
        // context.resources is handed over as a pointer with no null test, in contrast to the
        // tornado case, which tests and dereferences it. A missing resource set therefore reaches
        // this applier as null.
        apply_repair_vehicle(repair.vehicle_id, repair.body_index, repair.voxel_position, repair.repair_position,
                             repair.value, context.resources);
        return true;
    }
    case c_server_to_client_event_use_vehicle_button::event_kind:
    {
        const auto& button = static_cast<const c_server_to_client_event_use_vehicle_button&>(event);
        // Press and release arrive as the same kind. is_release is the last argument, after the
        // press point, and is what tells the two apart.
        apply_use_vehicle_button(button.vehicle_id, button.body_index, button.voxel_position, button.input_value,
                                 button.press_point, button.is_release);
        return true;
    }
    case c_server_to_client_event_set_vehicle_button_float_input::event_kind:
    {
        const auto& keypad = static_cast<const c_server_to_client_event_set_vehicle_button_float_input&>(event);
        // value comes before value_index in this call. logic_to_game is passed as a pointer that
        // may be null, because this case does not test it as the research cases do.
        apply_set_vehicle_button_float_input(keypad.vehicle_id, keypad.body_index, keypad.voxel_position,
                                             keypad.value, keypad.value_index, context.logic_to_game);
        return true;
    }
    case c_server_to_client_event_set_vehicle_tank_level::event_kind:
    {
        const auto& tank = static_cast<const c_server_to_client_event_set_vehicle_tank_level&>(event);
        // The tank, hopper and battery cases address a component the same way, by vehicle, body
        // index and voxel position, followed by the quantity. Tank and hopper also say what the
        // content is; the battery has a charge and no type.
        apply_set_vehicle_tank_level(tank.vehicle_id, tank.body_index, tank.voxel_position, tank.amount,
                                     tank.fluid_type);
        return true;
    }
    case c_server_to_client_event_set_vehicle_hopper_level::event_kind:
    {
        const auto& hopper = static_cast<const c_server_to_client_event_set_vehicle_hopper_level&>(event);
        apply_set_vehicle_hopper_level(hopper.vehicle_id, hopper.body_index, hopper.voxel_position, hopper.amount,
                                       hopper.ore_type);
        return true;
    }
    case c_server_to_client_event_set_vehicle_battery_level::event_kind:
    {
        const auto& battery = static_cast<const c_server_to_client_event_set_vehicle_battery_level&>(event);
        apply_set_vehicle_battery_level(battery.vehicle_id, battery.body_index, battery.voxel_position,
                                        battery.charge);
        return true;
    }
    case c_server_to_client_event_play_equipment_sfx::event_kind:
    {
        const auto& sound = static_cast<const c_server_to_client_event_play_equipment_sfx&>(event);
        // is_start precedes the two factors, so a stop request also carries volume and pitch
        // values.
        apply_play_equipment_sfx(sound.character_id, sound.item_type, sound.sound_name, sound.is_start,
                                 sound.volume_factor, sound.pitch_factor);
        return true;
    }
    case c_server_to_client_event_set_parachute_open::event_kind:
    {
        const auto& e = static_cast<const c_server_to_client_event_set_parachute_open&>(event);
        // From here on, many cases pass the whole context instead of picked members, which leaves
        // the applier to choose the services it uses. The peer is still named by id and has to be
        // resolved there.
        apply_set_parachute_open(e.peer_id, e.is_open, context);
        return true;
    }
    case c_server_to_client_event_transponder_locator_pulse::event_kind:
    {
        const auto& e = static_cast<const c_server_to_client_event_transponder_locator_pulse&>(event);
        apply_transponder_locator_pulse(e.peer_id, context);
        return true;
    }
    case c_server_to_client_event_set_inventory_item::event_kind:
    {
        const auto& e = static_cast<const c_server_to_client_event_set_inventory_item&>(event);
        // play_equip_sound travels with the event, so whether a slot change is audible is decided
        // by the sender and not worked out here.
        apply_set_inventory_item(e.character_id, e.slot_index, e.item, e.play_equip_sound, context);
        return true;
    }
    case c_server_to_client_event_set_active_inventory_slot::event_kind:
    {
        const auto& e = static_cast<const c_server_to_client_event_set_active_inventory_slot&>(event);
        apply_set_active_inventory_slot(e.character_id, e.slot_index, context);
        return true;
    }
    case c_server_to_client_event_on_use_inventory_equipment::event_kind:
    {
        const auto& e = static_cast<const c_server_to_client_event_on_use_inventory_equipment&>(event);
        apply_on_use_inventory_equipment(e.character_id, e.slot_index, e.item, context);
        return true;
    }
    case c_server_to_client_event_set_character_data::event_kind:
    {
        const auto& e = static_cast<const c_server_to_client_event_set_character_data&>(event);
        // This applier gets no context, so it can work only from these values and from the state
        // object's own members.
        apply_set_character_data(e.character_id, e.hit_points, e.is_interactable, e.is_ai);
        return true;
    }
    case c_server_to_client_event_teleport_player::event_kind:
    {
        const auto& e = static_cast<const c_server_to_client_event_teleport_player&>(event);
        // Player teleports are keyed by peer and carry to_ground. The dynamic object case below is
        // keyed by object id and has its own flag, so the two calls are not interchangeable
        // despite their similar shape.
        apply_teleport_player(e.peer_id, e.position, e.to_ground, context);
        return true;
    }
    case c_server_to_client_event_teleport_dynamic_object::event_kind:
    {
        const auto& e = static_cast<const c_server_to_client_event_teleport_dynamic_object&>(event);
        apply_teleport_dynamic_object(e.object_id, e.position, e.flag, context);
        return true;
    }
    case c_server_to_client_event_fast_travel::event_kind:
    {
        const auto& e = static_cast<const c_server_to_client_event_fast_travel&>(event);
        // The event supplies a destination but no peer or character id. Who travels must therefore
        // come from the context or from this state.
        apply_fast_travel(e.destination, e.to_ground, context);
        return true;
    }
    case c_server_to_client_event_play_emote_index::event_kind:
    {
        const auto& e = static_cast<const c_server_to_client_event_play_emote_index&>(event);
        // The applier takes a signed 32-bit index, hence the explicit conversion. Indices from 0
        // to 2147483647 keep their value. No range check against the available emotes happens
        // here.
        apply_play_emote_index(e.peer_id, int32_t(e.emote_index), context);
        return true;
    }
    case c_server_to_client_event_use_wardrobe::event_kind:
    {
        const auto& e = static_cast<const c_server_to_client_event_use_wardrobe&>(event);
        apply_use_wardrobe(e.peer_id, context);
        return true;
    }
    case c_server_to_client_event_leave_wardrobe::event_kind:
    {
        const auto& e = static_cast<const c_server_to_client_event_leave_wardrobe&>(event);
        // The chosen outfit is delivered on leaving. Entering the wardrobe passes the peer alone,
        // so the two events are not mirror images.
        apply_leave_wardrobe(e.peer_id, e.outfit, context);
        return true;
    }
    case c_server_to_client_event_set_vehicle_gun::event_kind:
    {
        const auto& gun = static_cast<const c_server_to_client_event_set_vehicle_gun&>(event);
        apply_set_vehicle_gun(gun.vehicle_id, gun.body_index, gun.voxel_position, gun.ammo_count);
        return true;
    }
    case c_server_to_client_event_use_vehicle_inventory::event_kind:
    {
        const auto& e = static_cast<const c_server_to_client_event_use_vehicle_inventory&>(event);
        // The slot index is the second argument here, directly after the peer. In the three
        // transfer cases that follow it is the fifth, after the voxel position, so a call copied
        // between them needs its arguments reordered.
        apply_use_vehicle_inventory(e.peer_id, e.slot_index, e.vehicle_id, e.body_index, e.voxel_position, context);
        return true;
    }
    case c_server_to_client_event_use_rope_hook::event_kind:
    {
        // The cast applies to event first and .transfer is then read from the result, so t refers
        // to a member inside the event and stays valid as long as the event does. Rope hook, ammo
        // belt and coal share this payload type; the kind number alone decides which applier
        // receives it.
        const vehicle_item_transfer& t = static_cast<const c_server_to_client_event_use_rope_hook&>(event).transfer;
        apply_use_rope_hook(t.peer_id, t.vehicle_id, t.body_index, t.voxel_position, t.slot_index, t.item,
                            t.alternate_way, context);
        return true;
    }
    case c_server_to_client_event_reload_ammo_belt::event_kind:
    {
        const vehicle_item_transfer& t = static_cast<const c_server_to_client_event_reload_ammo_belt&>(event).transfer;
        apply_reload_ammo_belt(t.peer_id, t.vehicle_id, t.body_index, t.voxel_position, t.slot_index, t.item,
                               t.alternate_way, context);
        return true;
    }
    case c_server_to_client_event_load_coal::event_kind:
    {
        const vehicle_item_transfer& t = static_cast<const c_server_to_client_event_load_coal&>(event).transfer;
        apply_load_coal(t.peer_id, t.vehicle_id, t.body_index, t.voxel_position, t.slot_index, t.item,
                        t.alternate_way, context);
        return true;
    }
    case c_server_to_client_event_create_connection::event_kind:
    {
        const auto& connection = static_cast<const c_server_to_client_event_create_connection&>(event);
        // There is no applier in this case: the scene's vehicle collection makes the coupling
        // itself and needs the physics object to do so. Each voxel position must stay with its own
        // vehicle id, a with a and b with b, because a position is passed as belonging to the
        // vehicle before it.
        scene->vehicles.couple_components(scene->physics, connection.vehicle_id_a, connection.voxel_position_a,
                                          connection.vehicle_id_b, connection.voxel_position_b);
        return true;
    }
    case c_server_to_client_event_destroy_connection::event_kind:
    {
        const auto& connection = static_cast<const c_server_to_client_event_destroy_connection&>(event);
        // One end is enough to undo a connection. The other vehicle is not named, so the vehicle
        // collection has to find the partner from this component.
        scene->vehicles.uncouple_component(scene->physics, connection.vehicle_id, connection.voxel_position);
        return true;
    }
    case c_server_to_client_event_purchase_fuel_from_vehicle::event_kind:
    {
        const auto& fuel = static_cast<const c_server_to_client_event_purchase_fuel_from_vehicle&>(event);
        // The tank is chosen by tank_index within the body, not by voxel position as in the tank
        // level case. Amount comes before price.
        apply_purchase_fuel_from_vehicle(fuel.vehicle_id, fuel.body_index, fuel.tank_index, fuel.amount, fuel.price,
                                         fuel.fluid_type);
        return true;
    }
    case c_server_to_client_event_purchase_island::event_kind:
    {
        const auto& purchase = static_cast<const c_server_to_client_event_purchase_island&>(event);
        apply_purchase_island(purchase.cell_x, purchase.cell_z);
        return true;
    }
    case c_server_to_client_event_set_currency::event_kind:
    {
        const auto& currency = static_cast<const c_server_to_client_event_set_currency&>(event);
        apply_set_currency(currency.money, currency.research_points);
        return true;
    }
    case c_server_to_client_event_add_local_research::event_kind:
        // The applier takes a reference, so the pointer has to be tested before it is
        // dereferenced. Without logic_to_game the event is dropped.
        if (context.logic_to_game != nullptr)
            apply_add_local_research(static_cast<const c_server_to_client_event_add_local_research&>(event),
                                     *context.logic_to_game);
        // Returning true stands outside the null test on purpose of the contract: the kind was
        // recognised, so the caller must not try it elsewhere even if nothing was applied.
        return true;
    case c_server_to_client_event_remove_local_research::event_kind:
        if (context.logic_to_game != nullptr)
            apply_remove_local_research(static_cast<const c_server_to_client_event_remove_local_research&>(event),
                                        *context.logic_to_game);
        return true;
    case c_server_to_client_event_unlock_research::event_kind:
        if (context.logic_to_game != nullptr)
            apply_unlock_research(static_cast<const c_server_to_client_event_unlock_research&>(event),
                                  *context.logic_to_game);
        return true;
    case c_server_to_client_event_set_inventory::event_kind:
        // The event is passed whole instead of being unpacked into arguments, so a new field in it
        // reaches the applier without a change to this call.
        apply_set_inventory(static_cast<const c_server_to_client_event_set_inventory&>(event));
        return true;
    case c_server_to_client_event_respawn_character::event_kind:
    {
        const auto& e = static_cast<const c_server_to_client_event_respawn_character&>(event);
        // Respawning is addressed to a peer, while the kill, recover, damage and health cases that
        // follow name a character.
        apply_respawn_character(e.peer_id, e.position, context);
        return true;
    }
    case c_server_to_client_event_kill_character::event_kind:
    {
        const auto& e = static_cast<const c_server_to_client_event_kill_character&>(event);
        apply_kill_character(e.character_id, context);
        return true;
    }
    case c_server_to_client_event_recover_character::event_kind:
    {
        const auto& e = static_cast<const c_server_to_client_event_recover_character&>(event);
        // amount and revive are separate inputs, so a recovery that only adds health and one that
        // also revives come through this one call.
        apply_recover_character(e.character_id, e.amount, e.revive, context);
        return true;
    }
    case c_server_to_client_event_damage_character::event_kind:
    {
        const auto& e = static_cast<const c_server_to_client_event_damage_character&>(event);
        // The order is amount, three flags, two vectors, then the context. Arguments of equal type
        // that trade places would still compile, so check any change against the applier's
        // parameter list.
        apply_damage_character(e.character_id, e.amount, e.flag_a, e.flag_b, e.flag_c, e.vector_a, e.vector_b,
                               context);
        return true;
    }
    case c_server_to_client_event_sync_character_health::event_kind:
    {
        const auto& e = static_cast<const c_server_to_client_event_sync_character_health&>(event);
        // is_damaged comes before the health value. These are the synchronised values themselves,
        // passed on without being compared with the local ones.
        apply_sync_character_health(e.character_id, e.is_damaged, e.health, e.incapacitation_ticks, e.oxygen,
                                    e.temperature);
        return true;
    }
    case c_server_to_client_event_reload_handheld_equipment::event_kind:
    {
        const auto& e = static_cast<const c_server_to_client_event_reload_handheld_equipment&>(event);
        apply_reload_handheld_equipment(e.character_id, e.reload_ticks);
        return true;
    }
    case c_server_to_client_event_set_animal_dragging::event_kind:
    {
        const auto& dragging = static_cast<const c_server_to_client_event_set_animal_dragging&>(event);
        apply_set_animal_dragging(dragging.object_id, dragging.vehicle_id, dragging.is_dragging);
        return true;
    }
    case c_server_to_client_event_update_transponder_locator::event_kind:
    {
        const auto& locator = static_cast<const c_server_to_client_event_update_transponder_locator&>(event);
        // The voxel position leads here and the vehicle follows, the reverse of most component
        // calls. The body is given as body_id, not body_index; do not substitute one for the
        // other.
        apply_update_transponder_locator(locator.voxel_position, locator.vehicle_id, locator.body_id);
        return true;
    }
    case c_server_to_client_event_set_manual_door::event_kind:
    {
        const auto& door = static_cast<const c_server_to_client_event_set_manual_door&>(event);
        // is_sliding comes before is_open, so the kind of door is given first and its state
        // second.
        apply_set_manual_door(door.vehicle_id, door.body_index, door.voxel_position, door.is_sliding, door.is_open);
        return true;
    }
    case c_server_to_client_event_activate_radar_detector::event_kind:
        apply_activate_radar_detector(
            static_cast<const c_server_to_client_event_activate_radar_detector&>(event).vehicle_id);
        return true;
    case c_server_to_client_event_extinguish_vehicle_body_fire::event_kind:
    {
        const auto& fire = static_cast<const c_server_to_client_event_extinguish_vehicle_body_fire&>(event);
        // The whole body is addressed by body_id, with no voxel position, so the call cannot
        // single out one spot on it.
        apply_extinguish_vehicle_body_fire(fire.vehicle_id, fire.body_id);
        return true;
    }
    case c_server_to_client_event_update_drill_rod_constraints::event_kind:
    {
        // The event carries just an object id, so the record has to be looked up. find gives null
        // when the scene holds no such object, for example when it is not present on this peer.
        dynamic_object_data* record = scene->dynamic_objects.find(
            static_cast<const c_server_to_client_event_update_drill_rod_constraints&>(event).object_id);
        // The null test must come first, since && then skips the type read. The type test guards
        // against an id that belongs to some other sort of object: if object 7 exists but is not a
        // drill rod, nothing is applied and the event still counts as handled.
        if (record != nullptr && record->type == dynamic_object_type_drill_rod)
            apply_update_drill_rod_constraints(*record);
        return true;
    }
    case c_server_to_client_event_component_drill_rod_constraint::event_kind:
    {
        const auto& link = static_cast<const c_server_to_client_event_component_drill_rod_constraint&>(event);
        // The four values keep their order a to d, followed by the position and the flag. Their
        // meaning is settled in the applier, so keep this order in step with its parameters.
        apply_component_drill_rod_constraint(link.value_a, link.value_b, link.value_c, link.value_d,
                                             link.voxel_position, link.flag);
        return true;
    }
    case c_server_to_client_event_remove_drill_rod_data::event_kind:
        apply_remove_drill_rod_data(static_cast<const c_server_to_client_event_remove_drill_rod_data&>(event).value);
        return true;
    case c_server_to_client_event_spawn_fish::event_kind:
        // The four fish kinds pass their event whole. Damage alone also receives the application
        // from the context.
        apply_spawn_fish(static_cast<const c_server_to_client_event_spawn_fish&>(event));
        return true;
    case c_server_to_client_event_despawn_fish::event_kind:
        apply_despawn_fish(static_cast<const c_server_to_client_event_despawn_fish&>(event));
        return true;
    case c_server_to_client_event_sync_fish::event_kind:
        apply_sync_fish(static_cast<const c_server_to_client_event_sync_fish&>(event));
        return true;
    case c_server_to_client_event_damage_fish::event_kind:
        apply_damage_fish(static_cast<const c_server_to_client_event_damage_fish&>(event), context.application);
        return true;
    case c_server_to_client_event_spawn_rogue_wave::event_kind:
        apply_spawn_rogue_wave(static_cast<const c_server_to_client_event_spawn_rogue_wave&>(event));
        return true;
    case c_server_to_client_event_spawn_tornado::event_kind:
        // The applier needs a real resources object because it takes a reference. Without one no
        // tornado is created, yet the event is still reported as handled.
        if (context.resources != nullptr)
            apply_spawn_tornado(static_cast<const c_server_to_client_event_spawn_tornado&>(event).position,
                                *context.resources);
        return true;
    case c_server_to_client_event_despawn_tornado::event_kind:
        // Nothing is read from the event, so no cast is needed. The call cannot say which tornado
        // to remove; that is left to the state's own data.
        apply_despawn_tornado();
        return true;
    case c_server_to_client_event_spawn_meteor::event_kind:
    {
        const auto& meteor = static_cast<const c_server_to_client_event_spawn_meteor&>(event);
        // raises_tsunami is taken from the event and not derived from size or position here, so
        // this peer follows the server's decision.
        apply_spawn_meteor(meteor.position, meteor.velocity, meteor.size, meteor.raises_tsunami);
        return true;
    }
    case c_server_to_client_event_meteor_impact::event_kind:
    {
        const auto& impact = static_cast<const c_server_to_client_event_meteor_impact&>(event);
        apply_meteor_impact(impact.position, impact.magnitude, impact.flag);
        return true;
    }
    case c_server_to_client_event_spawn_volcanic_eruption::event_kind:
    {
        const auto& eruption = static_cast<const c_server_to_client_event_spawn_volcanic_eruption&>(event);
        // The two components are passed separately, element 0 first. Both are converted to signed
        // 32-bit integers, and any fractional part would be cut toward zero.
        apply_spawn_volcanic_eruption(int32_t(eruption.volcano[0]), int32_t(eruption.volcano[1]));
        return true;
    }
    case c_server_to_client_event_spawn_emp::event_kind:
    {
        const auto& emp = static_cast<const c_server_to_client_event_spawn_emp&>(event);
        // The inner radius precedes the outer one. No check here makes sure that it is the smaller
        // of the two.
        apply_spawn_emp(emp.position, emp.strength, emp.inner_radius, emp.outer_radius);
        return true;
    }
    case c_server_to_client_event_spawn_explosion::event_kind:
    {
        const auto& explosion = static_cast<const c_server_to_client_event_spawn_explosion&>(event);
        apply_spawn_explosion(explosion.position, explosion.magnitude, explosion.value);
        return true;
    }
    case c_server_to_client_event_set_master_data::event_kind:
    {
        // The pair holds the peer in first and the mode in second. The narrowing keeps the
        // remainder modulo 65536: a first value of 65541 (0x10005) becomes peer 5, and values up
        // to 65535 pass unchanged.
        const auto& master = static_cast<const c_server_to_client_event_set_master_data&>(event);
        // Receivers read the peer id from the low 16 bits.
        apply_set_master_data(context.session, uint16_t(master.peer_and_mode.first), master.peer_and_mode.second);
        return true;
    }
    case c_server_to_client_event_strike_lightning::event_kind:
        // Only the position is needed from the event, so it is read straight off the cast. The
        // session follows it, whereas other calls that take the session put it first.
        apply_strike_lightning(static_cast<const c_server_to_client_event_strike_lightning&>(event).position,
                               context.session);
        return true;
    case c_server_to_client_event_launch_flare::event_kind:
    {
        const auto& flare = static_cast<const c_server_to_client_event_launch_flare&>(event);
        apply_launch_flare(flare.position, flare.velocity, flare.strength);
        return true;
    }
    case c_server_to_client_event_play_sfx::event_kind:
        apply_play_sfx(static_cast<const c_server_to_client_event_play_sfx&>(event));
        return true;
    // This is the one path that can return false, and it does so when the kind is not a routed
    // one, which tells the caller that the event is still unhandled. The cases above do not
    // consult is_routed_server_event_kind, so a kind with a case here is reported as handled
    // whatever that function says.
    default:
        // A routed kind without its applier in this build changes nothing here, as an event
        // whose target this peer lacks; the caller must not apply it another way.
        return is_routed_server_event_kind(event.kind);
    }
}
