/*
 * Finds the session behind a script call and holds the events a script appends to players' updates
 * to the calling addon's budget. Callers append first and pass the index where their events begin;
 * the functions here measure from that index to the end of the list and pop back to it on refusal.
 * Merging replaces an earlier state event, and admitting alike decides for all listed players
 * together.
 */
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
    // Keeps the low 16 bits: 65537 addresses peer 1, and -1 becomes 0xFFFF, which addresses every
    // player.
    return uint16_t(uint64_t(script_api_read_integer(state, index)));
}

namespace
{

uint32_t appended_bytes(const c_server_to_client_event_list& list, uint32_t first)
{
    mm_byte_buffer scratch;
    uint32_t bytes = 0;
    for (uint32_t i = first; i < list.events.size(); ++i)
        bytes += server_to_client_event_entry_bytes(*list.events.get(i), scratch);
    return bytes;
}

} // namespace

void script_api_admit_events(lua_State* state, const c_network_peer& peer, c_server_to_client_event_list& list,
                             uint32_t first)
{
    c_playlist_script_api_context* context = script_api_context(state);
    // Without a context there is no budget to charge, so the events stay.
    if (context == nullptr || list.events.size() <= first)
        return;
    const uint32_t bytes = appended_bytes(list, first);
    // Counted before the removal below, since drop needs the number. With first 4 and size 6, the
    // two events at 4 and 5 stand or fall together.
    const uint32_t events = list.events.size() - first;
    if (context->event_budget.take(peer.peer_id, events, bytes))
        return;
    while (list.events.size() > first)
        list.events.pop_back();
    context->event_budget.drop(events);
}

void script_api_merge_event(lua_State* state, const c_network_peer& peer, c_server_to_client_event_list& list,
                            uint64_t key)
{
    c_playlist_script_api_context* context = script_api_context(state);
    if (context == nullptr || list.events.empty())
        return;
    const uint32_t last = list.events.size() - 1;
    const c_server_to_client_event* added = list.events.get(last);
    const uint32_t tick = peer.current_update != nullptr ? peer.current_update->network_tick : 0;
    c_playlist_script_event_budget& budget = context->event_budget;
    // The earlier one is looked for by its place in this update, from the end: what the update
    // holds no longer is not touched.
    if (const void* earlier = budget.merged(peer.peer_id, tick, added->kind, key))
        for (uint32_t i = last; i-- > 0;)
            if (list.events.get(i) == earlier && list.events.get(i)->kind == added->kind)
            {
                // The new event moves down one place here, which is why the end of the list is
                // worked out again below instead of using last.
                list.events.remove_at(i);
                break;
            }
    // When the budget does not take the key, the new event is charged like an ordinary one and may
    // be removed again.
    if (!budget.merge(peer.peer_id, tick, added->kind, key, added))
        script_api_admit_events(state, peer, list, list.events.size() - 1);
}

bool script_api_admit_alike(lua_State* state, mm_queue<script_api_appended>& appended)
{
    c_playlist_script_api_context* context = script_api_context(state);
    if (context == nullptr)
        return true;
    c_playlist_script_event_budget& budget = context->event_budget;
    bool fit = true;
    // This pass only asks; nothing is charged until every player's answer is known. If one of two
    // players has no room, both lose their events.
    for (const script_api_appended& a : appended)
        fit = fit && budget.fits(a.peer->peer_id, a.list->events.size() - a.first, appended_bytes(*a.list, a.first));
    for (const script_api_appended& a : appended)
    {
        const uint32_t events = a.list->events.size() - a.first;
        if (fit)
        {
            budget.take(a.peer->peer_id, events, appended_bytes(*a.list, a.first));
            continue;
        }
        while (a.list->events.size() > a.first)
            a.list->events.pop_back();
        budget.drop(events);
    }
    return fit;
}
