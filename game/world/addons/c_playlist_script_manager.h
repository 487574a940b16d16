#pragma once

#include "engine/foundation/lua/c_lua_script.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/system/mm_log_interval.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/net/http/mm_http_manager_task.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/templates/mm_task_threads.h"
#include "game/world/addons/c_playlist_lua_script.h"
#include "game/world/addons/c_script_component_action.h"

#include <cstdint>

class c_application_data;
class c_playlist_list;
class c_script_operators_base;
class mm_network_api;
class mm_platform_base;
struct game_save_script_data;

// A running addon or mission script: its id, the store its files come from, its path, and
// the Lua host that runs it.
class c_playlist_script_instance
{
public:
    // script_id 4, store 4, an empty path 2.
    static constexpr uint32_t min_binary_size = 10;
    static constexpr const char* default_path = "data/missions/autosave";

    uint32_t script_id = 0;
    // A new instance's folder lies under the user's data folder; the saved default stays 0.
    int32_t store = 4;
    mm_string path{default_path};
    // The addon's name; not saved.
    mm_string name;
    // The text of the addon's "script.lua"; not saved.
    mm_string script_text;

    // Live from the manager's create_instance on; not saved.
    c_playlist_lua_script host;

    // "script_id" (default 0), "store" (enumeration, default 0), "path" (default
    // "data/missions/autosave").
    void serialise(mm_document& document, mm_xml_node* node);
};

// The world's running scripts: it makes them live, runs their tick, and delivers every
// game event to each of them, in list order, as a named Lua callback. Only the hosting peer
// holds instances; elsewhere every dispatch does nothing.
class c_playlist_script_manager
{
public:
    // A callback held for the start of the next tick.
    struct deferred_callback
    {
        static constexpr int32_t vehicle_spawn = 0;
        static constexpr int32_t vehicle_load = 1;
        static constexpr int32_t vehicle_unload = 2;
        static constexpr int32_t vehicle_teleport = 3;
        static constexpr int32_t vehicle_despawn = 4;
        static constexpr int32_t object_load = 5;
        static constexpr int32_t object_unload = 6;

        int32_t kind = 0;
        uint32_t object_id = 0;
        uint32_t vehicle_id = 0;
        uint16_t peer_id = 0xFFFF;
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        int32_t cost = 0;
    };

    static constexpr uint16_t no_peer = 0xFFFF;
    // Scripts' requests go to this machine only.
    static constexpr const char* http_host = "127.0.0.1";
    static constexpr int32_t http_timeout_ms = 5000;
    static constexpr uint32_t max_running_http = 10;
    // A script asking without end could otherwise fill the memory with waiting requests.
    static constexpr uint32_t max_pending_http = 256;
    // The line that tells of requests dropped past max_pending_http, once a second.
    mm_log_interval http_dropped_log;

    mm_queue_owned<c_playlist_script_instance> instances;
    mm_queue<deferred_callback> deferred_callbacks;
    mm_queue_owned<mm_http_manager_task> http_pending;
    mm_queue_owned<mm_http_manager_task> http_running;
    uint32_t script_ui_id_counter = 0;

    // Each started request on a thread of its own, so that one silent port holds up no
    // other reply.
    mm_task_threads http_threads{max_running_http};

    c_playlist_script_manager() = default;
    // Cancels the running requests and drops the waiting ones: it never waits out a
    // request's timeout, and no reply reaches a script any more.
    ~c_playlist_script_manager();
    c_playlist_script_manager(const c_playlist_script_manager&) = delete;
    c_playlist_script_manager& operator=(const c_playlist_script_manager&) = delete;

    // The list "scripts"/"s" (the counter is saved by the world record on its own).
    void serialise(mm_document& document, mm_xml_node* node);

    // Makes the instance's script live: its text from the loaded addon of the same folder
    // and store (an instance no loaded addon names runs nothing; one under the user's data
    // folder loses its text), the API context, a fresh state running the text, and unless
    // the world is being created the script's saved data of `save_name`.
    void create_instance(c_application_data* application, c_script_operators_base* operators,
                         mm_platform_base* platform, c_playlist_script_instance& instance, bool is_world_create,
                         uint32_t index, const mm_string& save_name, const c_playlist_list& addons);
    // The scripts again from their folders: the addons reloaded from `addon_paths`,
    // "onDestroy" to each script and its state closed, its errors forgotten, a fresh state
    // with the autosave's data, then "onCreate"(false).
    void reload(c_application_data* application, c_script_operators_base* operators, mm_platform_base* platform,
                c_playlist_list& addons, const mm_queue<mm_string>& addon_paths);

    // One game tick: the deferred callbacks (also those queued meanwhile), every script's
    // "onTick", then the HTTP requests.
    void tick(mm_platform_base& platform, mm_network_api& session, c_script_operators_base& operators);
    // Starts at most one waiting request, then answers and removes every finished one.
    void poll_http_tasks(mm_platform_base& platform, c_script_operators_base& operators);
    // A GET of `request` from this machine's port, waiting its turn; nothing past
    // max_pending_http waiting requests, and a line a second at most that says so.
    void queue_http_get(uint32_t port, const mm_string& request);

    void queue_vehicle_spawn(uint32_t vehicle_id, uint16_t peer_id, double x, double y, double z);
    void queue_vehicle_teleport(uint32_t vehicle_id, uint16_t peer_id, double x, double y, double z);
    // Kinds 1, 2, 5 and 6: `id` is the vehicle's or the object's.
    void queue_callback(int32_t kind, uint32_t id);

    // Every script's "g_savedata" as the text of its file, named by its id, for a save. A
    // script whose text is refused (write_savedata_text) has none.
    void write_savedata(mm_queue_owned<game_save_script_data>& out);

    // --- The callbacks, each on every script in list order. Ids are integers; peer ids
    // marked "(-1)" pass 65535 as -1.
    void dispatch_on_create(bool is_world_create);
    // Each state is closed after its call.
    void dispatch_on_destroy();
    // (-1); the words split at every " ", empty ones kept.
    void dispatch_on_custom_command(const mm_string& message, uint16_t peer_id, bool is_admin, bool is_auth);
    void dispatch_on_chat_message(uint16_t peer_id, const mm_string& sender_name, const mm_string& message);
    void dispatch_on_player_join(uint64_t steam_id, const mm_string& name, uint16_t peer_id, bool is_admin,
                                 bool is_auth);
    void dispatch_on_player_leave(uint64_t steam_id, const mm_string& name, uint16_t peer_id, bool is_admin,
                                  bool is_auth);
    void dispatch_on_player_die(uint64_t steam_id, const mm_string& name, uint16_t peer_id, bool is_admin,
                                bool is_auth);
    void dispatch_on_player_respawn(uint16_t peer_id);
    void dispatch_on_toggle_map(uint16_t peer_id, bool is_open);
    void dispatch_on_player_sit(uint16_t peer_id, uint32_t vehicle_id, const mm_string& seat_name);
    void dispatch_on_player_unsit(uint16_t peer_id, uint32_t vehicle_id, const mm_string& seat_name);
    void dispatch_on_character_sit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name);
    void dispatch_on_character_unsit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name);
    void dispatch_on_creature_sit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name);
    void dispatch_on_creature_unsit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name);
    void dispatch_on_character_pickup(uint32_t actor_id, uint32_t target_id);
    void dispatch_on_equipment_pickup(uint32_t actor_id, uint32_t target_id, uint32_t equipment_id);
    void dispatch_on_equipment_drop(uint32_t actor_id, uint32_t target_id, uint32_t equipment_id);
    void dispatch_on_creature_pickup(uint32_t actor_id, uint32_t target_id, uint32_t creature_type);
    // (-1); the position and the cost as numbers.
    void dispatch_on_vehicle_spawn(uint32_t vehicle_id, uint16_t peer_id, double x, double y, double z, int32_t cost);
    // (-1).
    void dispatch_on_vehicle_teleport(uint32_t vehicle_id, uint16_t peer_id, double x, double y, double z);
    // (-1).
    void dispatch_on_vehicle_despawn(uint32_t vehicle_id, uint16_t peer_id);
    void dispatch_on_vehicle_load(uint32_t vehicle_id);
    void dispatch_on_vehicle_unload(uint32_t vehicle_id);
    void dispatch_on_object_load(uint32_t object_id);
    void dispatch_on_object_unload(uint32_t object_id);
    // The amount and the voxel as numbers, the body index an integer.
    void dispatch_on_vehicle_damaged(uint32_t vehicle_id, double amount, double voxel_x, double voxel_y,
                                     double voxel_z, uint32_t body_index);
    // (-1).
    void dispatch_on_button_press(uint32_t vehicle_id, uint16_t peer_id, const mm_string& button_name,
                                  bool is_pressed);
    void dispatch_on_spawn_addon_component(uint32_t id, const mm_string& name, const mm_string& type_name,
                                           uint32_t addon_index);
    void dispatch_on_tsunami(const mm_mat4_f64& transform, double magnitude);
    void dispatch_on_whirlpool(const mm_mat4_f64& transform, double magnitude);
    void dispatch_on_meteor(const mm_mat4_f64& transform, double magnitude);
    void dispatch_on_tornado(const mm_mat4_f64& transform);
    void dispatch_on_volcano(const mm_mat4_f64& transform);
    void dispatch_on_fire_extinguished(double x, double y, double z);
    void dispatch_on_forest_fire_spawned(uint32_t objective_id, double x, double y, double z);
    void dispatch_on_forest_fire_extinguished(uint32_t objective_id, double x, double y, double z);
    // The cell and the amounts as numbers, the vehicle id an integer (-1 for none).
    void dispatch_on_oil_spill(double tile_x, double tile_y, double delta, double total, int64_t vehicle_id);
    // The callback of that name with (port, request, reply).
    void dispatch_on_http_reply(const mm_string& name, const mm_string& reply, uint32_t port,
                                const mm_string& request);

    // The scripts' component writes, in call order; not saved. The queue is bounded: each
    // action becomes one event per connected player.
    static constexpr uint32_t component_action_limit = 8192;
    mm_queue<c_script_component_action> component_actions;
    // Appends the action at age 0; false, keeping nothing, when the queue is full. A write
    // of a value (keypad, tank, battery, hopper, gun) takes the place of one to the same
    // component and setting not yet applied, so a loop over one leaves its last value and
    // one event a player, and the queue keeps room for the others.
    bool queue_component_action(const c_script_component_action& action);
    // Once per manager tick: a new action is applied through the operators, every action
    // ages by one, and one six ticks old leaves the queue, a button press being released
    // first. Actions whose vehicle or component is gone age and leave the same way.
    void process_component_actions(mm_network_api* session, c_script_operators_base& operators);

private:
    // The callback with the same arguments on every script.
    void dispatch(const char* name, const c_lua_value_list& arguments);
    void deliver_deferred(const deferred_callback& record);
};
