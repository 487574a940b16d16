#include "game/script/script_api_addressing.h"

#include "engine/net/events/server_to_client_event_bytes.h"
#include "game/script/script_api_frame.h"
#include "game/services/c_application_data.h"
#include "game/world/addons/c_playlist_lua_script.h"

c_application_data* script_api_application(lua_State* state)
{
    c_playlist_script_api_context* context = script_api_context(state);
    return context != nullptr ? context->application_data : nullptr;
}

mm_network_api* script_api_session(lua_State* state)
{
    c_application_data* application = script_api_application(state);
    return application != nullptr ? &application->network : nullptr;
}

uint16_t script_api_read_peer_id(lua_State* state, int index)
{
    return uint16_t(uint64_t(script_api_read_integer(state, index)));
}

void script_api_admit_events(lua_State* state, const c_network_peer& peer, c_server_to_client_event_list& list,
                             uint32_t first)
{
    c_playlist_script_api_context* context = script_api_context(state);
    if (context == nullptr || list.events.size() <= first)
        return;
    mm_byte_buffer scratch;
    uint32_t bytes = 0;
    for (uint32_t i = first; i < list.events.size(); ++i)
        bytes += server_to_client_event_entry_bytes(*list.events.get(i), scratch);
    const uint32_t events = list.events.size() - first;
    if (context->event_budget.take(peer.peer_id, events, bytes))
        return;
    while (list.events.size() > first)
        list.events.pop_back();
    context->event_budget.drop(events);
}
