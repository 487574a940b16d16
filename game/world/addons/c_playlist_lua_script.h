#pragma once

#include "engine/foundation/lua/c_lua_debug_log.h"
#include "engine/foundation/lua/c_lua_script.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"
#include "game/world/addons/c_playlist_script_event_budget.h"

#include <cstddef>
#include <cstdint>

class c_application_data;
class c_script_operators_base;
class mm_file_system;
class mm_network_api;
class mm_platform;

// The health of an addon script.
enum e_playlist_script_state : int32_t
{
    playlist_script_running = 0,
    // The last "onTick" raised an error.
    playlist_script_tick_failed = 2,
    // Running the script's chunk raised an error.
    playlist_script_load_failed = 3,
    // Another callback raised an error.
    playlist_script_callback_failed = 5,
};

// What every API function of an addon script reaches through its upvalue.
struct c_playlist_script_api_context
{
    c_application_data* application_data = nullptr;
    c_script_operators_base* operators = nullptr;
    mm_platform* platform = nullptr;
    // The addon's folder path as the script instance stores it.
    mm_string path;
    // The folder's root kind (4: under the user's data folder).
    int32_t store = 0;
    int32_t script_count = 0;
    int32_t script_index = 0;
    // What the script has put into each player's update of this tick.
    c_playlist_script_event_budget event_budget;
};

// The Lua state of one addon's script, with the game's four tables and a small sandbox:
// math, table and string, six base functions, a memory cap, and a watchdog that reports
// a call past one second, once, and stops it past five. Script errors are kept in the error
// log and sent to the players once, through on_tick.
class c_playlist_lua_script : public c_lua_script
{
public:
    static constexpr std::size_t memory_limit = std::size_t(128) << 20;
    // The watchdog reports a call that runs past this, once, then looks again every
    // hook_interval instructions for the stop.
    static constexpr uint32_t report_after_ms = 1000;
    static constexpr int32_t hook_interval = 1000;
    // A call still running here is stopped, so that one script cannot hang the host.
    static constexpr uint32_t stop_after_ms = 5000;

    c_playlist_script_api_context api_context;
    // 1 while the manager runs this script's tick.
    int32_t in_tick = 0;
    // e_playlist_script_state. It hides the base's Lua state: lua_state() gives that.
    int32_t state = playlist_script_running;
    // The errors in the log were sent to the players.
    uint8_t errors_reported = 0;
    // get_time_ms when the current call into the script began.
    uint32_t call_start_ms = 0;
    // How long this script's last tick took, written by the manager.
    uint64_t last_tick_ns = 0;

    // How many calls into the script are running: above 0 a callback was raised by one of
    // the script's own API calls and runs within that call's time.
    uint32_t call_depth = 0;

    // What the script's debug.log writes, as a vehicle script's is written.
    c_lua_debug_log debug_log;

    c_playlist_lua_script();
    // Both tell the debug.log lines and the players' events dropped and not told yet.
    ~c_playlist_lua_script() override;
    void close() override;

    lua_State* lua_state() const { return c_lua_script::state; }

    // The script of a state (from its extra space).
    static c_playlist_lua_script* of_state(lua_State* lua);

    // Replaces any state by a fresh one with the sandbox and the tables. False when no
    // state could be made (the reason is in the error log).
    bool open_state();
    // Runs the script's text as one chunk; on an error the state becomes load_failed.
    bool run(const mm_string& source) override;
    void register_api() override;
    // Calls a callback other than "onTick"; on an error the state becomes callback_failed.
    // Raised while the script runs, the callback shares the running call's deadline, so a
    // script that keeps raising callbacks cannot restart its time limit.
    bool call_callback(const mm_string& name, const c_lua_value_list& arguments);
    // The tick: "onTick" (game_ticks) while running, then the errors to the connected
    // players once, with `sender` as the sender name.
    void on_tick(mm_network_api& session, const mm_string& sender, int64_t game_ticks);

    // The watchdog: one line to the debugger output per stalled call (a script that stalls
    // in every call a player can trigger would otherwise fill the output by the megabyte);
    // past stop_after_ms the call is stopped.
    void on_time_limit_exceeded(lua_State* running, lua_Debug* hook_record) override;

    // Writing: the global "g_savedata" as records under the node (an empty root when it is
    // no table; nothing when the conversion fails). Reading: the records under the node
    // replace the global; data that does not read whole leaves the global as it was. Each
    // failure, and a table rebuilt without some of the records, is a line in the log.
    // Nothing without a state.
    void serialise_savedata(mm_document& document, mm_xml_node* node);
    // The saved data as the text of its file, for the save. False, with `out` empty and a
    // line in the log, when there is no state or the text would not read back into the
    // records it was made from: the save then leaves the script's file as it was.
    bool write_savedata_text(mm_string& out);
    // Reads "saves/" + save + "/script_data/" + id + ".xml" from the user data folder into
    // "g_savedata". False when the file could not be read.
    bool load_savedata(mm_file_system& files, const mm_string& save_name, uint32_t script_id);

    // The hint that follows every error line the players receive.
    static constexpr const char* reload_hint =
        "If your game has recently updated; ?reload_scripts may fix errors in the default scripts!";

private:
    // A call from the game into the script starts: its time and its report start afresh.
    void begin_call();

    // The running call has had its watchdog line.
    bool stall_reported_ = false;
};
