#include "game/world/scene/c_scene.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/platform/mm_platform_base.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/services/items/c_item_data.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/dynamic/item_data_link.h"
#include "game/world/tiles/cells/c_world_tile.h"
#include "game/world/tiles/cells/tile_cell_world.h"

namespace
{

constexpr uint32_t map_mask_min_filter = 0;

} // namespace

void c_scene::load_resources(mm_platform_base& platform, c_resource_manager_deferred& resources,
                             const scene_start_settings& settings)
{
    mm_file_system& files = platform.file_system;
    start_settings = settings;
    const uint32_t seed = uint32_t(settings.world_seed);

    focus_object = nullptr;
    audio.load(platform.audio, files, settings.master_volume);
    audio_environment.init(files, audio);
    positional_audio.init(platform.audio);

    clock.reset(settings.world_seed);
    weather_blend.world_seed = seed;
    // The underwater ambience plays in the world's positional pool.
    weather_blend.load_sounds(positional_audio, audio.bank);

    create_physics_world();

    // The waves calm near islands: the layout's distance map spans 256 km around the origin.
    ocean.sea_map = tile_layout.island_distance_map;
    ocean.sea_map_scale = 1.0f / 256000.0f;
    uint32_t ocean_random = seed;
    ocean.init(&platform.profiler, resources, ocean_random);
    weather.load_noise_textures(files);

    mm_random random{seed};
    sky.load(files, resources, c_scene_sky::start_colour_first, c_scene_sky::start_colour_second, random);
    ambient_particles.load(resources, random);
    lightning.load(files, resources);
    clouds.load(files, resources, seed);

    components.load_all(files, resources, career, audio.bank);
    microprocessor_library.load(files, &resources);

    trees.audio = &audio;
    trees.positional_audio = &positional_audio;
    addon_library.components = &components;
    addon_library.career = &career;

    particles.load_effects(files);

    mm_byte_buffer mask;
    mask.resize(c_map_overlay::mask_size * c_map_overlay::mask_size);
    for (uint32_t i = 0; i < mask.size; ++i)
        mask.data[i] = 255;
    resources.create_object_texture_from_data(uint16_t(c_map_overlay::mask_size), uint16_t(c_map_overlay::mask_size),
                                              mask, map_overlay.mask_texture, map_mask_min_filter);
    map_overlay.mask_width = c_map_overlay::mask_size;
    map_overlay.mask_height = c_map_overlay::mask_size;
    map_data.create_fog_texture(resources);

    // Zeroed layers; the first step makes the three textures from them.
    oil_spill.reset(&resources);
    oil_spill.update(&resources);
    sources.trees = &trees;
    ropes.vehicles = &vehicles;

    billboard_batch.create_resources(resources);
    if (settings.wildlife)
        wildlife.load_resources(resources, files);
    jet_effects.create_geometry(resources);
    wind_particles.load_resources(resources);
    effect_batch.create_resources(resources);

    item_data_link_definitions(components);
    resources_loaded = true;
}

void c_scene::release_resources(c_resource_manager_deferred& resources)
{
    if (scripts != nullptr)
        scripts->dispatch_on_destroy();
    // The item table is process-wide: it must not keep pointers into this world.
    item_data_unlink_definitions(components);
    audio.unload();
    if (start_settings.wildlife)
        wildlife.release_resources(resources, physics);
    dynamic_objects.destroy_all(&resources, physics, &radios);

    tile_cell_world tile_world;
    tile_world.resources = &resources;
    tile_world.physics = &physics;
    tile_world.ladders = &ladders;
    tile_world.particles = &particles;
    tile_world.sources = &sources;
    tile_world.volcanoes = &volcanoes;
    tile_world.ocean = &ocean;
    tile_world.weather = &weather;
    tile_world.scene = this;
    tile_layout.release_resources(tile_world);
    linked_objects.clear();

    vehicle_spawns.records.clear();
    vehicle_remove_from_world_args remove = remove_from_world_args();
    remove.resources = &resources;
    for (c_vehicle_local_container_entry* entry : vehicles.entries)
    {
        if (entry->group != nullptr && entry->is_spawned())
            entry->group->remove_from_world(remove);
    }
    physics.apply_queued_events();
    vehicles.entries.clear();
    // The container's per-tick lists may still point at the vehicles just removed.
    vehicles.ignition_requests.clear();
    vehicles.water_spray_hits.clear();
    vehicles.surface_refresh_requests.clear();

    wind_particles.release_resources(resources);
    trees.release_cells(physics);
    jet_effects.release_geometry(resources);
    jet_effects.strips.clear();
    // Shots still in flight go before the splashes they feed; the splashes' geometry is
    // given back with them.
    projectiles.projectiles.clear();
    projectiles.hits.clear();
    water_splashes.release_all(&resources);

    // Strikes start afresh in the next world; the weather's and the underwater sounds go.
    weather_blend.lightning_countdown = 0;
    weather_blend.random_state = 0;
    weather_blend.underwater_sounds.destroy();
    weather.release_tornado_resources();

    if (!map_overlay.mask_texture.empty())
        resources.destroy_object(map_overlay.mask_texture);
    map_data.release_fog_texture();
    effect_batch.release_resources(resources);
    billboard_batch.release_resources(resources);
    oil_spill.destroy_textures(resources);

    sky.release(resources);
    ambient_particles.release(resources);
    lightning.release(resources);
    clouds.release(resources);
    physics.apply_queued_events();
    // The tiles' mesh shapes were kept for their next stream-in; a body still in the scene
    // keeps its own alive.
    physics.triangle_mesh_shapes.clear();
    resources_loaded = false;
}

void c_scene::on_tile_activated(c_world_tile& tile)
{
    // Birds perch on a live tile only once the wildlife has its resources.
    if (!resources_loaded || !start_settings.wildlife)
        return;
    wildlife.spawn_birds_at_perches(tile);
}

void c_scene::on_tile_deactivating(c_world_tile& tile)
{
    // Birds flying to or sitting on the tile's perches let go before the perches are freed.
    wildlife.release_perches(tile.definition);
}
