#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class mm_task_worker;
class mm_thread_task;

// Threads for the water part of the bodies' force tasks (the hull's surface and volume
// descent, which reads only its own hull): spread over the machine's cores, while the one
// ordered tick worker finishes each body's task in submission order. Each part is queued on
// several threads and run by the first that claims it, so a thread that wakes late (which
// happens on a busy or virtual machine) leaves its share to those already running. The
// threads start on the first task and run above normal priority, as the tick worker does.
class vehicle_force_workers
{
public:
    // One thread per core the process may run on but one, which the logic thread keeps; at
    // least one.
    static uint32_t default_thread_count();

    explicit vehicle_force_workers(uint32_t threads = default_thread_count());
    ~vehicle_force_workers();
    vehicle_force_workers(const vehicle_force_workers&) = delete;
    vehicle_force_workers& operator=(const vehicle_force_workers&) = delete;

    // Each task goes on this many threads, each next task starting one thread further on.
    // More would cover more late threads, but every entry can cost the submitting thread a
    // wake-up call.
    static constexpr uint32_t threads_per_task = 3;

    // Queues the task on threads_per_task threads (all when there are fewer), so it must do
    // its work only once however often it is executed. Nothing is queued when the set has
    // no threads: the task's owner then runs it.
    void enqueue_shared(mm_thread_task* task);
    // Another number of threads (0: none, so the tick worker does the whole task), made at
    // the next task; only while no task is queued.
    void set_thread_count(uint32_t threads);
    uint32_t thread_count() const { return count; }

private:
    struct helper;
    uint32_t count = 0;
    std::vector<std::unique_ptr<helper>> helpers;
    uint32_t next_thread = 0;
};
