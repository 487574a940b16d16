#pragma once

class c_scene_vehicle_component_dynamic_base;

// Whether a component of a body gets physics of its own when the body's rigid body is
// made (and so has it destroyed when the body leaves the world).
bool component_has_own_physics(c_scene_vehicle_component_dynamic_base& component);
