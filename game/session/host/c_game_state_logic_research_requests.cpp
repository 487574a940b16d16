#include "game/session/states/c_game_state_logic.h"

#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/session/host/joined_peer_events.h"
#include "game/session/host/research_begin.h"
#include "game/world/scene/c_scene.h"

void c_game_state_logic::handle_begin_research(mm_network_api& session,
                                               const c_client_to_server_request_begin_research& request)
{
    component_definition_library& library = scene->components;
    research_progress wanted;
    wanted.kind = request.research_list;
    wanted.tech_id = request.entry_id;
    wanted.component_name = request.entry_name;
    research_tree_node* node = library.find_research_node(wanted);
    // One research at a time, of a node whose parent is researched; a refusal is silent, as
    // an honest client may ask while its view is a tick behind.
    if (node == nullptr || node->state != research_state_available || !library.active_research.empty() ||
        !research_begin(*scene, node, false))
        return;

    const c_game_data& career = scene->career;
    for_each_joined_peer_events(session, [&](c_server_to_client_event_list& events) {
        events.push_add_local_research(node->kind, node->tech_id, node->name, 0);
        events.push_set_currency(career.currency, career.research_points);
    });
}
