/*
 * Hosts the Lua state of one script and turns ticks, draws and HTTP replies into calls of named
 * script functions. Starting closes the old state, opens a new one and runs the text; after that,
 * ticks call onTick and then move the requests along, while draws call onDraw. The status ties
 * these together: a failed call sets it, and onTick and onDraw then stay silent. Requests wait in
 * a pending queue, run on threads shared by all scripts and come back through update_http as
 * httpReply calls.
 */
#include "game/logic/lua/c_microprocessor_lua_script.h"

#include "engine/foundation/lua/mm_lua_api.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/system/mm_clock.h"
#include "engine/foundation/text/mm_c_locale.h"
#include "engine/net/http/mm_http_request_loop.h"
#include "engine/templates/mm_task_threads.h"
#include "game/logic/lua/microprocessor_lua_api.h"

#include <cstdio>
#include <cstring>

namespace
{

const char* const base_functions[] = {"ipairs", "next", "pairs", "tonumber", "tostring", "type"};
constexpr uint32_t libraries = lua_library_math | lua_library_table | lua_library_string;

// Shared by every script: a script's requests never queue behind another's, and whatever a
// script leaves running when it closes is freed here once its thread ends.
mm_task_threads& request_threads()
{
    static mm_task_threads threads(c_microprocessor_lua_script::max_running_requests_all_scripts);
    return threads;
}

} // namespace

c_microprocessor_lua_script::c_microprocessor_lua_script()
{
    last_request_start_ms = get_time_ms();
    set_time_limit(time_limit_ms, hook_interval);
}

// By the time the base destructor runs, virtual calls no longer reach this class's close, so the
// requests and the log are settled here first.
c_microprocessor_lua_script::~c_microprocessor_lua_script()
{
    drop_requests();
    log.report_dropped(true);
}

uint32_t c_microprocessor_lua_script::running_requests_all_scripts()
{
    return request_threads().running();
}

// Reads back the pointer that register_api stores in the state's extra space. Lua copies that
// space from the main thread into each new coroutine, so a host function finds the same object
// whichever one calls it.
c_microprocessor_lua_script* c_microprocessor_lua_script::of_state(lua_State* state)
{
    return *static_cast<c_microprocessor_lua_script**>(lua_getextraspace(state));
}

void c_microprocessor_lua_script::close()
{
    drop_requests();
    log.report_dropped(true);
    c_lua_script::close();
}

void c_microprocessor_lua_script::drop_requests()
{
    http_requests_drop(pending_requests, running_requests, request_threads());
}

void c_microprocessor_lua_script::begin_call()
{
    time_limit_reported_ = false;
    log.report_dropped();
}

// Runs after the call has ended, so it replaces the tick status that on_time_limit_exceeded sets:
// an onDraw that overran ends with status 1, not 2. With an empty error log, the text already set
// stays.
void c_microprocessor_lua_script::fail_call(uint32_t new_status)
{
    status = new_status;
    if (!error_log.empty())
        error_text = error_log.front();
}

bool c_microprocessor_lua_script::run(const mm_string& text)
{
    begin_call();
    bool ok = c_lua_script::run(text);
    if (!ok)
        fail_call(lua_script_status_compile_error);
    return ok;
}

bool c_microprocessor_lua_script::start(const mm_string& text)
{
    // Requests of the old text go with its state, so the new script gets no httpReply for
    // something it did not ask.
    close();
    if (!open(libraries, base_functions, memory_limit))
    {
        fail_call(lua_script_status_compile_error);
        return false;
    }
    return run(text);
}

void c_microprocessor_lua_script::register_api()
{
    *static_cast<c_microprocessor_lua_script**>(lua_getextraspace(state)) = this;
    // The pointer above is stored before any function is registered, so of_state already works
    // when the first of them can run.
    register_library("debug", microprocessor_lua_debug_functions, this);
    register_library("async", microprocessor_lua_async_functions, this);
    register_library("screen", microprocessor_lua_screen_functions, this);
    register_library("output", microprocessor_lua_output_functions, this);
    register_library("input", microprocessor_lua_input_functions, this);
    register_library("map", microprocessor_lua_map_functions, this);
    register_library("property", microprocessor_lua_property_functions, this);
}

void c_microprocessor_lua_script::on_time_limit_exceeded(lua_State* running, lua_Debug*)
{
    char message[96];
    // Even a ten-digit line number makes only 64 characters, so the buffer holds the whole text.
    mm_c_snprintf(message, sizeof(message), "max execution time exceeded (%ums). stopped at line %u",
                  time_limit_ms, lua_api_current_line(running));
    if (!time_limit_reported_)
    {
        // Once per call: the error is raised again at every instruction until it returns.
        time_limit_reported_ = true;
        status = lua_script_status_tick_error;
        error_text.assign_c_string(message);
        std::fprintf(stderr, "%s\n", message);
    }
    // Does not return: it copies the text into Lua and unwinds to the protected call, so anything
    // that must happen on an overrun has to stand above it.
    luaL_error(running, "%s", message);
}

void c_microprocessor_lua_script::call_on_tick()
{
    // Called every tick: the name is made once.
    static const mm_string name("onTick");
    in_tick = 1;
    if (status == lua_script_status_running)
    {
        begin_call();
        if (!call_function(name, {}))
            fail_call(lua_script_status_tick_error);
    }
    in_tick = 0;
}

void c_microprocessor_lua_script::call_on_draw()
{
    screen.in_draw = 1;
    screen.map_drawn = 0;
    if (status == lua_script_status_running)
    {
        static const mm_string name("onDraw");
        begin_call();
        if (!call_function(name, {}))
            fail_call(lua_script_status_draw_error);
    }
    screen.in_draw = 0;
}

// Continues the time budget of the onTick before it: if that took 700 of the 1000 ms, all replies
// of the tick share the remaining 300. Only the overrun flag is reset, so a reply that overruns
// still reports it.
void c_microprocessor_lua_script::call_http_reply(uint32_t port, const mm_string& request, const mm_string& reply)
{
    c_lua_value_list arguments(3);
    arguments[0].kind = lua_value_integer;
    arguments[0].integer = int64_t(port);
    arguments[1].kind = lua_value_string;
    arguments[1].text = request;
    arguments[2].kind = lua_value_string;
    arguments[2].text = reply;
    time_limit_reported_ = false;
    if (!call_function_continued(mm_string("httpReply"), arguments))
        fail_call(lua_script_status_reply_error);
}

bool c_microprocessor_lua_script::queue_request(uint32_t port, const char* url, std::size_t url_length)
{
    // The length is checked while it is still a size_t, so the narrowing to uint32_t below loses
    // nothing.
    if (pending_requests.size() >= max_pending_requests || url_length > max_url_bytes)
        return false;
    auto* task = new mm_http_manager_task;
    mm_string path;
    path.resize(uint32_t(url_length));
    // Even a zero-byte memcpy needs valid pointers, so an empty url skips it.
    if (url_length > 0)
        std::memcpy(path.data, url, url_length);
    // Ports outside 1 to 65535 stay as they are, and the task refuses them without connecting.
    task->set_request(mm_string(request_host), path, request_timeout_ms, int32_t(port));
    pending_requests.push_back_owned(task);
    return true;
}

void c_microprocessor_lua_script::update_http()
{
    // Decided when a request starts, not when it is queued: one queued before a session opened is
    // refused if the session is open by its turn.
    const char* refusal = network_session_is_open() && !http_allowed_in_multiplayer ? text_refused_in_multiplayer
                                                                                     : nullptr;
    // Starting comes before answering, so a slot freed in this tick is used in the next. With four
    // requests running and all finished, nothing starts now, four replies go out, and the next
    // tick starts one pending request.
    if (http_requests_start_next(pending_requests, running_requests, max_running_requests, request_threads(), refusal,
                                 text_too_many_requests))
        last_request_start_ms = get_time_ms();
    http_requests_answer_finished(running_requests,
                                  [this](uint32_t port, const mm_string& request, const mm_string& reply) {
                                      call_http_reply(port, request, reply);
                                  });
}
