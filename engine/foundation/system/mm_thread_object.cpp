/*
 * Runs a derived class's hooks on a thread of its own, with a mutex-guarded stop flag as the
 * loop's normal way out.
 */
#include "engine/foundation/system/mm_thread_object.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

mm_thread_object::~mm_thread_object()
{
    if (thread.joinable())
    {
        std::fputs("mm_thread_object destroyed with its thread still running\n", stderr);
        std::abort();
    }
}

void mm_thread_object::start()
{
    if (thread.joinable())
    {
        std::fputs("mm_thread_object started twice\n", stderr);
        std::abort();
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Cleared before the thread exists, so a restart does not see the previous stop's flag; a
        // request made before start is dropped too.
        stop_requested = false;
    }
    thread = std::thread(&mm_thread_object::run, this);
    running = true;
}

void mm_thread_object::stop()
{
    // Raised before the join, which would otherwise wait forever.
    request_stop();
    if (thread.joinable())
        thread.join();
    running = false;
}

void mm_thread_object::request_stop()
{
    std::lock_guard<std::mutex> lock(mutex);
    stop_requested = true;
}

void mm_thread_object::idle()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void mm_thread_object::run()
{
    on_start();
    std::unique_lock<std::mutex> lock(mutex);
    // A stop requested early skips every tick, yet on_start and on_stop still run.
    while (!stop_requested)
    {
        lock.unlock();
        tick();
        lock.lock();
    }
    lock.unlock();
    on_stop();
}
