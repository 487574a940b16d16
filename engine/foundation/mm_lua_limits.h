#pragma once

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
    uint64_t call_start_ns = 0;
    uint64_t time_limit_ns = 0; // 0: calls have no time limit
    int32_t hook_interval = 1000;
    // Set once a time-limit error has been raised in the running call. From then on every
    // VM instruction raises it again until the call has returned, so that a protected call
    // inside the script cannot swallow it.
    bool stopping = false;
};

// The allocator of states with limits: growth past the cap is refused, which Lua turns into
// a "not enough memory" error.
void* lua_limits_allocate(void* data, void* block, std::size_t old_size, std::size_t new_size);

// The limits of `state`, or null when its allocator is not lua_limits_allocate.
mm_lua_limits* lua_limits_of(lua_State* state);

// Installs the time-limit hook for the limits' time limit and interval, or removes it when
// there is no time limit.
void lua_limits_install_hook(lua_State* state, mm_lua_limits& limits);

// Starts the deadline of a new call and forgets an overrun of the previous one.
void lua_limits_start_call(lua_State* state, mm_lua_limits& limits);
// The same for a call that starts at the get_time_ns reading `start_ns`.
void lua_limits_start_call_at(lua_State* state, mm_lua_limits& limits, uint64_t start_ns);

// The get_time_ns reading past which the running call of `state` has overrun, for host
// functions that stop their own work there; 0 when calls have no time limit, and one
// already past once the time-limit error has been raised.
uint64_t lua_limits_deadline_ns(lua_State* state);

// For library functions that can work long inside one C call: once the running call's
// deadline has passed, reports the overrun to the owner's on_time_limit_exceeded (which
// raises the time-limit error unless the host lets the call run on).
void lua_limits_check_time(lua_State* state);

// Counts the work of one library call and looks at the clock every so many steps, since
// reading it costs more than a step.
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
