#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_base.h"

class component_definition;

// One piece a release of the left button would build: where its origin goes (a voxel of
// the body) and the definition variant to build there.
struct vehicle_editor_placement_entry
{
    vehicle_voxel_address address;
    const component_definition* definition = nullptr;
};
