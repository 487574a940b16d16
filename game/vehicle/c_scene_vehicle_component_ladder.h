#pragma once

#include "game/vehicle/c_scene_vehicle_component_dynamic_base.h"

// A ladder block that characters climb.
class c_scene_vehicle_component_ladder : public c_scene_vehicle_component_dynamic_base
{
public:
    c_scene_vehicle_component_ladder* as_ladder() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_ladder; }

    // The block's record in the world's ladder registry (a world type, opaque here); null
    // until the world registers the ladder.
    void* ladder_record = nullptr;
    // The characters on the ladder (world types, opaque here; not owned).
    mm_queue<void*> climbers;
};
