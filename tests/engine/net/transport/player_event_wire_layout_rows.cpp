/*
 * Builds the table of wire layouts for session, character and inventory events. Each row ties a
 * message type to its kind number and to a function that passes the message's fields to a
 * wire_layout one after another, so the order of the calls is the order of the fields. Shared
 * shapes are written once: the item transfer block here, and helpers such as vehicle_component and
 * creative_settings that the request rows use too. Rows are grouped by subject and not by number,
 * so the kind has to be read from the row and not from its position.
 */
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/events/server_to_client_events_session.h"

#include "message_wire_layout_rows.h"

namespace
{

// Kinds 32 to 34 share one block.
const auto event_item_transfer = [](auto& e, wire_layout& w) {
    // The fields sit in a nested transfer struct, unlike the matching requests, which hold them
    // directly. Being generic, the lambda fits any event with such a member, and three rows below
    // pass it as it is.
    vehicle_item_transfer& t = e.transfer;
    w.u16(t.peer_id);
    // vehicle_component visits its own fields first and then returns the layout, which lets the
    // slot, item and flag follow in the same chain. Apart from the leading peer id, this is the
    // order of request kinds 80 to 82.
    vehicle_component(t, w).u32(t.slot_index).item(t.item).boolean(t.alternate_way);
};

} // namespace

// Returns a new vector by value on each call. The braced list copies its elements into the vector,
// so a row must stay copyable, and rows for different event types share one element type based on
// c_server_to_client_event. A new row needs its kind number written out, since nothing here
// derives it; no_payload stands in for the function when an event has no fields to visit.
std::vector<wire_layout_row<c_server_to_client_event>> player_event_wire_layout_rows()
{
    return {
        // Session, chat and presentation.
        event_row<c_server_to_client_event_chat_message>(1, [](auto& e, wire_layout& w) {
            // Two neighbouring strings: swapping them would still compile, so the order has to be
            // kept by hand. The same goes for any run of fields of one type in this table.
            w.string(e.text).string(e.sender);
        }),
        event_row<c_server_to_client_event_voice_message>(2, [](auto& e, wire_layout& w) {
            // The request for voice, kind 3, carries just the buffer and the sample rate; the
            // text, speaker, range, position, signal and radio flag exist in the event alone.
            // Splitting the chain over two statements changes nothing, because w is a reference to
            // the same layout.
            w.buffer(e.voice_data).string(e.text).u32(e.sample_rate).u32(e.speaker).f32(e.range).vec3f(e.position);
            w.f32(e.signal).boolean(e.is_radio);
        }),
        event_row<c_server_to_client_event_player_connected>(3, [](auto& e, wire_layout& w) {
            w.u16(e.peer_id).string(e.name).boolean(e.no_name_tag).boolean(e.admin).boolean(e.authorised);
        }),
        event_row<c_server_to_client_event_player_disconnected>(4, [](auto& e, wire_layout& w) { w.u16(e.peer_id); }),
        event_row<c_server_to_client_event_set_net_stats>(5, [](auto& e, wire_layout& w) {
            // The peer id comes second here, after network_rate, while many other events begin
            // with it.
            w.u32(e.network_rate).u16(e.peer_id).u32(e.client_rate).u32(e.client_updates_waiting);
            // The reserved field is visited like the others; dropping it would move delay_ticks
            // and round_trip_ms forward.
            w.u32(e.client_statistic_3).u32(e.reserved).u32(e.delay_ticks).u32(e.round_trip_ms);
        }),
        event_row<c_server_to_client_event_spawn_player>(6, [](auto& e, wire_layout& w) {
            w.u16(e.peer_id).u32(e.object_id).buffer(e.data);
        }),
        event_row<c_server_to_client_event_set_camera_position>(8, [](auto& e, wire_layout& w) {
            w.vec3f(e.position).quat(e.rotation);
        }),
        event_row<c_server_to_client_event_notify_ready_to_spawn>(9, no_payload),
        event_row<c_server_to_client_event_set_peer_transform>(11, [](auto& e, wire_layout& w) {
            // A vec3d position, where the camera event above uses vec3f. Request kind 45 sends two
            // positions before the same vehicle and body fields; this event has one.
            w.u16(e.peer_id).vec3d(e.position).u32(e.vehicle_id).u32(e.body_index);
        }),
        event_row<c_server_to_client_event_set_master_data>(116, [](auto& e, wire_layout& w) {
            // The pair is visited as two u32 values, first and then second, in the same way as
            // request kind 64.
            w.u32(e.peer_and_mode.first).u32(e.peer_and_mode.second);
        }),
        event_row<c_server_to_client_event_add_hud_notification>(120, [](auto& e, wire_layout& w) {
            w.string(e.title).string(e.text).u32(e.notification_type);
        }),
        event_row<c_server_to_client_event_sync_creative_menu_settings>(133, [](auto& e, wire_layout& w) {
            w.creative_settings(e.settings);
        }),
        event_row<c_server_to_client_event_update_peer_data>(138, [](auto& e, wire_layout& w) {
            // These are the flags that end the player_connected event, without the name and
            // no_name_tag that stand before them there.
            w.u16(e.peer_id).boolean(e.admin).boolean(e.authorised);
        }),
        event_row<c_server_to_client_event_set_popup>(139, [](auto& e, wire_layout& w) {
            w.string(e.name).boolean(e.is_show).boolean(e.in_world).string(e.text);
            // The four elements are visited one by one with no count before them, so their number
            // is a fixed part of the layout.
            w.f32(e.place[0]).f32(e.place[1]).f32(e.place[2]).f32(e.place[3]);
            w.u32(e.ui_id).u32(e.vehicle_id).u32(e.object_id);
        }),
        event_row<c_server_to_client_event_remove_popup>(140, [](auto& e, wire_layout& w) { w.u32(e.ui_id); }),
        event_row<c_server_to_client_event_create_popup>(141, [](auto& e, wire_layout& w) { w.u32(e.ui_id); }),
        event_row<c_server_to_client_event_set_audio_mood>(170, [](auto& e, wire_layout& w) { w.u32(e.mood); }),

        // Characters and their input.
        event_row<c_server_to_client_event_set_input>(7, [](auto& e, wire_layout& w) {
            w.u16(e.peer_id).input(e.input);
        }),
        event_row<c_server_to_client_event_set_input_buttons>(162, [](auto& e, wire_layout& w) {
            // The low half goes before the high half, as in request kind 97; both are u64, so a
            // swap would compile and exchange the two sets of bits.
            w.u16(e.peer_id).u64(e.action_bits.low).u64(e.action_bits.high);
        }),
        event_row<c_server_to_client_event_set_input_axis>(163, [](auto& e, wire_layout& w) {
            // The axis index takes a u8, whereas slot indexes in this table take a u32.
            w.u16(e.peer_id).u8(e.axis_index).f32(e.axis_value);
        }),
        event_row<c_server_to_client_event_set_input_move>(164, [](auto& e, wire_layout& w) {
            w.u16(e.peer_id).f32(e.move.x).f32(e.move.y).f32(e.view_angles.x).f32(e.view_angles.y);
        }),
        event_row<c_server_to_client_event_set_input_ai>(156, [](auto& e, wire_layout& w) {
            w.u32(e.character_id);
            // This row visits no count: the size of ai_inputs alone decides how many booleans
            // follow, so changing that size changes the layout with no edit here. The bool& needs
            // a mutable event and real bool elements.
            for (bool& input : e.ai_inputs)
                w.boolean(input);
        }),
        event_row<c_server_to_client_event_set_sleep>(10, [](auto& e, wire_layout& w) { w.boolean(e.value); }),
        event_row<c_server_to_client_event_set_animation_state>(12, [](auto& e, wire_layout& w) {
            w.u16(e.peer_id).u16(e.animation_a).u16(e.animation_b);
            w.boolean(e.flag_a).boolean(e.flag_b).boolean(e.flag_c).boolean(e.flag_d);
        }),
        event_row<c_server_to_client_event_set_throwing>(22, [](auto& e, wire_layout& w) {
            w.u16(e.peer_id).boolean(e.is_throwing);
        }),
        event_row<c_server_to_client_event_set_parachute_open>(31, [](auto& e, wire_layout& w) {
            w.u16(e.peer_id).boolean(e.is_open);
        }),
        event_row<c_server_to_client_event_set_character_data>(40, [](auto& e, wire_layout& w) {
            w.u32(e.character_id).f32(e.hit_points).boolean(e.is_interactable).boolean(e.is_ai);
        }),
        event_row<c_server_to_client_event_play_emote_index>(92, [](auto& e, wire_layout& w) {
            w.u16(e.peer_id).u32(e.emote_index);
        }),
        event_row<c_server_to_client_event_use_wardrobe>(93, [](auto& e, wire_layout& w) { w.u16(e.peer_id); }),
        event_row<c_server_to_client_event_leave_wardrobe>(94, [](auto& e, wire_layout& w) {
            w.u16(e.peer_id).buffer(e.outfit);
        }),
        event_row<c_server_to_client_event_character_follow_character>(13, [](auto& e, wire_layout& w) {
            w.u16(e.peer_id).u32(e.character_id_a).u32(e.character_id_b);
        }),
        event_row<c_server_to_client_event_attach_character_to_character>(14, [](auto& e, wire_layout& w) {
            w.u16(e.peer_id).u32(e.carrier_id).u32(e.carried_id);
        }),
        event_row<c_server_to_client_event_attach_character_to_ladder>(15, [](auto& e, wire_layout& w) {
            w.u16(e.peer_id).u32(e.character_id);
            // The ladder id is signed, unlike the other object ids in these rows, and follows the
            // vehicle component fields.
            vehicle_component(e, w).s32(e.ladder_object_id);
        }),
        event_row<c_server_to_client_event_detach_character_from_ladder>(16, [](auto& e, wire_layout& w) {
            w.u16(e.peer_id).u32(e.character_id).vec3f(e.velocity);
        }),
        event_row<c_server_to_client_event_attach_to_handle>(17, [](auto& e, wire_layout& w) {
            w.u16(e.peer_id);
            vehicle_component(e, w).boolean(e.is_hold).boolean(e.hold_copy).boolean(e.is_right_hand);
        }),
        // The character id before the peer id.
        event_row<c_server_to_client_event_attach_character_to_seat>(18, [](auto& e, wire_layout& w) {
            w.u32(e.character_id).u16(e.peer_id);
            vehicle_component(e, w);
        }),
        event_row<c_server_to_client_event_detach_character_from_seat>(19, [](auto& e, wire_layout& w) {
            // Here the peer id leads again, the reverse of the attach event above. The two ids
            // differ in width, so copying the order from one row to the other would shift the
            // bytes.
            w.u16(e.peer_id).u32(e.character_id);
        }),
        event_row<c_server_to_client_event_use_interactable>(20, [](auto& e, wire_layout& w) {
            w.u16(e.peer_id).u32(e.interactable_id).boolean(e.is_start);
        }),
        event_row<c_server_to_client_event_pickup_movable_object>(21, [](auto& e, wire_layout& w) {
            // Begins with a character id and has no peer id; the steps equal those of request kind
            // 6.
            w.u32(e.character_id).u32(e.object_id).boolean(e.is_hold).vec3f(e.hold_point);
        }),
        event_row<c_server_to_client_event_teleport_player>(82, [](auto& e, wire_layout& w) {
            w.u16(e.peer_id).vec3d(e.position).boolean(e.to_ground);
        }),
        event_row<c_server_to_client_event_fast_travel>(91, [](auto& e, wire_layout& w) {
            w.vec3d(e.destination).boolean(e.to_ground);
        }),
        event_row<c_server_to_client_event_respawn_character>(96, [](auto& e, wire_layout& w) {
            w.u16(e.peer_id).vec3d(e.position);
        }),
        event_row<c_server_to_client_event_kill_character>(97, [](auto& e, wire_layout& w) { w.u32(e.character_id); }),
        event_row<c_server_to_client_event_recover_character>(98, [](auto& e, wire_layout& w) {
            w.u32(e.character_id).f32(e.amount).boolean(e.revive);
        }),
        event_row<c_server_to_client_event_damage_character>(99, [](auto& e, wire_layout& w) {
            // The three flags stand between the amount and the two vectors, so neither the flags
            // nor the vectors can be moved to the front as a group.
            w.u32(e.character_id).f32(e.amount).boolean(e.flag_a).boolean(e.flag_b).boolean(e.flag_c);
            w.vec3f(e.vector_a).vec3f(e.vector_b);
        }),
        event_row<c_server_to_client_event_sync_character_health>(100, [](auto& e, wire_layout& w) {
            // Same steps as request kind 55, including the signed tick count, so a change to one
            // side's health fields belongs in both tables.
            w.u32(e.character_id).boolean(e.is_damaged).f32(e.health).s32(e.incapacitation_ticks);
            w.f32(e.oxygen).f32(e.temperature);
        }),

        // Inventory, equipment and weapons.
        event_row<c_server_to_client_event_set_inventory_item>(36, [](auto& e, wire_layout& w) {
            w.u32(e.character_id).u32(e.slot_index).item(e.item).boolean(e.play_equip_sound);
        }),
        event_row<c_server_to_client_event_set_active_inventory_slot>(37, [](auto& e, wire_layout& w) {
            w.u32(e.character_id).u32(e.slot_index);
        }),
        event_row<c_server_to_client_event_on_use_inventory_equipment>(38, [](auto& e, wire_layout& w) {
            w.u32(e.character_id).u32(e.slot_index).item(e.item).vec3f(e.use_value);
        }),
        event_row<c_server_to_client_event_play_equipment_sfx>(39, [](auto& e, wire_layout& w) {
            w.u32(e.character_id).u32(e.item_type).string(e.sound_name).boolean(e.is_start);
            w.f32(e.volume_factor).f32(e.pitch_factor);
        }),
        event_row<c_server_to_client_event_reload_handheld_equipment>(154, [](auto& e, wire_layout& w) {
            w.u32(e.character_id).u32(e.reload_ticks);
        }),
        event_row<c_server_to_client_event_set_inventory>(125, [](auto& e, wire_layout& w) {
            // The inner lambda runs on an entry of the list and visits its name, then its value.
            // It captures w by reference so that entries go to the same layout as the rest of the
            // event, and that capture is good only while this row function is running.
            w.list(e.entries, 2, [&](named_flag& entry) { w.string(entry.name).boolean(entry.value); });
        }),
        event_row<c_server_to_client_event_use_vehicle_inventory>(30, [](auto& e, wire_layout& w) {
            w.u16(e.peer_id).u32(e.slot_index).item(e.item);
            // The component fields come last here, after the item. Request kind 51 puts them
            // between the slot index and the item, so the two rows can't share one function.
            vehicle_component(e, w);
        }),
        event_row<c_server_to_client_event_use_rope_hook>(32, event_item_transfer),
        event_row<c_server_to_client_event_reload_ammo_belt>(33, event_item_transfer),
        event_row<c_server_to_client_event_load_coal>(34, event_item_transfer),
        event_row<c_server_to_client_event_update_workbench_inventory>(165, [](auto& e, wire_layout& w) {
            // Cell coordinates are signed and may be negative. Coal and uranium are visited as
            // whole numbers, diesel and jet fuel as floats.
            w.s32(e.tile_cell.x).s32(e.tile_cell.y).u32(e.coal).u32(e.uranium).f32(e.diesel).f32(e.jet_fuel);
        }),
        event_row<c_server_to_client_event_launch_flare>(143, [](auto& e, wire_layout& w) {
            // Request kind 84 starts with these three fields and goes on with a color and six
            // flags that the event does not repeat.
            w.vec3d(e.position).vec3f(e.velocity).f32(e.strength);
        }),
        event_row<c_server_to_client_event_place_bomb>(149, [](auto& e, wire_layout& w) {
            w.u32(e.value_a).u32(e.value_b);
        }),
        event_row<c_server_to_client_event_detonate_bomb>(150, [](auto& e, wire_layout& w) {
            w.u32(e.object_id).u16(e.value);
        }),
        event_row<c_server_to_client_event_detonate_grenade>(151, [](auto& e, wire_layout& w) { w.u32(e.object_id); }),
        event_row<c_server_to_client_event_spawn_projectile>(152, [](auto& e, wire_layout& w) {
            // The peer id closes the row instead of opening it, matching shooter_peer_id at the
            // end of request kind 91.
            w.u32(e.projectile_kind).u32(e.owner_value).vec3d(e.position).vec3f(e.velocity).u16(e.peer_id);
        }),
        event_row<c_server_to_client_event_spawn_impact>(153, [](auto& e, wire_layout& w) {
            // Only the position is a vec3d; the direction and the normal are vec3f. Exchanging
            // those two would compile without complaint.
            w.u32(e.impact_kind).u32(e.object_id).vec3d(e.position).vec3f(e.direction).vec3f(e.surface_normal);
            w.f32(e.amount).u16(e.value);
        }),
        event_row<c_server_to_client_event_play_sfx>(158, [](auto& e, wire_layout& w) {
            w.u32(e.sound_id).vec3d(e.position).f32(e.inner_range).f32(e.outer_range).f32(e.gain).f32(e.pitch);
            w.f32(e.priority);
        }),
        event_row<c_server_to_client_event_pfx_play_once>(159, [](auto& e, wire_layout& w) {
            w.u32(e.effect_type).vec3d(e.position).f32(e.value_a).f32(e.value_b);
        }),
    };
}
