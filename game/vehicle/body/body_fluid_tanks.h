#pragma once

#include "engine/templates/mm_queue.h"

class c_scene_vehicle_body;
class c_scene_vehicle_component_water;

// The body's fluid tanks (plain and compressed) in component order. A tank index that
// travels between peers is a place in this list.
void body_collect_fluid_tanks(const c_scene_vehicle_body& body, mm_queue<c_scene_vehicle_component_water*>& out);
