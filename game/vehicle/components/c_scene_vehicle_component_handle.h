#pragma once

#include "engine/templates/mm_queue.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"

class c_scene_object_character;

// A block that characters grip; the base of connectors and magnets.
class c_scene_vehicle_component_handle : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_handle* as_handle() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_handle; }
    bool can_interact(uint32_t player_id) const override
    {
        (void)player_id;
        return true;
    }

    // The characters gripping the block now, kept by the character code.
    mm_queue<c_scene_object_character*> holders;
};
