#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

struct c_vehicle_logic_data_video;
class c_vehicle_logic_slot_input_audio;
class c_vehicle_logic_slot_output_audio;
class c_vehicle_logic_slot_input_composite;
class c_vehicle_logic_slot_output_composite;

// One radio as the world's radio exchange sees it: where it is, which channel it uses, how
// far it reaches and whether it sends. The signals are the owner's port values (the audio and
// composite ones through their ports, which make their value's block only when they receive a
// signal that is not zero): sources are what it sends, targets what it receives. Null signal
// pointers count as empty signals.
struct radio_endpoint
{
    static constexpr uint32_t flag_present = 0x1;
    // Listens even while its transmit switch is on.
    static constexpr uint32_t flag_receive_only = 0x2;
    // Sends even while its transmit switch is off.
    static constexpr uint32_t flag_transmit_only = 0x4;
    static constexpr uint32_t flag_video = 0x8;
    // A second class of radios (the players' handheld ones), which can still talk to the
    // other class on the same signal kind.
    static constexpr uint32_t flag_second_kind = 0x10;

    // World position, y up.
    mm_vec3_f64 position{};
    uint32_t flags = 0;
    int32_t channel = -1;
    // Metres.
    float range = 0.0f;
    // The owner's supply level, 0 to 1.
    float power = 0.0f;
    uint8_t transmit = 1;
    const c_vehicle_logic_slot_input_audio* audio_source = nullptr;
    c_vehicle_logic_slot_output_audio* audio_target = nullptr;
    const c_vehicle_logic_data_video* video_source = nullptr;
    c_vehicle_logic_data_video* video_target = nullptr;
    const c_vehicle_logic_slot_input_composite* composite_source = nullptr;
    c_vehicle_logic_slot_output_composite* composite_target = nullptr;
    // Where the received signal strength (0 to 1) goes.
    float* strength_target = nullptr;

    // As a sender to the others: its switch is on or it always sends.
    bool sends() const { return (flags & flag_transmit_only) != 0 || transmit != 0; }
    // Listening this tick: it always listens or its switch is off.
    bool listens() const { return (flags & flag_receive_only) != 0 || transmit == 0; }
};
