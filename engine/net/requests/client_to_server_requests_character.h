/*
 * Declares the requests that act on characters and on what they hold, ride, climb or wear. Each
 * class fixes its number through the template argument of its base, and the catalogue builds its
 * row from that number. A request is filled through its public fields and then passed to a stream
 * by `serialise`; classes without fields don't override it. The numbers are shared with the other
 * request headers, which is why they jump here, for example from 22 to 32, and a number must not
 * be used twice.
 */
#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/net/requests/c_client_to_server_request.h"

#include <cstdint>

// Character and attachment requests: interactables, carried objects, seats, ladders,
// handles, other characters, the workbench and wardrobe, teleports, health and radiation.

class c_client_to_server_request_use_interactable : public client_to_server_request_of_kind<5>
{
public:
    uint32_t object_id = 0;
    // True when the use starts, false when it ends.
    bool is_start = false;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_pickup_movable_object : public client_to_server_request_of_kind<6>
{
public:
    uint32_t character_id = 0;
    // 0 when letting go.
    uint32_t object_id = 0;
    // Sent beside `object_id`, so a release is expressed twice: false here and 0 there.
    bool is_holding = false;
    // Where the object is held, on the object.
    mm_vec3 hold_point;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_collect_loot : public client_to_server_request_of_kind<7>
{
public:
    uint32_t object_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_set_throwing : public client_to_server_request_of_kind<8>
{
public:
    bool is_throwing = false;

    void serialise(mm_stream& stream) override;
};

// Names a seat by where it is: the vehicle, the body within that vehicle and the voxel within that
// body. All three are needed, as a voxel position alone would not say which body it belongs to.
class c_client_to_server_request_attach_character_to_seat : public client_to_server_request_of_kind<12>
{
public:
    uint32_t character_id = 0;
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_detach_character_from_seat : public client_to_server_request_of_kind<13>
{
public:
    uint32_t character_id = 0;

    void serialise(mm_stream& stream) override;
};

// Covers two sorts of ladder with one message. The default `ladder_object_id` of 0 is not the
// vehicle case, so a sender that means a vehicle's ladder has to set -1 explicitly.
class c_client_to_server_request_attach_to_ladder : public client_to_server_request_of_kind<14>
{
public:
    uint32_t character_id = 0;
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;
    // -1 when the ladder is the vehicle component addressed above, else a world ladder object.
    int32_t ladder_object_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_detach_from_ladder : public client_to_server_request_of_kind<15>
{
public:
    uint32_t character_id = 0;
    mm_vec3 leave_velocity;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_attach_to_handle : public client_to_server_request_of_kind<16>
{
public:
    // Letting go sends -1, -1 and a zero voxel position.
    uint32_t vehicle_id = 0;
    // Unsigned, so the -1 sent on letting go is held as 4294967295. Compare with that value and
    // not with `< 0`, which is never true here. The default 0 does not mean "none".
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;
    // The hand takes hold (true) or lets go.
    bool is_holding = false;
    // Sent equal to `is_holding`.
    bool is_holding_echo = false;
    bool is_right_hand = false;

    void serialise(mm_stream& stream) override;
};

// The two ids are not interchangeable: one character carries, the other is carried.
class c_client_to_server_request_attach_character_to_character : public client_to_server_request_of_kind<17>
{
public:
    uint32_t carrier_id = 0;
    uint32_t carried_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_character_follow_character : public client_to_server_request_of_kind<18>
{
public:
    uint32_t first_character_id = 0;
    uint32_t second_character_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_use_workbench : public client_to_server_request_of_kind<19>
{
public:
    // The workbench's id in the tile the player stands in.
    uint32_t workbench_id = 0;

    void serialise(mm_stream& stream) override;
};

// Has no fields: the kind alone is the message. The chosen outfit comes later, with the leave
// request.
class c_client_to_server_request_use_wardrobe : public client_to_server_request_of_kind<20>
{
};

class c_client_to_server_request_leave_wardrobe : public client_to_server_request_of_kind<21>
{
public:
    mm_byte_buffer outfit;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_teleport : public client_to_server_request_of_kind<22>
{
public:
    // Double precision matters far from the origin: around 100,000 a 32-bit float can only move in
    // steps of about 0.008.
    mm_vec3_f64 destination;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_fast_travel : public client_to_server_request_of_kind<32>
{
public:
    mm_vec3_f64 destination;
    // The height is found on arrival, below the destination.
    bool place_on_ground = false;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_recover_character : public client_to_server_request_of_kind<54>
{
public:
    uint32_t character_id = 0;
    // Added to the health factor when no revival takes place.
    float health_factor_amount = 0.0f;
    // Decides whether `health_factor_amount` has a part to play, so set both fields with that in
    // mind.
    bool revive = false;

    void serialise(mm_stream& stream) override;
};

// Carries a set of current values and not changes to them, unlike the recover request with its
// amount to add. A field left unset goes out as its default 0, not as "unchanged", so fill in all
// of them.
class c_client_to_server_request_sync_character_health : public client_to_server_request_of_kind<55>
{
public:
    uint32_t character_id = 0;
    bool damaged = false;
    float health = 0.0f;
    int32_t incapacitated_ticks = 0;
    float oxygen = 0.0f;
    float temperature = 0.0f;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_set_parachute_open : public client_to_server_request_of_kind<66>
{
public:
    bool is_open = false;

    void serialise(mm_stream& stream) override;
};

// Names no target, only an amount; the player concerned has to be known from outside the message.
class c_client_to_server_request_damage_player : public client_to_server_request_of_kind<87>
{
public:
    float damage = 0.0f;

    void serialise(mm_stream& stream) override;
};

// Another request without fields; its kind says everything, and it names no character.
class c_client_to_server_request_clear_radiation : public client_to_server_request_of_kind<94>
{
};

class c_client_to_server_request_pet_creature : public client_to_server_request_of_kind<100>
{
public:
    uint32_t character_id = 0;
    uint32_t creature_id = 0;

    void serialise(mm_stream& stream) override;
};
