/*
 * Makes addon scripts live, starts them afresh on a reload, collects their data for a save, and
 * files events for later delivery. A script goes live in create_instance, which finds its text in
 * the loaded addon list, fills the host's API context, then opens a state and runs the text. A
 * reload takes each instance through that same path, between the old state's onDestroy and the new
 * one's onCreate. The queue methods here call no script: they only append records to
 * deferred_callbacks.
 */
#include "game/world/addons/c_playlist_script_manager.h"

#include "engine/net/http/mm_http_request_loop.h"
#include "engine/platform/mm_platform.h"
#include "game/world/addons/c_playlist_list.h"
#include "game/world/saving/c_game_save_thread_task.h"

#include <cstdio>
#include <utility>

void c_playlist_script_instance::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_string path_default(default_path);
    document.serialise_u32(node, "script_id", script_id, 0u);
    document.serialise_enum(node, "store", store, 0);
    document.serialise_string(node, "path", path, path_default);
}

// http_threads is declared after both request queues and so is destroyed before them; the requests
// are let go here, while all three still exist.
c_playlist_script_manager::~c_playlist_script_manager()
{
    // Each thread deletes its task once the cancelled exchange has let go of it.
    http_requests_drop(http_pending, http_running, http_threads);
}

void c_playlist_script_manager::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_queue(node, "scripts", "s", instances);
}

namespace
{

const c_playlist* addon_of(const c_playlist_list& addons, const c_playlist_script_instance& instance)
{
    // Store and path must both match, as the same path under another store is another addon. The
    // first match wins, and the result points at the list's own entry, so it is good only as long
    // as that entry.
    for (const c_playlist* playlist : addons.playlists)
        if (playlist->file_store == instance.store && playlist->folder_path.equals(instance.path))
            return playlist;
    return nullptr;
}

// A spawn or teleport: a vehicle placed by a player (or none) at the position.
c_playlist_script_manager::deferred_callback vehicle_moved(int32_t kind, uint32_t vehicle_id, uint16_t peer_id,
                                                           double x, double y, double z)
{
    c_playlist_script_manager::deferred_callback record;
    record.kind = kind;
    record.vehicle_id = vehicle_id;
    record.peer_id = peer_id;
    record.x = x;
    record.y = y;
    record.z = z;
    return record;
}

} // namespace

// With no matching addon and a store other than 4, the instance keeps the script_text it already
// holds.
void c_playlist_script_manager::create_instance(c_application_data* application, c_script_operators_base* operators,
                                                mm_platform_base* platform, c_playlist_script_instance& instance,
                                                bool is_world_create, uint32_t index, const mm_string& save_name,
                                                const c_playlist_list& addons)
{
    // The text comes only from an addon the world loaded from its folder: a saved instance
    // could name any path, and the loaded list has read its files confined to their folders.
    if (const c_playlist* addon = addon_of(addons, instance))
        instance.script_text = addon->script.script_text;
    else if (instance.store == 4)
        instance.script_text = mm_string();

    // The context is filled before the state runs the text, since top-level script code may
    // already call the API.
    c_playlist_lua_script& host = instance.host;
    c_playlist_script_api_context& context = host.api_context;
    context.application_data = application;
    context.operators = operators;
    // Null when there is no platform or when it is not an mm_platform.
    context.platform = dynamic_cast<mm_platform*>(platform);
    context.path = instance.path;
    context.store = instance.store;
    context.script_count = int32_t(instances.size());
    context.script_index = int32_t(index);

    host.close();
    if (host.open_state())
        host.run(instance.script_text);
    // The saved data comes after the run, so that values the text sets at its top level do not
    // overwrite it.
    if (!is_world_create && platform != nullptr)
        host.load_savedata(platform->file_system, save_name, instance.script_id);
}

void c_playlist_script_manager::reload(c_application_data* application, c_script_operators_base* operators,
                                       mm_platform_base* platform, c_playlist_list& addons,
                                       const mm_queue<mm_string>& addon_paths)
{
    if (platform != nullptr)
        addons.load_from_paths(platform->file_system, addon_paths);
    // The old states must still be open here to hear onDestroy, and the errors are cleared only
    // afterwards, so one raised in onDestroy is forgotten too.
    dispatch_on_destroy();
    for (c_playlist_script_instance* instance : instances)
    {
        instance->host.error_log.clear();
        instance->host.state = playlist_script_running;
        instance->host.errors_reported = 0;
    }
    // The save that asked for the reload has just written every script's data there.
    const mm_string autosave("autosave");
    for (uint32_t i = 0; i < instances.size(); ++i)
        create_instance(application, operators, platform, *instances.get(i), false, i, autosave, addons);
    // Sent only once every instance has its new state, so no onCreate runs while a later script is
    // still closed.
    dispatch_on_create(false);
}

void c_playlist_script_manager::write_savedata(mm_queue_owned<game_save_script_data>& out)
{
    for (c_playlist_script_instance* instance : instances)
    {
        // A refused text writes no file: the save folder keeps the one saved before.
        mm_string text;
        if (!instance->host.write_savedata_text(text))
            continue;
        auto* data = new game_save_script_data;
        // Room enough for any id: 4294967295 takes ten digits and the terminator.
        char name[16];
        std::snprintf(name, sizeof name, "%u", unsigned(instance->script_id));
        data->name.assign_c_string(name);
        data->text = std::move(text);
        out.push_back_owned(data);
    }
}

void c_playlist_script_manager::queue_vehicle_spawn(uint32_t vehicle_id, uint16_t peer_id, double x, double y,
                                                    double z)
{
    deferred_callbacks.push_back(vehicle_moved(deferred_callback::vehicle_spawn, vehicle_id, peer_id, x, y, z));
}

void c_playlist_script_manager::queue_vehicle_teleport(uint32_t vehicle_id, uint16_t peer_id, double x, double y,
                                                       double z)
{
    deferred_callbacks.push_back(vehicle_moved(deferred_callback::vehicle_teleport, vehicle_id, peer_id, x, y, z));
}

void c_playlist_script_manager::queue_callback(int32_t kind, uint32_t id)
{
    deferred_callback record;
    record.kind = kind;
    // The id goes into one field and the other stays 0: kind 5 with id 12 gives object_id 12 and
    // vehicle_id 0.
    if (kind == deferred_callback::object_load || kind == deferred_callback::object_unload)
        record.object_id = id;
    else
        record.vehicle_id = id;
    deferred_callbacks.push_back(record);
}
