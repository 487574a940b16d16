#pragma once

#include <cstdint>

class c_scene_vehicle_component_dynamic_base;

// One component of a vehicle's per-kind lists, with the index of the body that holds it.
struct vehicle_component_list_entry
{
    uint32_t body_index = 0;
    c_scene_vehicle_component_dynamic_base* component = nullptr;
};
