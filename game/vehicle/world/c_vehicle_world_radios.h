#pragma once

#include "engine/templates/mm_queue.h"
#include "game/vehicle/group/networks/radio_endpoint.h"

// The world's list of radio endpoints: every radio block of the spawned vehicles and the
// players' handheld radios. Owned by the world; the endpoints are their owners'. Logic
// thread only.
class c_vehicle_world_radios
{
public:
    void add(radio_endpoint* endpoint) { endpoints.push_back(endpoint); }
    // The first entry of the endpoint; the others keep their order.
    void remove(radio_endpoint* endpoint) { endpoints.remove_value(endpoint); }

    mm_queue<radio_endpoint*> endpoints;
};

// Once per tick over the list, in list order: every listening endpoint takes the signals of
// the strongest sender on its channel (the earlier one on a tie), scaled by the signal
// strength; one without a sender in reach gets empty signals and strength 0. A sender's
// own received signals are emptied.
void radio_link_match(c_vehicle_world_radios& radios);
