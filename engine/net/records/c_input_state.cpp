/*
 * Resets and serialises one player's input; the change fields are left out of the stream.
 */
#include "engine/net/records/c_input_state.h"

void c_input_state::clear()
{
    *this = c_input_state();
    // Needed after the assignment, since a fresh record has these set to 1 and 255.
    buttons_changed = 0;
    axes_changed_mask = 0;
    move_changed = 0;
    state_changed = 0;
}

void c_input_state::serialise(mm_stream& stream)
{
    stream.serialise(action_bits.low);
    stream.serialise(action_bits.high);
    stream.serialise(move);
    stream.serialise(view_angles);
    stream.serialise_bool(is_controller);
    for (float& value : axis_values)
        stream.serialise(value);
}
