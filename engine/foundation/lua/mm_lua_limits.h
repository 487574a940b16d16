#pragma once

#include "engine/foundation/lua/mm_lua_watchdog.h"

#include <lua.hpp>

#include <cstddef>
#include <cstdint>

class c_lua_script;

// The limits of one script state: its memory cap and the deadline of the running call.
// Reached through the state's allocator data, so that the hook and the library functions
// find them without taking the state's extra space, which hosts keep for themselves.
struct mm_lua_limits
{
    c_lua_script* owner = nullptr;
    std::size_t used = 0;
    std::size_t limit = 0;
    uint64_t time_limit_ns = 0; // 0: calls have no time limit
    int32_t hook_interval = 1000;
    // The number of the call last started (each with its own time) and the calls running,
    // nested ones included.
    uint64_t call_number = 0;
    uint32_t call_depth = 0;
    // Set while the time hook is set by this thread, for a call that has overrun; calls
    // within their time run without it.
    bool hooked = false;
    // Set once a time-limit error has been raised in the running call. From then on every
    // VM instruction raises it again until the call has returned, so that a protected call
    // inside the script cannot swallow it.
    bool stopping = false;
    mm_lua_watch watch;
};

// The allocator of states with limits: growth past the cap is refused, which Lua turns into
// a "not enough memory" error.
void* lua_limits_allocate(void* data, void* block, std::size_t old_size, std::size_t new_size);

// The limits of `state`, or null when its allocator is not lua_limits_allocate.
mm_lua_limits* lua_limits_of(lua_State* state);

// Sets the time limit of each call from the next on (0 ns: none) and the number of VM
// instructions between the hook's looks once a call has overrun; a state with a time limit
// is watched by the watchdog until its limit is taken off or lua_limits_release.
void lua_limits_set_time_limit(lua_State* state, mm_lua_limits& limits, uint64_t time_limit_ns,
                               int32_t hook_interval);
// Stops watching the state, before it is closed.
void lua_limits_release(mm_lua_limits& limits);

// Starts the time of a new call and forgets an overrun of the previous one.
void lua_limits_start_call(lua_State* state, mm_lua_limits& limits);

// Around each call that runs script code, within the time last started: the watchdog
// watches the state from the first entry to the last exit.
inline void lua_limits_enter_call(mm_lua_limits& limits)
{
    ++limits.call_depth;
    limits.watch.running_call.store(limits.call_number, std::memory_order_release);
}

inline void lua_limits_leave_call(mm_lua_limits& limits)
{
    if (--limits.call_depth == 0)
        limits.watch.running_call.store(0, std::memory_order_relaxed);
}

// The get_time_ns reading past which the running call of `state` will have overrun, for
// host functions that stop their own work there: from the watchdog's start of the call, or
// until the watchdog has seen the call, a limit from now. 0 when calls have no time limit,
// and one already past once the call has overrun.
uint64_t lua_limits_deadline_ns(lua_State* state);

// For library functions that can work long inside one C call: once the watchdog has marked
// the running call overrun, reports the overrun to the owner's on_time_limit_exceeded (which
// raises the time-limit error unless the host lets the call run on).
void lua_limits_check_time(lua_State* state);

// Counts the work of one library call and looks for the watchdog's mark every so many
// steps.
class mm_lua_work_counter
{
public:
    explicit mm_lua_work_counter(lua_State* state) : state_(state) {}

    void add(uint64_t cost = 1)
    {
        steps_ += cost;
        if (steps_ >= steps_between_clock_reads)
        {
            steps_ = 0;
            lua_limits_check_time(state_);
        }
    }

private:
    static constexpr uint64_t steps_between_clock_reads = 1024;
    lua_State* state_;
    uint64_t steps_ = 0;
};
