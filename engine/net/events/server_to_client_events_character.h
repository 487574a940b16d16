#pragma once

#include "engine/foundation/math/mm_bit_set.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/net/events/c_server_to_client_event.h"
#include "engine/net/events/server_to_client_event_layouts.h"
#include "engine/net/records/c_input_state.h"

#include <cstdint>

// Character and input events: a player's input and animation, attachments to seats,
// ladders, handles and other characters, teleports, emotes, damage, death and recovery.

class c_server_to_client_event_set_input : public server_to_client_event_of_kind<7>
{
public:
    uint16_t peer_id = 0;
    c_input_state input;

    void serialise(mm_stream& stream) override;
};

// The sleep state, which the receiver hands to its world clock.
class c_server_to_client_event_set_sleep : public server_to_client_event_one_bool<10>
{
};

class c_server_to_client_event_set_animation_state : public server_to_client_event_of_kind<12>
{
public:
    uint16_t peer_id = 0;
    // The values of the player's latest animation request, in its order.
    uint16_t animation_a = 0;
    uint16_t animation_b = 0;
    bool flag_a = false;
    bool flag_b = false;
    bool flag_c = false;
    bool flag_d = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_character_follow_character : public server_to_client_event_of_kind<13>
{
public:
    uint16_t peer_id = 0;
    uint32_t character_id_a = 0;
    uint32_t character_id_b = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_attach_character_to_character : public server_to_client_event_of_kind<14>
{
public:
    uint16_t peer_id = 0;
    uint32_t carrier_id = 0;
    uint32_t carried_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_attach_character_to_ladder : public server_to_client_event_of_kind<15>
{
public:
    uint16_t peer_id = 0;
    uint32_t character_id = 0;
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;
    // The ladder's world object, or -1 for a vehicle ladder at the component address.
    int32_t ladder_object_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_detach_character_from_ladder : public server_to_client_event_of_kind<16>
{
public:
    uint16_t peer_id = 0;
    uint32_t character_id = 0;
    // As the client sent it: (0, 10, 0) for letting go, else the jump direction times 400.
    mm_vec3 velocity;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_attach_to_handle : public server_to_client_event_of_kind<17>
{
public:
    uint16_t peer_id = 0;
    // -1 and -1 with a zero voxel position when the hand lets go.
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;
    bool is_hold = false;
    // Equal to `is_hold` as clients send it.
    bool hold_copy = false;
    bool is_right_hand = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_attach_character_to_seat : public server_to_client_event_of_kind<18>
{
public:
    // The character id travels before the peer id.
    uint32_t character_id = 0;
    uint16_t peer_id = 0;
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_detach_character_from_seat : public server_to_client_event_of_kind<19>
{
public:
    uint16_t peer_id = 0;
    uint32_t character_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_use_interactable : public server_to_client_event_of_kind<20>
{
public:
    uint16_t peer_id = 0;
    uint32_t interactable_id = 0;
    // False when the player stops using it.
    bool is_start = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_pickup_movable_object : public server_to_client_event_of_kind<21>
{
public:
    uint32_t character_id = 0;
    // 0 with a zero point when the character lets go.
    uint32_t object_id = 0;
    bool is_hold = false;
    mm_vec3 hold_point;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_throwing : public server_to_client_event_of_kind<22>
{
public:
    uint16_t peer_id = 0;
    bool is_throwing = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_parachute_open : public server_to_client_event_of_kind<31>
{
public:
    uint16_t peer_id = 0;
    bool is_open = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_character_data : public server_to_client_event_of_kind<40>
{
public:
    uint32_t character_id = 0;
    float hit_points = 0.0f;
    bool is_interactable = false;
    bool is_ai = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_teleport_player : public server_to_client_event_of_kind<82>
{
public:
    uint16_t peer_id = 0;
    mm_vec3_f64 position;
    // Put the character on the ground below the position once the world there has loaded.
    bool to_ground = false;

    void serialise(mm_stream& stream) override;
};

// Pushed only into the travelling player's list, so it names nobody.
class c_server_to_client_event_fast_travel : public server_to_client_event_of_kind<91>
{
public:
    mm_vec3_f64 destination;
    bool to_ground = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_play_emote_index : public server_to_client_event_of_kind<92>
{
public:
    uint16_t peer_id = 0;
    uint32_t emote_index = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_use_wardrobe : public server_to_client_event_of_kind<93>
{
public:
    uint16_t peer_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_leave_wardrobe : public server_to_client_event_of_kind<94>
{
public:
    uint16_t peer_id = 0;
    // The chosen outfit as a binary document.
    mm_byte_buffer outfit;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_respawn_character : public server_to_client_event_of_kind<96>
{
public:
    uint16_t peer_id = 0;
    mm_vec3_f64 position;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_kill_character : public server_to_client_event_of_kind<97>
{
public:
    uint32_t character_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_recover_character : public server_to_client_event_of_kind<98>
{
public:
    uint32_t character_id = 0;
    float amount = 0.0f;
    bool revive = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_damage_character : public server_to_client_event_of_kind<99>
{
public:
    uint32_t character_id = 0;
    float amount = 0.0f;
    bool flag_a = false;
    bool flag_b = false;
    bool flag_c = false;
    mm_vec3 vector_a;
    mm_vec3 vector_b;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_sync_character_health : public server_to_client_event_of_kind<100>
{
public:
    uint32_t character_id = 0;
    bool is_damaged = false;
    float health = 0.0f;
    int32_t incapacitation_ticks = 0;
    float oxygen = 0.0f;
    float temperature = 0.0f;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_input_ai : public server_to_client_event_of_kind<156>
{
public:
    static constexpr uint32_t ai_input_count = 49;

    uint32_t character_id = 0;
    bool ai_inputs[ai_input_count] = {};

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_input_buttons : public server_to_client_event_of_kind<162>
{
public:
    uint16_t peer_id = 0;
    // Replaces the first two 8-byte words of the player's input.
    mm_bits128 action_bits;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_input_axis : public server_to_client_event_of_kind<163>
{
public:
    uint16_t peer_id = 0;
    uint8_t axis_index = 0;
    float axis_value = 0.0f;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_input_move : public server_to_client_event_of_kind<164>
{
public:
    uint16_t peer_id = 0;
    mm_vec2 move;
    mm_vec2 view_angles;

    void serialise(mm_stream& stream) override;
};
