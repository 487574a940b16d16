#include "engine/foundation/lua/mm_lua_watchdog.h"

#include "engine/foundation/system/mm_clock.h"
#include "engine/foundation/system/mm_lock.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

// How often the watchdog looks for calls that have started, by the shortest time limit
// watched: a call is first seen at most this late, and so stopped at most this much past its
// limit (plus the time the system takes to wake the watchdog).
constexpr uint64_t min_look_ns = 1000000;
constexpr uint64_t max_look_ns = 20000000;
constexpr uint64_t looks_per_limit = 32;
// How soon a hook that the owner's thread has not taken in hand yet is set again.
constexpr uint64_t retry_ns = 1000000;

void stop_at_exit();

class lua_watchdog
{
public:
    void add(mm_lua_watch& watch)
    {
        auto lock = lock_mutex_unique(mutex_);
        watches_.push_back(&watch);
        if (!started_)
        {
            started_ = true;
            thread_ = std::thread([this] { run(); });
            std::atexit(stop_at_exit);
        }
        // Its limit may be shorter than the watchdog's sleep.
        wake_.notify_one();
    }

    void remove(mm_lua_watch& watch)
    {
        auto lock = lock_mutex_unique(mutex_);
        watches_.erase(std::find(watches_.begin(), watches_.end(), &watch));
    }

    // Watches added later are kept but no longer looked at.
    void stop()
    {
        {
            auto lock = lock_mutex_unique(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable())
            thread_.join();
    }

private:
    void run()
    {
        auto lock = lock_mutex_unique(mutex_);
        while (!stopping_)
        {
            uint64_t sleep = max_look_ns;
            for (mm_lua_watch* watch : watches_)
                sleep = std::min(sleep, look(*watch));
            wake_.wait_for(lock, std::chrono::nanoseconds(sleep));
        }
    }

    // Looks at one watch; returns how soon to look again.
    static uint64_t look(mm_lua_watch& watch)
    {
        const uint64_t next_look =
            std::clamp(watch.time_limit_ns / looks_per_limit, min_look_ns, max_look_ns);
        const uint64_t call = watch.running_call.load(std::memory_order_acquire);
        if (call == 0)
            return next_look;
        // Read after the call was seen running, so never before its start.
        const uint64_t now = get_time_ns();
        if (call != watch.seen_call.load(std::memory_order_relaxed))
        {
            watch.seen_start_ns.store(now, std::memory_order_relaxed);
            watch.seen_call.store(call, std::memory_order_release);
            return std::min(next_look, watch.time_limit_ns + 1);
        }
        const uint64_t deadline = watch.seen_start_ns.load(std::memory_order_relaxed) + watch.time_limit_ns;
        if (now <= deadline)
            return std::min(next_look, deadline - now + 1);
        if (watch.overrun_seen.load(std::memory_order_relaxed) == call)
            return next_look;
        // At the next instruction the hook stops the call if it is still this one.
        watch.overrun_call.store(call, std::memory_order_release);
        lua_sethook(watch.state, watch.hook, LUA_MASKCOUNT, 1);
        return retry_ns;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<mm_lua_watch*> watches_;
    std::thread thread_;
    bool started_ = false;
    bool stopping_ = false;
};

lua_watchdog& watchdog()
{
    // Never destroyed, so that a state closed during static destruction can still remove its
    // watch; the thread itself is stopped at exit.
    static lua_watchdog* const instance = new lua_watchdog;
    return *instance;
}

void stop_at_exit()
{
    watchdog().stop();
}

} // namespace

void lua_watchdog_add(mm_lua_watch& watch)
{
    if (watch.added)
        return;
    watchdog().add(watch);
    watch.added = true;
}

void lua_watchdog_remove(mm_lua_watch& watch)
{
    if (!watch.added)
        return;
    watchdog().remove(watch);
    watch.added = false;
}
