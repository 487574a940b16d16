/*
 * Builds the table of expected wire layouts for the world, vehicle, map, weather and creature
 * events a server sends to its clients. Each row ties an event class to its kind number and to a
 * callable that walks the event's fields through the wire_layout it is given. The order and width
 * of those calls are the layout itself, so swapping two of them or changing a width changes what
 * the row expects. Events with equal blocks share a named callable or a helper, and an edit there
 * reaches each row that uses it.
 */
#include "engine/net/events/server_to_client_events_creature.h"
#include "engine/net/events/server_to_client_events_environment.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/events/server_to_client_events_motion_state.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/net/events/server_to_client_events_vehicle_component.h"
#include "engine/net/events/server_to_client_events_world.h"

#include "message_wire_layout_rows.h"

namespace
{

// A player's action on a component: peer id, vehicle id, body index, voxel position.
template <class event_t>
wire_layout& player_component(event_t& e, wire_layout& w)
{
    // The argument is evaluated before vehicle_component runs, so the u16 peer id lands ahead of
    // the component's own fields. Returning the same wire_layout lets a row chain its remaining
    // fields straight on.
    return vehicle_component(e, w.u16(e.peer_id));
}

// Kinds 43 to 45 share one block (a u32, then a byte buffer).
const auto id_and_buffer = [](auto& e, wire_layout& w) { w.u32(e.id).buffer(e.data); };

// Kinds 74, 75 and 77 share one block.
const auto object_document = [](auto& e, wire_layout& w) { w.u32(e.object_id).buffer(e.document); };

// Kinds 127 and 129 share one block.
const auto object_pose = [](auto& e, wire_layout& w) {
    // Kind 128 also calls this block directly and appends to it, so a change here alters three
    // kinds and not just the two rows that name it. The parameter is generic: an event fits if it
    // has these four members.
    w.u32(e.object_id).u32(e.stamp).vec3d(e.position).quat(e.rotation);
};

// One element of the list of kind 69.
void map_data(map_data_record& r, wire_layout& w)
{
    // A record holds four lists of its own, and the inner lambdas capture w by reference so that
    // nested elements go into the same layout as the fields around them.
    w.string(r.name).u32(r.value_a).u32(r.value_b);
    // points_a and points_b have the same element type, so exchanging them would still compile;
    // here they differ in their place and in the number given to list.
    w.list(r.points_a, 2, [&](mm_vec3_f64& p) { w.vec3d(p); });
    w.list(r.points_b, 1, [&](mm_vec3_f64& p) { w.vec3d(p); });
    w.boolean(r.flag).u32(r.value_c);
    // In a label the text stands between position and type. A marker has no text, and its type
    // follows the position directly.
    w.list(r.labels, 1, [&](map_data_label& l) { w.vec3d(l.position).string(l.text).u32(l.type); });
    w.list(r.markers, 2, [&](map_data_point& m) { w.vec3d(m.position).u32(m.type).boolean(m.flag).u32(m.value); });
}

} // namespace

// Rows are grouped by subject and not sorted by kind: 148 stands between 45 and 46, for example. A
// row must therefore be found by its kind or type, not by its index in the vector.
std::vector<wire_layout_row<c_server_to_client_event>> world_event_wire_layout_rows()
{
    return {
        // Vehicle lifecycle, state and connections.
        event_row<c_server_to_client_event_add_vehicle>(41, [](auto& e, wire_layout& w) {
            // The grid's id and its position are not neighbours: the tooltip text lies between
            // them, and the vehicle id comes after all of these.
            w.transform(e.transform).string(e.edit_grid_id).string(e.custom_tooltip).vec3d(e.edit_grid_position);
            w.u32(e.vehicle_id).u32(e.on_map);
            // Five bools follow one another up to is_invulnerable. They share one type, so a
            // swapped pair would still compile and the order here is what pins them down.
            w.boolean(e.is_static).boolean(e.is_render_vehicle).boolean(e.is_first_spawn).boolean(e.is_editable);
            w.boolean(e.is_invulnerable);
        }),
        event_row<c_server_to_client_event_remove_vehicle>(42, [](auto& e, wire_layout& w) { w.u32(e.vehicle_id); }),
        event_row<c_server_to_client_event_set_initial_vehicle_state>(43, id_and_buffer),
        event_row<c_server_to_client_event_delta_update_vehicle_state>(44, id_and_buffer),
        event_row<c_server_to_client_event_sync_vehicle_physics>(45, id_and_buffer),
        event_row<c_server_to_client_event_extinguish_vehicle_body_fire>(148, [](auto& e, wire_layout& w) {
            w.u32(e.vehicle_id).u32(e.body_id);
        }),
        event_row<c_server_to_client_event_create_connection>(46, [](auto& e, wire_layout& w) {
            // Each vehicle id is followed by its own voxel, first end a, then end b. Grouping both
            // ids in front would be a different layout.
            w.u32(e.vehicle_id_a).voxel(e.voxel_position_a).u32(e.vehicle_id_b).voxel(e.voxel_position_b);
        }),
        event_row<c_server_to_client_event_destroy_connection>(47, [](auto& e, wire_layout& w) {
            // Destroying names a single end, one vehicle and one voxel, where creating in kind 46
            // names both.
            w.u32(e.vehicle_id).voxel(e.voxel_position);
        }),
        event_row<c_server_to_client_event_set_train_connector_state>(48, [](auto& e, wire_layout& w) {
            // The position splits the seven u32 values: a to d stand before it, e to g after it,
            // and the flag closes the block.
            w.u32(e.value_a).u32(e.value_b).u32(e.value_c).u32(e.value_d).vec3d(e.position);
            w.u32(e.value_e).u32(e.value_f).u32(e.value_g).boolean(e.flag);
        }),
        event_row<c_server_to_client_event_handle_force>(49, [](auto& e, wire_layout& w) {
            // Force and point are both single precision vectors, unlike world positions elsewhere
            // in this table, which mostly go as vec3d.
            w.u32(e.vehicle_id).u32(e.body_index).vec3f(e.force).vec3f(e.point);
        }),
        event_row<c_server_to_client_event_add_vehicle_physics_contact>(50, [](auto& e, wire_layout& w) {
            // contact_value comes ahead of the vehicle id, so this block does not begin with the
            // vehicle and body pair that kind 49 begins with.
            w.u32(e.contact_value).u32(e.vehicle_id).u32(e.body_index).vec3f(e.vector_a).vec3f(e.vector_b);
            // The flag sits between the two floats, so value_a and value_b cannot be treated as a
            // pair.
            w.f32(e.value_a).boolean(e.flag).f32(e.value_b);
        }),
        event_row<c_server_to_client_event_update_drill_rod_constraints>(171, [](auto& e, wire_layout& w) {
            w.u32(e.object_id).transform(e.transform);
        }),
        event_row<c_server_to_client_event_component_drill_rod_constraint>(172, [](auto& e, wire_layout& w) {
            // The same four u32 values a to d open kind 48, but here a voxel position follows them
            // and not a vec3d.
            w.u32(e.value_a).u32(e.value_b).u32(e.value_c).u32(e.value_d).voxel(e.voxel_position).boolean(e.flag);
        }),
        event_row<c_server_to_client_event_remove_drill_rod_data>(173, [](auto& e, wire_layout& w) { w.u32(e.value); }),

        // Vehicle components.
        event_row<c_server_to_client_event_repair_vehicle>(23, [](auto& e, wire_layout& w) {
            // What is chained after player_component comes behind the voxel position, so these
            // rows list just the fields that are their own.
            player_component(e, w).vec3d(e.repair_position).u32(e.value);
        }),
        event_row<c_server_to_client_event_use_vehicle_button>(24, [](auto& e, wire_layout& w) {
            // The press point separates the two bools: input_value comes before it and is_release
            // after it.
            player_component(e, w).boolean(e.input_value).vec3f(e.press_point).boolean(e.is_release);
        }),
        event_row<c_server_to_client_event_set_vehicle_button_float_input>(25, [](auto& e, wire_layout& w) {
            // The value precedes the index it belongs to.
            player_component(e, w).f32(e.value).u32(e.value_index);
        }),
        event_row<c_server_to_client_event_set_vehicle_tank_level>(26, [](auto& e, wire_layout& w) {
            // Kinds 26 and 27 have equal shapes, an f32 amount and then a u32 type, though the
            // members are named differently. Kind 28 ends after its float.
            player_component(e, w).f32(e.amount).u32(e.fluid_type);
        }),
        event_row<c_server_to_client_event_set_vehicle_hopper_level>(27, [](auto& e, wire_layout& w) {
            player_component(e, w).f32(e.amount).u32(e.ore_type);
        }),
        event_row<c_server_to_client_event_set_vehicle_battery_level>(28, [](auto& e, wire_layout& w) {
            player_component(e, w).f32(e.charge);
        }),
        event_row<c_server_to_client_event_set_vehicle_gun>(29, [](auto& e, wire_layout& w) {
            player_component(e, w).u32(e.ammo_count);
        }),
        event_row<c_server_to_client_event_set_manual_door>(142, [](auto& e, wire_layout& w) {
            player_component(e, w).boolean(e.is_sliding).boolean(e.is_open);
        }),
        event_row<c_server_to_client_event_update_door_seal_state>(130, [](auto& e, wire_layout& w) {
            // No peer id here, and the opening index comes before the vehicle id, so
            // player_component would give the wrong start.
            w.u32(e.opening_index).u32(e.vehicle_id).u32(e.body_id).boolean(e.is_sealed).boolean(e.flag);
        }),
        // The voxel position first, and the bool before the u32.
        event_row<c_server_to_client_event_update_magall_state>(131, [](auto& e, wire_layout& w) {
            w.voxel(e.voxel_position).u32(e.vehicle_id).u32(e.body_id).boolean(e.is_connected).u32(e.state);
        }),
        event_row<c_server_to_client_event_update_transponder_locator>(132, [](auto& e, wire_layout& w) {
            // The same three leading fields as kind 131, voxel first, without the bool and the
            // state that close that one.
            w.voxel(e.voxel_position).u32(e.vehicle_id).u32(e.body_id);
        }),
        event_row<c_server_to_client_event_transponder_locator_pulse>(35, [](auto& e, wire_layout& w) {
            // The peer id is a u16 here as well, the width player_component uses for it.
            w.u16(e.peer_id);
        }),
        event_row<c_server_to_client_event_activate_radar_detector>(145, [](auto& e, wire_layout& w) {
            w.u32(e.vehicle_id);
        }),
        event_row<c_server_to_client_event_vehicle_weapon_detonate>(161, [](auto& e, wire_layout& w) {
            // The fields and their order are those a component action has after its peer id, but
            // no peer id is sent, which is why the row spells them out.
            w.u32(e.vehicle_id).u32(e.body_index).voxel(e.voxel_position);
        }),
        event_row<c_server_to_client_event_set_vehicle_tooltip>(146, [](auto& e, wire_layout& w) {
            w.u32(e.vehicle_id).string(e.tooltip);
        }),
        event_row<c_server_to_client_event_set_vehicle_data>(147, [](auto& e, wire_layout& w) {
            // data_type says which setting is meant and value is its new state, so one kind serves
            // several settings.
            w.u32(e.vehicle_id).u32(e.data_type).boolean(e.value);
        }),

        // Map, economy and research.
        event_row<c_server_to_client_event_add_map_object>(55, [](auto& e, wire_layout& w) {
            // Two type fields come first, and the two positions are double precision: the marker's
            // own and then the offset from its parent.
            w.u32(e.position_type).u32(e.marker_type).vec3d(e.position).vec3d(e.parent_offset);
            // vehicle_id and object_id stand ahead of the texts, while ui_id comes near the end.
            // It is ui_id that kind 56 sends to remove the object again.
            w.u32(e.vehicle_id).u32(e.object_id).string(e.label).string(e.hover_label).f32(e.radius);
            w.u32(e.ui_id).u32(e.color);
        }),
        event_row<c_server_to_client_event_add_map_line>(57, [](auto& e, wire_layout& w) {
            // The tail, ui_id and then color, is the same as in kind 55, and kind 58 removes the
            // line by that ui_id.
            w.vec3d(e.start).vec3d(e.end).f32(e.width).u32(e.ui_id).u32(e.color);
        }),
        event_row<c_server_to_client_event_set_map_label>(72, [](auto& e, wire_layout& w) {
            // Each label carries its own ui_id inside the list element, so kind 73 can remove a
            // single label from those sent together.
            w.list(e.labels, 2, [&](map_label& l) { w.vec3d(l.position).string(l.name).u32(l.label_type).u32(l.ui_id); });
        }),
        event_row<c_server_to_client_event_add_map_vehicle>(52, [](auto& e, wire_layout& w) {
            // Adding sends a u8 and a flag after the pose. Kind 54 repeats just the id and the
            // pose, so those two extra fields are not refreshed by an update.
            w.u32(e.vehicle_id).vec3d(e.position).quat(e.rotation).u8(e.value).boolean(e.flag);
        }),
        event_row<c_server_to_client_event_remove_map_vehicle>(53, [](auto& e, wire_layout& w) { w.u32(e.vehicle_id); }),
        event_row<c_server_to_client_event_update_map_vehicle>(54, [](auto& e, wire_layout& w) {
            w.u32(e.vehicle_id).vec3d(e.position).quat(e.rotation);
        }),
        event_row<c_server_to_client_event_set_map_vehicle_popup>(144, [](auto& e, wire_layout& w) {
            w.u32(e.vehicle_id);
        }),
        event_row<c_server_to_client_event_remove_map_object>(56, [](auto& e, wire_layout& w) { w.u32(e.ui_id); }),
        event_row<c_server_to_client_event_remove_map_line>(58, [](auto& e, wire_layout& w) { w.u32(e.ui_id); }),
        event_row<c_server_to_client_event_remove_map_label>(73, [](auto& e, wire_layout& w) { w.u32(e.ui_id); }),
        event_row<c_server_to_client_event_update_map_addon_zone>(137, [](auto& e, wire_layout& w) {
            // The zone id follows the position and the text here, while its removal in kind 157
            // consists of nothing but that id.
            w.vec3d(e.position).string(e.text).u32(e.zone_id).u32(e.value);
        }),
        event_row<c_server_to_client_event_remove_map_addon_zone>(157, [](auto& e, wire_layout& w) {
            w.u32(e.zone_id);
        }),
        // Two s32 tile coordinates, then the same times 4 as floats, then the entry's value.
        event_row<c_server_to_client_event_initialise_island_positions>(64, [](auto& e, wire_layout& w) {
            // Five fields are written per island, so the integer and float coordinates of one
            // island stay together and are not split into separate lists.
            w.list(e.islands, 2, [&](tile_island_record& i) { w.s32(i.tile_x).s32(i.tile_z).f32(i.x).f32(i.z).f32(i.sea_floor_height); });
        }),
        event_row<c_server_to_client_event_initialise_map_data>(69, [](auto& e, wire_layout& w) {
            // map_data takes the layout as a second parameter, so a small lambda is needed to hand
            // it w along with each record.
            w.list(e.records, 2, [&](map_data_record& r) { map_data(r, w); });
            // The pairs start after the last record with all its nested lists. They are signed,
            // unlike the u32 values within the records.
            w.list(e.pairs, 2, [&](map_data_pair& p) { w.s32(p.first).s32(p.second); });
        }),
        event_row<c_server_to_client_event_reveal_tile>(70, [](auto& e, wire_layout& w) {
            // Cells are signed, so tiles on the negative side of the origin can be named. Kind 71
            // has the same layout and differs by its kind alone.
            w.s32(e.cell_x).s32(e.cell_z);
        }),
        event_row<c_server_to_client_event_purchase_island>(71, [](auto& e, wire_layout& w) {
            w.s32(e.cell_x).s32(e.cell_z);
        }),
        event_row<c_server_to_client_event_clear_fow>(89, no_payload),
        event_row<c_server_to_client_event_set_currency>(95, [](auto& e, wire_layout& w) {
            // Both amounts are s32, which leaves room for a negative balance.
            w.s32(e.money).s32(e.research_points);
        }),
        event_row<c_server_to_client_event_purchase_fuel_from_vehicle>(51, [](auto& e, wire_layout& w) {
            // price is the one signed field among u32 ids and a float amount, and the fluid type
            // comes after it, not beside the tank index.
            w.u32(e.vehicle_id).u32(e.body_index).u32(e.tank_index).f32(e.amount).s32(e.price).u32(e.fluid_type);
            w.vec3d(e.position);
        }),
        event_row<c_server_to_client_event_give_rewards>(121, [](auto& e, wire_layout& w) {
            // The flag is written once ahead of the list and so applies to the message, not to a
            // single reward.
            w.boolean(e.flag);
            w.list(e.rewards, 2, [&](c_reward& r) { w.string(r.name).u32(r.amount).u32(r.kind); });
        }),
        event_row<c_server_to_client_event_set_unlocked_research>(119, [](auto& e, wire_layout& w) {
            // The elements are plain ids, so the lambda takes a uint32_t reference and no record
            // type.
            w.list(e.research_ids, 3, [&](uint32_t& id) { w.u32(id); });
        }),
        event_row<c_server_to_client_event_add_local_research>(122, [](auto& e, wire_layout& w) {
            // Kinds 123 and 124 send the same kind, id and name but stop there; the trailing u32
            // belongs to this event alone.
            w.u32(e.research_kind).u32(e.research_id).string(e.research_name).u32(e.value);
        }),
        event_row<c_server_to_client_event_remove_local_research>(123, [](auto& e, wire_layout& w) {
            w.u32(e.research_kind).u32(e.research_id).string(e.research_name);
        }),
        event_row<c_server_to_client_event_unlock_research>(124, [](auto& e, wire_layout& w) {
            w.u32(e.research_kind).u32(e.research_id).string(e.research_name);
        }),

        // World objects, tiles and trees.
        event_row<c_server_to_client_event_load_tree_states>(59, [](auto& e, wire_layout& w) {
            w.buffer(e.tree_states);
        }),
        event_row<c_server_to_client_event_load_oil_spill_states>(63, [](auto& e, wire_layout& w) {
            w.buffer(e.oil_spill_states);
        }),
        event_row<c_server_to_client_event_load_env_state>(62, [](auto& e, wire_layout& w) {
            // Six buffers in a row have the same type, so their order is all that tells ropes from
            // fish. Tree states are not among them: they travel in kind 59.
            w.buffer(e.env_data).buffer(e.ropes).buffer(e.fish).buffer(e.volcanoes).buffer(e.minerals);
            w.buffer(e.oil_spills);
        }),
        event_row<c_server_to_client_event_init_tile>(65, [](auto& e, wire_layout& w) {
            // The path stands between the cell and the flag. Kind 66 has the same cell and flag
            // without it, and kind 67 the cell alone.
            w.s32(e.cell_x).s32(e.cell_z).string(e.path).boolean(e.flag);
        }),
        event_row<c_server_to_client_event_add_tile>(66, [](auto& e, wire_layout& w) {
            w.s32(e.cell_x).s32(e.cell_z).boolean(e.flag);
        }),
        event_row<c_server_to_client_event_remove_tile>(67, [](auto& e, wire_layout& w) {
            w.s32(e.cell_x).s32(e.cell_z);
        }),
        event_row<c_server_to_client_event_update_tile_state>(68, [](auto& e, wire_layout& w) {
            // The cell is named first in the same form as in kinds 65 to 67, so a delta can be
            // matched to the tile those add or remove.
            w.s32(e.cell_x).s32(e.cell_z).buffer(e.state_delta);
        }),
        event_row<c_server_to_client_event_add_object>(74, object_document),
        event_row<c_server_to_client_event_update_object>(75, object_document),
        event_row<c_server_to_client_event_remove_object>(76, [](auto& e, wire_layout& w) { w.u32(e.object_id); }),
        event_row<c_server_to_client_event_sync_object_physics>(77, object_document),
        event_row<c_server_to_client_event_teleport_dynamic_object>(83, [](auto& e, wire_layout& w) {
            w.u32(e.object_id).vec3d(e.position).boolean(e.flag);
        }),
        event_row<c_server_to_client_event_set_flare_lit>(78, [](auto& e, wire_layout& w) {
            w.u32(e.object_id).boolean(e.is_lit);
        }),
        event_row<c_server_to_client_event_set_fire_lit>(79, [](auto& e, wire_layout& w) {
            w.u32(e.object_id).boolean(e.is_lit);
        }),
        event_row<c_server_to_client_event_set_fire_explode>(80, [](auto& e, wire_layout& w) { w.u32(e.object_id); }),
        event_row<c_server_to_client_event_sync_fire_magnitude>(81, [](auto& e, wire_layout& w) {
            // The magnitude comes between the id and is_lit, so this is not simply kind 79 with a
            // float added at the end.
            w.u32(e.object_id).f32(e.magnitude).boolean(e.is_lit);
        }),
        event_row<c_server_to_client_event_update_tree>(60, [](auto& e, wire_layout& w) {
            // Here a tree is named by its cell and an index, while kind 61 names one by a single
            // tree_id. Both begin with the action and end with the u16 state.
            w.u32(e.action).s32(e.cell_x).s32(e.cell_z).u32(e.tree_index).u32(e.value).u16(e.tree_state);
        }),
        event_row<c_server_to_client_event_update_tree_dynamic>(61, [](auto& e, wire_layout& w) {
            w.u32(e.action).u32(e.tree_id).u16(e.tree_state);
        }),
        event_row<c_server_to_client_event_sync_tree_velocity>(169, [](auto& e, wire_layout& w) {
            w.u32(e.tree_id).vec3f(e.angular_velocity);
        }),
        event_row<c_server_to_client_event_sync_mineral_deposit>(168, [](auto& e, wire_layout& w) {
            // The deposit index is a u16 although most ids in this table are u32, so widening it
            // to match them would shift the amount.
            w.u16(e.deposit_index).u32(e.amount);
        }),

        // Time, weather and hazards.
        event_row<c_server_to_client_event_set_time_of_day>(84, [](auto& e, wire_layout& w) {
            // Minutes come before hours: 14:30 goes as 30 and then 14. Both are u32, so nothing
            // but this order would show a swap.
            w.u32(e.minute).u32(e.hour);
        }),
        event_row<c_server_to_client_event_set_game_date>(85, [](auto& e, wire_layout& w) {
            // As with the time in kind 84, the smaller unit comes first: day, month, year.
            w.u32(e.day).u32(e.month).u32(e.year);
        }),
        event_row<c_server_to_client_event_set_time_of_day_stepping>(86, [](auto& e, wire_layout& w) {
            w.boolean(e.is_stepping);
        }),
        event_row<c_server_to_client_event_set_daylight_hours>(136, [](auto& e, wire_layout& w) {
            // Two float hours are followed by an integer length, so the three do not form a run of
            // equal fields.
            w.f32(e.sunrise).f32(e.sunset).u32(e.day_night_length);
        }),
        event_row<c_server_to_client_event_set_weather_parameters>(87, [](auto& e, wire_layout& w) {
            // Four floats in a row, told apart by their order alone.
            w.f32(e.rain).f32(e.fog).f32(e.wind).f32(e.value);
        }),
        event_row<c_server_to_client_event_set_weather_gust_offset>(88, [](auto& e, wire_layout& w) {
            // The four offsets are written one by one and not through list, so their number is
            // fixed and not part of the data.
            w.u32(e.offsets[0]).u32(e.offsets[1]).u32(e.offsets[2]).u32(e.offsets[3]);
        }),
        event_row<c_server_to_client_event_set_weather_stepping>(90, [](auto& e, wire_layout& w) {
            w.boolean(e.is_stepping);
        }),
        event_row<c_server_to_client_event_set_wind_direction>(134, [](auto& e, wire_layout& w) {
            w.f32(e.direction);
        }),
        event_row<c_server_to_client_event_set_wind_direction_stepping>(135, [](auto& e, wire_layout& w) {
            w.boolean(e.is_stepping);
        }),
        event_row<c_server_to_client_event_spawn_rogue_wave>(107, [](auto& e, wire_layout& w) {
            // The epicentre is two separate floats, x and z, with no height. Integers and floats
            // alternate after it, so each width has to be kept in its place.
            w.f32(e.epicentre_x).f32(e.epicentre_z).u32(e.duration_ticks).u32(e.phase).f32(e.wave_level);
            w.f32(e.magnitude).u32(e.start_tick).u32(e.event_type);
        }),
        event_row<c_server_to_client_event_spawn_tornado>(108, [](auto& e, wire_layout& w) { w.vec3d(e.position); }),
        event_row<c_server_to_client_event_despawn_tornado>(109, no_payload),
        event_row<c_server_to_client_event_spawn_meteor>(110, [](auto& e, wire_layout& w) {
            // The position is double precision and the velocity single, so the two vectors are not
            // interchangeable here.
            w.vec3d(e.position).vec3f(e.velocity).f32(e.size).boolean(e.raises_tsunami);
        }),
        event_row<c_server_to_client_event_meteor_impact>(111, [](auto& e, wire_layout& w) {
            w.vec3d(e.position).f32(e.magnitude).boolean(e.flag);
        }),
        event_row<c_server_to_client_event_spawn_volcanic_eruption>(112, [](auto& e, wire_layout& w) {
            // Two integers identify the volcano, and no position is sent with them.
            w.u32(e.volcano[0]).u32(e.volcano[1]);
        }),
        event_row<c_server_to_client_event_spawn_emp>(113, [](auto& e, wire_layout& w) {
            // strength is an integer although the radii on either side of the comparison, inner
            // and then outer, are floats.
            w.vec3d(e.position).u32(e.strength).f32(e.inner_radius).f32(e.outer_radius);
        }),
        event_row<c_server_to_client_event_spawn_explosion>(114, [](auto& e, wire_layout& w) {
            w.vec3d(e.position).f32(e.magnitude).f32(e.value);
        }),
        event_row<c_server_to_client_event_spawn_chaff>(115, [](auto& e, wire_layout& w) {
            w.vec3d(e.position).u32(e.effect_value);
        }),
        event_row<c_server_to_client_event_strike_lightning>(117, [](auto& e, wire_layout& w) {
            w.vec3d(e.position);
        }),
        event_row<c_server_to_client_event_clear_radiation>(155, no_payload),

        // Creatures and fish.
        event_row<c_server_to_client_event_spawn_fish>(101, [](auto& e, wire_layout& w) {
            // No fish id is sent here, just the type, whereas kinds 102 to 104 begin with a
            // fish_id.
            w.u32(e.fish_type).vec3d(e.position).vec3f(e.vector).f32(e.value);
        }),
        event_row<c_server_to_client_event_despawn_fish>(102, [](auto& e, wire_layout& w) { w.u32(e.fish_id); }),
        event_row<c_server_to_client_event_sync_fish>(103, [](auto& e, wire_layout& w) {
            w.u32(e.fish_id).u32(e.behaviour_state).u32(e.value_a).u32(e.value_b).vec3f(e.vector);
            // Three u16 values close the block. Writing them as u32, as kind 166 does with its own
            // values array, would change its size.
            w.u16(e.values[0]).u16(e.values[1]).u16(e.values[2]);
        }),
        event_row<c_server_to_client_event_damage_fish>(104, [](auto& e, wire_layout& w) {
            w.u32(e.fish_id).f32(e.amount).boolean(e.flag).vec3f(e.vector_a).vec3f(e.vector_b);
        }),
        event_row<c_server_to_client_event_set_shark_state>(105, [](auto& e, wire_layout& w) {
            // This event and those of kinds 106, 118, 166 and 167 name the creature by object_id,
            // not by fish_id. The single precision vector comes ahead of the position.
            w.u32(e.object_id).vec3f(e.vector).vec3d(e.position).u32(e.state);
        }),
        event_row<c_server_to_client_event_set_animal_dragging>(106, [](auto& e, wire_layout& w) {
            w.u32(e.object_id).u32(e.vehicle_id).boolean(e.is_dragging);
        }),
        event_row<c_server_to_client_event_launch_animal_from_perch>(118, [](auto& e, wire_layout& w) {
            w.u32(e.object_id);
        }),
        event_row<c_server_to_client_event_sync_creature_state>(166, [](auto& e, wire_layout& w) {
            w.u32(e.object_id).u32(e.value_a).u32(e.value_b).vec3d(e.position);
            w.u32(e.values[0]).u32(e.values[1]).u32(e.values[2]).u32(e.values[3]);
        }),
        event_row<c_server_to_client_event_play_creature_sfx>(167, [](auto& e, wire_layout& w) {
            // Group and index take one byte each, so neither can go beyond 255.
            w.u32(e.object_id).u8(e.sound_group).u8(e.sound_index);
        }),
        event_row<c_server_to_client_event_set_wildlife_enabled>(160, [](auto& e, wire_layout& w) {
            w.boolean(e.is_enabled);
        }),

        // Motion states: a full pose, a compact one (its position narrowed to f32) and none.
        event_row<c_server_to_client_event_set_vehicle_body_motion_state>(126, [](auto& e, wire_layout& w) {
            // The vehicle id and the stamp are written once, ahead of the list, and hold for each
            // body in it.
            w.u32(e.vehicle_id).u32(e.stamp);
            // Declared outside the list's lambda and captured by reference, so it keeps its value
            // from one body to the next. It starts again at mode_full each time the row is walked.
            uint8_t next_mode = body_motion_element::mode_full;
            // Over three bodies the modes run full, compact, none, so each form a body can take
            // appears once: rotation with a vec3d position, rotation with a vec3f position, and no
            // pose at all.
            w.list(e.bodies, 3, [&](body_motion_element& b) {
                // The mode byte comes before the pose because it decides which fields follow. For
                // mode_none it is the whole element.
                w.u8_of(b.mode, next_mode);
                if (next_mode == body_motion_element::mode_full)
                    w.quat(b.rotation).vec3d(b.position);
                else if (next_mode == body_motion_element::mode_compact)
                    w.quat(b.rotation).vec3f(b.position);
                // The step is taken after the pose is written, or the first body would already be
                // compact. Once mode_none is reached it stays, so a fourth body would also be
                // without a pose.
                next_mode = next_mode == body_motion_element::mode_full ? body_motion_element::mode_compact
                                                                        : body_motion_element::mode_none;
            });
        }),
        event_row<c_server_to_client_event_set_dynamic_motion_state>(127, object_pose),
        event_row<c_server_to_client_event_set_dynamic_motion_state_grounded_vehicle>(128, [](auto& e, wire_layout& w) {
            // The shared pose has to come first; the vehicle, the body and the position relative
            // to it are appended behind the rotation.
            object_pose(e, w);
            w.u32(e.vehicle_id).u32(e.body).vec3f(e.local_position);
        }),
        event_row<c_server_to_client_event_set_wildlife_motion_state>(129, object_pose),
    };
}
