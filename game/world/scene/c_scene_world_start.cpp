/*
 * Prepares a world for play: resets the career, loads the chosen addons, generates the tiles,
 * creates the playlist scripts and spawns the addon locations. The playlists in the addon library
 * and the tile layout are the shared state, so both must be filled before locations are spawned.
 * Automatic spawning goes through spawn_playlist and a test spawn through spawn_addon_location;
 * both find a cell first and then hand over to spawn_location. That function makes the records,
 * adds the path nodes and links children to their parent vehicles.
 */
#include "game/world/scene/c_scene.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/addons/addon_component_type.h"
#include "game/world/addons/addon_location_placement.h"
#include "game/world/scene/addon_location_spawn.h"
#include "game/world/trees/tree_cell.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace
{

// Bit of `active_content` that allows arid-region content.
constexpr uint32_t content_arid = 2;

bool is_zone(uint32_t kind)
{
    return kind == addon_component_type_zone || kind == addon_component_type_cargo_zone;
}

// Kinds that automatic spawning makes and throws away after the spawn.
bool is_automatic_transient(uint32_t kind)
{
    // Automatic spawning passes over the kinds not listed here, except cargo zones, which
    // spawn_location keeps as lasting records.
    return (kind >= 1 && kind <= 6) || kind == 8 || kind == 9 || kind == addon_component_type_graph_node ||
           kind == addon_component_type_creature;
}

// The first match wins if two records share an id. Null is an ordinary result: a component that
// was skipped while spawning has no record.
c_spawned_addon_component* find_by_unique_id(const mm_queue<c_spawned_addon_component*>& records, uint32_t id)
{
    for (c_spawned_addon_component* record : records)
        if (record->unique_id == id)
            return record;
    return nullptr;
}

// The records one location's spawn made: zones kept by the world, the rest this call's.
struct location_spawn
{
    // Owns its records, which go away when spawn_location returns. The two lists below only point:
    // `others` into this queue, `zones` into the scene's spawned_addon_components. Nothing that
    // outlives the call may keep a pointer from `others`.
    mm_queue_owned<c_spawned_addon_component> transient;
    mm_queue<c_spawned_addon_component*> others;
    mm_queue<c_spawned_addon_component*> zones;
};

// Kinds 0, 5, 7 and 10 that name a parent hang on the vehicle their parent spawned.
void link_parents(const c_playlist_location& location, location_spawn& spawn)
{
    // Walks the authored components, since they hold the parent ids, and looks up the record made
    // for each. It has to run after the whole location has spawned, because a child may be listed
    // before its parent.
    for (const c_playlist_location_component* component : location.components)
    {
        const uint32_t kind = component->component_type;
        if (component->vehicle_parent_id == 0 ||
            (kind != addon_component_type_zone && kind != addon_component_type_fire && kind != addon_component_type_vehicle_button &&
             kind != addon_component_type_cargo_zone))
            continue;
        // Parents are sought among `others` only, so a zone can never be a parent. If either side
        // was not spawned, the child stays unlinked.
        c_spawned_addon_component* parent = find_by_unique_id(spawn.others, component->vehicle_parent_id);
        c_spawned_addon_component* own = find_by_unique_id(is_zone(kind) ? spawn.zones : spawn.others, component->id);
        if (parent == nullptr || own == nullptr)
            continue;
        // The authored id means something only inside the location; the record gets the id of the
        // vehicle that was really spawned.
        own->vehicle_parent_id = parent->global_vehicle_id;
        own->parent_vehicle = parent->own_vehicle;
        // The fire's record is dropped after the spawn, so its object must be given the parent id
        // as well.
        if (kind == addon_component_type_fire && own->spawned_object != nullptr)
            own->spawned_object->fire_vehicle_parent_id = parent->global_vehicle_id;
    }
}

// A graph node component becomes an authored path node; the nodes it names among this
// spawn's nodes become its links.
void add_graph_nodes(c_world_tile_layout& layout, const c_playlist_location& location, const location_spawn& spawn)
{
    // Nodes of earlier locations stay in front, so node_ids.get(i) belongs to path_nodes.get(first
    // + i). With 10 nodes present and ids 7 and 9 added, these sit at 10 and 11, and a link from 7
    // to 9 puts {11} on node 10. Nothing else may be added to path_nodes in between.
    const uint32_t first = layout.path_nodes.size();
    mm_queue<uint32_t> node_ids;
    for (const c_spawned_addon_component* record : spawn.others)
    {
        if (uint32_t(record->component_type) != addon_component_type_graph_node)
            continue;
        addon_node* node = new addon_node;
        // Path nodes are flat: x and z are kept and the height is dropped.
        node->pos = {float(record->spawn_position_world.x), float(record->spawn_position_world.z)};
        node->tags = record->tags;
        layout.path_nodes.push_back_owned(node);
        node_ids.push_back(record->unique_id);
    }
    // Links need a second pass because a node may name one that is listed after it.
    for (const c_playlist_location_component* component : location.components)
    {
        if (component->component_type != addon_component_type_graph_node)
            continue;
        uint32_t own = 0;
        while (own < node_ids.size() && node_ids.get(own) != component->id)
            ++own;
        if (own == node_ids.size())
            continue;
        // Links run one way; node 9 must name node 7 itself for a way back. Ids that match no node
        // of this spawn are ignored.
        for (uint32_t target : component->graph_links)
            for (uint32_t i = 0; i < node_ids.size(); ++i)
                if (node_ids.get(i) == target)
                    layout.path_nodes.get(first + own)->links.push_back({first + i});
    }
}

} // namespace

// Mostly addresses of this scene's own members and of `files`, so the result must not outlive
// either. The arid flag is a snapshot of active_content at the time of the call.
addon_spawn_targets c_scene::spawn_targets(mm_file_system& files)
{
    addon_spawn_targets targets;
    targets.files = &files;
    targets.objects = &dynamic_objects;
    targets.vehicle_spawns = &vehicle_spawns;
    targets.tile_layout = &tile_layout;
    targets.scripts = scripts;
    targets.arid_content = (active_content & content_arid) != 0;
    return targets;
}

// The career is reset before load_chosen reads its active_playlists. A client stops after the
// reset and loads no addons here. On the server the call blocks until the workshop query ends or
// its time runs out.
void c_scene::start_new_game(mm_file_system& files, const c_application_data& application)
{
    version = current_version;
    career.reset_for_new_game(application);
    if (!network_is_server())
        return;
    addon_library.load_chosen(files, career.active_playlists);
    addon_library.start_workshop_query();

    // The query has no time limit of its own: a service that never answers would hold the
    // new game for ever, so it is given up and the installed addons are used alone.
    const auto started = std::chrono::steady_clock::now();
    while (addon_library.workshop_query_running())
    {
        const auto waited = std::chrono::steady_clock::now() - started;
        if (waited >= std::chrono::milliseconds(workshop_wait_limit_ms))
        {
            char line[128];
            std::snprintf(line, sizeof line, "Workshop addons: no answer after %u ms, starting without them",
                          unsigned(workshop_wait_limit_ms));
            log_output_write(log_level_file, line);
            // The pending call is cancelled before its query is released, so a late answer cannot
            // arrive for a query that is gone. Clearing the pending list leaves
            // load_workshop_results, which still runs below, nothing from the abandoned query.
            addon_library.workshop_query.call_result.cancel();
            addon_library.workshop_query.release_query();
            addon_library.workshop_pending.clear();
            break;
        }
        // Steam delivers call results from inside this call, so without it the loop would wait out
        // its full limit. The short sleep keeps the wait from using a whole core.
        steam_api_run_callbacks();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    addon_library.load_workshop_results(files);
}

// Only the server generates the world; the rail network is tidied on clients too. With null
// resources the tile library is not loaded here.
void c_scene::start_world(mm_file_system& files, c_resource_manager_deferred* resources, bool new_world)
{
    if (resources != nullptr)
        tile_layout.load_tile_library(files, *resources);
    if (network_is_server())
    {
        tile_world_services services;
        services.volcanoes = &volcanoes;
        services.objects = &dynamic_objects;
        services.minerals = &minerals;
        services.rails = &rail_network;
        services.files = &files;
        services.resources = resources;
        services.trees = &trees;
        services.season_flags = game_settings_get_season_flags();
        const game_settings::game_mode& mode = game_settings_get_game_mode_settings();
        services.unlock_all_islands = mode.unlock_all_islands;
        tile_layout.generate_world(files, resources, uint32_t(start_settings.world_seed), mode.base_island, services,
                                   &sources, new_world);
        // Tree states are kept only where there is one for each tree. If the counts differ, they
        // cannot be paired up and the cell starts afresh.
        for (tree_cell* cell : trees.cells)
            if (cell->states.size() != cell->trees.size())
                cell->clear_states();
    }
    // Close nodes are merged before the edges are updated, so that the edges are worked out on the
    // final nodes. Both steps follow generation, which is handed this rail network to work on.
    rail_network.merge_close_nodes();
    rail_network.update_edges();
    // A new world's volcanoes loaded theirs as their tiles were placed.
    if (!new_world)
        volcanoes.reload_resources(files, resources);
}

// Ids follow the order of the career's list, not the library's: with b before a in
// active_playlists, b's script gets 0 and a's gets 1.
void c_scene::start_playlist_scripts()
{
    uint32_t next_id = 0;
    for (const mm_string& wanted : career.active_playlists)
    {
        for (const c_playlist* playlist : addon_library.playlists)
        {
            // A playlist without script text uses up no id, so the ids stay consecutive.
            if (playlist->script.script_text.length == 0 || playlist->resolved_folder().not_equals(wanted))
                continue;
            c_playlist_script_instance* instance = new c_playlist_script_instance;
            instance->script_id = next_id++;
            instance->path = playlist->folder_path;
            instance->name = playlist->name;
            instance->store = playlist->file_store;
            instance->script_text = playlist->script.script_text;
            playlist_scripts.instances.push_back_owned(instance);
        }
    }
}

void c_scene::spawn_playlist_locations(mm_file_system& files)
{
    // The index handed on is the position in addon_library.playlists, not in active_playlists, so
    // reordering the library changes what it refers to.
    for (const mm_string& wanted : career.active_playlists)
        for (uint32_t i = 0; i < addon_library.playlists.size(); ++i)
            if (addon_library.playlists.get(i)->resolved_folder().equals(wanted))
                spawn_playlist(files, *addon_library.playlists.get(i), i);
}

namespace
{

// The world's own placements leave out the arid region's tiles without its content.
bool place_world_location(const c_scene& scene, const c_playlist_location& location, float open_sea_max,
                          const mm_queue<mm_vec2_s32>& excluded, mm_vec2_s32& out_cell)
{
    // Matches "arid" anywhere in the tile's name, in lower case only.
    if (std::strstr(location.tile.c_str(), "arid") != nullptr && (scene.active_content & content_arid) == 0)
        return false;
    return place_location(scene.tile_layout, location, open_sea_max, excluded, out_cell);
}

} // namespace

// Spawns one location at a placement already chosen. Automatic mode takes a limited set of kinds,
// while test and script modes take them all. Test mode also notes what it made in
// scene.test_location, and script mode adds no path nodes.
void spawn_location(c_scene& scene, mm_file_system& files, const c_playlist& playlist, uint32_t playlist_index,
                    c_playlist_location& location, const mm_mat4_f64& placement, e_addon_location_spawn_mode mode)
{
    const addon_spawn_targets targets = scene.spawn_targets(files);
    const bool every_kind = mode != addon_location_spawn_automatic;
    const bool test = mode == addon_location_spawn_test;
    location_spawn spawn;
    for (c_playlist_location_component* component : location.components)
    {
        const uint32_t kind = component->component_type;
        // A script's creature without the content is still announced, with no object.
        if (kind == addon_component_type_creature && !targets.arid_content && mode != addon_location_spawn_script)
            continue;
        addon_component_name_vehicle_file(*component, playlist);
        // Checked before a record exists, so a component with an unusable position leaves nothing
        // behind in any list.
        if (!addon_component_spawn_is_finite(*component, placement, true, playlist))
            continue;
        c_spawned_addon_component* record = nullptr;
        // Automatic mode keeps only cargo zones; the other modes keep both kinds of zone.
        const bool kept_zone = every_kind ? is_zone(kind) : kind == addon_component_type_cargo_zone;
        if (kept_zone)
        {
            record = new c_spawned_addon_component;
            scene.spawned_addon_components.push_back_owned(record);
            spawn.zones.push_back(record);
            // Stores the index of the record just pushed, so it must come after the push. The
            // index holds only as long as no earlier record is taken out of
            // spawned_addon_components.
            if (test)
                scene.test_location.zones.push_back(scene.spawned_addon_components.size() - 1);
        }
        else if (every_kind || is_automatic_transient(kind))
        {
            record = new c_spawned_addon_component;
            spawn.transient.push_back_owned(record);
            spawn.others.push_back(record);
        }
        else
            continue;
        spawn_addon_component(*record, *component, placement, true, targets, playlist_index);
        // An id of 0 means that no vehicle was made, so only real ids are noted. The object id
        // below follows the same rule.
        if (test && record->global_vehicle_id != 0)
            scene.test_location.vehicles.push_back(record->global_vehicle_id);
        if (test && record->dynamic_object_id != 0)
            scene.test_location.objects.push_back(record->dynamic_object_id);
    }
    if (mode != addon_location_spawn_script)
        add_graph_nodes(scene.tile_layout, location, spawn);
    // Comes last because it needs the vehicle ids that spawning filled in, and the transient
    // records are still alive here.
    link_parents(location, spawn);
}

// Works in two passes: cells are found for every location first, and only then is anything
// spawned. The placements point at the playlist's locations, so the playlist must outlive them. If
// `placements` is given, they are appended to what it already holds.
void c_scene::spawn_playlist(mm_file_system& files, c_playlist& playlist, uint32_t playlist_index,
                             mm_queue<addon_location_placement>* placements)
{
    mm_queue<addon_location_placement> made;
    for (c_playlist_location* location : playlist.locations)
    {
        if (!location->is_env_mod)
            continue;
        // A count of 0 means as many as will fit, with the number of cells as the upper bound. The
        // first failed placement ends the location early: a wish for 3 with room for 2 gives 2.
        const uint32_t count = location->env_mod_spawn_num != 0 ? location->env_mod_spawn_num : tile_layout.all_cells.size();
        // Only this location's own cells are excluded: another location may share one.
        mm_queue<mm_vec2_s32> excluded;
        for (uint32_t i = 0; i < count; ++i)
        {
            mm_vec2_s32 cell{};
            if (!place_world_location(*this, *location, 25000.0f, excluded, cell))
                break;
            excluded.push_back(cell);
            addon_location_placement* placement = made.emplace_back();
            placement->location = location;
            placement->playlist_path = playlist.folder_path;
            placement->playlist_index = playlist_index;
            placement->cell = cell;
            placement->transform = cell_transform(cell);
        }
    }
    for (const addon_location_placement& placement : made)
        spawn_location(*this, files, playlist, playlist_index, *placement.location, placement.transform,
                       addon_location_spawn_automatic);
    if (placements != nullptr)
        for (const addon_location_placement& placement : made)
            placements->push_back(placement);
}

// Returns whether the playlist loaded, not whether anything was spawned: an unknown location id or
// a lack of a fitting cell still gives true. The playlist is loaded into test_location and stays
// there after the call.
bool c_scene::spawn_addon_location(mm_file_system& files, const mm_string& folder, int32_t store,
                                   uint32_t playlist_index, uint32_t location_id)
{
    c_playlist& playlist = test_location.playlist;
    if (!playlist.load(files, folder, store))
        return false;
    for (c_playlist_location* location : playlist.locations)
    {
        if (location->id != location_id)
            continue;
        const mm_queue<mm_vec2_s32> excluded;
        mm_vec2_s32 cell{};
        if (place_world_location(*this, *location, 8000.0f, excluded, cell))
            spawn_location(*this, files, playlist, playlist_index, *location, cell_transform(cell),
                           addon_location_spawn_test);
        // Only the first location with the id is tried, even when no cell was found for it.
        break;
    }
    return true;
}
