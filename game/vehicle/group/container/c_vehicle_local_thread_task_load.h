#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/templates/mm_thread_task.h"
#include "game/vehicle/body/vehicle_body_build.h"
#include "game/vehicle/group/vehicle_lifecycle_args.h"

class c_vehicle_local_container_entry;

// Reads one vehicle document into its entry's vehicle on the container's load worker.
// While it is queued or running the vehicle is the task's alone.
class c_vehicle_local_thread_task_load : public mm_thread_task
{
public:
    // Waits until the worker is done with the task: its members must outlive the run.
    ~c_vehicle_local_thread_task_load() override;
    void execute() override;
    // Done or cancelled: the vehicle is back in the logic thread's hands.
    bool is_finished() const { return get_state() != state_pending; }

    c_vehicle_local_container_entry* entry = nullptr;
    mm_byte_buffer text;
    vehicle_load_args args;
    // One per body, filled by the load; taken by the vehicle's entry into the world.
    mm_queue_owned<vehicle_body_build> builds;
};
