#include "game/session/states/c_game_state_logic.h"

#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/session/host/joined_peer_events.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"

void c_game_state_logic::handle_extinguish_vehicle_body_fire(
    mm_network_api& session, const c_client_to_server_request_extinguish_vehicle_body_fire& request)
{
    // Every peer that saw the body burn out asks; the body is announced once a tick.
    if (extinguished_tick != session.network_tick)
    {
        extinguished_tick = session.network_tick;
        extinguished_bodies.clear();
    }
    for (const extinguished_body& done : extinguished_bodies)
        if (done.vehicle_id == request.vehicle_id && done.body_id == request.body_id)
            return;
    extinguished_bodies.push_back({request.vehicle_id, request.body_id});

    c_vehicle_local_container_entry* entry = scene->vehicles.find_entry(request.vehicle_id);
    if (entry != nullptr && entry->is_spawned())
        if (c_scene_vehicle_body* body = entry->group->find_body_by_id(request.body_id))
            body->clear_fires();
    // Also for a vehicle this host has not loaded: the peers that have it put its fire out.
    for_each_joined_peer_update(session, false, [&](c_network_peer&, c_server_to_client_event_list& events) {
        events.push_extinguish_vehicle_body_fire(request.vehicle_id, request.body_id);
    });
}
