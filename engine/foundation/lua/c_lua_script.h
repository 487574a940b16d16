#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/text/mm_string.h"

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct mm_lua_limits;

enum e_lua_value_kind : uint32_t
{
    lua_value_number = 0,
    lua_value_integer = 1,
    lua_value_string = 2,
    lua_value_boolean = 3,
    lua_value_unsigned_integer = 4,
    lua_value_matrix = 5,
};

// One typed argument of a script call; only the field of its kind is used.
struct c_lua_value
{
    uint32_t kind = lua_value_number; // e_lua_value_kind
    mm_mat4_f64 matrix;
    double number = 0.0;
    int64_t integer = 0;
    uint64_t unsigned_integer = 0;
    mm_string text;
    bool boolean = false;
};

using c_lua_value_list = std::vector<c_lua_value>;

// The standard libraries a host can give its scripts, opened whole.
enum e_lua_library : uint32_t
{
    lua_library_math = 1u << 0,
    lua_library_table = 1u << 1,
    lua_library_string = 1u << 2, // with the string metatable, for method calls
};

// One Lua state for a script host. Scripts come from vehicle files, addons and peers, so
// the state has only what its host names, a memory cap, text chunks only, and optionally
// a time limit per call. Script failures are caught, logged and reported as false; nothing
// propagates into the engine.
//
// The library functions that could work long inside one C call (the pattern functions,
// string.rep, table.move, table.concat, table.insert and table.remove) are replaced by forms
// that stop as they work once the call has overrun; setmetatable refuses finalizers, which Lua
// runs with hooks off.
class c_lua_script
{
public:
    lua_State* state = nullptr; // null when closed or never opened
    // The most recent script errors, oldest first, at most 11, without their chunk prefix.
    std::vector<mm_string> error_log;

    c_lua_script();
    c_lua_script(const c_lua_script&) = delete;
    c_lua_script& operator=(const c_lua_script&) = delete;
    // Closes the state if the owner has not.
    virtual ~c_lua_script();

    // Closes the state if there is one and forgets it.
    virtual void close();
    // Loads `source` as a text chunk named by the source itself and runs it with no
    // arguments. False after logging a load or run error (a binary chunk is a load error).
    virtual bool run(const mm_string& source);
    // Hosts register their functions here; open() calls it.
    virtual void register_api() {}
    // Called while a call has run too long, by the time-limit hook (with its record) or by
    // a library function at work (with the record of the script function that called it,
    // or null). The default raises "<chunk>:<line>: time limit exceeded". Hosts may log
    // instead and let the call run on; once the error has been raised, though, it is
    // raised again at every instruction until the call has returned, so that a script
    // cannot catch it and run on.
    virtual void on_time_limit_exceeded(lua_State* running, lua_Debug* hook_record);

    // Replaces any open state by a new one whose allocations stay within `memory_limit`
    // bytes, with the `libraries` (e_lua_library bits) and the named base functions
    // (such as "pairs" or "tostring"; functions that load code are refused), then calls
    // register_api. False, with the reason logged when there is one, if the state could
    // not be set up; no state is then open.
    bool open(uint32_t libraries, std::span<const char* const> base_functions, std::size_t memory_limit);

    // From each run or call on, a call still running `milliseconds` after its start calls
    // on_time_limit_exceeded: at its next VM instruction once the process's watchdog thread
    // has seen it overrun (calls within their time run without a hook and without reading
    // the clock; the watchdog sees a call start within a 32nd of the limit, at least 1 and
    // at most 20 ms, and that is how late it may be stopped), then every
    // `instruction_interval` instructions while the host lets it run on. 0 ms: no limit.
    void set_time_limit(uint32_t milliseconds, int32_t instruction_interval);

    // Calls a global script function with the arguments (no results). True when there is
    // no state or the global is not a function (nothing is called), or the call succeeded;
    // false after logging the error it raised.
    bool call_function(const mm_string& name, const c_lua_value_list& arguments);
    // The same within the time of the call that ran before it, for a host whose
    // follow-up calls share one call's time budget.
    bool call_function_continued(const mm_string& name, const c_lua_value_list& arguments);

    // Sets the global `name` to a closure of `function` whose one upvalue is `host` as
    // light userdata (read it with lua_upvalueindex(1)).
    void register_function(const mm_string& name, lua_CFunction function, void* host);
    // Sets the global `name` to a new table holding a closure of each function (the list
    // ends with a null name), each with the one upvalue `host` as light userdata.
    void register_library(const char* name, const luaL_Reg* functions, void* host);

    // Logs the error value on top of the Lua stack (a string, or a number as text; any
    // other value logs ""). The text before the second-to-last ":" goes, so
    // '[string "..."]:12: attempt to call a nil value' is logged as
    // '12: attempt to call a nil value'. The value stays on the stack.
    void record_error();

private:
    // A global's name as a string kept in the registry, so that a call can find the global
    // without making the string.
    struct global_key
    {
        mm_string name;
        int reference = LUA_NOREF;
    };
    static constexpr std::size_t max_global_keys = 8;

    // Runs `function` with `data` as light userdata in protected mode; on failure logs
    // and pops the error.
    bool protected_call(lua_CFunction function, void* data);
    // The call of call_function once its time has started.
    bool call_global_function(const mm_string& name, const c_lua_value_list& arguments);
    // call_function without arguments where that needs no protected lookup: 1 (called or
    // nothing to call) or 0 (failed, logged) as call_function's result, -1 when the
    // lookup must take the protected way.
    int call_global_directly(const mm_string& name);
    int global_key_reference(const mm_string& name);
    bool log_failure(int status);
    void start_call();

    std::vector<global_key> global_keys_;
    std::unique_ptr<mm_lua_limits> limits_;
    uint32_t time_limit_ms_ = 0;
    int32_t hook_interval_ = 1000;
};
