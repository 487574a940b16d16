/*
 * Declares the messages that spawn, update and remove fish and that drive sharks, animals and
 * other creatures. Each class is a plain record: its base takes the event's kind number as a
 * template argument, and its override of `serialise` moves the members through a stream. Scalar
 * members start at zero or false, so a field the sender forgets still travels, as zero. Fish are
 * addressed by `fish_id`, the other creatures by `object_id`. The spawn event carries a type but
 * no fish id, so the receiver can't learn the id from that message.
 */
#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/net/events/c_server_to_client_event.h"

#include <cstdint>

// Creature and fish events: fish, sharks, animals and the wildlife switch.

class c_server_to_client_event_spawn_fish : public server_to_client_event_of_kind<101>
{
public:
    // A species index.
    uint32_t fish_type = 0;
    mm_vec3_f64 position;
    mm_vec3 vector;
    float value = 0.0f;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_despawn_fish : public server_to_client_event_of_kind<102>
{
public:
    uint32_t fish_id = 0;

    void serialise(mm_stream& stream) override;
};

// Updates one fish by id. It has no world position, which among the fish events only the spawn
// carries.
class c_server_to_client_event_sync_fish : public server_to_client_event_of_kind<103>
{
public:
    uint32_t fish_id = 0;
    uint32_t behaviour_state = 0;
    uint32_t value_a = 0;
    uint32_t value_b = 0;
    // The vector of the spawn event, renewed.
    mm_vec3 vector;
    uint16_t values[3] = {};

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_damage_fish : public server_to_client_event_of_kind<104>
{
public:
    uint32_t fish_id = 0;
    float amount = 0.0f;
    bool flag = false;
    mm_vec3 vector_a;
    mm_vec3 vector_b;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_shark_state : public server_to_client_event_of_kind<105>
{
public:
    uint32_t object_id = 0;
    mm_vec3 vector;
    mm_vec3_f64 position;
    uint32_t state = 0;

    void serialise(mm_stream& stream) override;
};

// Both ids travel whichever way the flag is set, so an event that ends the dragging also has room
// to name the vehicle.
class c_server_to_client_event_set_animal_dragging : public server_to_client_event_of_kind<106>
{
public:
    uint32_t object_id = 0;
    uint32_t vehicle_id = 0;
    bool is_dragging = false;

    void serialise(mm_stream& stream) override;
};

// The kind numbers needn't run on without gaps: 106 is followed by 118 here. What matters is that
// both ends use the same number for the same layout.
class c_server_to_client_event_launch_animal_from_perch : public server_to_client_event_of_kind<118>
{
public:
    uint32_t object_id = 0;

    void serialise(mm_stream& stream) override;
};

// Names no creature, as the switch is for wildlife as a whole. It carries the new state and not a
// toggle.
class c_server_to_client_event_set_wildlife_enabled : public server_to_client_event_of_kind<160>
{
public:
    bool is_enabled = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_sync_creature_state : public server_to_client_event_of_kind<166>
{
public:
    uint32_t object_id = 0;
    uint32_t value_a = 0;
    uint32_t value_b = 0;
    mm_vec3_f64 position;
    uint32_t values[4] = {};

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_play_creature_sfx : public server_to_client_event_of_kind<167>
{
public:
    uint32_t object_id = 0;
    // One byte each for group and index, so neither can go above 255.
    uint8_t sound_group = 0;
    // Within the group; one beyond the group's sounds plays nothing.
    uint8_t sound_index = 0;

    void serialise(mm_stream& stream) override;
};
