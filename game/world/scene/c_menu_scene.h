#pragma once

#include "engine/audio/c_audio_environment_manager.h"
#include "engine/audio/c_audio_manager.h"
#include "engine/audio/c_audio_positional_manager.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/world/dynamic/dynamic_object_store.h"
#include "game/world/scene/c_scene_weather_blend.h"
#include "game/world/trees/c_tree_manager.h"
#include "game/world/environment/weather/c_wind_particles.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/environment/weather/c_ambient_particle_field.h"
#include "game/world/environment/weather/c_scene_clouds.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/weather/c_scene_sky.h"
#include "game/world/environment/weather/c_scene_weather.h"
#include "game/world/environment/clock/c_world_clock.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include <cstdint>

class c_application_data;
class c_resource_manager_deferred;
class mm_platform_base;

// The living island behind the main menu: one tile with its objects and trees, the ocean,
// sky, clouds and weather, held at noon of a fixed date. Built from the world's own systems
// but with no vehicles, players, scripts or saving; the main-menu state owns one. Members in
// the order they are built: the tile goes before the physics world its bodies live in, and
// the audio manager outlives the sound sets and pool that play through it.
struct c_menu_scene
{
    c_audio_manager audio;
    c_audio_environment_manager audio_environment;
    c_audio_positional_manager positional_audio;
    c_world_clock clock;
    mm_physics_scene physics;
    c_scene_ocean ocean;
    c_scene_weather weather;
    c_scene_weather_blend weather_blend;
    c_scene_sky sky;
    c_scene_clouds clouds;
    c_ambient_particle_field ambient_particles;
    c_wind_particles wind_particles;
    c_particle_system particles;
    // The loose objects and people of the island; their bodies live in `physics`.
    dynamic_object_store dynamic_objects;
    c_tree_manager trees;
    c_scene_tile_definition tile;
    // The island's tile file; empty until one is loaded.
    mm_string tile_path;
    // The custom game's world seed; the owner sets it before the set-up.
    int32_t world_seed = 0;
    // Updates run since the set-up; the ocean's time.
    uint32_t tick = 0;
    bool resources_loaded = false;

    // The resources: the sound bank at the settings' master volume, the clock at noon of day
    // 0, month 5, 2032, a physics world without contact processing, the ocean, the weather's
    // noise, the sky, ambient particles, clouds and the particle effects.
    void init(mm_platform_base& platform, c_resource_manager_deferred& resources, const c_application_data& data);
    // Picks the island for the game settings' season flags with `rand()` and loads it.
    bool start(mm_platform_base& platform, c_resource_manager_deferred& resources);
    // Loads one tile file as the island: its objects out of season dropped, the trees of its
    // instances file (none when it has no such file), the objects placed at the origin with
    // their logic bound, every island for sale shown as bought, and the loose objects of its
    // markers made live at once. False, with an empty tile, when the file cannot be read; a
    // world holds one island, so a second load is refused.
    bool load_tile(mm_file_system& files, c_resource_manager_deferred& resources, const mm_string& tile_path);
    // One step of 1/60 s seen from `view` (the menu's camera) as far as `view_distance`
    // metres (the graphics setting, as in a game): the sounds, the clock, the ocean, clouds,
    // ambient particles and weather, the tile's objects, the trees, then the physics in
    // 1/180 s sub-steps on the calling thread and the loose objects after it.
    void step(mm_platform_base& platform, c_resource_manager_deferred& resources, const mm_vec3_f64& view,
              float view_distance);
    // Gives back the sounds, the tile's objects, every loose object and the GPU resources;
    // the record may then be destroyed.
    void release(mm_file_system& files, c_resource_manager_deferred& resources);
};

// The islands the menu shows: the two seasonal ones while season bit 0 is set, otherwise
// the four arid ones.
constexpr uint32_t menu_scene_seasonal_island_count = 2;
constexpr uint32_t menu_scene_arid_island_count = 4;
extern const char* const menu_scene_seasonal_islands[menu_scene_seasonal_island_count];
extern const char* const menu_scene_arid_islands[menu_scene_arid_island_count];

// The island for the season flags and a draw of `rand()` (any non-negative value).
const char* menu_scene_island_path(uint32_t season_flags, int32_t draw);
