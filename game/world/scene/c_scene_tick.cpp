#include "game/world/scene/c_scene.h"
#include "game/world/scene/scene_tick_players.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "engine/platform/mm_platform_base.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/effects/projectile_flight_args.h"
#include "game/world/environment/sources/world_fire_source.h"
#include "game/world/environment/sources/world_source_update_args.h"
#include "game/world/explosions/bombs_and_hits.h"
#include "game/world/explosions/meteor_impacts.h"
#include "game/world/scene/logic_profiler_cell.h"
#include "game/world/scene/scene_tile_cells.h"
#include "game/world/tiles/cells/tile_cell_world.h"
#include "game/world/wildlife/wildlife_tick_args.h"

#include <algorithm>
#include <vector>

namespace
{

// The world tick's columns of the logic profiler's row 0, one cell per phase.
constexpr uint32_t column_vehicle_tasks = 30;
constexpr uint32_t column_tiles = 32;
constexpr uint32_t column_environment = 33;
constexpr uint32_t column_weather = 34;
constexpr uint32_t column_wildlife = 35;
constexpr uint32_t column_ocean = 36;
constexpr uint32_t column_explosions = 37;
constexpr uint32_t column_objects = 38;
constexpr uint32_t column_sources = 39;
constexpr uint32_t column_research = 40;
constexpr uint32_t column_vehicles = 41;

// The sea map value at which an unloaded cell's sea floor lies 50 m down.
constexpr float tsunami_sea_map_unit = 0.3f;
constexpr float tsunami_floor_per_unit = -50.0f;
// The graphics setting's particle level at which water particles are left out.
constexpr int32_t particles_level_low = 1;
constexpr uint16_t no_peer = 0xFFFF;

using scene_tick_cell = logic_profiler_cell;

// The name of the session's host, after whom the map names the vehicles the world put there
// itself: the player the host announced as such, or on the host its own player.
mm_string scene_host_name(const mm_network_api& session)
{
    for (const c_network_player* player : session.players)
        if (player->is_host)
            return player->name;
    if (network_is_server() && session.local_player != nullptr)
        return session.local_player->name;
    return mm_string();
}

} // namespace

void scene_tick_fill_players(c_network_message_sink& sink, mm_network_api& session)
{
    sink.peers.clear();
    if (!network_is_server())
        return;
    for (c_network_peer* peer : session.joined_peers)
    {
        if (peer == nullptr || peer->current_update == nullptr)
            continue;
        c_network_message_sink::peer entry;
        entry.update = &peer->current_update->events;
        entry.is_local = peer->is_local;
        sink.peers.push_back(entry);
    }
}

void c_scene::tick(c_application_data* application, mm_platform_base* platform,
                   c_resource_manager_deferred& resources, mm_network_api& session, mm_vec3_f64& camera_position,
                   float view_distance, uint64_t previous_tick, c_script_operators_base* script_operators)
{
    const bool host = network_is_server();
    const uint32_t session_tick = session.network_tick;
    mm_file_system* files = platform != nullptr ? &platform->file_system : nullptr;
    scene_tick_fill_players(tick_players, session);
    c_network_message_sink* players = host ? &tick_players : nullptr;
    // The shots' reports and spent cases stay listed for one tick, for whoever plays them or
    // turns them into objects; kept longer they would only pile up. The blast sounds are the
    // session tick's to play and empty, after this tick added its own.
    projectiles.reports.clear();
    projectiles.cartridges.clear();

    // Phase 1: the vehicles' force tasks start on their workers.
    {
        scene_tick_cell cell(platform, column_vehicle_tasks);
        vehicles.submit_tick_tasks(vehicle_services);
    }

    const tile_cell_world cells = scene_tile_cells(*this, resources, files, session);

    // Phase 2: the tiles stream and the map follows the vehicles.
    {
        scene_tick_cell cell(platform, column_tiles);
        tile_layout.update(cells);
        map_data.update_map_vehicles(vehicles, scene_host_name(session));
    }

    // Phase 3: the focus, the clock and the environment round the camera.
    mm_vec3_f64 focus_position = camera_position;
    {
        scene_tick_cell cell(platform, column_environment);
        if (focus_object != nullptr && focus_object->state == 4 && focus_object->instance != nullptr &&
            focus_object->instance->character != nullptr)
        {
            const c_scene_object_character& character = *focus_object->instance->character;
            focus_position = math_mat4_f64_translation(character.transform);
            career.player_pos = focus_position;
            career.character_state = character.attachment_state;
            // Headgear of the seat muffles the world: sounds fade as if four times as far.
            positional_audio.effects.muffle_character = character.wears_seat_headgear;
        }

        world_date_record date;
        clock.advance(this, nullptr, date, session_tick, uint32_t(previous_tick));
        // The career holds the date a save stores and a resumed world's clock starts from.
        career.minute = date.minute;
        career.hour = date.hour;
        career.day = date.day;
        career.month = date.month;
        career.year = uint32_t(std::max(date.year, 0));
        if (host)
            tick_mineral_regrowth();
        ambient_particles.update(camera_position);
        clouds.update(clock, weather.tornados, camera_position);
        lightning.update();

        tree_update_args trees_args;
        trees_args.hosting = host;
        trees_args.resources = &resources;
        trees_args.physics = &physics;
        trees_args.peers = players;
        trees_args.particles = &particles.forest_fire_lists;
        trees_args.ocean = &ocean;
        trees_args.weather = &weather;
        trees_args.listener = camera_position;
        trees_args.sources = &sources;
        trees.update(trees_args);

        weather_blend_update_args blend_args;
        blend_args.clock = &clock;
        blend_args.audio_environment = &audio_environment;
        blend_args.weather = &weather;
        blend_args.sources = &sources;
        blend_args.volcanoes = &volcanoes;
        blend_args.sky = &sky;
        blend_args.ocean = &ocean;
        blend_args.ambient_particles = &ambient_particles;
        blend_args.wind_particles = &wind_particles;
        blend_args.clouds = &clouds;
        blend_args.lightning = &lightning;
        blend_args.vehicles = &vehicles;
        blend_args.peers = players;
        blend_args.position = camera_position;
        blend_args.host = host;
        blend_args.view_distance = view_distance;
        blend_args.tick = session_tick;
        blend_args.previous_tick = uint32_t(previous_tick);
        weather_blend.update(blend_args);
        wind_particles.update(resources, tile_layout.find_tile_at(camera_position.x, camera_position.z),
                              camera_position, 1);

        volcano_update_args volcano_args;
        volcano_args.particles = &particles;
        volcano_args.sources = &sources;
        volcano_args.physics = &physics;
        volcano_args.peers = players;
        volcano_args.vehicles = &vehicles;
        volcano_args.sound_bank = &audio.bank;
        volcano_args.audio = &positional_audio;
        volcano_args.sound_volume = positional_audio.sound_volume;
        volcano_args.tick = session_tick;
        volcano_args.listener = camera_position;
        volcanoes.update(volcano_args);
        if (host)
            tick_volcano_bombs(&resources);

        // Scripts hear of the new oil only once the map's lock is let go: a callback that
        // adds oil takes the same lock, and the main thread takes it every frame.
        mm_queue<oil_spill_change> notices;
        oil_spill.update(&resources, [&notices](const oil_spill_change& change) { notices.push_back(change); });
        if (script_operators != nullptr)
            for (const oil_spill_change& change : notices)
                script_operators->on_oil_spill(change.x, change.z, change.change, change.amount, change.source);
    }

    // Phase 4: the weather.
    {
        scene_tick_cell cell(platform, column_weather);
        weather_update_args weather_args;
        weather_args.clock = &clock;
        weather_args.ocean = &ocean;
        weather_args.physics = &physics;
        // On the host too: the tornado's damage is a request the host handles as a client's.
        weather_args.requests = &session.outgoing_requests;
        weather_args.sound_bank = &audio.bank;
        weather_args.audio = &positional_audio;
        weather_args.resources = &resources;
        weather_args.tick = session_tick;
        weather.update(weather_args);
    }

    // Phase 5: the sea, with the tsunami's floor, then splashes and jets.
    {
        scene_tick_cell cell(platform, column_ocean);
        const mm_vec3_f64 centre{double(ocean.rogue_wave_origin_x), 0.0, double(ocean.rogue_wave_origin_z)};
        float floor = get_terrain_height(centre);
        if (floor == 0.0f)
            floor = ocean.sample_sea_map(centre) / tsunami_sea_map_unit * tsunami_floor_per_unit;
        ocean.rogue_wave_depth = floor;
        const uint32_t ocean_tick = network_session_is_open() ? session_tick : ocean.ocean_time + 1;
        ocean.update(resources, ocean_tick);
        water_splashes.update(&resources);
        flares.drop_unheld();
        vehicles.update_body_effects(physics, vehicles.water_spray_hits);
        jet_effects.update(physics, vehicles.water_spray_hits);
        // The world's jets of water put out the world's fires they reach.
        mm_queue<mm_vec3_f64> doused;
        for (const mm_shared_data<world_fire_source>& held : sources.fires)
            if (world_fire_source* fire = held.get())
                jet_effects.douse_fire(fire->position, fire->magnitude, fire->lit, fire->radius, doused);
    }

    explosion_world blasts;
    blasts.physics = &physics;
    blasts.particles = &particles;
    blasts.ocean = &ocean;
    blasts.sources = &sources;
    blasts.trees = &trees;
    blasts.dynamic_objects = &dynamic_objects;
    blasts.vehicles = &vehicles;
    blasts.vehicle_spawns = &vehicle_spawns;
    blasts.wildlife = start_settings.wildlife && wildlife.resources_loaded != 0 ? &explosion_wildlife : nullptr;
    blasts.players = players;
    blasts.meteor_impacts = &meteor_impacts;
    blasts.bomb_fuses = &bomb_fuses;
    blasts.projectiles = &projectiles;
    blasts.despawned_vehicles = &despawned_vehicles;
    despawned_vehicles.clear();

    // Phase 6: the blast waves of meteor impacts.
    {
        scene_tick_cell cell(platform, column_explosions);
        meteor_impacts_tick(blasts);
    }

    // Phase 7: the dynamic objects, over this tick's vehicle bodies. A character in the water
    // reads the hulls' compartments and transforms, which the force tasks are still writing
    // until they are done.
    vehicles.finish_tick_tasks();
    tick_vehicle_bodies.clear();
    std::vector<c_scene_vehicle_body*> body_block;
    for (c_vehicle_local_container_entry* entry : vehicles.entries)
        if (entry->is_spawned())
            for (c_scene_vehicle_body* body : entry->group->bodies)
            {
                tick_vehicle_bodies.push_back(body);
                body_block.push_back(body);
            }
    const std::span<c_scene_vehicle_body* const> bodies(body_block);
    {
        scene_tick_cell cell(platform, column_objects);
        noise_events.tick();
        dynamic_object_tick_context objects_context;
        objects_context.peers = players;
        objects_context.physics = &physics;
        objects_context.vehicles = &vehicles;
        objects_context.registry = &sources;
        objects_context.weather = &weather;
        objects_context.ocean = &ocean;
        objects_context.resources = &resources;
        objects_context.splashes = &water_splashes;
        objects_context.vehicle_bodies = &tick_vehicle_bodies;
        objects_context.noises = &noise_events;
        objects_context.reference_character = get_focus_character();
        objects_context.particles = &particles;
        objects_context.tick = session_tick;
        dynamic_objects.update(objects_context);
    }

    // Phase 8: birds and fish round the focus.
    if (start_settings.wildlife && wildlife.resources_loaded != 0)
    {
        scene_tick_cell cell(platform, column_wildlife);
        std::vector<wildlife_player> fish_players;
        if (host)
            for (c_network_peer* peer : session.joined_peers)
                if (peer != nullptr)
                    fish_players.push_back({peer, true, peer->position});
        wildlife_tick_args wildlife_args;
        wildlife_args.focus = focus_position;
        wildlife_args.physics = &physics;
        wildlife_args.ocean = &ocean;
        wildlife_args.tiles = &tile_layout;
        wildlife_args.objects = &dynamic_objects;
        wildlife_args.vehicle_spawns = &vehicle_spawns;
        wildlife_args.vehicles = &vehicles;
        wildlife_args.vehicle_bodies = bodies;
        wildlife_args.player_count = fish_players.empty() ? 1u : uint32_t(fish_players.size());
        wildlife_args.players = fish_players;
        wildlife_args.splashes = &water_splashes;
        wildlife_args.resources = &resources;
        wildlife_args.audio = &positional_audio;
        wildlife_args.sounds = &audio.bank;
        wildlife.tick(wildlife_args);
    }

    // Phase 9: plumes, the shots in flight and the world's sources.
    {
        scene_tick_cell cell(platform, column_sources);
        for (c_smoke_plume* plume : emitter_list)
            plume->update(clock, clouds, ocean);
        projectile_flight_args flight;
        flight.resources = &resources;
        flight.physics = &physics;
        flight.sources = &sources;
        flight.ocean = &ocean;
        flight.weather = &weather;
        flight.splashes = &water_splashes;
        flight.vehicle_bodies = bodies;
        flight.particles = &particles;
        flight.audio = &positional_audio;
        flight.sounds = &audio.bank;
        flight.is_players_character = [this, &session](const physics_user_record& character, uint16_t peer_id) {
            const c_scene_object_character* player = find_player_character(session, peer_id);
            return player != nullptr && character.extra == player;
        };
        projectiles.update_flight(flight);
        world_source_update_args source_args;
        source_args.ocean = &ocean;
        source_args.particles = &particles;
        source_args.peers = players;
        source_args.vehicle_bodies = bodies;
        sources.update(source_args);
        sources.remove_released_loose_resources();
        hand_effect_records_to_blocks();
    }

    // Phase 10: the addons' forest fires and workshop folders, then research by the clock's
    // rate.
    {
        scene_tick_cell cell(platform, column_research);
        const uint64_t ticks = uint64_t(session_tick) >= previous_tick ? uint64_t(session_tick) - previous_tick : 0;
        const uint32_t elapsed = uint32_t(std::min<uint64_t>(ticks * uint64_t(clock.get_rate()), UINT32_MAX));
        if (host && script_operators != nullptr)
            addon_library.tick(files, trees.forest_fires, *script_operators);
        if (host)
            components.update_research(session, elapsed);
        for (uint32_t i = 0; i < components.local_research.size();)
        {
            research_progress& entry = *components.local_research.get(i);
            if (entry.node == nullptr)
                entry.node = components.find_research_node(entry);
            if (entry.node == nullptr)
            {
                components.local_research.remove_at(i);
                continue;
            }
            entry.ticks = uint32_t(std::min<uint64_t>(uint64_t(entry.ticks) + elapsed, entry.node->duration));
            ++i;
        }
    }

    // Phase 11: fires, meteors, spawns, bombs, the vehicles, and what the host sends.
    {
        scene_tick_cell cell(platform, column_vehicles);
        // What blocks report afresh every tick goes. A client also drops the transponders no
        // block holds; the host keeps those of vehicles that are away (its server update
        // sorts them by vehicle), so that a saved or scripted beacon goes on transmitting.
        sources.laser_points.clear();
        sources.sonar_jammers.clear();
        sources.sound_sources.clear();
        for (uint32_t i = 0; !host && i < sources.transponders.size();)
        {
            const mm_shared_data<vehicle_world_transponder>& entry = sources.transponders.get(i);
            if (entry.get() == nullptr || entry.get_block()->count.load(std::memory_order_acquire) == 1)
                sources.transponders.erase(i);
            else
                ++i;
        }

        if (host)
        {
            tick_fires(&resources, script_operators);
            mm_queue<vehicle_burning_block> burning;
            vehicles.collect_burning_blocks(burning);
            for (const vehicle_burning_block& block : burning)
                if (block.heat > 0)
                    trees.spread_fire_from(players, &particles.forest_fire_lists, block.position);
        }
        spread_fire_from_effect_records(host);

        tick_meteors();

        if (host)
            tick_queued_spawns(&resources);

        bombs_and_hits_tick(blasts);
        if (script_operators != nullptr)
            for (uint32_t vehicle_id : despawned_vehicles)
                script_operators->dispatch_on_vehicle_despawn(vehicle_id, no_peer);

        particles.hide_water_particles =
            application != nullptr && application->graphics.particles_level == particles_level_low ? 1 : 0;
        c_weather_sample wind;
        weather.sample_at_position(wind, focus_position, true);
        particles.wind = {wind.wind_velocity.x / 60.0f, wind.wind_velocity.y / 60.0f, wind.wind_velocity.z / 60.0f};
        particles.update(particles.wind);

        if (!host)
            vehicles.request_loaded_vehicle_states(session.outgoing_requests);
        vehicle_container_tick_args vehicle_args = container_tick_args(&resources, host);
        // On the host too: the blocks' host-only requests (a body's fire out, flares, coal,
        // drill-rod welds) come back to it like a client's.
        vehicle_args.requests = &session.outgoing_requests;
        vehicle_args.message_sink = &tick_players;
        vehicle_args.peers = host ? &session.peers : nullptr;
        vehicle_args.vehicle_damage = game_settings_get_difficulty_settings().vehicle_damage;
        vehicles.tick(vehicle_args);
        ropes.tick(resources, physics, &ocean, bodies);

        if (host)
            send_contact_outputs();
        dispatch_component_damage(host, script_operators);
    }
}
