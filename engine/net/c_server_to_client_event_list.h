#pragma once

#include "engine/foundation/mm_byte_buffer.h"
#include "engine/foundation/mm_stream.h"
#include "engine/foundation/mm_string.h"
#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_vec3_f64.h"
#include "engine/net/c_server_to_client_event.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

// The events the host sends one peer in one network update, in the order they were pushed.
// It has no lock: the thread that runs the host's or the client's tick fills and drains it.
class c_server_to_client_event_list
{
public:
    // Owned; deleted with the list in order.
    mm_queue_owned<c_server_to_client_event> events;

    c_server_to_client_event_list() = default;
    c_server_to_client_event_list(const c_server_to_client_event_list&) = delete;
    c_server_to_client_event_list& operator=(const c_server_to_client_event_list&) = delete;

    // Appends the event and takes ownership of it. Null is ignored.
    void push(c_server_to_client_event* event);

    // Writes or reads the whole list (serialise_message_list.h says how a damaged stream is
    // read).
    void serialise(mm_stream& stream);

    // Helpers for the map, world, environment and creature events raised from many places:
    // each builds the event from its arguments, in payload order, and pushes it.
    void push_purchase_fuel_from_vehicle(uint32_t vehicle_id, uint32_t body_index, uint32_t tank_index, float amount,
                                         int32_t price, uint32_t fluid_type, const mm_vec3_f64& position);
    void push_remove_map_object(uint32_t ui_id);
    void push_remove_map_line(uint32_t ui_id);
    void push_reveal_tile(int32_t cell_x, int32_t cell_z);
    void push_purchase_island(int32_t cell_x, int32_t cell_z);
    void push_remove_map_label(uint32_t ui_id);
    void push_clear_fow();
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
    void push_add_object(uint32_t object_id, mm_byte_buffer&& document);
    void push_update_object(uint32_t object_id, mm_byte_buffer&& document);
    void push_remove_object(uint32_t object_id);
    void push_sync_mineral_deposit(uint16_t deposit_index, uint32_t amount);
    void push_sync_tree_velocity(uint32_t tree_id, const mm_vec3& angular_velocity);
    void push_set_time_of_day(uint32_t minute, uint32_t hour);
    void push_set_time_of_day_stepping(bool is_stepping);
    void push_set_weather_stepping(bool is_stepping);
    void push_spawn_rogue_wave(float epicentre_x, float epicentre_z, uint32_t duration_ticks, uint32_t phase,
                               float wave_level, float magnitude, uint32_t start_tick, uint32_t event_type);
    void push_spawn_tornado(const mm_vec3_f64& position);
    void push_despawn_tornado();
    void push_spawn_meteor(const mm_vec3_f64& position, const mm_vec3& velocity, float size, bool raises_tsunami);
    void push_spawn_volcanic_eruption(uint32_t volcano_first, uint32_t volcano_second);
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
    void push_sync_creature_state(uint32_t object_id, uint32_t value_a, uint32_t value_b, const mm_vec3_f64& position,
                                  const uint32_t (&values)[4]);
    void push_play_creature_sfx(uint32_t object_id, uint8_t sound_group, uint8_t sound_index);
};
