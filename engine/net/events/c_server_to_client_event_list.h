/*
 * Declares the queue of events that one peer gets in one network update, and the helpers that fill
 * it. A helper allocates the event class, sets its payload and calls push, which hands the event
 * to the queue; serialise then moves the whole queue through a stream, and the same call serves
 * the writing and the reading side. The queue is the only state and keeps push order, so an event
 * that relies on another, such as one naming a vehicle just added, belongs after it. The helpers
 * return nothing: an event that needs more work after it is built has to be made by hand and given
 * to push.
 */
#pragma once

#include "engine/foundation/math/mm_bit_set.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/net/events/c_server_to_client_event.h"
#include "engine/net/records/c_input_state.h"
#include "engine/net/records/c_inventory_item.h"
#include "engine/net/records/creative_menu_settings.h"

#include <cstdint>
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

// The events the host sends one peer in one network update, in the order they were pushed.
// It has no lock: the thread that runs the host's or the client's tick fills and drains it.
class c_server_to_client_event_list
{
public:
    // Owned; deleted with the list in order.
    mm_queue_owned<c_server_to_client_event> events;

    // Has to be spelled out, because declaring the copy constructor below, even as deleted, stops
    // the language from supplying a default constructor.
    c_server_to_client_event_list() = default;
    // A copy would leave two lists owning the same events and deleting them twice. The deleted
    // copy also keeps the language from generating a move, so a list is passed by reference or
    // pointer.
    c_server_to_client_event_list(const c_server_to_client_event_list&) = delete;
    c_server_to_client_event_list& operator=(const c_server_to_client_event_list&) = delete;

    // Appends the event and takes ownership of it. Null is ignored.
    void push(c_server_to_client_event* event);

    // Writes or reads the whole list (serialise_message_list.h says how a damaged stream is
    // read).
    void serialise(mm_stream& stream);

    // Push helpers of the session, chat, character, input, inventory, weapon and vehicle
    // kinds: each builds the event of its name from the payload values, in payload order
    // (texts, buffers and records copied), and appends it.
    void push_chat_message(const mm_string& text, const mm_string& sender);
    // The recording comes first and its sample rate only after the text, so the two values that
    // describe the sound are not side by side in a call.
    void push_voice_message(const mm_byte_buffer& voice_data, const mm_string& text, uint32_t sample_rate,
                            uint32_t speaker, float range, const mm_vec3& position, float signal, bool is_radio);
    // The peer id in this and other payloads is data for the receiver. It does not choose who gets
    // the event: that is settled by which peer's list the helper is called on.
    void push_spawn_player(uint16_t peer_id, uint32_t object_id, const mm_byte_buffer& data);
    // Takes the peer id as 32 bits, where the other helpers with a peer id take 16. A value above
    // 65535 therefore arrives whole here and would be cut there.
    void push_set_master_data(uint32_t peer_id, uint32_t mode);
    void push_add_hud_notification(const mm_string& title, const mm_string& text, uint32_t notification_type);
    void push_sync_creative_menu_settings(const c_creative_menu_settings& settings);
    void push_update_peer_data(uint16_t peer_id, bool admin, bool authorised);
    // One call carries the complete popup, so a change of only its text still needs the name, the
    // flags, the four place values and the three ids again.
    void push_set_popup(const mm_string& name, bool is_show, bool in_world, const mm_string& text, float place_a,
                        float place_b, float place_c, float place_d, uint32_t ui_id, uint32_t vehicle_id,
                        uint32_t object_id);
    void push_remove_popup(uint32_t ui_id);

    // Carries a whole input record. The buttons, axis and move helpers further down each carry one
    // part, for a caller that has only that part to send.
    void push_set_input(uint16_t peer_id, const c_input_state& input);
    // Has no peer or character id, so the payload alone does not say whom it is about.
    void push_set_sleep(bool value);
    void push_character_follow_character(uint16_t peer_id, uint32_t character_id_a, uint32_t character_id_b);
    void push_attach_character_to_character(uint16_t peer_id, uint32_t carrier_id, uint32_t carried_id);
    void push_detach_character_from_ladder(uint16_t peer_id, uint32_t character_id, const mm_vec3& velocity);
    // The character comes before the peer here, while the matching detach helper takes the peer
    // first. Check the order when a call to one is modelled on a call to the other.
    void push_attach_character_to_seat(uint32_t character_id, uint16_t peer_id, uint32_t vehicle_id,
                                       uint32_t body_index, const mm_vec3_s32& voxel_position);
    void push_detach_character_from_seat(uint16_t peer_id, uint32_t character_id);
    void push_use_interactable(uint16_t peer_id, uint32_t interactable_id, bool is_start);
    // Names the character and not the peer, unlike the helpers around it that begin with a peer
    // id.
    void push_pickup_movable_object(uint32_t character_id, uint32_t object_id, bool is_hold, const mm_vec3& hold_point);
    void push_set_throwing(uint16_t peer_id, bool is_throwing);
    void push_set_parachute_open(uint16_t peer_id, bool is_open);
    // Names the player to move, whereas push_fast_travel below has a destination and the ground
    // flag but no peer id.
    void push_teleport_player(uint16_t peer_id, const mm_vec3_f64& position, bool to_ground);
    void push_fast_travel(const mm_vec3_f64& destination, bool to_ground);
    void push_play_emote_index(uint16_t peer_id, uint32_t emote_index);
    void push_use_wardrobe(uint16_t peer_id);
    void push_kill_character(uint32_t character_id);
    void push_recover_character(uint32_t character_id, float amount, bool revive);
    // The three flags and the two vectors have neutral names, so a caller has to match them with
    // the reader of the event by position.
    void push_damage_character(uint32_t character_id, float amount, bool flag_a, bool flag_b, bool flag_c,
                               const mm_vec3& vector_a, const mm_vec3& vector_b);
    void push_set_input_buttons(uint16_t peer_id, const mm_bits128& action_bits);
    // Carries one axis per event; a change on two axes takes two calls, each with its own index.
    void push_set_input_axis(uint16_t peer_id, uint8_t axis_index, float axis_value);
    void push_set_input_move(uint16_t peer_id, const mm_vec2& move, const mm_vec2& view_angles);

    // This helper and the next two take the same seven values in the same order. What the receiver
    // should do with them is told only by the event class, so a call to the wrong one still
    // compiles.
    void push_use_rope_hook(uint16_t peer_id, uint32_t vehicle_id, uint32_t body_index,
                            const mm_vec3_s32& voxel_position, uint32_t slot_index, const c_inventory_item& item,
                            bool alternate_way);
    void push_reload_ammo_belt(uint16_t peer_id, uint32_t vehicle_id, uint32_t body_index,
                               const mm_vec3_s32& voxel_position, uint32_t slot_index, const c_inventory_item& item,
                               bool alternate_way);
    void push_load_coal(uint16_t peer_id, uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                        uint32_t slot_index, const c_inventory_item& item, bool alternate_way);
    // Replaces the content given for one slot; which slot is in use is a separate event, pushed by
    // push_set_active_inventory_slot.
    void push_set_inventory_item(uint32_t character_id, uint32_t slot_index, const c_inventory_item& item,
                                 bool play_equip_sound);
    void push_set_active_inventory_slot(uint32_t character_id, uint32_t slot_index);
    void push_on_use_inventory_equipment(uint32_t character_id, uint32_t slot_index, const c_inventory_item& item,
                                         const mm_vec3& use_value);
    // The sound is picked by name here, while push_play_sfx takes a numeric sound id and a
    // position in place of a character.
    void push_play_equipment_sfx(uint32_t character_id, uint32_t item_type, const mm_string& sound_name, bool is_start,
                                 float volume_factor, float pitch_factor);
    void push_launch_flare(const mm_vec3_f64& position, const mm_vec3& velocity, float strength);
    void push_spawn_projectile(uint32_t projectile_kind, uint32_t owner_value, const mm_vec3_f64& position,
                               const mm_vec3& velocity, uint16_t peer_id);
    void push_spawn_impact(uint32_t impact_kind, uint32_t object_id, const mm_vec3_f64& position,
                           const mm_vec3& direction, const mm_vec3& surface_normal, float amount, uint16_t value);
    void push_reload_handheld_equipment(uint32_t character_id, uint32_t reload_ticks);
    // Five floats follow the position. They convert to each other without a warning, so their
    // order in a call is worth checking: both ranges, inner first, then gain, pitch and priority.
    void push_play_sfx(uint32_t sound_id, const mm_vec3_f64& position, float inner_range, float outer_range, float gain,
                       float pitch, float priority);
    void push_update_workbench_inventory(const mm_vec2_s32& tile_cell, uint32_t coal, uint32_t uranium, float diesel,
                                         float jet_fuel);

    // A vehicle's later state travels in events of its own that repeat vehicle_id, so push this
    // one before them in the same list.
    void push_add_vehicle(const mm_mat4_f64& transform, const mm_string& edit_grid_id, const mm_string& custom_tooltip,
                          const mm_vec3_f64& edit_grid_position, uint32_t vehicle_id, uint32_t on_map, bool is_static,
                          bool is_render_vehicle, bool is_first_spawn, bool is_editable, bool is_invulnerable);
    void push_remove_vehicle(uint32_t vehicle_id);
    // This helper and the physics one below have the same signature, and the bytes are not looked
    // at here; the event class is all that tells the two kinds of data apart.
    void push_set_initial_vehicle_state(uint32_t vehicle_id, const mm_byte_buffer& data);
    void push_sync_vehicle_physics(uint32_t vehicle_id, const mm_byte_buffer& data);
    // Each end is a vehicle id followed by a voxel position, so the arguments go in pairs: the a
    // end whole, then the b end. The destroy helper below takes only one end.
    void push_create_connection(uint32_t vehicle_id_a, const mm_vec3_s32& voxel_position_a, uint32_t vehicle_id_b,
                                const mm_vec3_s32& voxel_position_b);
    void push_destroy_connection(uint32_t vehicle_id, const mm_vec3_s32& voxel_position);
    void push_set_train_connector_state(uint32_t value_a, uint32_t value_b, uint32_t value_c, uint32_t value_d,
                                        const mm_vec3_f64& position, uint32_t value_e, uint32_t value_f,
                                        uint32_t value_g, bool flag);
    void push_handle_force(uint32_t vehicle_id, uint32_t body_index, const mm_vec3& force, const mm_vec3& point);
    void push_add_vehicle_physics_contact(uint32_t contact_value, uint32_t vehicle_id, uint32_t body_index,
                                          const mm_vec3& vector_a, const mm_vec3& vector_b, float value_a, bool flag,
                                          float value_b);
    void push_extinguish_vehicle_body_fire(uint32_t vehicle_id, uint32_t body_id);
    void push_update_drill_rod_constraints(uint32_t object_id, const mm_mat4_f64& transform);
    void push_component_drill_rod_constraint(uint32_t value_a, uint32_t value_b, uint32_t value_c, uint32_t value_d,
                                             const mm_vec3_s32& voxel_position, bool flag);

    // Several helpers from here on find a part of a vehicle by the same three values: the vehicle
    // id, the index of a body in it and an integer voxel position.
    void push_repair_vehicle(uint16_t peer_id, uint32_t vehicle_id, uint32_t body_index,
                             const mm_vec3_s32& voxel_position, const mm_vec3_f64& repair_position, uint32_t value);
    void push_use_vehicle_button(uint16_t peer_id, uint32_t vehicle_id, uint32_t body_index,
                                 const mm_vec3_s32& voxel_position, bool input_value, const mm_vec3& press_point,
                                 bool is_release);
    void push_set_vehicle_button_float_input(uint16_t peer_id, uint32_t vehicle_id, uint32_t body_index,
                                             const mm_vec3_s32& voxel_position, float value, uint32_t value_index);
    void push_set_vehicle_tank_level(uint16_t peer_id, uint32_t vehicle_id, uint32_t body_index,
                                     const mm_vec3_s32& voxel_position, float amount, uint32_t fluid_type);
    void push_set_vehicle_hopper_level(uint16_t peer_id, uint32_t vehicle_id, uint32_t body_index,
                                       const mm_vec3_s32& voxel_position, float amount, uint32_t ore_type);
    void push_set_vehicle_battery_level(uint16_t peer_id, uint32_t vehicle_id, uint32_t body_index,
                                        const mm_vec3_s32& voxel_position, float charge);
    void push_set_vehicle_gun(uint16_t peer_id, uint32_t vehicle_id, uint32_t body_index,
                              const mm_vec3_s32& voxel_position, uint32_t ammo_count);
    void push_set_manual_door(uint16_t peer_id, uint32_t vehicle_id, uint32_t body_index,
                              const mm_vec3_s32& voxel_position, bool is_sliding, bool is_open);
    void push_activate_radar_detector(uint32_t vehicle_id);
    // One event serves several settings: data_type says which, and the new state is a plain flag.
    void push_set_vehicle_data(uint32_t vehicle_id, uint32_t data_type, bool value);
    // Helpers for the map, world, environment and creature events raised from many places:
    // each builds the event from its arguments, in payload order, and pushes it.
    void push_purchase_fuel_from_vehicle(uint32_t vehicle_id, uint32_t body_index, uint32_t tank_index, float amount,
                                         int32_t price, uint32_t fluid_type, const mm_vec3_f64& position);
    // The ids of map objects, lines and labels are all plain 32-bit numbers, so the compiler
    // cannot tell a line's id from a label's; the helper has to fit the thing being removed.
    void push_remove_map_object(uint32_t ui_id);
    void push_remove_map_line(uint32_t ui_id);
    // Tiles are named by a signed x and z cell, so cells below zero are valid arguments, as in
    // push_reveal_tile(-3, 2).
    void push_reveal_tile(int32_t cell_x, int32_t cell_z);
    void push_purchase_island(int32_t cell_x, int32_t cell_z);
    void push_remove_map_label(uint32_t ui_id);
    void push_clear_fow();
    // Sends totals as named by the event, both in one call; a caller that changes only the money
    // still has to pass the research points.
    void push_set_currency(int32_t money, int32_t research_points);
    void push_add_local_research(uint32_t research_kind, uint32_t research_id, const mm_string& research_name,
                                 uint32_t value);
    void push_set_map_vehicle_popup(uint32_t vehicle_id);
    void push_update_tree(uint32_t action, int32_t cell_x, int32_t cell_z, uint32_t tree_index, uint32_t value,
                          uint16_t tree_state);
    // The six documents in load order; the buffers move into the event.
    void push_load_env_state(mm_byte_buffer&& env_data, mm_byte_buffer&& ropes, mm_byte_buffer&& fish,
                             mm_byte_buffer&& volcanoes, mm_byte_buffer&& minerals, mm_byte_buffer&& oil_spills);
    void push_add_tile(int32_t cell_x, int32_t cell_z, bool flag);
    // The document is taken by rvalue reference, so a caller has to write std::move or pass a
    // temporary. To send one document to several peers, make a copy for each list.
    void push_add_object(uint32_t object_id, mm_byte_buffer&& document);
    void push_update_object(uint32_t object_id, mm_byte_buffer&& document);
    void push_remove_object(uint32_t object_id);
    void push_sync_mineral_deposit(uint16_t deposit_index, uint32_t amount);
    void push_sync_tree_velocity(uint32_t tree_id, const mm_vec3& angular_velocity);
    // The minute comes before the hour: half past six is push_set_time_of_day(30, 6).
    void push_set_time_of_day(uint32_t minute, uint32_t hour);
    void push_set_time_of_day_stepping(bool is_stepping);
    void push_set_weather_stepping(bool is_stepping);
    void push_spawn_rogue_wave(float epicentre_x, float epicentre_z, uint32_t duration_ticks, uint32_t phase,
                               float wave_level, float magnitude, uint32_t start_tick, uint32_t event_type);
    void push_spawn_tornado(const mm_vec3_f64& position);
    void push_despawn_tornado();
    void push_spawn_meteor(const mm_vec3_f64& position, const mm_vec3& velocity, float size, bool raises_tsunami);
    void push_spawn_volcanic_eruption(uint32_t volcano_first, uint32_t volcano_second);
    // The strength is a whole number between a position and two float radii; a fraction passed for
    // it is cut off, so 2.7 becomes 2.
    void push_spawn_emp(const mm_vec3_f64& position, uint32_t strength, float inner_radius, float outer_radius);
    void push_spawn_explosion(const mm_vec3_f64& position, float magnitude, float value);
    void push_set_wind_direction(float direction);
    void push_set_wind_direction_stepping(bool is_stepping);
    void push_set_daylight_hours(float sunrise, float sunset, uint32_t day_night_length);
    void push_clear_radiation();
    void push_spawn_fish(uint32_t fish_type, const mm_vec3_f64& position, const mm_vec3& vector, float value);
    void push_despawn_fish(uint32_t fish_id);
    void push_damage_fish(uint32_t fish_id, float amount, bool flag, const mm_vec3& vector_a, const mm_vec3& vector_b);
    void push_set_shark_state(uint32_t object_id, const mm_vec3& vector, const mm_vec3_f64& position, uint32_t state);
    void push_set_animal_dragging(uint32_t object_id, uint32_t vehicle_id, bool is_dragging);
    void push_set_wildlife_enabled(bool is_enabled);
    // The last parameter is a reference to an array of exactly four values. A pointer, or an array
    // of another length, does not compile, so the helper needs no count.
    void push_sync_creature_state(uint32_t object_id, uint32_t value_a, uint32_t value_b, const mm_vec3_f64& position,
                                  const uint32_t (&values)[4]);
    // Group and index are 8 bits wide, so each reaches from 0 to 255; 256 would arrive as 0.
    void push_play_creature_sfx(uint32_t object_id, uint8_t sound_group, uint8_t sound_index);
};
