/*
 * Declares the vehicle component messages as plain data holders that differ in their kind number
 * and their fields. The number passed to the base template sets an event's kind, and serialise
 * then moves the fields in the order in which they are declared. The kind numbers are part of the
 * protocol, so two events must not share one and both ends must use the same numbers. Numeric and
 * bool fields start at zero or false, so an event that is only partly filled still sends defined
 * values for them.
 */
#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/net/events/c_server_to_client_event.h"

#include <cstdint>

// Vehicle component events: repairs, buttons, tanks, hoppers, batteries, guns, doors, seals,
// locators, radar detectors and vehicle data.

class c_server_to_client_event_repair_vehicle : public server_to_client_event_of_kind<23>
{
public:
    // 16 bits wide, unlike the 32-bit vehicle and body fields. The stream call is chosen by the
    // field's type, so widening this field would change the message as well as the class.
    uint16_t peer_id = 0;
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;
    // Not the same vector type as the button event's press_point, so the two points are not
    // interchangeable on the wire.
    mm_vec3_f64 repair_position;
    // 2 from the repair tool.
    uint32_t value = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_use_vehicle_button : public server_to_client_event_of_kind<24>
{
public:
    uint16_t peer_id = 0;
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;
    bool input_value = false;
    mm_vec3 press_point;
    // Sent after press_point and apart from input_value, so a receiver has both flags and need not
    // derive one from the other.
    bool is_release = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_vehicle_button_float_input : public server_to_client_event_of_kind<25>
{
public:
    uint16_t peer_id = 0;
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;
    // A float even when it stands for a whole number; value_index tells which of the keypad's two
    // values it replaces.
    float value = 0.0f;
    // 0 the keypad's first value, 1 its second; checked by the applier.
    uint32_t value_index = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_vehicle_tank_level : public server_to_client_event_of_kind<26>
{
public:
    uint16_t peer_id = 0;
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;
    // Means little without fluid_type, which travels right after it: the pair describes one
    // fluid's level, so another fluid in the same tank takes another event.
    float amount = 0.0f;
    // Checked by the applier.
    uint32_t fluid_type = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_vehicle_hopper_level : public server_to_client_event_of_kind<27>
{
public:
    uint16_t peer_id = 0;
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;
    float amount = 0.0f;
    // Checked by the applier.
    uint32_t ore_type = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_vehicle_battery_level : public server_to_client_event_of_kind<28>
{
public:
    uint16_t peer_id = 0;
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;
    // The battery has a single quantity, so no type field follows as it does for tanks and
    // hoppers.
    float charge = 0.0f;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_vehicle_gun : public server_to_client_event_of_kind<29>
{
public:
    uint16_t peer_id = 0;
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;
    // A whole count, where the tank, hopper and battery events carry a float.
    uint32_t ammo_count = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_transponder_locator_pulse : public server_to_client_event_of_kind<35>
{
public:
    uint16_t peer_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_update_door_seal_state : public server_to_client_event_of_kind<130>
{
public:
    uint32_t opening_index = 0;
    uint32_t vehicle_id = 0;
    // Named body_id here and in the two updates that follow, but body_index in the events with a
    // peer id. Check which one the receiver expects before copying code between the two groups.
    uint32_t body_id = 0;
    bool is_sealed = false;
    bool flag = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_update_magall_state : public server_to_client_event_of_kind<131>
{
public:
    // One 12-byte unit, ahead of the vehicle.
    mm_vec3_s32 voxel_position;
    uint32_t vehicle_id = 0;
    uint32_t body_id = 0;
    // Sent ahead of state and independent of it: the format lets a state other than 0 travel with
    // a false connection flag.
    bool is_connected = false;
    uint32_t state = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_update_transponder_locator : public server_to_client_event_of_kind<132>
{
public:
    // One 12-byte unit, ahead of the vehicle.
    mm_vec3_s32 voxel_position;
    uint32_t vehicle_id = 0;
    uint32_t body_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_manual_door : public server_to_client_event_of_kind<142>
{
public:
    uint16_t peer_id = 0;
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;
    // Else a hinged door.
    bool is_sliding = false;
    // The state to set, not a toggle, so receiving the same event twice asks for the same door
    // position.
    bool is_open = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_activate_radar_detector : public server_to_client_event_of_kind<145>
{
public:
    // The vehicle alone is named; no body or voxel picks out a single detector.
    uint32_t vehicle_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_vehicle_tooltip : public server_to_client_event_of_kind<146>
{
public:
    uint32_t vehicle_id = 0;
    mm_string tooltip;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_vehicle_data : public server_to_client_event_of_kind<147>
{
public:
    uint32_t vehicle_id = 0;
    // 0 editable, 1 shown on the map, 2 invulnerable; reads as 0 when missing.
    uint32_t data_type = 0;
    // Switches the setting that data_type picks: type 2 with true makes the vehicle invulnerable,
    // and type 2 with false takes that away.
    bool value = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_vehicle_weapon_detonate : public server_to_client_event_of_kind<161>
{
public:
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;

    void serialise(mm_stream& stream) override;
};
