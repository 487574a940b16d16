#include "game/world/creatures/c_scene_object_creature.h"

#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"

c_scene_object_creature::~c_scene_object_creature()
{
    leave_seat();
}

bool c_scene_object_creature::sit_in(c_scene_vehicle_component_seat& target)
{
    if (target.seated_creature != nullptr && target.seated_creature != this)
        return false;
    if (seat != &target)
        leave_seat();
    seat = &target;
    target.seated_creature = this;
    return true;
}

void c_scene_object_creature::leave_seat()
{
    if (seat == nullptr)
        return;
    seat->seated_creature = nullptr;
    seat = nullptr;
}
