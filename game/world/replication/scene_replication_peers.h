#pragma once

#include "engine/net/transport/c_network_peer.h"
#include "engine/templates/mm_queue_owned.h"

class c_vehicle_local_container_entry;

// The events of this tick of every peer that takes them: the remote peers only, or every
// peer with the host's own player too.
template <class function_t>
void scene_for_each_peer_events(mm_queue_owned<c_network_peer>* peers, bool remote_only, function_t&& function)
{
    if (peers == nullptr)
        return;
    for (c_network_peer* peer : *peers)
    {
        if ((remote_only && peer->is_local) || peer->current_update == nullptr)
            continue;
        function(*peer, peer->current_update->events);
    }
}

// A live vehicle that keeps the world awake around it.
bool scene_entry_is_no_sleep_observer(const c_vehicle_local_container_entry& entry);
