/*
 * Builds a Lua state with a memory cap and a chosen set of libraries, then loads and calls script
 * code in it. Steps that may raise are plain C functions, which protected_call runs under
 * lua_pcall, handing them a request struct from the caller's stack as light userdata. Failures
 * that Lua reports go through log_failure, which records the message and pops it, so callers see
 * just a bool. The allocator works on limits_, so limits_ has to outlive the state. run and
 * call_function start a new time budget, while call_function_continued spends what is left of the
 * current one.
 */
#include "engine/foundation/lua/c_lua_script.h"

#include "engine/foundation/lua/mm_lua_api.h"
#include "engine/foundation/lua/mm_lua_limits.h"
#include "engine/foundation/lua/mm_lua_setmetatable.h"
#include "engine/foundation/lua/mm_lua_string_patterns.h"
#include "engine/foundation/lua/mm_lua_string_rep.h"
#include "engine/foundation/lua/mm_lua_table_bounded.h"
#include "engine/foundation/text/mm_c_locale.h"

#include <cstring>
#include <string_view>

namespace
{

constexpr std::size_t max_logged_errors = 11;

// Base functions that would load code, and so binary chunks, or reach the file system.
bool loads_code(const char* name)
{
    return std::strcmp(name, "load") == 0 || std::strcmp(name, "loadfile") == 0 ||
           std::strcmp(name, "dofile") == 0;
}

struct open_request
{
    uint32_t libraries;
    std::span<const char* const> base_functions;
};

// Runs under protected_call, so an allocation refused by the memory cap or an unknown name makes
// open() fail instead of ending the process. The base functions are sorted out before the
// libraries are opened, because clearing the global table afterwards would remove the library
// tables too.
int open_libraries(lua_State* state)
{
    const auto* request = static_cast<const open_request*>(lua_touserdata(state, 1));
    if (!request->base_functions.empty())
    {
        // The base library fills the (empty) global table; keep only the named functions.
        luaL_requiref(state, "_G", luaopen_base, 0);
        // luaopen_base returns the global table itself, so the value left on the stack is the
        // table that is emptied and refilled below.
        int globals = lua_gettop(state);
        lua_newtable(state);
        int kept = lua_gettop(state);
        for (const char* name : request->base_functions)
        {
            // A name that is absent or holds something other than a function, such as "_VERSION",
            // fails the whole setup. A name listed twice does no harm: the globals are still
            // complete here, so it is just stored again.
            if (loads_code(name) || lua_getfield(state, globals, name) != LUA_TFUNCTION)
                return luaL_error(state, "no base function '%s' for scripts", name);
            if (std::strcmp(name, "setmetatable") == 0)
            {
                // The stock function is swapped for the replacement at the same stack position, so
                // the lua_setfield below stores the replacement.
                lua_pop(state, 1);
                lua_pushcfunction(state, lua_base_setmetatable);
            }
            lua_setfield(state, kept, name);
        }
        lua_pushnil(state);
        while (lua_next(state, globals) != 0)
        {
            lua_pop(state, 1);
            // lua_rawset consumes its key, and lua_next needs the key to go on, so a copy is used
            // up and the original stays on the stack.
            lua_pushvalue(state, -1);
            lua_pushnil(state);
            lua_rawset(state, globals); // clearing a field during traversal is allowed
        }
        lua_pushnil(state);
        while (lua_next(state, kept) != 0)
        {
            // Turns key, value into key, key, value: lua_rawset takes the upper two and leaves one
            // key for lua_next.
            lua_pushvalue(state, -2);
            lua_insert(state, -2);
            lua_rawset(state, globals);
        }
        lua_pop(state, 2);
    }
    struct library
    {
        uint32_t bit;
        const char* name;
        lua_CFunction open;
        const luaL_Reg* bounded;
    };
    // Overwrites just these entries of the opened library; its other functions stay as Lua
    // provides them. The null pair ends the list for luaL_setfuncs.
    const luaL_Reg bounded_table[] = {
        {"concat", lua_table_concat},
        {"insert", lua_table_insert},
        {"move", lua_table_move},
        {"remove", lua_table_remove},
        {nullptr, nullptr},
    };
    const luaL_Reg bounded_string[] = {
        {"find", lua_string_find},   {"gmatch", lua_string_gmatch}, {"gsub", lua_string_gsub},
        {"match", lua_string_match}, {"rep", lua_string_rep},       {nullptr, nullptr},
    };
    const library libraries[] = {
        {lua_library_math, LUA_MATHLIBNAME, luaopen_math, nullptr},
        {lua_library_table, LUA_TABLIBNAME, luaopen_table, bounded_table},
        {lua_library_string, LUA_STRLIBNAME, luaopen_string, bounded_string},
    };
    for (const library& l : libraries)
    {
        if ((request->libraries & l.bit) != 0)
        {
            luaL_requiref(state, l.name, l.open, 1);
            // The string metatable's __index is this same table, so methods change too.
            if (l.bounded != nullptr)
                luaL_setfuncs(state, l.bounded, 0);
            lua_pop(state, 1);
        }
    }
    return 0;
}

struct call_request
{
    const char* name;
    const c_lua_value_list* arguments;
};

void push_value(lua_State* state, const c_lua_value& value)
{
    switch (value.kind)
    {
    case lua_value_number: lua_pushnumber(state, value.number); break;
    case lua_value_integer: lua_pushinteger(state, value.integer); break;
    // Lua integers are signed 64-bit, so values above 9223372036854775807 arrive negative:
    // 18446744073709551615 is seen by the script as -1.
    case lua_value_unsigned_integer: lua_pushinteger(state, lua_Integer(value.unsigned_integer)); break;
    case lua_value_string:
        // Whole, zero bytes included: a reply body may hold them.
        if (value.text.data != nullptr)
            lua_pushlstring(state, value.text.c_str(), value.text.length);
        else
            lua_pushnil(state);
        break;
    case lua_value_boolean: lua_pushboolean(state, value.boolean ? 1 : 0); break;
    case lua_value_matrix: lua_api_push_matrix(state, value.matrix); break;
    // An unknown kind still pushes one value, so the arguments after it keep their positions and
    // the count given to lua_call stays right.
    default: lua_pushnil(state); break;
    }
}

// Everything that may allocate runs inside the protected call: with a memory cap, an
// allocation can fail anywhere, and an error outside protection would end the process.
int call_global(lua_State* state)
{
    const auto* request = static_cast<const call_request*>(lua_touserdata(state, 1));
    // This lookup honours a metatable on the global table and so may run script code, which is why
    // it has to happen inside the protected call. A global that is not a function ends here
    // without an error and counts as success.
    if (lua_getglobal(state, request->name) != LUA_TFUNCTION)
        return 0;
    int count = int(request->arguments->size());
    // A C function starts with 20 free stack slots (LUA_MINSTACK), so a longer argument list must
    // reserve room before the pushes.
    luaL_checkstack(state, count, "too many arguments");
    for (const c_lua_value& value : *request->arguments)
        push_value(state, value);
    lua_call(state, count, 0);
    return 0;
}

struct key_request
{
    const char* name;
    int reference;
};

// The registry reference keeps the string from being collected. If an allocation fails,
// request->reference keeps the LUA_NOREF its caller put there.
int make_global_key(lua_State* state)
{
    auto* request = static_cast<key_request*>(lua_touserdata(state, 1));
    lua_pushstring(state, request->name);
    request->reference = luaL_ref(state, LUA_REGISTRYINDEX);
    return 0;
}

struct register_request
{
    const char* name;
    lua_CFunction function;
    void* host;
};

int register_global(lua_State* state)
{
    const auto* request = static_cast<const register_request*>(lua_touserdata(state, 1));
    // Lua stores the bare pointer and does not own the host, so the host must stay alive as long
    // as scripts can call the function.
    lua_pushlightuserdata(state, request->host);
    lua_pushcclosure(state, request->function, 1);
    lua_setglobal(state, request->name);
    return 0;
}

// A number as Lua writes it, without converting the value on the stack (which could
// fail for memory outside a protected call).
void number_text(lua_State* state, int index, char* buffer, std::size_t size)
{
    if (lua_isinteger(state, index) != 0)
    {
        mm_c_snprintf(buffer, size, LUA_INTEGER_FMT, (LUAI_UACINT)lua_tointeger(state, index));
        return;
    }
    mm_c_snprintf(buffer, size, LUA_NUMBER_FMT, (LUAI_UACNUMBER)lua_tonumber(state, index));
    std::size_t length = std::strlen(buffer);
    // A float that printed as digits alone gets ".0" to set it apart from an integer: 3.0 prints
    // as "3" and becomes "3.0", while "0.5", "1e+20" and "inf" stay as they are. The copy of 3
    // bytes includes the terminator, hence the length check.
    if (buffer[std::strspn(buffer, "-0123456789")] == '\0' && length + 2 < size)
        std::memcpy(buffer + length, ".0", 3);
}

struct library_request
{
    const char* name;
    const luaL_Reg* functions;
    void* host;
};

int register_table(lua_State* state)
{
    const auto* request = static_cast<const library_request*>(lua_touserdata(state, 1));
    lua_newtable(state);
    lua_pushlightuserdata(state, request->host);
    // luaL_setfuncs gives every closure its own copy of the one upvalue and pops it, leaving the
    // table on top for lua_setglobal.
    luaL_setfuncs(state, request->functions, 1);
    lua_setglobal(state, request->name);
    return 0;
}

} // namespace

c_lua_script::c_lua_script() = default;

c_lua_script::~c_lua_script()
{
    // Named with its class because virtual dispatch no longer reaches a derived class here: an
    // override of close() does not run from this destructor.
    c_lua_script::close();
}

void c_lua_script::close()
{
    if (state != nullptr)
    {
        // The watchdog lets go of the state first. No script code runs while closing: Lua
        // runs finalizers with hooks off, so scripts are given none (see
        // lua_base_setmetatable).
        lua_limits_release(*limits_);
        lua_sethook(state, nullptr, 0, 0);
        lua_close(state);
    }
    state = nullptr;
    // The references belong to the registry of the state just closed and would name other values
    // in the next one. limits_ goes last, since lua_close frees its blocks through
    // lua_limits_allocate, which updates it. error_log is kept, so the reason for a failed open()
    // can still be read.
    global_keys_.clear();
    limits_.reset();
}

bool c_lua_script::open(uint32_t libraries, std::span<const char* const> base_functions,
                        std::size_t memory_limit)
{
    close();
    limits_ = std::make_unique<mm_lua_limits>();
    limits_->owner = this;
    limits_->limit = memory_limit;
    // Returns null when the cap is too small even for an empty state. There is then no state to
    // hold a message, so nothing is logged.
    state = lua_newstate(lua_limits_allocate, limits_.get());
    if (state == nullptr)
    {
        limits_.reset();
        return false;
    }
    open_request request{libraries, base_functions};
    if (!protected_call(open_libraries, &request))
    {
        close();
        return false;
    }
    // The limit is remembered across states, so one set before open() or for an earlier state
    // takes effect here.
    set_time_limit(time_limit_ms_, hook_interval_);
    register_api();
    return true;
}

void c_lua_script::set_time_limit(uint32_t milliseconds, int32_t instruction_interval)
{
    time_limit_ms_ = milliseconds;
    // Zero or a negative interval becomes 1, so the count hook always gets a positive count.
    hook_interval_ = instruction_interval > 0 ? instruction_interval : 1;
    if (state == nullptr)
        return;
    // Widened before multiplying: in 32 bits the nanoseconds would overflow from 4295 ms on.
    lua_limits_set_time_limit(state, *limits_, uint64_t(milliseconds) * 1000000u, hook_interval_);
}

void c_lua_script::on_time_limit_exceeded(lua_State* running, lua_Debug* hook_record)
{
    // currentline is -1 where no line is known, for instance in a C function; the message then
    // goes out without a position.
    if (hook_record != nullptr && lua_getinfo(running, "Sl", hook_record) != 0 && hook_record->currentline > 0)
        lua_pushfstring(running, "%s:%d: time limit exceeded", hook_record->short_src, hook_record->currentline);
    else
        lua_pushliteral(running, "time limit exceeded");
    lua_error(running);
}

void c_lua_script::start_call()
{
    // Raises the call number, so a late overrun mark for the previous call no longer matches, and
    // takes off a hook left from that call.
    lua_limits_start_call(state, *limits_);
}

bool c_lua_script::run(const mm_string& source)
{
    if (state == nullptr)
        return false;
    start_call();
    // Text mode only: a precompiled chunk could break the VM's assumptions.
    int status = luaL_loadbufferx(state, source.c_str(), source.length, source.c_str(), "t");
    if (status == LUA_OK)
    {
        lua_limits_enter_call(*limits_);
        status = lua_pcall(state, 0, 0, 0);
        // Reached after a script error too, because lua_pcall returns it as a status; otherwise
        // call_depth would never get back to 0.
        lua_limits_leave_call(*limits_);
    }
    return log_failure(status);
}

bool c_lua_script::call_function(const mm_string& name, const c_lua_value_list& arguments)
{
    if (state == nullptr)
        return true;
    start_call();
    return call_global_function(name, arguments);
}

int c_lua_script::global_key_reference(const mm_string& name)
{
    for (const global_key& key : global_keys_)
        if (key.name.equals(name))
            return key.reference;
    // Entries stay until the state closes. Once the table is full, further names are not cached
    // and their calls take the protected lookup each time.
    if (global_keys_.size() >= max_global_keys)
        return LUA_NOREF;
    key_request request{name.c_str(), LUA_NOREF};
    if (!protected_call(make_global_key, &request) || request.reference == LUA_NOREF)
        return LUA_NOREF;
    global_keys_.push_back({name, request.reference});
    return request.reference;
}

int c_lua_script::call_global_directly(const mm_string& name)
{
    // Every step here is raw: nothing allocates, raises or runs script code outside the
    // protected call. A name missing from the raw table of a global table with a metatable
    // could still be found through it, so that lookup takes the protected way.
    const int reference = global_key_reference(name);
    if (reference == LUA_NOREF)
        return -1;
    lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_rawgeti(state, LUA_REGISTRYINDEX, reference);
    const int type = lua_rawget(state, -2);
    // The stack now holds the globals, the nil and the metatable, hence three pops; without a
    // metatable lua_getmetatable pushes nothing, and the two pops below are enough.
    if (type == LUA_TNIL && lua_getmetatable(state, -2) != 0)
    {
        lua_pop(state, 3);
        return -1;
    }
    if (type != LUA_TFUNCTION)
    {
        lua_pop(state, 2);
        return 1;
    }
    lua_remove(state, -2);
    return log_failure(lua_pcall(state, 0, 0, 0)) ? 1 : 0;
}

bool c_lua_script::call_function_continued(const mm_string& name, const c_lua_value_list& arguments)
{
    if (state == nullptr)
        return true;
    // Without start_call the call number stays the same, so an overrun already marked for it
    // counts against this call as well.
    return call_global_function(name, arguments);
}

bool c_lua_script::call_global_function(const mm_string& name, const c_lua_value_list& arguments)
{
    lua_limits_enter_call(*limits_);
    // Arguments rule out the direct way, since pushing a string or a matrix allocates and may
    // raise outside protection.
    int result = arguments.empty() ? call_global_directly(name) : -1;
    if (result < 0)
    {
        call_request request{name.c_str(), &arguments};
        result = protected_call(call_global, &request) ? 1 : 0;
    }
    lua_limits_leave_call(*limits_);
    return result == 1;
}

void c_lua_script::register_library(const char* name, const luaL_Reg* functions, void* host)
{
    if (state == nullptr)
        return;
    library_request request{name, functions, host};
    protected_call(register_table, &request);
}

void c_lua_script::register_function(const mm_string& name, lua_CFunction function, void* host)
{
    if (state == nullptr)
        return;
    register_request request{name.c_str(), function, host};
    protected_call(register_global, &request);
}

bool c_lua_script::protected_call(lua_CFunction function, void* data)
{
    // Neither push allocates: a C function without upvalues and a light userdata are plain values,
    // so both may be made outside protection.
    lua_pushcfunction(state, function);
    lua_pushlightuserdata(state, data);
    return log_failure(lua_pcall(state, 1, 0, 0));
}

bool c_lua_script::log_failure(int status)
{
    if (status == LUA_OK)
        return true;
    record_error();
    // Popped here so that failures do not pile up on the stack.
    lua_pop(state, 1);
    return false;
}

void c_lua_script::record_error()
{
    if (state == nullptr)
        return;
    // The oldest entry makes room first, so the log never grows past max_logged_errors.
    if (error_log.size() >= max_logged_errors)
        error_log.erase(error_log.begin());

    char number[64] = "";
    const char* text = "";
    int type = lua_type(state, -1);
    // The type is checked first because lua_tostring would convert a number in place, which
    // allocates. Tables, nil and other values leave the text empty.
    if (type == LUA_TSTRING)
        text = lua_tostring(state, -1);
    else if (type == LUA_TNUMBER)
    {
        number_text(state, -1, number, sizeof(number));
        text = number;
    }

    std::string_view kept(text);
    std::size_t last = kept.rfind(':');
    // Without the test for last > 0, last - 1 would wrap round to npos. Text with a single colon,
    // such as "a: b", is kept whole, while '[string "x"]:5: bad key: k' is cut after the colon
    // behind the 5 and leaves " bad key: k".
    if (last != std::string_view::npos && last > 0)
    {
        std::size_t before = kept.rfind(':', last - 1);
        if (before != std::string_view::npos)
            kept.remove_prefix(before + 1);
    }
    error_log.emplace_back(mm_string(text).substr(uint32_t(kept.data() - text), int32_t(kept.size())));
}
