/*
 * Serves the queued surface refresh requests. Each request names a body and a component by
 * pointer, and both are matched by address against what the spawned vehicles hold now before the
 * body is asked to refresh.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"

namespace
{

// The body among the spawned vehicles' bodies; a request may outlive neither.
bool is_spawned_body(const mm_queue_owned<c_vehicle_local_container_entry>& entries, const c_scene_vehicle_body* body)
{
    for (const c_vehicle_local_container_entry* entry : entries)
        if (entry->is_spawned())
            for (const c_scene_vehicle_body* candidate : entry->group->bodies)
                if (candidate == body)
                    return true;
    return false;
}

} // namespace

void c_vehicle_local_container::serve_surface_refresh_requests()
{
    for (const surface_refresh_request& request : surface_refresh_requests)
    {
        // The pointer is only compared until it is found, so a body destroyed since the request
        // was made is skipped without being read.
        if (request.body == nullptr || !is_spawned_body(entries, request.body))
            continue;
        for (const c_scene_vehicle_component_base* component : request.body->components)
            if (component == request.component)
            {
                request.body->refresh_component_surfaces(*component);
                break;
            }
    }
    // Requests that matched nothing are dropped here too, not kept for another call.
    surface_refresh_requests.clear();
}
