#include "game/vehicle/body/hull/vehicle_force_workers.h"

#include "engine/templates/mm_task_worker.h"
#include "engine/templates/mm_thread_task_set_priority.h"

#include <algorithm>
#include <thread>

#include <sched.h>

struct vehicle_force_workers::helper
{
    // Declared first so that it outlives the worker that runs it.
    mm_thread_task_set_priority priority;
    mm_task_worker worker;
};

uint32_t vehicle_force_workers::default_thread_count()
{
    // The cores the process may run on, not the machine's: more workers than those only
    // take turns on them, and the late ones leave their parts to the logic thread.
    uint32_t cores = std::thread::hardware_concurrency();
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        cores = std::min(cores == 0 ? ~0u : cores, uint32_t(CPU_COUNT(&allowed)));
    return cores > 1 ? cores - 1 : 1;
}

vehicle_force_workers::vehicle_force_workers(uint32_t threads) : count(threads)
{
}

vehicle_force_workers::~vehicle_force_workers() = default;

void vehicle_force_workers::enqueue_shared(mm_thread_task* task)
{
    if (count == 0 || task == nullptr)
        return;
    if (helpers.empty())
        for (uint32_t i = 0; i < count; ++i)
        {
            helpers.push_back(std::make_unique<helper>());
            helpers.back()->worker.enqueue(&helpers.back()->priority);
        }
    for (uint32_t i = 0; i < std::min(threads_per_task, count); ++i)
        helpers[(next_thread + i) % count]->worker.enqueue(task);
    next_thread = (next_thread + 1) % count;
}

void vehicle_force_workers::set_thread_count(uint32_t threads)
{
    helpers.clear();
    next_thread = 0;
    count = threads;
}
