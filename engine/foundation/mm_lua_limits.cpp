#include "engine/foundation/mm_lua_limits.h"

#include "engine/foundation/c_lua_script.h"
#include "engine/foundation/mm_clock.h"

#include <cstdlib>

namespace
{

void time_hook(lua_State* state, lua_Debug* record);

bool past_deadline(const mm_lua_limits& limits)
{
    return limits.time_limit_ns != 0 && get_time_ns() - limits.call_start_ns > limits.time_limit_ns;
}

// Lets the owner report an overrun. If the owner raises the time-limit error, the hook stays
// at every instruction; once raised, the error is raised again whatever the owner answers,
// since the script may have caught the first one.
void report_overrun(lua_State* state, mm_lua_limits& limits, lua_Debug* record)
{
    bool raised_before = limits.stopping;
    limits.stopping = true;
    lua_sethook(state, time_hook, LUA_MASKCOUNT, 1);
    limits.owner->on_time_limit_exceeded(state, record);
    if (raised_before)
        limits.owner->c_lua_script::on_time_limit_exceeded(state, record);
    // The owner lets the call run on.
    limits.stopping = false;
    lua_limits_install_hook(state, limits);
}

void time_hook(lua_State* state, lua_Debug* record)
{
    mm_lua_limits* limits = lua_limits_of(state);
    if (limits != nullptr && (limits->stopping || past_deadline(*limits)))
        report_overrun(state, *limits, record);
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

void lua_limits_install_hook(lua_State* state, mm_lua_limits& limits)
{
    if (limits.time_limit_ns == 0)
        lua_sethook(state, nullptr, 0, 0);
    else
        lua_sethook(state, time_hook, LUA_MASKCOUNT, limits.hook_interval);
}

void lua_limits_start_call(lua_State* state, mm_lua_limits& limits)
{
    lua_limits_start_call_at(state, limits, get_time_ns());
}

void lua_limits_start_call_at(lua_State* state, mm_lua_limits& limits, uint64_t start_ns)
{
    limits.call_start_ns = start_ns;
    if (limits.stopping)
    {
        limits.stopping = false;
        lua_limits_install_hook(state, limits);
    }
}

uint64_t lua_limits_deadline_ns(lua_State* state)
{
    const mm_lua_limits* limits = lua_limits_of(state);
    if (limits == nullptr || limits->time_limit_ns == 0)
        return 0;
    if (limits->stopping)
        return 1;
    return limits->call_start_ns + limits->time_limit_ns;
}

void lua_limits_check_time(lua_State* state)
{
    mm_lua_limits* limits = lua_limits_of(state);
    if (limits == nullptr || (!limits->stopping && !past_deadline(*limits)))
        return;
    // The record names the script function that called the library function, as the
    // hook's record names the running one.
    lua_Debug caller;
    report_overrun(state, *limits, lua_getstack(state, 1, &caller) != 0 ? &caller : nullptr);
}
