/*
 * Loads the stored text into the entry's vehicle when a worker runs the task, and does nothing if
 * the entry or its group is null.
 */
#include "game/vehicle/group/container/c_vehicle_local_thread_task_load.h"

#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"

c_vehicle_local_thread_task_load::~c_vehicle_local_thread_task_load()
{
    wait_until_idle();
}

void c_vehicle_local_thread_task_load::execute()
{
    if (entry != nullptr && entry->group != nullptr)
        entry->group->load_from_buffer(args, text, builds);
}
