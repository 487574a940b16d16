/*
 * Handles the requests that joined peers send to the host. server_process_client_requests finds
 * the sender, answers held requests that have come due, then puts each request of the message
 * through request_checks and passes the admitted ones to dispatch_row. server_answer_held_requests
 * rebuilds a held request from its saved kind and vehicle id and sends it down the same rows,
 * without a second admission. Both do nothing unless the session logic has a scene.
 */
#include "engine/net/requests/client_to_server_request_catalogue.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/server/server_request_context.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_save_scene.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/world/scene/c_scene.h"

namespace
{
// Kinds run from 1 to this; a larger one is no request this build knows.
constexpr uint32_t last_request_kind = client_to_server_request_kind_count;

// Hands the request to the first row that takes its kind.
void dispatch_row(server_request_context& context, const c_client_to_server_request& request)
{
    using row_t = bool (*)(server_request_context&, const c_client_to_server_request&);
    // The order decides who gets a request that two rows would both take. A row returns true once
    // it has taken the request, which ends the search; a request refused by the last row is passed
    // over.
    static constexpr row_t rows[] = {server_request_relay,   server_request_handler,  server_request_voice,
                                     server_request_chat,    server_request_session,  server_request_spawning,
                                     server_request_disaster, server_request_flare,   server_request_vehicle_state,
                                     server_request_drill_rod,  server_request_peer_report,
                                     server_request_bomb};
    for (row_t row : rows)
        if (row(context, request))
            return;
}
} // namespace

// Gives the logic only while it has a scene, so callers can dereference logic->scene without a
// check of their own, as the contexts below do.
c_game_state_logic* c_application_state_game::dispatch_logic()
{
    if (simulation == nullptr || simulation->logic.scene == nullptr)
        return nullptr;
    return &simulation->logic;
}

void c_application_state_game::server_process_client_requests(mm_platform& platform, mm_network_api& session,
                                                              c_network_message_client_to_server_request& message,
                                                              c_application_data& data)
{
    // The host gave every peer its id as the message's session value; a message from no
    // joined peer is not looked at.
    c_network_peer* sender = session.find_joined_peer(message.sender_peer_id);
    c_game_state_logic* logic = dispatch_logic();
    if (sender == nullptr || logic == nullptr)
        return;
    // The context is built from dereferenced pointers, so this must stay below the null checks.
    server_request_context context{*this, platform, session, *sender, data, *logic, *logic->scene};
    // Due answers go first, so an older question is answered ahead of the requests in this
    // message.
    server_answer_held_requests(platform, session, data);

    uint32_t index = 0;
    for (c_client_to_server_request* request : message.requests.requests)
    {
        // The place counts each slot, skipped ones too, so it is the true position in the message:
        // with a null in slot 1, the request after it has place 2.
        const uint32_t place = index++;
        if (request == nullptr || request->kind == 0 || request->kind > last_request_kind)
            continue;
        // Anything but request_admitted keeps the request from the rows, and the loop goes on to
        // the next one.
        const e_request_admission admission = request_checks.admit(session, *sender, *request, place, *logic->scene);
        if (admission == request_admitted)
            dispatch_row(context, *request);
    }
}

void c_application_state_game::server_answer_held_requests(mm_platform& platform, mm_network_api& session,
                                                           c_application_data& data)
{
    c_game_state_logic* logic = dispatch_logic();
    if (logic == nullptr)
        return;
    // The due answers are moved to a local queue first, so nothing a row does while answering can
    // change the list being walked.
    mm_queue<host_request_held_answer> due;
    request_checks.take_due_answers(session.network_tick, due);
    for (const host_request_held_answer& answer : due)
    {
        // The asker may have left since; its question goes unanswered then.
        c_network_peer* sender = session.find_joined_peer(answer.peer_id);
        if (sender == nullptr)
            continue;
        server_request_context context{*this, platform, session, *sender, data, *logic, *logic->scene};
        // Only these two kinds are rebuilt, and vehicle_id is the one field restored, so a new
        // kind of held request needs a branch here. An answer of another kind is passed over.
        if (answer.kind == c_client_to_server_request_get_vehicle_data::request_kind)
        {
            // The request lives on the stack, so its address is valid only until dispatch_row
            // returns.
            c_client_to_server_request_get_vehicle_data request;
            request.vehicle_id = answer.vehicle_id;
            dispatch_row(context, request);
        }
        else if (answer.kind == c_client_to_server_request_get_vehicle_state::request_kind)
        {
            c_client_to_server_request_get_vehicle_state request;
            request.vehicle_id = answer.vehicle_id;
            dispatch_row(context, request);
        }
    }
}

void c_application_state_game::request_save()
{
    // This returns before anything is saved; the save waits for the event to be taken from the
    // queue.
    game_to_logic.push(new c_event_game_to_logic_save_scene);
}
