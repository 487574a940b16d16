/*
 * Builds the table of wire layouts for the messages a client sends to the server. Each row joins a
 * request type, its kind number and a function that hands the fields to a wire_layout in their
 * wire order; requests without fields use no_payload. Where several kinds have the same shape and
 * the same field names, they share a function defined at the top. Many rows have a counterpart
 * among the event rows, often the same fields without the peer id, but some differ in order, so
 * the two tables have to be compared field by field.
 */
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/requests/client_to_server_requests_world.h"

#include "message_wire_layout_rows.h"

namespace
{

// Kinds 80 to 82 share one block.
const auto request_item_transfer = [](auto& r, wire_layout& w) {
    // Reads the fields straight from the request, with no nested transfer struct and no peer id,
    // which is how it differs from the function behind event kinds 32 to 34. vehicle_component
    // returns the layout, so the slot, item and flag follow its fields.
    vehicle_component(r, w).u32(r.slot_index).item(r.item).boolean(r.alternate_way);
};

// Kinds 56 and 58.
const auto wave = [](auto& r, wire_layout& w) { w.vec3d(r.position).f32(r.magnitude); };

} // namespace

// Rows run from kind 1 to kind 104 without a gap. With kind 0, named "none" in the packet logger,
// that makes the 105 entries of its request table, so a new kind at the end affects both. The
// functions reach fields by name: renaming a field breaks the build here, but reordering calls to
// fields of the same type does not.
std::vector<wire_layout_row<c_client_to_server_request>> request_wire_layout_rows()
{
    return {
        request_row<c_client_to_server_request_set_input>(1, [](auto& r, wire_layout& w) {
            // The reserved value has its place after the input block even though event kind 7 has
            // no such field.
            w.input(r.input).u32(r.reserved);
        }),
        request_row<c_client_to_server_request_send_chat_message>(2, [](auto& r, wire_layout& w) { w.string(r.text); }),
        request_row<c_client_to_server_request_send_voice_message>(3, [](auto& r, wire_layout& w) {
            w.buffer(r.voice_data).u32(r.sample_rate);
        }),
        request_row<c_client_to_server_request_update_voice_state>(4, [](auto& r, wire_layout& w) {
            w.boolean(r.is_transmitting);
        }),
        request_row<c_client_to_server_request_use_interactable>(5, [](auto& r, wire_layout& w) {
            // Same steps as event kind 20 without the peer id; the id is called object_id here and
            // interactable_id there.
            w.u32(r.object_id).boolean(r.is_start);
        }),
        request_row<c_client_to_server_request_pickup_movable_object>(6, [](auto& r, wire_layout& w) {
            w.u32(r.character_id).u32(r.object_id).boolean(r.is_holding).vec3f(r.hold_point);
        }),
        request_row<c_client_to_server_request_collect_loot>(7, [](auto& r, wire_layout& w) { w.u32(r.object_id); }),
        request_row<c_client_to_server_request_set_throwing>(8, [](auto& r, wire_layout& w) {
            w.boolean(r.is_throwing);
        }),
        request_row<c_client_to_server_request_repair_vehicle>(9, [](auto& r, wire_layout& w) {
            vehicle_component(r, w).vec3d(r.repair_position).u32(r.value);
        }),
        request_row<c_client_to_server_request_use_vehicle_button>(10, [](auto& r, wire_layout& w) {
            // The two flags are separated by the press point, and the button name comes last.
            // Grouping the flags would change the layout.
            vehicle_component(r, w).boolean(r.is_pressed).vec3f(r.press_point).boolean(r.is_release).string(r.button_name);
        }),
        request_row<c_client_to_server_request_set_vehicle_button_float_input>(11, [](auto& r, wire_layout& w) {
            // The value goes before the index that belongs to it, the reverse of the
            // set_input_axis request, kind 98, where the index leads.
            vehicle_component(r, w).f32(r.value).u32(r.value_index);
        }),
        request_row<c_client_to_server_request_attach_character_to_seat>(12, [](auto& r, wire_layout& w) {
            w.u32(r.character_id);
            // Written as its own statement because the character id has to come first and
            // vehicle_component starts a chain from w. Nothing follows, so the returned layout is
            // left unused.
            vehicle_component(r, w);
        }),
        request_row<c_client_to_server_request_detach_character_from_seat>(13, [](auto& r, wire_layout& w) {
            w.u32(r.character_id);
        }),
        request_row<c_client_to_server_request_attach_to_ladder>(14, [](auto& r, wire_layout& w) {
            w.u32(r.character_id);
            // The component fields stand between the character id and the ladder id, and the
            // ladder id is signed, as in event kind 15.
            vehicle_component(r, w).s32(r.ladder_object_id);
        }),
        request_row<c_client_to_server_request_detach_from_ladder>(15, [](auto& r, wire_layout& w) {
            w.u32(r.character_id).vec3f(r.leave_velocity);
        }),
        request_row<c_client_to_server_request_attach_to_handle>(16, [](auto& r, wire_layout& w) {
            // Three booleans in a row, the second a separate field from the first. Both are
            // visited, even if they hold the same value, because the third flag's position depends
            // on it.
            vehicle_component(r, w).boolean(r.is_holding).boolean(r.is_holding_echo).boolean(r.is_right_hand);
        }),
        request_row<c_client_to_server_request_attach_character_to_character>(17, [](auto& r, wire_layout& w) {
            // Carrier first, carried second, both u32. A swap would compile and exchange the roles
            // of the two characters.
            w.u32(r.carrier_id).u32(r.carried_id);
        }),
        request_row<c_client_to_server_request_character_follow_character>(18, [](auto& r, wire_layout& w) {
            w.u32(r.first_character_id).u32(r.second_character_id);
        }),
        request_row<c_client_to_server_request_use_workbench>(19, [](auto& r, wire_layout& w) { w.u32(r.workbench_id); }),
        request_row<c_client_to_server_request_use_wardrobe>(20, no_payload),
        request_row<c_client_to_server_request_leave_wardrobe>(21, [](auto& r, wire_layout& w) { w.buffer(r.outfit); }),
        request_row<c_client_to_server_request_teleport>(22, [](auto& r, wire_layout& w) { w.vec3d(r.destination); }),
        request_row<c_client_to_server_request_purchase_island>(23, [](auto& r, wire_layout& w) {
            // Signed cells, so a cell such as (-3, 2) keeps its sign; the update_tile_state
            // request, kind 38, visits its cells in the same way.
            w.s32(r.cell_x).s32(r.cell_z).boolean(r.is_free);
        }),
        request_row<c_client_to_server_request_purchase_islands_all>(24, no_payload),
        request_row<c_client_to_server_request_get_vehicle_data>(25, [](auto& r, wire_layout& w) { w.u32(r.vehicle_id); }),
        request_row<c_client_to_server_request_edit_vehicle>(26, [](auto& r, wire_layout& w) { w.u32(r.vehicle_id); }),
        request_row<c_client_to_server_request_teleport_vehicle>(27, [](auto& r, wire_layout& w) {
            w.u32(r.vehicle_id).boolean(r.despawn_after);
        }),
        request_row<c_client_to_server_request_set_time_of_day>(28, [](auto& r, wire_layout& w) {
            // Minutes go before hours: 18:30 is visited as 30 and then 18.
            w.u32(r.minute).u32(r.hour);
        }),
        request_row<c_client_to_server_request_update_time_of_day>(29, no_payload),
        request_row<c_client_to_server_request_set_weather>(30, [](auto& r, wire_layout& w) { w.u32(r.weather); }),
        request_row<c_client_to_server_request_clear_all_vehicles>(31, no_payload),
        request_row<c_client_to_server_request_fast_travel>(32, [](auto& r, wire_layout& w) {
            w.vec3d(r.destination).boolean(r.place_on_ground);
        }),
        request_row<c_client_to_server_request_debug_spawn_vehicle>(33, [](auto& r, wire_layout& w) {
            w.matrix(r.transform).string(r.file_name);
        }),
        request_row<c_client_to_server_request_debug_spawn_character>(34, [](auto& r, wire_layout& w) {
            // The orientation is visited as two separate floats, x then y, after the matrix.
            w.matrix(r.transform).f32(r.orientation.x).f32(r.orientation.y).u32(r.outfit).u32(r.color_seed);
            // The flag sits between two groups of u32 values, with item_type behind it, so it
            // can't be moved to the end like the closing flags of other rows.
            w.boolean(r.visual_flag).u32(r.item_type);
        }),
        request_row<c_client_to_server_request_debug_spawn_animal>(35, [](auto& r, wire_layout& w) {
            w.matrix(r.transform).u32(r.animal_kind).f32(r.scale);
        }),
        request_row<c_client_to_server_request_spawn_creature>(36, [](auto& r, wire_layout& w) {
            // Exactly the steps of the animal request above. The content of the two can't be told
            // apart by shape; the kind number, 35 or 36, makes the difference.
            w.matrix(r.transform).u32(r.creature_kind).f32(r.scale);
        }),
        request_row<c_client_to_server_request_spawn_fish>(37, [](auto& r, wire_layout& w) {
            w.u32(r.fish_type).vec3d(r.position).vec3f(r.vector).f32(r.value);
        }),
        request_row<c_client_to_server_request_update_tile_state>(38, [](auto& r, wire_layout& w) {
            w.s32(r.cell_x).s32(r.cell_z);
        }),
        request_row<c_client_to_server_request_get_vehicle_state>(39, [](auto& r, wire_layout& w) { w.u32(r.vehicle_id); }),
        request_row<c_client_to_server_request_set_weather_parameters>(40, [](auto& r, wire_layout& w) {
            w.f32(r.rain).f32(r.fog).f32(r.wind);
        }),
        request_row<c_client_to_server_request_clear_fow>(41, no_payload),
        request_row<c_client_to_server_request_set_weather_stepping>(42, [](auto& r, wire_layout& w) {
            w.boolean(r.is_stepping);
        }),
        request_row<c_client_to_server_request_play_emote_index>(43, [](auto& r, wire_layout& w) { w.u32(r.emote_index); }),
        request_row<c_client_to_server_request_notify_waiting_to_spawn>(44, no_payload),
        request_row<c_client_to_server_request_set_authoritative_transform>(45, [](auto& r, wire_layout& w) {
            // Two vec3d positions, local before world. Event kind 11 has a single position, so
            // this row is not that event minus its peer id.
            w.vec3d(r.local_position).vec3d(r.world_position).u32(r.vehicle_id).u32(r.body_index);
        }),
        request_row<c_client_to_server_request_set_animation_state>(46, [](auto& r, wire_layout& w) {
            w.u16(r.animation_a).u16(r.animation_b);
            w.boolean(r.flag_a).boolean(r.flag_b).boolean(r.flag_c).boolean(r.flag_d);
        }),
        request_row<c_client_to_server_request_set_time_of_day_percent>(47, [](auto& r, wire_layout& w) {
            w.f32(r.day_fraction);
        }),
        request_row<c_client_to_server_request_set_time_of_day_stepping>(48, [](auto& r, wire_layout& w) {
            w.boolean(r.is_stepping);
        }),
        request_row<c_client_to_server_request_set_sleep>(49, [](auto& r, wire_layout& w) { w.boolean(r.wants_sleep); }),
        request_row<c_client_to_server_request_set_net_stats>(50, [](auto& r, wire_layout& w) {
            // The applied tick is a pair visited as two u32 values, first and then second, ahead
            // of the rates.
            w.u32(r.applied_tick.first).u32(r.applied_tick.second);
            // spare_statistic closes the row and is visited like the others. Event kind 5 has a
            // different set and order of fields, so neither row can serve as a model for the
            // other.
            w.u32(r.update_rate).u32(r.pending_updates).u32(r.spare_statistic);
        }),
        request_row<c_client_to_server_request_use_vehicle_inventory>(51, [](auto& r, wire_layout& w) {
            w.u32(r.slot_index);
            // The component comes between the slot index and the item. Event kind 30 visits the
            // item first and the component last, and copying that order here would misplace both.
            vehicle_component(r, w).item(r.item);
        }),
        request_row<c_client_to_server_request_respawn_player>(52, no_payload),
        request_row<c_client_to_server_request_notify_dead>(53, no_payload),
        request_row<c_client_to_server_request_recover_character>(54, [](auto& r, wire_layout& w) {
            // The amount goes before the revive flag, as in event kind 98, whose field is called
            // just amount.
            w.u32(r.character_id).f32(r.health_factor_amount).boolean(r.revive);
        }),
        request_row<c_client_to_server_request_sync_character_health>(55, [](auto& r, wire_layout& w) {
            // A signed tick count follows the flag and the health. The order is the same as in
            // event kind 100, though the field names differ slightly.
            w.u32(r.character_id).boolean(r.damaged).f32(r.health).s32(r.incapacitated_ticks);
            w.f32(r.oxygen).f32(r.temperature);
        }),
        request_row<c_client_to_server_request_spawn_rogue_wave>(56, wave),
        request_row<c_client_to_server_request_cancel_rogue_wave>(57, no_payload),
        request_row<c_client_to_server_request_spawn_whirlpool>(58, wave),
        request_row<c_client_to_server_request_spawn_tornado>(59, [](auto& r, wire_layout& w) { w.vec3d(r.position); }),
        request_row<c_client_to_server_request_despawn_tornado>(60, no_payload),
        request_row<c_client_to_server_request_spawn_meteor>(61, [](auto& r, wire_layout& w) {
            // Same shape as the wave function, but the position is called target_position here, so
            // that function, which reads r.position, would not compile for this request.
            w.vec3d(r.target_position).f32(r.magnitude);
        }),
        request_row<c_client_to_server_request_spawn_volcanic_eruption>(62, [](auto& r, wire_layout& w) {
            w.vec3d(r.position);
        }),
        request_row<c_client_to_server_request_spawn_emp>(63, [](auto& r, wire_layout& w) {
            // The strength is a u32 and the two radii are floats, inner before outer.
            w.vec3d(r.position).u32(r.strength).f32(r.inner_radius).f32(r.outer_radius);
        }),
        request_row<c_client_to_server_request_set_master_data>(64, [](auto& r, wire_layout& w) {
            w.u32(r.peer_and_mode.first).u32(r.peer_and_mode.second);
        }),
        request_row<c_client_to_server_request_strike_lightning>(65, no_payload),
        request_row<c_client_to_server_request_set_parachute_open>(66, [](auto& r, wire_layout& w) {
            w.boolean(r.is_open);
        }),
        request_row<c_client_to_server_request_set_map_state>(67, [](auto& r, wire_layout& w) {
            w.boolean(r.is_map_open);
        }),
        request_row<c_client_to_server_request_begin_research>(68, [](auto& r, wire_layout& w) {
            w.u32(r.research_list).u32(r.entry_id).string(r.entry_name);
        }),
        request_row<c_client_to_server_request_ban_steam_id>(69, [](auto& r, wire_layout& w) {
            // The id needs the full u64: a Steam ID has 64 bits, and a u32 would lose its upper
            // half.
            w.u64(r.steam_id).boolean(r.add_to_ban_list);
        }),
        request_row<c_client_to_server_request_sync_creative_menu_settings>(70, [](auto& r, wire_layout& w) {
            // One helper visits the whole settings block, here and in event kind 133, so both
            // directions keep the same layout.
            w.creative_settings(r.settings);
        }),
        request_row<c_client_to_server_request_set_wind_direction>(71, [](auto& r, wire_layout& w) {
            w.f32(r.direction);
        }),
        request_row<c_client_to_server_request_set_wind_direction_stepping>(72, [](auto& r, wire_layout& w) {
            w.boolean(r.is_stepping);
        }),
        request_row<c_client_to_server_request_set_daylight_hours>(73, [](auto& r, wire_layout& w) {
            // Sunrise and sunset are floats, the day length a u32.
            w.f32(r.sunrise).f32(r.sunset).u32(r.day_length);
        }),
        request_row<c_client_to_server_request_sync_item_slot>(74, [](auto& r, wire_layout& w) {
            w.u32(r.slot_index).item(r.item);
        }),
        request_row<c_client_to_server_request_collect_dynamic_item>(75, [](auto& r, wire_layout& w) {
            // Two pairs of slot and item surround the object id: first slot_index with slot_item,
            // then selected_slot_index with selected_item. The pairs have the same types, so
            // exchanging them would compile.
            w.u32(r.slot_index).item(r.slot_item).u32(r.object_id).u32(r.selected_slot_index).item(r.selected_item);
        }),
        request_row<c_client_to_server_request_discard_inventory_item>(76, [](auto& r, wire_layout& w) {
            // The character id follows the item here, while event kinds 36 to 38 put it in front
            // of the slot.
            w.u32(r.slot_index).item(r.item).u32(r.character_id).matrix(r.transform).vec3f(r.motion);
        }),
        request_row<c_client_to_server_request_set_active_inventory_slot>(77, [](auto& r, wire_layout& w) {
            w.u32(r.slot_index);
        }),
        request_row<c_client_to_server_request_on_use_inventory_equipment>(78, [](auto& r, wire_layout& w) {
            w.u32(r.slot_index).item(r.item).vec3f(r.use_value);
        }),
        request_row<c_client_to_server_request_play_equipment_sfx>(79, [](auto& r, wire_layout& w) {
            // Event kind 39 has the same fields after a leading character id, with volume and
            // pitch named as factors.
            w.u32(r.item_type).string(r.sound_name).boolean(r.is_start).f32(r.volume).f32(r.pitch);
        }),
        request_row<c_client_to_server_request_use_rope_hook>(80, request_item_transfer),
        request_row<c_client_to_server_request_reload_ammo_belt>(81, request_item_transfer),
        request_row<c_client_to_server_request_load_coal>(82, request_item_transfer),
        request_row<c_client_to_server_request_set_manual_door>(83, [](auto& r, wire_layout& w) {
            vehicle_component(r, w).boolean(r.is_sliding).boolean(r.is_open);
        }),
        request_row<c_client_to_server_request_launch_flare>(84, [](auto& r, wire_layout& w) {
            w.vec3d(r.position).vec3f(r.velocity).f32(r.strength).color(r.color);
            // The flags follow the request's own order and not their names: flag_c comes after
            // has_smoke, has_parachute and is_infrared. Six booleans in a row give no compile
            // error when two trade places.
            w.boolean(r.flag_a).boolean(r.flag_b).boolean(r.has_smoke).boolean(r.has_parachute);
            w.boolean(r.is_infrared).boolean(r.flag_c);
        }),
        request_row<c_client_to_server_request_launch_glowstick>(85, [](auto& r, wire_layout& w) {
            // The flare layout without its strength and flags, so the color comes directly after
            // the velocity.
            w.vec3d(r.position).vec3f(r.velocity).color(r.color);
        }),
        request_row<c_client_to_server_request_map_vehicle_pressed>(86, [](auto& r, wire_layout& w) {
            w.u32(r.vehicle_id);
        }),
        request_row<c_client_to_server_request_damage_player>(87, [](auto& r, wire_layout& w) { w.f32(r.damage); }),
        request_row<c_client_to_server_request_extinguish_vehicle_body_fire>(88, [](auto& r, wire_layout& w) {
            w.u32(r.vehicle_id).u32(r.body_id);
        }),
        request_row<c_client_to_server_request_place_bomb>(89, [](auto& r, wire_layout& w) {
            // All fields are visited whatever on_vehicle_component holds. The voxel and the ids
            // keep their place even when the flag is false, so a reader of the layout need not
            // branch on it.
            w.u32(r.vehicle_id).u32(r.body_id).voxel(r.voxel_position).boolean(r.on_vehicle_component);
            w.u32(r.object_id).matrix(r.transform);
        }),
        request_row<c_client_to_server_request_detonate_bomb>(90, [](auto& r, wire_layout& w) { w.u32(r.unused); }),
        request_row<c_client_to_server_request_spawn_projectile>(91, [](auto& r, wire_layout& w) {
            // The position has vec3d precision and the velocity vec3f, in the same order as event
            // kind 152.
            w.u32(r.projectile_kind).u32(r.owner_value).vec3d(r.muzzle_position).vec3f(r.velocity);
            w.u16(r.shooter_peer_id);
        }),
        request_row<c_client_to_server_request_spawn_grenade>(92, [](auto& r, wire_layout& w) {
            w.vec3d(r.position).vec3f(r.velocity);
        }),
        request_row<c_client_to_server_request_spawn_coal>(93, [](auto& r, wire_layout& w) {
            // Starts like the grenade request above and adds the resource kind as a closing u32.
            w.vec3d(r.position).vec3f(r.velocity).u32(r.resource_kind);
        }),
        request_row<c_client_to_server_request_clear_radiation>(94, no_payload),
        request_row<c_client_to_server_request_reload_handheld_equipment>(95, [](auto& r, wire_layout& w) {
            w.u32(r.character_id).u32(r.reload_ticks);
        }),
        request_row<c_client_to_server_request_damage_raycast>(96, [](auto& r, wire_layout& w) {
            // Both ends of the ray are points in vec3d, start before end; the row holds no
            // direction or length.
            w.vec3d(r.ray_start).vec3d(r.ray_end).f32(r.damage);
        }),
        request_row<c_client_to_server_request_set_input_buttons>(97, [](auto& r, wire_layout& w) {
            // Low half before high half, the same order as event kind 162, which has a peer id in
            // front.
            w.u64(r.action_bits.low).u64(r.action_bits.high);
        }),
        request_row<c_client_to_server_request_set_input_axis>(98, [](auto& r, wire_layout& w) {
            w.u8(r.axis_index).f32(r.axis_value);
        }),
        request_row<c_client_to_server_request_set_input_move>(99, [](auto& r, wire_layout& w) {
            // Four floats with nothing between them to tell movement from view: for a move of (1,
            // 0) and view angles of (0.5, 0.25), the order is 1, 0, 0.5, 0.25.
            w.f32(r.move.x).f32(r.move.y).f32(r.view_angles.x).f32(r.view_angles.y);
        }),
        request_row<c_client_to_server_request_pet_creature>(100, [](auto& r, wire_layout& w) {
            w.u32(r.character_id).u32(r.creature_id);
        }),
        request_row<c_client_to_server_request_sync_tree_velocity>(101, [](auto& r, wire_layout& w) { w.u32(r.tree_id); }),
        request_row<c_client_to_server_request_weld_drill_rods>(102, [](auto& r, wire_layout& w) {
            // Uses the transform step, not the matrix step of the spawn requests; the two are
            // separate operations of the layout and not interchangeable.
            w.transform(r.weld_transform).u32(r.first_rod_id).u32(r.second_rod_id);
            // Segment counts take a u8 each, so one above 255 does not fit. They follow the order
            // of the rod ids, first and then second.
            w.u8(r.first_segment_count).u8(r.second_segment_count);
        }),
        request_row<c_client_to_server_request_unweld_drill_rods>(103, [](auto& r, wire_layout& w) {
            // A single rod id with the two counts that result from the split, the kept part before
            // the part split off, and the flag ahead of both.
            w.u32(r.rod_id).boolean(r.keeps_positive_side).u8(r.kept_segment_count).u8(r.split_segment_count);
        }),
        request_row<c_client_to_server_request_spawn_drill_rod_storage>(104, [](auto& r, wire_layout& w) {
            // The request consists of the component fields alone, so the returned layout has
            // nothing to chain to.
            vehicle_component(r, w);
        }),
    };
}
