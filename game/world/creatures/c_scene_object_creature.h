#pragma once

#include "game/world/c_scene_object.h"

class c_scene_vehicle_component_seat;

// An animal or monster in the world. So far: riding in a vehicle seat.
class c_scene_object_creature : public c_scene_object
{
public:
    c_scene_object_creature* as_creature() override { return this; }
    // The seat the creature sits in; null when free.
    c_scene_vehicle_component_seat* seat = nullptr;

    ~c_scene_object_creature() override;

    // Takes the seat unless another creature holds it; a seat held before is left first.
    bool sit_in(c_scene_vehicle_component_seat& target);
    void leave_seat();
};
