/*
 * Settles each resource request of a frame one of two ways: run through the deferred queue, or
 * deleted unrun with the frame.
 */
#include "game/session/view/c_render_frame.h"

#include "engine/render/c_resource_manager_deferred_events.h"

c_render_frame::~c_render_frame()
{
    for (c_resource_manager_deferred::event* request : resource_requests)
        delete request;
}

void c_render_frame::execute_resource_requests(mm_resource_manager& resources, c_resource_manager_deferred& deferred)
{
    deferred.execute_events(resource_requests, resources);
}
