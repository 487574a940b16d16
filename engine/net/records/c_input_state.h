#pragma once

#include "engine/foundation/math/mm_bit_set.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/serialise/mm_stream.h"

#include <cstdint>

// One player's control input as the client sends it and the host relays it.
class c_input_state
{
public:
    static constexpr uint32_t binary_size = 65;
    static constexpr uint32_t axis_count = 8;

    // Input actions held, set and tested with math_bits128_set and math_bits128_test.
    mm_bits128 action_bits;
    // The bound axis actions "action_axis_1" to "action_axis_8".
    float axis_values[axis_count] = {};
    // The movement stick, length 0 to 1.
    mm_vec2 move;
    // The local character's two view angles, in radians.
    mm_vec2 view_angles;
    bool is_controller = false;

    // What the sender has to send again; never travels. A fresh record is sent whole.
    uint8_t buttons_changed = 1;
    // Bit i: axis value i.
    uint8_t axes_changed_mask = 255;
    // `move` or `view_angles`.
    uint8_t move_changed = 1;
    // Everything (set when `is_controller` changes).
    uint8_t state_changed = 1;

    // Everything zero, the change fields included.
    void clear();

    // 65 bytes: the action bits 0-63 and 64-127 as two 8-byte words, `move` and then
    // `view_angles` each as one 8-byte unit, `is_controller`, then the eight axis values
    // one by one.
    void serialise(mm_stream& stream);
};
