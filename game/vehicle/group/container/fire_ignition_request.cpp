/*
 * Records the vehicle id and body index from the body's user_record beside the component pointer;
 * a null component is stored as it is and skipped when served.
 */
#include "game/vehicle/group/container/fire_ignition_request.h"

#include "game/vehicle/body/c_scene_vehicle_body.h"

void fire_ignition_request_append(fire_ignition_request_list& list, c_scene_vehicle_component_base* component,
                                  const c_scene_vehicle_body& body)
{
    fire_ignition_request request;
    request.vehicle_id = body.user_record.id;
    request.body_index = body.user_record.index;
    request.component = component;
    list.push_back(request);
}
