/*
 * Brings a game state from an application's chosen game to a running world, either loaded from a
 * save or newly generated. The script operators are wired to the scene first, because the world
 * and its script instances work through them. The loaded flag then decides each later step:
 * career, playlist scripts, locations and the kind of create event. Research unlocks are
 * reconciled once the world stands, and the view settings and the opening fade come last.
 */
#include "engine/foundation/files/mm_file_delete.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_platform_base.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/game_rules/world_content_flags.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/states/session_save_copy.h"
#include "game/session/view/tree_quality_distances.h"
#include "game/world/scene/c_scene.h"

namespace
{

// Definition flags whose blocks stay locked when everything is unlocked.
constexpr uint32_t never_unlocked_flags = 0x80u | 0x800u | 0x20000000u;
constexpr uint32_t fade_in_ticks = 120;

} // namespace

void c_game_state_logic::setup(mm_platform_base& platform, mm_network_api& network, c_application_data& application,
                               c_resource_manager_deferred& resources, c_event_logic_to_game_queue& events)
{
    c_scene& world = *scene;
    mm_file_system& files = platform.file_system;
    c_custom_game& game = application.custom_game;
    resource_manager = &resources;

    map_icons.load(resources, platform, &network);
    script_operators.scene = scene;
    script_operators.network = &network;
    script_operators.files = &files;
    script_operators.resources = &resources;
    world.scripts = &script_operators;

    world.active_content = world_content_flags_get() & (world_content_weapons | world_content_arid);

    const bool host = network_is_server();
    // The host starts with no working directory, so nothing from an earlier session mixes with
    // this one.
    if (host)
        user_directory_delete(files, mm_string("working"));

    bool loaded = false;
    if (!game.save_name.empty())
    {
        // The copy must succeed before the load is tried. If either fails, the working directory
        // is deleted again and setup goes on as a new game.
        loaded = session_copy_save_to_working(files, game) && world.load_saved_world(platform, resources);
        // The save's seed replaces the requested one, so the start settings and weather below
        // match the loaded terrain.
        if (loaded)
            game.world_seed = world.tile_layout.seed;
        else
            user_directory_delete(files, mm_string("working"));
    }

    world.start_settings.world_seed = int32_t(game.world_seed);
    world.weather_blend.world_seed = game.world_seed;

    // A new game's career and addon library come first: the world is generated with them.
    if (!loaded)
        world.start_new_game(files, application);
    world.start_world(files, &resources, !loaded);
    if (!game.save_name.empty())
        world.load_tree_states(platform);

    // A saved world's instances came with its save; a new world's are made from its addons.
    if (!loaded)
        world.start_playlist_scripts();
    // Only the host creates script instances; each gets its index and whether the game is new.
    if (host)
        for (uint32_t i = 0; i < world.playlist_scripts.instances.size(); ++i)
            script_operators.create_instance(&application, &platform, *world.playlist_scripts.instances.get(i),
                                             !loaded, i, game.save_name);
    if (!loaded)
    {
        world.spawn_playlist_locations(files);
        script_operators.dispatch_on_create(true);
        // The first save waits for the create handlers, so it holds what they made, and blocks
        // until written. Its empty name makes it an unnamed save, which `progress_saved` does not
        // count. Rogue mode skips it.
        if (host && !game_settings_get_difficulty_settings().rogue_mode)
            start_game_save(platform, true, mm_string());
    }
    else
        script_operators.dispatch_on_create(false);

    world.tile_layout.build_path_graph();
    world_ready = 1;

    apply_research_unlocks();
    // The bonus is added on every setup with this flag, on top of what a loaded career already
    // holds.
    if (game.unlock_everything != 0)
    {
        world.career.currency += 1000000;
        world.career.research_points += 1000;
        unlock_all_components();
    }
    if (game.benchmark != 0)
        player_view.cinematic_camera = 1;

    const c_persistent_data_graphics& graphics = application.graphics;
    view_distance = graphics.view_distance;
    tree_quality_distances(graphics.tree_quality, world.trees.lod_distances);
    world.monitor_quality = graphics.monitor_quality;

    monitor_font.load_bmfont(files, mm_file_path(mm_file_root_rom, "graphics/fonts/tiny.xml"));

    // The main thread's photo-mode panel and camera start from the defaults.
    reset_photo_mode(events, true);
    // Black goes from full opacity to none over 120 ticks, hiding the first frames of the world.
    start_fade(events, 1.0f, 0.0f, fade_in_ticks);
}

// Runs the library's rebuild, adds the names the career lacks, and rebuilds again only if it added
// some. The check against the career keeps a name from being listed twice.
void c_game_state_logic::apply_research_unlocks()
{
    component_definition_library& library = scene->components;
    c_game_data& career = scene->career;
    library.apply_unlocks_and_rebuild(career);
    // A block type whose technology is researched is unlocked with it, also in a career
    // saved before its block type joined the technology.
    bool added = false;
    // Only visible component nodes with a definition count; hidden ones stay out of the career
    // even when available.
    for (research_tree_node* node : library.nodes)
        if (node->kind == research_node_kind_component && node->state == research_state_available &&
            node->definition != nullptr && node->hidden == 0 && !career.is_component_unlocked(node->name))
        {
            career.unlocked_components.push_back(node->name);
            added = true;
        }
    if (added)
        library.apply_unlocks_and_rebuild(career);
}

// Adds the file name of every primary definition not held back by its flags, then rebuilds once at
// the end. Names already in the career are kept, so a second call adds nothing.
void c_game_state_logic::unlock_all_components()
{
    component_definition_library& library = scene->components;
    mm_queue<mm_string>& unlocked = scene->career.unlocked_components;
    for (component_definition* definition : library.primary_definitions)
    {
        // One matching bit is enough: flags 0x81 give 0x80 and are skipped, while 0x41 gives 0 and
        // is unlocked.
        if ((definition->flags & never_unlocked_flags) != 0)
            continue;
        bool listed = false;
        // `unlocked` is the career's own list, so names pushed in this loop are seen too, and two
        // definitions sharing a file name add it once.
        for (const mm_string& name : unlocked)
            if (name.equals(definition->file_name))
            {
                listed = true;
                break;
            }
        if (!listed)
            unlocked.push_back(definition->file_name);
    }
    library.apply_unlocks_and_rebuild(scene->career);
}
