/*
 * Drains the local input's change marks into requests for the host and, when allowed, hands the
 * same input to the character directly. The lock is held throughout, so a change made under it
 * falls wholly before or after one pass.
 */
#include "game/app/game/local_input_requests.h"

#include "engine/foundation/system/mm_ticket_lock.h"
#include "engine/net/records/c_input_state.h"
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "game/app/game/held_action_character_bits.h"
#include "game/world/characters/c_scene_object_character.h"

#include <mutex>

void queue_local_input_requests(c_input_state& input, mm_ticket_lock& input_lock, c_scene_object_character* character,
                                bool simulation_current, bool world_takes_input,
                                c_client_to_server_request_queue& queue)
{
    std::lock_guard<mm_ticket_lock> lock(input_lock);
    // The character's look wins over the input's; marking the move as changed sends the new angles
    // in this same pass.
    if (character != nullptr && (character->look_yaw != input.view_angles.x || character->look_pitch != input.view_angles.y))
    {
        input.view_angles = mm_vec2{character->look_yaw, character->look_pitch};
        input.move_changed = 1;
    }
    // Returning here leaves the change marks set, so the pending changes go out on the first call
    // with the simulation current.
    if (!simulation_current)
        return;

    // The remap is done on a copy because `input` keeps the bindings' order; converting it in
    // place would remap the bits again on the next call.
    c_input_state sent = input;
    sent.action_bits = held_action_character_bits(input.action_bits);
    if (input.buttons_changed != 0)
    {
        auto* request = new c_client_to_server_request_set_input_buttons();
        request->action_bits = sent.action_bits;
        queue.requests.push_back_owned(request);
        input.buttons_changed = 0;
    }
    for (uint32_t i = 0; i < c_input_state::axis_count; ++i)
    {
        // An axis changed several times between calls sends one request with its latest value.
        if ((input.axes_changed_mask & (1u << i)) == 0)
            continue;
        auto* request = new c_client_to_server_request_set_input_axis();
        request->axis_index = uint8_t(i);
        request->axis_value = input.axis_values[i];
        queue.requests.push_back_owned(request);
    }
    input.axes_changed_mask = 0;
    if (input.move_changed != 0)
    {
        auto* request = new c_client_to_server_request_set_input_move();
        request->move = input.move;
        request->view_angles = input.view_angles;
        queue.requests.push_back_owned(request);
        input.move_changed = 0;
    }
    if (input.state_changed != 0)
    {
        // This record was copied before the marks were cleared, so it still carries those that
        // were set.
        auto* request = new c_client_to_server_request_set_input();
        request->input = sent;
        queue.requests.push_back_owned(request);
        input.state_changed = 0;
    }
    if (character != nullptr && world_takes_input && character->seat == nullptr)
    {
        character->input = sent;
        character->look_yaw = input.view_angles.x;
        character->look_pitch = input.view_angles.y;
    }
}
