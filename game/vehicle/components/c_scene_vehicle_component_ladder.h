#pragma once

#include "engine/templates/mm_queue.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"

struct vehicle_body_ladder;

// A ladder block that characters climb.
class c_scene_vehicle_component_ladder : public c_scene_vehicle_component_dynamic_base
{
public:
    c_scene_vehicle_component_ladder* as_ladder() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_ladder; }

    // The registered ladder of the block's run, which the body owns; null until the
    // vehicle enters the world.
    vehicle_body_ladder* ladder_record = nullptr;
    // The characters on the ladder (world types, opaque here; not owned).
    mm_queue<void*> climbers;
};
