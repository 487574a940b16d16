#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "engine/net/events/server_to_client_events_creature.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/wildlife/c_wildlife_manager.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include "support/host_flag.h"
#include "support/loopback_game_session.h"
#include "support/net_session.h"
#include "support/world_scene.h"

#include <memory>
#include <vector>

// One peer's wildlife in a real physics world over a calm sea (surface at height 0) and a
// tile layout of its own.
struct wildlife_world
{
    world_scene physics;
    c_scene_ocean ocean;
    c_world_tile_layout tiles;
    c_resource_manager_deferred resources;
    mm_file_system files;
    c_wildlife_manager wildlife;
    std::vector<wildlife_player> players;
    mm_vec3_f64 focus{0.0, 0.0, 0.0};

    // Fish swim without their meshes, so the wildlife runs without loading them.
    wildlife_world() { wildlife.resources_loaded = 1; }
    ~wildlife_world()
    {
        wildlife.release_resources(resources, physics);
        physics.apply_queued_events();
    }

    wildlife_tick_args args()
    {
        wildlife_tick_args a;
        a.focus = focus;
        a.physics = &physics;
        a.ocean = &ocean;
        a.tiles = &tiles;
        a.player_count = players.empty() ? 1 : uint32_t(players.size());
        a.players = players;
        return a;
    }

    // An open-sea cell (no tile file) whose sea floor is at `floor`.
    c_pseudo_data_tile* sea_cell(int32_t x, int32_t z, float floor = -200.0f)
    {
        c_pseudo_data_tile* cell = tiles.create_cell(x, z);
        cell->sea_floor_height = floor;
        return cell;
    }

    // One world tick of the wildlife, then one physics step.
    void run(uint32_t ticks = 1)
    {
        for (uint32_t i = 0; i < ticks; ++i)
        {
            wildlife.tick(args());
            physics.step();
        }
    }

    // Applies the fish events of one update the way every peer does.
    void apply(const c_server_to_client_event_list& events)
    {
        for (const c_server_to_client_event* event : events.events)
        {
            if (auto* spawn = dynamic_cast<const c_server_to_client_event_spawn_fish*>(event))
                wildlife.apply_spawn_fish(*spawn);
            else if (auto* despawn = dynamic_cast<const c_server_to_client_event_despawn_fish*>(event))
                wildlife.apply_despawn_fish(physics, *despawn);
            else if (auto* sync = dynamic_cast<const c_server_to_client_event_sync_fish*>(event))
                wildlife.apply_sync_fish(*sync);
        }
    }
};

// A hosting process with its own player on the loopback record and one client joined over
// the loopback network; each has its own wildlife world.
struct wildlife_session : test_loopback_game_session
{
    static constexpr uint64_t host_id = 5310;
    static constexpr uint64_t client_id = 5411;

    wildlife_world host;
    wildlife_world client;
    uint32_t tick_number = 1;
    uint32_t host_read = 0;
    uint32_t client_read = 0;

    wildlife_session() : test_loopback_game_session(host_id, client_id) {}

    // The host's player records with their viewers where the peers' positions are.
    void set_players(bool host_views, bool client_views)
    {
        host.players = {{loopback, host_views, loopback->position}, {remote, client_views, remote->position}};
    }

    // One server tick: the host's wildlife writes this tick's updates, which are sent; each
    // side then applies what it received (the host its own through the loopback) and runs
    // its own physics step.
    void server_tick()
    {
        for (c_network_peer* peer : {loopback, remote})
            peer->current_update = peer->outgoing_batched.push_server_to_client_update(tick_number, 0);
        {
            host_flag as_host(true);
            host.wildlife.tick(host.args());
        }
        host_api.flush_peers();
        for (c_network_peer* peer : {loopback, remote})
            peer->current_update = nullptr;
        apply_received(host_api.local_peer, host, host_read);
        run_until([&] { return received_updates(client_api.local_peer) >= tick_number; });
        apply_received(client_api.local_peer, client, client_read);
        {
            host_flag as_client(false);
            client.wildlife.tick(client.args());
        }
        host.physics.step();
        client.physics.step();
        ++tick_number;
    }

    static uint32_t received_updates(c_network_peer* peer)
    {
        uint32_t n = 0;
        for (c_network_message* message : peer->incoming.messages)
            n += dynamic_cast<c_network_message_server_to_client_update*>(message) != nullptr;
        return n;
    }

    // The fish events of updates not yet applied.
    static void apply_received(c_network_peer* peer, wildlife_world& world, uint32_t& read)
    {
        uint32_t seen = 0;
        for (c_network_message* message : peer->incoming.messages)
        {
            auto* update = dynamic_cast<c_network_message_server_to_client_update*>(message);
            if (update == nullptr || seen++ < read)
                continue;
            world.apply(update->events);
            ++read;
        }
    }
};
