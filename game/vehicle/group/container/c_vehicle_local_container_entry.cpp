#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"

c_vehicle_local_container_entry::~c_vehicle_local_container_entry()
{
    // The load task goes first: it may still be filling the vehicle.
    load_task.reset();
}
