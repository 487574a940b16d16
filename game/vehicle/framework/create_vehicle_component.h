#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_base.h"

#include <cstdint>
#include <memory>

class component_definition;

// The block of a component kind (a definition's "type", 0 to 59), constructed but not set
// up; null for the retired kinds 15 and 23 and for any value outside 0 to 59. The vehicle
// loader builds by kind through this and sets the block up itself.
std::unique_ptr<c_scene_vehicle_component_base> construct_vehicle_component(int32_t type);

// A block of the definition's kind, set up at the address with its body's id: bound to the
// definition's logic nodes, every colour and surface colour white and, for every block
// beyond the plain ones, its ports listed and its couplings built. It belongs to no body
// yet; null where construct_vehicle_component gives null.
std::unique_ptr<c_scene_vehicle_component_base> create_vehicle_component(const component_definition& definition,
                                                                         const vehicle_voxel_address& address,
                                                                         uint32_t body_id);
