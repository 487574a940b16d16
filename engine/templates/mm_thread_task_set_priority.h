#pragma once

#include "engine/templates/mm_thread_task.h"

// Raises the thread that runs it to above-normal priority, for good: enqueued on a worker,
// it raises that worker. On Linux that is a nice value 5 below the thread's current one,
// or as far down as the process's nice limit allows when that is less; a change the system
// refuses is ignored.
// The same rule applied to the calling thread, for threads of their own.
void mm_thread_set_priority_above_normal();

class mm_thread_task_set_priority : public mm_thread_task
{
public:
    void execute() override;
};
