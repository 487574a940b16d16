#pragma once

class c_scene_vehicle_component_base;

// A jointed block's child part stands for its parent when it is picked, erased or mirrored;
// any other component (and null) for itself.
c_scene_vehicle_component_base* primary_part(c_scene_vehicle_component_base* component);
