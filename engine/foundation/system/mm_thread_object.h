#pragma once

#include <mutex>
#include <thread>

// A long-lived thread with start, tick and stop hooks. The thread calls on_start once,
// then tick until stop is asked for, then on_stop. tick runs without the mutex, so stop
// waits at most for the tick in progress.
//
// The owner calls stop before destroying the object: the hooks are virtual and the thread
// must not outlive the derived part. Destroying an object whose thread is still attached,
// or starting one that already has a thread, ends the process.
class mm_thread_object
{
public:
    mm_thread_object() = default;
    virtual ~mm_thread_object();
    mm_thread_object(const mm_thread_object&) = delete;
    mm_thread_object& operator=(const mm_thread_object&) = delete;

    // Starts the thread. May be called again after stop.
    void start();
    // Asks the thread to finish and joins it; on_stop has run when this returns. Nothing
    // happens without a thread.
    void stop();
    // Asks the thread to finish without waiting: an owner whose tick may be blocked first
    // raises the flag, then wakes the tick, then calls stop.
    void request_stop();

    // Set by start, cleared by stop; only the owner's thread reads it.
    bool running = false;

protected:
    virtual void on_start() {}
    // Spins with 1 ms sleeps unless overridden.
    virtual void tick() { idle(); }
    virtual void on_stop() {}

    static void idle();

private:
    void run();

    std::thread thread;
    std::mutex mutex;
    bool stop_requested = false; // guarded by mutex
};
