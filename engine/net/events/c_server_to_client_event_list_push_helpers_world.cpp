/*
 * Builds the map, research, object, weather, disaster and creature events from plain arguments.
 * Each helper allocates one event class, sets its fields and ends with push, which makes the list
 * the owner; the event is thus complete before it enters the queue, and the local pointer is not
 * used afterwards. The helpers for the environment state and for adding or updating an object move
 * their byte buffers into the event, while the others copy what they are given. Values are stored
 * as they come, without range checks, so a caller is responsible for ids, cells and amounts that
 * make sense to the receiver.
 */
#include "engine/net/events/c_server_to_client_event_list.h"

#include "engine/net/events/server_to_client_events_creature.h"
#include "engine/net/events/server_to_client_events_environment.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/events/server_to_client_events_world.h"

#include <utility>

// The price is signed while the amount is a float, and they stand next to each other. Swapped,
// they would convert silently: an amount of 12.5 would be stored as a price of 12.
void c_server_to_client_event_list::push_purchase_fuel_from_vehicle(uint32_t vehicle_id, uint32_t body_index,
                                                                    uint32_t tank_index, float amount, int32_t price,
                                                                    uint32_t fluid_type, const mm_vec3_f64& position)
{
    auto* event = new c_server_to_client_event_purchase_fuel_from_vehicle();
    event->vehicle_id = vehicle_id;
    event->body_index = body_index;
    event->tank_index = tank_index;
    event->amount = amount;
    event->price = price;
    event->fluid_type = fluid_type;
    event->position = position;
    push(event);
}

// Sends only the id. This event, the line one and the label one have the same payload, and their
// class, and so their kind number, is what keeps them apart.
void c_server_to_client_event_list::push_remove_map_object(uint32_t ui_id)
{
    auto* event = new c_server_to_client_event_remove_map_object();
    event->ui_id = ui_id;
    push(event);
}

void c_server_to_client_event_list::push_remove_map_line(uint32_t ui_id)
{
    auto* event = new c_server_to_client_event_remove_map_line();
    event->ui_id = ui_id;
    push(event);
}

// Reveals a single tile; an area takes one event per cell, each pushed by its own call.
void c_server_to_client_event_list::push_reveal_tile(int32_t cell_x, int32_t cell_z)
{
    auto* event = new c_server_to_client_event_reveal_tile();
    event->cell_x = cell_x;
    event->cell_z = cell_z;
    push(event);
}

// Has the same two cell values as push_reveal_tile but pushes a different class. One event does
// not imply the other, so a caller that wants both effects pushes both.
void c_server_to_client_event_list::push_purchase_island(int32_t cell_x, int32_t cell_z)
{
    auto* event = new c_server_to_client_event_purchase_island();
    event->cell_x = cell_x;
    event->cell_z = cell_z;
    push(event);
}

void c_server_to_client_event_list::push_remove_map_label(uint32_t ui_id)
{
    auto* event = new c_server_to_client_event_remove_map_label();
    event->ui_id = ui_id;
    push(event);
}

// Sets no field, as the kind says everything. Its place in the queue still counts: a clear pushed
// before a reveal is also written before it.
void c_server_to_client_event_list::push_clear_fow()
{
    auto* event = new c_server_to_client_event_clear_fow();
    push(event);
}

// Both numbers are signed 32-bit integers, so a negative balance passes through unchanged, and a
// swapped pair would compile.
void c_server_to_client_event_list::push_set_currency(int32_t money, int32_t research_points)
{
    auto* event = new c_server_to_client_event_set_currency();
    event->money = money;
    event->research_points = research_points;
    push(event);
}

// Sends the name along with the kind and id, so the text travels in the event itself. The string
// is taken by const reference, and the caller keeps its own.
void c_server_to_client_event_list::push_add_local_research(uint32_t research_kind, uint32_t research_id,
                                                            const mm_string& research_name, uint32_t value)
{
    auto* event = new c_server_to_client_event_add_local_research();
    event->research_kind = research_kind;
    event->research_id = research_id;
    event->research_name = research_name;
    event->value = value;
    push(event);
}

void c_server_to_client_event_list::push_set_map_vehicle_popup(uint32_t vehicle_id)
{
    auto* event = new c_server_to_client_event_set_map_vehicle_popup();
    event->vehicle_id = vehicle_id;
    push(event);
}

// The first five arguments are all 32-bit integers and convert to one another. For (1, -2, 5, 40,
// 7, 3) the event holds action 1, cell (-2, 5), tree_index 40, value 7 and tree_state 3.
void c_server_to_client_event_list::push_update_tree(uint32_t action, int32_t cell_x, int32_t cell_z,
                                                     uint32_t tree_index, uint32_t value, uint16_t tree_state)
{
    auto* event = new c_server_to_client_event_update_tree();
    event->action = action;
    event->cell_x = cell_x;
    event->cell_z = cell_z;
    event->tree_index = tree_index;
    event->value = value;
    event->tree_state = tree_state;
    push(event);
}

// All six buffers have the same type, so two of them in the wrong order would compile and load as
// the wrong document. Keep the order of the parameters when adding to them.
void c_server_to_client_event_list::push_load_env_state(mm_byte_buffer&& env_data, mm_byte_buffer&& ropes,
                                                        mm_byte_buffer&& fish, mm_byte_buffer&& volcanoes,
                                                        mm_byte_buffer&& minerals, mm_byte_buffer&& oil_spills)
{
    auto* event = new c_server_to_client_event_load_env_state();
    // A named rvalue reference counts as an ordinary variable inside the function. Without
    // std::move this and the next five lines would ask for a copy of each document.
    event->env_data = std::move(env_data);
    event->ropes = std::move(ropes);
    event->fish = std::move(fish);
    event->volcanoes = std::move(volcanoes);
    event->minerals = std::move(minerals);
    event->oil_spills = std::move(oil_spills);
    push(event);
}

void c_server_to_client_event_list::push_add_tile(int32_t cell_x, int32_t cell_z, bool flag)
{
    auto* event = new c_server_to_client_event_add_tile();
    event->cell_x = cell_x;
    event->cell_z = cell_z;
    event->flag = flag;
    push(event);
}

// After the call the caller's buffer has been moved from, so it should be given new content before
// it is read again.
void c_server_to_client_event_list::push_add_object(uint32_t object_id, mm_byte_buffer&& document)
{
    auto* event = new c_server_to_client_event_add_object();
    event->object_id = object_id;
    event->document = std::move(document);
    push(event);
}

// Carries the same two values as push_add_object, and the class tells the receiver which is meant.
// The list does not check that an add for this id went before.
void c_server_to_client_event_list::push_update_object(uint32_t object_id, mm_byte_buffer&& document)
{
    auto* event = new c_server_to_client_event_update_object();
    event->object_id = object_id;
    event->document = std::move(document);
    push(event);
}

// Needs no document: the id alone names the object. Updates for the same id belong ahead of this
// event, since the queue keeps the order of the calls.
void c_server_to_client_event_list::push_remove_object(uint32_t object_id)
{
    auto* event = new c_server_to_client_event_remove_object();
    event->object_id = object_id;
    push(event);
}

// The deposit is given by a 16-bit index, from 0 to 65535. A larger number is cut when the call is
// made, so 65536 would name deposit 0.
void c_server_to_client_event_list::push_sync_mineral_deposit(uint16_t deposit_index, uint32_t amount)
{
    auto* event = new c_server_to_client_event_sync_mineral_deposit();
    event->deposit_index = deposit_index;
    event->amount = amount;
    push(event);
}

void c_server_to_client_event_list::push_sync_tree_velocity(uint32_t tree_id, const mm_vec3& angular_velocity)
{
    auto* event = new c_server_to_client_event_sync_tree_velocity();
    event->tree_id = tree_id;
    event->angular_velocity = angular_velocity;
    push(event);
}

// The order follows the event's payload, minute first. Both are unsigned 32-bit values, so nothing
// here would catch (6, 30) passed for half past six.
void c_server_to_client_event_list::push_set_time_of_day(uint32_t minute, uint32_t hour)
{
    auto* event = new c_server_to_client_event_set_time_of_day();
    event->minute = minute;
    event->hour = hour;
    push(event);
}

// Sends the flag alone. Setting the clock and switching its stepping are separate events, so a
// caller that wants a fixed time pushes both.
void c_server_to_client_event_list::push_set_time_of_day_stepping(bool is_stepping)
{
    auto* event = new c_server_to_client_event_set_time_of_day_stepping();
    event->is_stepping = is_stepping;
    push(event);
}

void c_server_to_client_event_list::push_set_weather_stepping(bool is_stepping)
{
    auto* event = new c_server_to_client_event_set_weather_stepping();
    event->is_stepping = is_stepping;
    push(event);
}

// The epicentre is an x and a z with no height. Floats and integers alternate in the list, and a
// float passed for a tick count or for the phase loses its fraction without an error.
void c_server_to_client_event_list::push_spawn_rogue_wave(float epicentre_x, float epicentre_z, uint32_t duration_ticks,
                                                          uint32_t phase, float wave_level, float magnitude,
                                                          uint32_t start_tick, uint32_t event_type)
{
    auto* event = new c_server_to_client_event_spawn_rogue_wave();
    event->epicentre_x = epicentre_x;
    event->epicentre_z = epicentre_z;
    event->duration_ticks = duration_ticks;
    event->phase = phase;
    event->wave_level = wave_level;
    event->magnitude = magnitude;
    event->start_tick = start_tick;
    event->event_type = event_type;
    push(event);
}

void c_server_to_client_event_list::push_spawn_tornado(const mm_vec3_f64& position)
{
    auto* event = new c_server_to_client_event_spawn_tornado();
    event->position = position;
    push(event);
}

// Takes no id or position, so the event cannot single out one tornado among several.
void c_server_to_client_event_list::push_despawn_tornado()
{
    auto* event = new c_server_to_client_event_despawn_tornado();
    push(event);
}

// The flag tells the receiver whether this meteor is to raise a tsunami; no separate wave event is
// pushed here.
void c_server_to_client_event_list::push_spawn_meteor(const mm_vec3_f64& position, const mm_vec3& velocity, float size,
                                                      bool raises_tsunami)
{
    auto* event = new c_server_to_client_event_spawn_meteor();
    event->position = position;
    event->velocity = velocity;
    event->size = size;
    event->raises_tsunami = raises_tsunami;
    push(event);
}

void c_server_to_client_event_list::push_spawn_volcanic_eruption(uint32_t volcano_first, uint32_t volcano_second)
{
    auto* event = new c_server_to_client_event_spawn_volcanic_eruption();
    // The pair goes into a two-element array in the order given, first to 0 and second to 1,
    // without being sorted or compared.
    event->volcano[0] = volcano_first;
    event->volcano[1] = volcano_second;
    push(event);
}

// The inner radius is expected before the outer one. They are not compared, so a swapped pair is
// sent as it stands.
void c_server_to_client_event_list::push_spawn_emp(const mm_vec3_f64& position, uint32_t strength, float inner_radius,
                                                   float outer_radius)
{
    auto* event = new c_server_to_client_event_spawn_emp();
    event->position = position;
    event->strength = strength;
    event->inner_radius = inner_radius;
    event->outer_radius = outer_radius;
    push(event);
}

void c_server_to_client_event_list::push_spawn_explosion(const mm_vec3_f64& position, float magnitude, float value)
{
    auto* event = new c_server_to_client_event_spawn_explosion();
    event->position = position;
    event->magnitude = magnitude;
    event->value = value;
    push(event);
}

void c_server_to_client_event_list::push_set_wind_direction(float direction)
{
    auto* event = new c_server_to_client_event_set_wind_direction();
    event->direction = direction;
    push(event);
}

void c_server_to_client_event_list::push_set_wind_direction_stepping(bool is_stepping)
{
    auto* event = new c_server_to_client_event_set_wind_direction_stepping();
    event->is_stepping = is_stepping;
    push(event);
}

// Sunrise and sunset are floats and can hold part of an hour, while the length of the day and
// night is a whole number.
void c_server_to_client_event_list::push_set_daylight_hours(float sunrise, float sunset, uint32_t day_night_length)
{
    auto* event = new c_server_to_client_event_set_daylight_hours();
    event->sunrise = sunrise;
    event->sunset = sunset;
    event->day_night_length = day_night_length;
    push(event);
}

void c_server_to_client_event_list::push_clear_radiation()
{
    auto* event = new c_server_to_client_event_clear_radiation();
    push(event);
}

// The payload has a type and a place but no fish id, whereas the despawn and damage helpers below
// need one; the id has to come to their caller from elsewhere.
void c_server_to_client_event_list::push_spawn_fish(uint32_t fish_type, const mm_vec3_f64& position,
                                                    const mm_vec3& vector, float value)
{
    auto* event = new c_server_to_client_event_spawn_fish();
    event->fish_type = fish_type;
    event->position = position;
    event->vector = vector;
    event->value = value;
    push(event);
}

void c_server_to_client_event_list::push_despawn_fish(uint32_t fish_id)
{
    auto* event = new c_server_to_client_event_despawn_fish();
    event->fish_id = fish_id;
    push(event);
}

// Close to push_damage_character in shape, but with one flag in place of three, so an argument
// list cannot be carried over from one to the other.
void c_server_to_client_event_list::push_damage_fish(uint32_t fish_id, float amount, bool flag, const mm_vec3& vector_a,
                                                     const mm_vec3& vector_b)
{
    auto* event = new c_server_to_client_event_damage_fish();
    event->fish_id = fish_id;
    event->amount = amount;
    event->flag = flag;
    event->vector_a = vector_a;
    event->vector_b = vector_b;
    push(event);
}

// The plain vector comes before the position here, the reverse of push_spawn_fish, where the
// position is first.
void c_server_to_client_event_list::push_set_shark_state(uint32_t object_id, const mm_vec3& vector,
                                                         const mm_vec3_f64& position, uint32_t state)
{
    auto* event = new c_server_to_client_event_set_shark_state();
    event->object_id = object_id;
    event->vector = vector;
    event->position = position;
    event->state = state;
    push(event);
}

// Both ids are sent whether dragging starts or ends, so a call with false still names the animal's
// object and the vehicle.
void c_server_to_client_event_list::push_set_animal_dragging(uint32_t object_id, uint32_t vehicle_id, bool is_dragging)
{
    auto* event = new c_server_to_client_event_set_animal_dragging();
    event->object_id = object_id;
    event->vehicle_id = vehicle_id;
    event->is_dragging = is_dragging;
    push(event);
}

void c_server_to_client_event_list::push_set_wildlife_enabled(bool is_enabled)
{
    auto* event = new c_server_to_client_event_set_wildlife_enabled();
    event->is_enabled = is_enabled;
    push(event);
}

// Sends the creature's whole set of values each time, including those that have not changed since
// the last event.
void c_server_to_client_event_list::push_sync_creature_state(uint32_t object_id, uint32_t value_a, uint32_t value_b,
                                                             const mm_vec3_f64& position, const uint32_t (&values)[4])
{
    auto* event = new c_server_to_client_event_sync_creature_state();
    event->object_id = object_id;
    event->value_a = value_a;
    event->value_b = value_b;
    event->position = position;
    // A built-in array passed by reference cannot be copied with one assignment, so the elements
    // go over one by one, 0 to 3. The bound has to stay equal to the 4 in the signature.
    for (int i = 0; i < 4; ++i)
        event->values[i] = values[i];
    push(event);
}

// Group and index together choose the sound, and no position is sent: the object id is the only
// hint of where it belongs.
void c_server_to_client_event_list::push_play_creature_sfx(uint32_t object_id, uint8_t sound_group, uint8_t sound_index)
{
    auto* event = new c_server_to_client_event_play_creature_sfx();
    event->object_id = object_id;
    event->sound_group = sound_group;
    event->sound_index = sound_index;
    push(event);
}
