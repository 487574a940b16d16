#pragma once

#include "engine/templates/mm_queue.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"

struct c_ladder_record;

// A ladder block that characters climb.
class c_scene_vehicle_component_ladder : public c_scene_vehicle_component_dynamic_base
{
public:
    c_scene_vehicle_component_ladder* as_ladder() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_ladder; }

    // The registered ladder of the block's run, which the world owns; null while the
    // vehicle is out of the world. Its climbers are the block's occupants.
    c_ladder_record* ladder_record = nullptr;
};
