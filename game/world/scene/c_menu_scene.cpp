/*
 * Builds, runs and tears down the small world shown behind the main menu. The calls go init, then
 * start or load_tile, then step once per tick, and release at the end; load_tile needs the physics
 * world, audio and particles that init prepares. The systems share state by pointers to each
 * other's members, passed in argument records that are refilled each step. Within a step the order
 * matters, since later systems read what earlier ones have just updated.
 */
#include "game/world/scene/c_menu_scene.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/platform/mm_platform_base.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/cells/c_world_tile.h"

#include <cstdlib>

namespace
{

constexpr int32_t menu_scene_day = 0;
constexpr int32_t menu_scene_month = 5;
constexpr int32_t menu_scene_year = 2032;
constexpr int32_t menu_scene_hour = 12;
// The island is placed at the grid's origin cell.
constexpr int32_t menu_scene_cell = 0;

} // namespace

// The position in each list decides which draw picks an island. A count raised without adding a
// path would leave a null entry that a draw could return.
const char* const menu_scene_seasonal_islands[menu_scene_seasonal_island_count] = {
    "data/tiles/island_14.xml", "data/tiles/island_26_fishing.xml"};
const char* const menu_scene_arid_islands[menu_scene_arid_island_count] = {
    "data/tiles/arid_island_3_7.xml", "data/tiles/arid_08.xml", "data/tiles/arid_10.xml", "data/tiles/arid_13.xml"};

const char* menu_scene_island_path(uint32_t season_flags, int32_t draw)
{
    // Folds a negative draw onto a valid index: -6 becomes 5, which picks entry 5 % 4 = 1 of the
    // arid list. Adding 1 before negating keeps the lowest int32_t from overflowing, as it becomes
    // 2147483647.
    const uint32_t index = uint32_t(draw < 0 ? -(draw + 1) : draw);
    if ((season_flags & game_settings::season_halloween) != 0)
        return menu_scene_seasonal_islands[index % menu_scene_seasonal_island_count];
    return menu_scene_arid_islands[index % menu_scene_arid_island_count];
}

void c_menu_scene::init(mm_platform_base& platform, c_resource_manager_deferred& resources,
                        const c_application_data& data)
{
    c_menu_scene& world = *this;
    mm_file_system& files = platform.file_system;
    // The conversion wraps, so a negative seed is still usable: -1 becomes 4294967295. The clock
    // is given the signed value instead.
    const uint32_t seed = uint32_t(world.world_seed);

    world.audio.load(platform.audio, files, data.persistent.volume_master);
    world.positional_audio.init(platform.audio);
    world.audio_environment.init(files, world.audio);

    world.clock.reset(world.world_seed);
    world.clock.set_date(menu_scene_day, menu_scene_month, menu_scene_year);
    // Twelve hours' worth of ticks. The previous time is set to the same value below, so the move
    // to noon does not look like time that has passed.
    world.clock.time_of_day = world.clock.ticks_per_day / 24 * menu_scene_hour;
    world.clock.previous_time_of_day = world.clock.time_of_day;

    // The menu's physics has nothing to damage: no contact processing.
    world.physics.create_world(nullptr, nullptr);

    // A separate variable for the ocean, so that seed itself stays unchanged for the generator,
    // the clouds and the weather blend below.
    uint32_t ocean_random = seed;
    world.ocean.init(&platform.profiler, resources, ocean_random);
    world.weather.load_noise_textures(files);
    // The sky and the ambient particles are handed this same generator in turn, so their order is
    // part of what a given seed produces.
    mm_random random{seed};
    world.sky.load(files, resources, c_scene_sky::start_colour_first, c_scene_sky::start_colour_second, random);
    world.ambient_particles.load(resources, random);
    world.clouds.load(files, resources, seed);
    world.weather_blend.world_seed = seed;
    world.weather_blend.load_sounds(world.positional_audio, world.audio.bank);
    world.wind_particles.load_resources(resources);
    world.particles.load_effects(files);

    // The trees hold addresses of this record's own members, so the record must not be moved or
    // copied to another place after this.
    world.trees.audio = &world.audio;
    world.trees.positional_audio = &world.positional_audio;
    world.tick = 0;
    world.resources_loaded = true;
}

bool c_menu_scene::start(mm_platform_base& platform, c_resource_manager_deferred& resources)
{
    // One draw picks the island; load_tile reads the season flags again itself to filter the
    // tile's objects.
    const char* path = menu_scene_island_path(game_settings_get_season_flags(), mm_rand());
    return load_tile(platform.file_system, resources, mm_string(path));
}

bool c_menu_scene::load_tile(mm_file_system& files, c_resource_manager_deferred& resources, const mm_string& tile_path)
{
    c_menu_scene& world = *this;
    // The stored path doubles as the loaded mark. release does not clear it, so a released record
    // refuses another island as well.
    if (!world.tile_path.empty())
        return false;
    if (!world.tile.load_file(files, tile_path, true, game_settings_get_season_flags()))
        return false;
    // Set only after the file was read, so a failed load can be tried again with another path. The
    // parameter hides the member of the same name, which is why the member is reached through
    // world.
    world.tile_path = tile_path;
    load_tile_tree_instances(files, world.trees, tile_instances_path(tile_path), menu_scene_cell, menu_scene_cell);

    world.tile.instantiate(&resources, &world.physics, nullptr, &world.particles, nullptr, &files, menu_scene_cell,
                           menu_scene_cell);
    // Binding follows instantiate and comes before the purchases below, which already trigger
    // interactables of the tile.
    world.tile.bind_logic_targets(&world.physics, &files, &world.audio.bank, &world.positional_audio);

    // The menu shows every island for sale as bought: terminals off, barriers gone.
    for (c_scene_object_interactable* interactable : world.tile.interactables)
    {
        if (interactable->interact_type != c_scene_object_interactable::interact_type_purchase)
            continue;
        tile_definition_apply_purchase(world.tile, &world.physics, *interactable);
        interactable->trigger();
    }

    // The island's loose objects, as a new game spawns them from the tile's markers. No one
    // walks about to wake them, and the whole island is in view, so all go live at once.
    spawn_dynamic_markers(world.tile.dynamic_markers, mm_mat4_f64{}, world.dynamic_objects);
    dynamic_object_instantiation_context context;
    context.files = &files;
    context.resources = &resources;
    context.physics = &world.physics;
    context.audio = &world.positional_audio;
    context.particles = &world.particles;
    for (dynamic_object_data* record : world.dynamic_objects.records)
    {
        // Each record is unregistered before it goes live. The list of records is being walked
        // meanwhile, so neither call may come to add or remove entries in it.
        world.dynamic_objects.unregister_object(record);
        world.dynamic_objects.make_live(record, context);
    }
    return true;
}

void c_menu_scene::step(mm_platform_base& platform, c_resource_manager_deferred& resources, const mm_vec3_f64& view,
                        float view_distance)
{
    c_menu_scene& world = *this;
    world.audio_environment.update(platform.file_system);
    world.positional_audio.update();

    // No listener is registered on the menu's clock, so its events need no career record.
    world_date_record date;
    // Kept before the increment because the clock and the weather blend both take the pair; the
    // first step after init passes 1 and 0.
    const uint32_t previous = world.tick;
    ++world.tick;
    world.clock.advance(nullptr, nullptr, date, world.tick, previous);

    // Runs ahead of the weather, tile, trees, blend and loose objects, which are all given the
    // ocean and so see this tick's state.
    world.ocean.update(resources, world.tick);

    weather_update_args weather_args;
    weather_args.clock = &world.clock;
    weather_args.ocean = &world.ocean;
    weather_args.physics = &world.physics;
    weather_args.sound_bank = &world.audio.bank;
    weather_args.audio = &world.positional_audio;
    weather_args.resources = &resources;
    weather_args.tick = world.tick;
    world.weather.update(weather_args);
    // Comes after the weather update so that the clouds follow this tick's tornados, not those of
    // the tick before.
    world.clouds.update(world.clock, world.weather.tornados, view);
    world.ambient_particles.update(view);

    world.tile.update(&world.physics, world.ocean);

    tree_update_args tree_args;
    tree_args.resources = &resources;
    tree_args.physics = &world.physics;
    tree_args.particles = &world.particles.forest_fire_lists;
    tree_args.ocean = &world.ocean;
    tree_args.weather = &world.weather;
    tree_args.listener = view;
    world.trees.update(tree_args);
    // Marks trees for the camera after their update, using the same view and distance that the
    // weather blend gets.
    world.trees.mark_visible(resources, view, view_distance);

    // The menu is never authoritative over anything: no lightning, no vehicles, no peers.
    weather_blend_update_args blend_args;
    blend_args.clock = &world.clock;
    blend_args.audio_environment = &world.audio_environment;
    blend_args.weather = &world.weather;
    blend_args.sky = &world.sky;
    blend_args.ocean = &world.ocean;
    blend_args.ambient_particles = &world.ambient_particles;
    blend_args.wind_particles = &world.wind_particles;
    blend_args.clouds = &world.clouds;
    blend_args.position = view;
    blend_args.view_distance = view_distance;
    blend_args.tick = world.tick;
    blend_args.previous_tick = previous;
    world.weather_blend.update(blend_args);

    // Physics steps once the tile, weather and trees have had their turn. The loose objects then
    // take over the resulting state before their own update, which would otherwise work from the
    // previous step's positions.
    world.physics.step();
    world.dynamic_objects.sync_from_physics(world.physics);
    dynamic_object_tick_context objects;
    objects.physics = &world.physics;
    objects.weather = &world.weather;
    objects.ocean = &world.ocean;
    objects.resources = &resources;
    objects.particles = &world.particles;
    objects.tick = world.tick;
    world.dynamic_objects.update(objects);
}

void c_menu_scene::release(mm_file_system& files, c_resource_manager_deferred& resources)
{
    c_menu_scene& world = *this;
    // The tile and the loose objects go first, while the physics world that holds their bodies
    // still exists.
    world.tile.release_world_resources(&resources, &world.physics, nullptr);
    world.dynamic_objects.destroy_all(&resources, world.physics, nullptr);
    // No further step follows, so whatever the two removals above have queued in the physics is
    // applied here.
    world.physics.apply_queued_events();
    world.trees.stop_sounds();
    world.audio_environment.wind.stop_all(files);
    world.audio_environment.rain.stop_all(files);
    world.audio_environment.ocean.stop_all(files);
    // The trees and the environment loops have been stopped by now; the remaining positional
    // sounds must stop too before the audio they play through is unloaded.
    world.positional_audio.stop_all();
    world.audio.unload();
    world.weather.release_tornado_resources();
    world.sky.release(resources);
    world.ambient_particles.release(resources);
    world.clouds.release(resources);
    world.wind_particles.release_resources(resources);
    world.weather_blend.underwater_sounds.destroy();
    world.resources_loaded = false;
}
