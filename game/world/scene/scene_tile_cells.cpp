/*
 * Gathers the scene's services into one tile_cell_world and returns it by value. Most fields are
 * addresses of scene members, so the scene must outlive every use of the result. The network role,
 * read once at the top, picks the message path: a server gets the player sink, a client gets the
 * request queue.
 */
#include "game/world/scene/scene_tile_cells.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/scene/c_scene.h"

tile_cell_world scene_tile_cells(c_scene& scene, c_resource_manager_deferred& resources, mm_file_system* files,
                                 mm_network_api& session)
{
    const bool host = network_is_server();
    tile_cell_world cells;
    cells.worker = &scene.loader_worker;
    cells.files = files;
    cells.resources = &resources;
    cells.physics = &scene.physics;
    cells.ladders = &scene.ladders;
    cells.particles = &scene.particles;
    cells.sources = &scene.sources;
    cells.volcanoes = &scene.volcanoes;
    cells.ocean = &scene.ocean;
    // Exactly one of requests and messages is set and the other is null, so both must be chosen
    // from the same role value.
    cells.requests = host ? nullptr : &session.outgoing_requests;
    cells.season_flags = game_settings_get_season_flags();
    cells.weather = &scene.weather;
    cells.scene = &scene;
    cells.unlock_all_islands = game_settings_get_game_mode_settings().unlock_all_islands;
    cells.vehicle_spawns = &scene.vehicle_spawns;
    cells.vehicles = &scene.vehicles;
    cells.objects = &scene.dynamic_objects;
    cells.game_data = &scene.career;
    cells.messages = host ? &scene.tick_players : nullptr;
    return cells;
}
