/*
 * Runs an addon's Lua script in a sandboxed state, bounds its time and passes its errors on to the
 * players. open_state and register_api prepare the state, run executes the chunk, and
 * call_callback and on_tick then enter the script's functions. These three raise call_depth around
 * the call, which tells a callback raised from inside the script from a fresh one. A failure is
 * kept in `state`; onTick runs while that is playlist_script_running, and on_tick also delivers
 * the error log.
 */
#include "game/world/addons/c_playlist_lua_script.h"

#include "engine/foundation/lua/mm_lua_api.h"
#include "engine/foundation/system/mm_clock.h"
#include "engine/foundation/text/mm_log_text.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "game/world/addons/playlist_script_api.h"

#include <cstdio>

namespace
{

const char* const base_functions[] = {"ipairs", "next", "pairs", "tonumber", "tostring", "type"};
constexpr uint32_t libraries = lua_library_math | lua_library_table | lua_library_string;

// Holds just the end marker, so an API table that is null registers as an empty library.
const luaL_Reg no_functions[] = {{nullptr, nullptr}};

const luaL_Reg* or_empty(const luaL_Reg* functions)
{
    return functions != nullptr ? functions : no_functions;
}

// Creating the table allocates and may raise a Lua error under the memory cap, so register_api
// runs this through lua_pcall.
int make_savedata(lua_State* state)
{
    lua_newtable(state);
    lua_setglobal(state, "g_savedata");
    return 0;
}

} // namespace

c_playlist_lua_script::c_playlist_lua_script()
{
    set_time_limit(report_after_ms, hook_interval);
}

c_playlist_lua_script::~c_playlist_lua_script()
{
    debug_log.report_dropped(true);
    // Passing true writes the count even when the log's limiter would hold it back. A count
    // already told by close is zero by now and gives no second line.
    api_context.event_budget.report_dropped(api_context.path, true);
}

void c_playlist_lua_script::close()
{
    debug_log.report_dropped(true);
    api_context.event_budget.report_dropped(api_context.path, true);
    c_lua_script::close();
}

c_playlist_lua_script* c_playlist_lua_script::of_state(lua_State* lua)
{
    // Valid once register_api has stored the pointer there. Lua copies the extra space of the main
    // thread into new threads, so a coroutine's state leads to the same script.
    return *static_cast<c_playlist_lua_script**>(lua_getextraspace(lua));
}

bool c_playlist_lua_script::open_state()
{
    return open(libraries, base_functions, memory_limit);
}

void c_playlist_lua_script::register_api()
{
    lua_State* lua = lua_state();
    *static_cast<c_playlist_lua_script**>(lua_getextraspace(lua)) = this;
    const playlist_script_api_tables& tables = playlist_script_api_get_tables();
    register_library("debug", or_empty(tables.debug), nullptr);
    // These functions hold the address of api_context, so this object must stay in place while the
    // state lives.
    register_library("server", or_empty(tables.server), &api_context);
    register_library("matrix", or_empty(tables.matrix), &api_context);
    register_library("property", or_empty(tables.property), &api_context);
    lua_pushcfunction(lua, make_savedata);
    if (lua_pcall(lua, 0, 0, 0) != LUA_OK)
    {
        record_error();
        lua_pop(lua, 1);
    }
}

void c_playlist_lua_script::begin_call()
{
    call_start_ms = get_time_ms();
    stall_reported_ = false;
    debug_log.report_dropped();
}

bool c_playlist_lua_script::run(const mm_string& source)
{
    begin_call();
    // Raised before the chunk starts, so a callback that the chunk itself sets off counts as
    // nested.
    ++call_depth;
    const bool ok = c_lua_script::run(source);
    --call_depth;
    if (!ok)
        state = playlist_script_load_failed;
    return ok;
}

bool c_playlist_lua_script::call_callback(const mm_string& name, const c_lua_value_list& arguments)
{
    // A nested callback leaves call_start_ms alone: raised 4000 ms into the running call, it has
    // about 1000 ms left before the stop at 5000.
    const bool nested = call_depth > 0;
    if (!nested)
        begin_call();
    ++call_depth;
    const bool ok = nested ? call_function_continued(name, arguments) : call_function(name, arguments);
    --call_depth;
    if (!ok)
        state = playlist_script_callback_failed;
    return ok;
}

void c_playlist_lua_script::on_tick(mm_network_api& session, const mm_string& sender, int64_t game_ticks)
{
    static const mm_string on_tick_name("onTick");
    if (state == playlist_script_running)
    {
        c_lua_value_list arguments(1);
        arguments[0].kind = lua_value_integer;
        arguments[0].integer = game_ticks;
        begin_call();
        ++call_depth;
        const bool ok = call_function(on_tick_name, arguments);
        --call_depth;
        if (!ok)
            state = playlist_script_tick_failed;
    }

    // The errors wait for a player to read them.
    if (errors_reported != 0 || state == playlist_script_running || session.joined_peers.empty())
        return;
    static const mm_string server_sender("[Server]");
    static const mm_string hint(reload_hint);
    for (c_network_peer* peer : session.joined_peers)
    {
        if (peer == nullptr || peer->current_update == nullptr)
            continue;
        // The hint is repeated after each line, so two logged errors make four messages for a
        // peer.
        for (const mm_string& line : error_log)
        {
            peer->current_update->events.push_chat_message(line, sender);
            peer->current_update->events.push_chat_message(hint, server_sender);
        }
    }
    // After a failed load or tick both this flag and the state stay set, so onTick no longer runs
    // and later ticks do not send the log again.
    errors_reported = 1;
    // A failed callback is shown once and the script carries on.
    if (state == playlist_script_callback_failed)
    {
        // Emptying the log and resetting the flag lets the next failure be sent without repeating
        // this one.
        error_log.clear();
        state = playlist_script_running;
        errors_reported = 0;
    }
}

void c_playlist_lua_script::on_time_limit_exceeded(lua_State* running, lua_Debug* hook_record)
{
    // Unsigned subtraction stays right when the millisecond count wraps: a start of 4294967290 and
    // a present time of 10 give 16.
    const uint32_t elapsed_ms = get_time_ms() - call_start_ms;
    if (elapsed_ms <= report_after_ms)
        return;
    if (!stall_reported_)
    {
        stall_reported_ = true;
        std::fprintf(stderr, "%s max execution time exceeded (1000ms) at line %u\n",
                     log_text_escaped(api_context.path).c_str(), lua_api_current_line(running));
    }
    // Between the two limits the hook simply returns: at 3000 ms the script has had its line and
    // goes on running.
    if (elapsed_ms >= stop_after_ms)
        c_lua_script::on_time_limit_exceeded(running, hook_record);
}
