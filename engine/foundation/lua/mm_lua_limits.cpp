#include "engine/foundation/lua/mm_lua_limits.h"

#include "engine/foundation/lua/c_lua_script.h"
#include "engine/foundation/system/mm_clock.h"

#include <cstdlib>

namespace
{

// Marked by the watchdog: a mark for an earlier call is one that came too late.
bool overrun(const mm_lua_limits& limits)
{
    return limits.time_limit_ns != 0 &&
           limits.watch.overrun_call.load(std::memory_order_acquire) == limits.call_number;
}

void remove_hook(lua_State* state, mm_lua_limits& limits)
{
    lua_sethook(state, nullptr, 0, 0);
    limits.hooked = false;
    limits.stopping = false;
}

void time_hook(lua_State* state, lua_Debug* record);

void set_hook(lua_State* state, mm_lua_limits& limits, int count)
{
    lua_sethook(state, time_hook, LUA_MASKCOUNT, count);
    limits.hooked = true;
}

// Lets the owner report an overrun. If the owner raises the time-limit error, the hook stays
// at every instruction; once raised, the error is raised again whatever the owner answers,
// since the script may have caught the first one.
void report_overrun(lua_State* state, mm_lua_limits& limits, lua_Debug* record)
{
    // The watchdog stops setting the hook for this call.
    limits.watch.overrun_seen.store(limits.call_number, std::memory_order_relaxed);
    bool raised_before = limits.stopping;
    limits.stopping = true;
    set_hook(state, limits, 1);
    limits.owner->on_time_limit_exceeded(state, record);
    if (raised_before)
        limits.owner->c_lua_script::on_time_limit_exceeded(state, record);
    // The owner lets the call run on: it is asked again every so many instructions.
    limits.stopping = false;
    set_hook(state, limits, limits.hook_interval);
}

// Set by the watchdog once a call has overrun, which may be just after that call ended: then
// the running call is another, within its time, and the hook goes. Set by this thread while
// an overrun call is stopped or runs on.
void time_hook(lua_State* state, lua_Debug* record)
{
    mm_lua_limits* limits = lua_limits_of(state);
    if (limits == nullptr)
        return;
    if (limits->stopping || overrun(*limits))
        report_overrun(state, *limits, record);
    else
        remove_hook(state, *limits);
}

} // namespace

void* lua_limits_allocate(void* data, void* block, std::size_t old_size, std::size_t new_size)
{
    auto* limits = static_cast<mm_lua_limits*>(data);
    // Without a block, old_size tells the kind of object, not a size.
    std::size_t old_bytes = block != nullptr ? old_size : 0;
    if (new_size == 0)
    {
        std::free(block);
        limits->used -= old_bytes;
        return nullptr;
    }
    if (new_size > old_bytes && new_size - old_bytes > limits->limit - limits->used)
        return nullptr;
    void* resized = std::realloc(block, new_size);
    if (resized == nullptr)
        return nullptr;
    limits->used = limits->used - old_bytes + new_size;
    return resized;
}

mm_lua_limits* lua_limits_of(lua_State* state)
{
    void* data = nullptr;
    if (lua_getallocf(state, &data) != lua_limits_allocate)
        return nullptr;
    return static_cast<mm_lua_limits*>(data);
}

void lua_limits_set_time_limit(lua_State* state, mm_lua_limits& limits, uint64_t time_limit_ns,
                               int32_t hook_interval)
{
    lua_watchdog_remove(limits.watch);
    remove_hook(state, limits);
    limits.time_limit_ns = time_limit_ns;
    limits.hook_interval = hook_interval;
    if (time_limit_ns == 0)
        return;
    limits.watch.state = state;
    limits.watch.hook = time_hook;
    limits.watch.time_limit_ns = time_limit_ns;
    lua_watchdog_add(limits.watch);
}

void lua_limits_release(mm_lua_limits& limits)
{
    lua_watchdog_remove(limits.watch);
}

void lua_limits_start_call(lua_State* state, mm_lua_limits& limits)
{
    ++limits.call_number;
    // A hook the watchdog set as the previous call ended goes too.
    if (limits.hooked || lua_gethookmask(state) != 0)
        remove_hook(state, limits);
}

uint64_t lua_limits_deadline_ns(lua_State* state)
{
    const mm_lua_limits* limits = lua_limits_of(state);
    if (limits == nullptr || limits->time_limit_ns == 0)
        return 0;
    if (limits->stopping || overrun(*limits))
        return 1;
    const mm_lua_watch& watch = limits->watch;
    if (watch.seen_call.load(std::memory_order_acquire) == limits->call_number)
        return watch.seen_start_ns.load(std::memory_order_relaxed) + limits->time_limit_ns;
    return get_time_ns() + limits->time_limit_ns;
}

void lua_limits_check_time(lua_State* state)
{
    mm_lua_limits* limits = lua_limits_of(state);
    if (limits == nullptr || (!limits->stopping && !overrun(*limits)))
        return;
    // The record names the script function that called the library function, as the
    // hook's record names the running one.
    lua_Debug caller;
    report_overrun(state, *limits, lua_getstack(state, 1, &caller) != 0 ? &caller : nullptr);
}
