/*
 * Puts a character in a seat and, for the local player, dresses the screen and the look to match.
 * The physics side goes first and may refuse, in which case false is returned before any label or
 * headgear is touched. session_leave_seat takes back the headgear flag and the labels set here.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/net/transport/mm_network_api.h"
#include "game/session/characters/seat_headgear.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/interaction/seat_control_labels.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/world/characters/attachments/character_seat.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

bool c_game_state_logic::session_sit_in_seat(mm_network_api* session, c_scene_object_character& character,
                                             c_scene_vehicle_component_seat& seat,
                                             c_event_logic_to_game_queue* logic_to_game)
{
    if (!character_sit_in_seat(scene->physics, character, seat))
        return false;
    // From here on the character is seated, so an AI or a remote character returns true as well.
    if (character.ai_kind != 0 || !character.is_local)
        return true;
    bool has_labels = false;
    mm_string name;
    mm_string text;
    seat_control_labels(seat, is_controller != 0, has_labels, name, text);
    if (seat.hat_mesh != hat_mesh_none)
    {
        if (seat_lends_hat_mesh(seat))
            character.wears_seat_headgear = true;
        // The look is sent for a seat with a hat mesh even if the seat does not lend it; the flag
        // above is what differs.
        seat_headgear_send_look(character, int32_t(seat.hat_mesh),
                                session != nullptr ? &session->outgoing_requests : nullptr);
    }
    if (logic_to_game != nullptr)
        logic_to_game->push_update_pilot_seat_labels(has_labels, name, text);
    return true;
}
