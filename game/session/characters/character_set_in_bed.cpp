/*
 * Switches the in-bed state and queues the events that report it. Getting up also ends the
 * cinematic camera and, with a session, sends a request withdrawing the wish to sleep.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_analytics_progress.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_is_in_bed.h"

void c_game_state_logic::character_set_in_bed(mm_network_api* session, bool lies_in_bed,
                                              c_scene_object_character* character,
                                              c_event_logic_to_game_queue& logic_to_game)
{
    // Repeating the current state queues nothing. A null character leaves in_bed unchanged, even
    // when asked to clear it.
    if (character == nullptr || (in_bed != 0) == lies_in_bed)
        return;
    in_bed = lies_in_bed ? 1 : 0;
    if (!lies_in_bed)
        player_view.cinematic_camera = 0;
    logic_to_game.push(new c_event_logic_to_game_set_is_in_bed(lies_in_bed));
    logic_to_game.push(new c_event_logic_to_game_analytics_progress(lies_in_bed ? 1 : 0));
    // Lying down sends no request from here.
    if (lies_in_bed || session == nullptr)
        return;
    auto* request = new c_client_to_server_request_set_sleep;
    request->wants_sleep = false;
    session->outgoing_requests.push(request);
}
