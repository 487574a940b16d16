#pragma once

#include "engine/templates/mm_queue.h"

class c_scene_vehicle_body;
class c_scene_vehicle_component_base;

// A block whose buoyancy surfaces changed during the tick (a door that opened, say); the
// container puts them into the body's hull again once every vehicle has ticked.
struct surface_refresh_request
{
    c_scene_vehicle_component_base* component = nullptr;
    c_scene_vehicle_body* body = nullptr;
};

using surface_refresh_request_list = mm_queue<surface_refresh_request>;
