#pragma once

#include <cstdint>

class c_properties_element_container;

// The "Physics Material" row of the static collision kinds: a choice of 0 "default" and
// 1 "lava" bound to the object's material field. A body already made keeps its material.
void scene_object_add_physics_material_row(c_properties_element_container& container, uint32_t& material);
