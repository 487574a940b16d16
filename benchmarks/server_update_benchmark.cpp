// One server update of a host with eight joined players: the host's own on its loopback
// record and seven remote ones, welcomed by the host's real handshake pass. The remote players
// have no connection: their packets are built and serialised as for a real one, and handed to
// a transport that has no such peer. Before each update every remote player's request
// message of the tick arrives (empty, as an idle client sends it every tick).
//
// An update holds the network step, the dispatch, the world's session tick (physics step,
// tiles and trees around eight players standing together), the replication, the statistics
// and the players' places, and the flush. The world is a new game on the generated tiles,
// settled for 10 simulated seconds after the welcomes before the timing starts. After each
// update the main thread's share runs untimed: the logic's events are taken and the GPU
// requests run against a resource manager without GL.
#include "benchmarks/benchmark_data_environment.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_networking.h"
#include "engine/render/mm_resource_manager.h"
#include "game/app/game/c_application_state_game.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace
{
constexpr uint64_t bench_host_account = 0x0110000100012900ull;
constexpr uint32_t remote_players = 7;
constexpr uint32_t update_ms = 16;

uint32_t bench_now = 10000;
uint32_t bench_clock()
{
    return bench_now;
}

struct server_update_fixture
{
    benchmark_data_environment environment;
    std::string folder;
    std::unique_ptr<mm_steam_networking> p2p;
    mm_platform platform;
    c_application_data data;
    mm_network_api& session = data.network;
    std::unique_ptr<c_application_state_game> state;
    mm_resource_manager gpu;
    bool ready = false;

    server_update_fixture()
    {
        std::string base = (std::filesystem::temp_directory_path() / "tidehollow_server_update_XXXXXX").string();
        if (mkdtemp(base.data()) == nullptr)
            return;
        folder = base;
        std::filesystem::create_directories(folder + "/user");
        std::filesystem::create_directories(folder + "/p2p");
        setenv("TIDEHOLLOW_USER_DIR", (folder + "/user").c_str(), 1);
        network_set_is_server(true);
        network_set_session_is_open(true);
        if (!steam_api_init())
            return;
        steam_api_run_callbacks();
        p2p = std::make_unique<mm_steam_networking>(bench_host_account, folder + "/p2p/");
        session.set_p2p(p2p.get());
        data.custom_game.world_seed = 1214;
        session.start_network();
        session.start_server();
        session.start_local();

        state = std::make_unique<c_application_state_game>();
        state->use_logic_thread = false;
        state->clock = bench_clock;
        state->scene->workshop_wait_limit_ms = 500;
        state->activate(platform, data);
        std::thread worker([&] { state->load(platform, data); });
        worker.join();
        state->game_states.shared.requested = game_state_index_simulation;
        state->switch_game_state(platform, data);
        if (!state->is_simulation_current())
            return;

        // The host's own player: join request, answer, "loaded" and welcome.
        for (uint32_t i = 0; i < 3; ++i)
            update();
        // The guests, accepted, say "loaded" and are welcomed by the same pass.
        for (uint16_t id = 2; id < 2 + remote_players; ++id)
        {
            c_network_peer& guest = *session.add_peer(id, bench_host_account + id);
            guest.state = network_peer_state_accepted;
            guest.incoming.push_client_to_server_set_loaded();
        }
        update();
        if (session.joined_peers.size() != 1 + remote_players)
            return;
        for (const c_network_peer* peer : session.joined_peers)
            if (peer->character == nullptr)
                return;
        // Everyone stands near the host's player and says so, as clients report.
        mm_vec3_f64 around;
        if (const c_scene_object_character* own = state->scene->get_focus_character())
            around = math_mat4_f64_translation(own->transform);
        for (uint32_t i = 1; i < session.joined_peers.size(); ++i)
        {
            c_network_peer& guest = *session.joined_peers.get(i);
            guest.reported_world_position = {around.x + 2.0 * double(i), around.y, around.z};
            guest.reported_relative_position = guest.reported_world_position;
            guest.transform_valid = true;
            guest.reported_tick_rate = 62;
        }
        for (uint32_t i = 0; i < 10 * 60; ++i)
            frame();
        ready = true;
    }

    ~server_update_fixture()
    {
        if (state != nullptr)
        {
            state->unload(platform, data);
            state->after_unload();
            state.reset();
        }
        session.disconnect();
        session.shutdown();
        p2p.reset();
        steam_api_shutdown();
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }

    // The guests' request messages of this tick, then the host's update.
    void update()
    {
        for (c_network_peer* peer : session.joined_peers)
            if (!peer->is_local)
                peer->incoming.push_client_to_server_request(peer->peer_id);
        bench_now += update_ms;
        state->server_network_update(platform, data, session);
    }

    void main_thread_share()
    {
        c_event_logic_to_game* event = nullptr;
        // Each pop deletes the event popped before it.
        while (state->logic_to_game.try_pop(event))
        {
        }
        delete event;
        c_resource_manager_deferred::execute_all({&state->resource_events_a, &state->resource_events_b}, gpu);
    }

    void frame()
    {
        update();
        main_thread_share();
    }
};

void server_update_eight_players(benchmark::State& bench)
{
    server_update_fixture fixture;
    if (!fixture.ready)
    {
        bench.SkipWithError("the world did not load or the players did not join");
        return;
    }
    for (auto _ : bench)
    {
        fixture.update();
        bench.PauseTiming();
        fixture.main_thread_share();
        bench.ResumeTiming();
    }
    bench.counters["joined_players"] = double(fixture.session.joined_peers.size());
}

} // namespace

BENCHMARK(server_update_eight_players)->Unit(benchmark::kMillisecond)->MinTime(5.0);
