/*
 * Advances the running research entries by the elapsed ticks and announces the finished ones to
 * the joined peers. An entry is matched to its tree node once and keeps the pointer, whose
 * duration then decides when it is done. Finished entries and those matching no node leave the
 * list.
 */
#include "game/vehicle/definitions/library/component_definition_library.h"

#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"

namespace
{

template <class event_t>
void push_research_event(c_server_to_client_event_list& events, const research_progress& entry)
{
    auto* event = new event_t();
    event->research_kind = entry.kind;
    event->research_id = entry.tech_id;
    event->research_name = entry.component_name;
    events.push(event);
}

} // namespace

// Ids are compared only among technologies, since component nodes carry id 0. Null for an unknown
// kind or no match.
research_tree_node* component_definition_library::find_research_node(const research_progress& entry) const
{
    if (entry.kind == research_node_kind_component)
        return find_component_node(entry.component_name);
    if (entry.kind == research_node_kind_technology)
    {
        for (research_tree_node* node : nodes)
        {
            if (node->kind == research_node_kind_technology && node->tech_id == entry.tech_id)
                return node;
        }
    }
    return nullptr;
}

void component_definition_library::update_research(mm_network_api& session, uint32_t elapsed)
{
    // The index advances only when an entry stays, because a removal moves the next entry into its
    // place.
    for (uint32_t i = 0; i < active_research.size();)
    {
        research_progress& entry = *active_research.get(i);
        if (entry.node == nullptr)
            entry.node = find_research_node(entry);
        if (entry.node == nullptr)
        {
            active_research.remove_at(i);
            continue;
        }

        // Summed wide: ticks read from a save could otherwise wrap past the duration.
        const uint64_t ticks = uint64_t(entry.ticks) + elapsed;
        // Reaching the duration exactly is not yet the end: with 54000, a total of 54000 stays and
        // 54001 finishes. The bound also makes the narrowing below lossless.
        if (ticks <= entry.node->duration)
        {
            entry.ticks = uint32_t(ticks);
            ++i;
            continue;
        }

        for (c_network_peer* peer : session.joined_peers)
        {
            // The server tick gives every joined peer its update before the world ticks.
            if (peer->current_update == nullptr)
                continue;
            push_research_event<c_server_to_client_event_remove_local_research>(peer->current_update->events, entry);
            push_research_event<c_server_to_client_event_unlock_research>(peer->current_update->events, entry);
        }
        // Comes after the events, which copy their fields from the entry.
        active_research.remove_at(i);
    }
}
