#pragma once

#include "engine/foundation/lua/c_lua_debug_log.h"
#include "engine/foundation/lua/c_lua_script.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/net/http/mm_http_manager_task.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/logic/lua/c_lua_screen_state.h"

#include <cstddef>
#include <cstdint>

class c_lua_script_property_interface;
struct c_vehicle_logic_data_composite;

enum e_lua_script_status : uint32_t
{
    lua_script_status_running = 0,
    lua_script_status_draw_error = 1,
    lua_script_status_tick_error = 2,
    lua_script_status_compile_error = 3,
    lua_script_status_reply_error = 5,
};

// The Lua state of one microcontroller script node: the script's host functions (screen,
// map, input, output, property, async, debug), the math, table and string libraries and
// six base functions, a memory cap and 1000 ms per call. Every peer runs every vehicle's
// scripts, so everything a script hands the host is bounded here.
//
// Callers: the script node starts the script and ticks it (call_on_tick, then
// update_http); the monitor drawing sets the screen state and calls call_on_draw. Once a
// call has failed, `status` says which, and neither onTick nor onDraw runs again;
// httpReply is still delivered.
class c_microprocessor_lua_script : public c_lua_script
{
public:
    static constexpr uint32_t time_limit_ms = 1000;
    static constexpr int32_t hook_interval = 100;
    static constexpr std::size_t memory_limit = 16u << 20;
    static constexpr uint32_t max_running_requests = 4;
    // Requests of all scripts together that run at once, each on a thread of its own; a
    // request started past it fails with text_too_many_requests.
    static constexpr uint32_t max_running_requests_all_scripts = 64;
    // httpGet calls past these queue nothing.
    static constexpr uint32_t max_pending_requests = 64;
    static constexpr uint32_t max_url_bytes = 8u << 10;
    static constexpr int32_t default_request_timeout_ms = 1000;
    static constexpr const char* request_host = "127.0.0.1";
    // The reply of a request that the multiplayer rule kept from the network.
    static constexpr const char* text_refused_in_multiplayer = "vehicle script HTTP is off in multiplayer";
    static constexpr const char* text_too_many_requests = "too many requests";

    // Requests made by async.httpGet, not started yet.
    mm_queue_owned<mm_http_manager_task> pending_requests;
    // Started requests, at most max_running_requests. Each runs on a thread of its own, so
    // one script's requests never wait behind another's.
    mm_queue_owned<mm_http_manager_task> running_requests;
    uint32_t last_request_start_ms = 0;
    // The time limit of each request queued from now on.
    int32_t request_timeout_ms = default_request_timeout_ms;
    c_lua_screen_state screen;
    // The script node's composite values, set when the script starts.
    c_vehicle_logic_data_composite* input = nullptr;
    c_vehicle_logic_data_composite* output = nullptr;
    // 1 only while onTick runs.
    uint8_t in_tick = 0;
    c_lua_script_property_interface* properties = nullptr;
    uint32_t status = lua_script_status_running; // e_lua_script_status
    mm_string error_text;
    // debug.log's output, capped per line and per second.
    c_lua_debug_log log;
    // This machine's user setting: while a multiplayer session is open, requests reach a
    // socket only when it is set. Every peer runs every vehicle's scripts, so a vehicle
    // could otherwise probe the local services of every machine in the session.
    bool http_allowed_in_multiplayer = false;

    c_microprocessor_lua_script();
    // Drops the requests as close does; the state is closed by the base.
    ~c_microprocessor_lua_script() override;

    // Drops every request and closes the state, without waiting: running requests are
    // cancelled (their sockets shut, their replies never delivered) and freed once their
    // threads are done, pending ones are deleted. Reports lines the log dropped.
    void close() override;
    // Runs the chunk within the time limit; status 3 on failure.
    bool run(const mm_string& text) override;
    void register_api() override;
    // Status 2, the "max execution time exceeded" text to the debugger output, and the
    // error that ends the call.
    void on_time_limit_exceeded(lua_State* running, lua_Debug* hook_record) override;

    // (Re)starts the script: closes the old state, opens a new one with the API, and runs
    // the text. A failure status from before stays. False when the state could not be made
    // or the chunk failed.
    bool start(const mm_string& text);
    // onTick with in_tick set, when the status is 0; status 2 on failure.
    void call_on_tick();
    // onDraw with in_draw set and the map not yet drawn, when the status is 0; status 1
    // on failure. The caller sets the rest of the screen state first.
    void call_on_draw();
    // After each onTick: starts the oldest pending request when fewer than
    // max_running_requests run (one per tick), then delivers every finished one to
    // httpReply and deletes it. Replies share the budget of the tick's onTick.
    void update_http();
    // httpReply(port, request, reply); status 5 on failure.
    void call_http_reply(uint32_t port, const mm_string& request, const mm_string& reply);

    // Queues a GET of `url` from 127.0.0.1:`port` (async.httpGet); false, with nothing
    // queued, past the pending or url cap.
    bool queue_request(uint32_t port, const char* url, std::size_t url_length);

    // Requests of all scripts whose thread is still at work, those of closed scripts
    // included.
    static uint32_t running_requests_all_scripts();

    // The host of a state opened by this class.
    static c_microprocessor_lua_script* of_state(lua_State* state);

    // The text of property.getText, kept here while Lua copies it.
    mm_string property_text;

private:
    void drop_requests();
    // Status and error text of a failed call.
    void fail_call(uint32_t new_status);
    // A new call: its overrun is reported once, and lines the log dropped are reported.
    void begin_call();

    bool time_limit_reported_ = false;
};
