#pragma once

#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_scene_vehicle_component_base;
class c_scene_vehicle_body;

// A block that should catch fire, served after the vehicles have ticked. The vehicle and the
// body's index are taken from the body when the request is made, so the server finds the
// body again even if the vehicle changed meanwhile.
struct fire_ignition_request
{
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    c_scene_vehicle_component_base* component = nullptr;
};

using fire_ignition_request_list = mm_queue<fire_ignition_request>;

// Appends a request for `component` of `body`.
void fire_ignition_request_append(fire_ignition_request_list& list, c_scene_vehicle_component_base* component,
                                  const c_scene_vehicle_body& body);
