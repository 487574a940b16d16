#pragma once

#include <lua.hpp>

#include <atomic>
#include <cstdint>

// What the watchdog knows of one Lua state with a time limit. Calls run without a hook,
// since in this interpreter a count hook traps every instruction, and without reading the
// clock: the owner's thread only says which call is running. One process-wide watchdog
// thread looks every little while, takes the time it first sees a call as that call's start
// (never before the true start, so a limit may end late, never early), and once the call has
// run past its limit marks it overrun and sets the state's hook (lua_sethook is the one Lua
// call that may come from another thread). The hook then runs on the owner's thread and
// stops the call only if the mark names that very call, so a hook set just after its call
// ended finds the next call unmarked and removes itself.
struct mm_lua_watch
{
    // Set before the watch is added and left alone while it is.
    lua_State* state = nullptr;
    lua_Hook hook = nullptr;
    uint64_t time_limit_ns = 0;

    // Calls are numbered from 1 on each state; follow-up calls that share a call's budget
    // keep its number.
    // The owner's: the number of the running call, 0 between calls.
    std::atomic<uint64_t> running_call{0};
    // The watchdog's: the call it saw last and when it first saw it (get_time_ns), written
    // in that order.
    std::atomic<uint64_t> seen_start_ns{0};
    std::atomic<uint64_t> seen_call{0};
    // The watchdog's: the last call that ran past its limit.
    std::atomic<uint64_t> overrun_call{0};
    // The owner's: the last overrun call the hook has taken in hand. Until then the watchdog
    // sets the hook again, since the owner's thread may have removed it at the same moment.
    std::atomic<uint64_t> overrun_seen{0};

    bool added = false; // the owner's thread only
};

// Starts watching the state's calls; the watchdog thread starts with the first watch.
void lua_watchdog_add(mm_lua_watch& watch);
// Stops watching: once this returns, the watchdog no longer touches the state, which may
// then be closed.
void lua_watchdog_remove(mm_lua_watch& watch);
