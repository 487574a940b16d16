// One host pass of the vehicles' motion states over a harbour of parked vehicles watched by
// a full session of peers. A parked vehicle is never changed, so once its interval has run
// out it is due every tick and sends nothing: the pass costs one due test (record, distance,
// interval, changed test) per body and peer, and little else. The figure to watch as
// vehicles and peers grow.
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

constexpr uint32_t parked_vehicles = 200;
constexpr uint32_t watching_peers = 8;

// Vehicles of three bodies in rows 40 m apart, without rigid bodies: their transforms stay
// what the last physics results left.
void park_vehicles(c_scene& world)
{
    for (uint32_t v = 0; v < parked_vehicles; ++v)
    {
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = {40.0 * double(v % 20), 0.0, 40.0 * double(v / 20)};
        auto* entry = new c_vehicle_local_container_entry();
        entry->vehicle_id = v + 1;
        entry->state = c_vehicle_local_container_entry::state_spawned;
        entry->group = std::make_unique<c_scene_vehicle_group>(at);
        for (uint32_t b = 0; b < 3; ++b)
        {
            c_scene_vehicle_body* body = entry->group->add_body(b + 1);
            body->motion_replication.world_transform = at;
            math_mat4_f64_translation(body->motion_replication.world_transform).y += double(b);
            body->local_bounds = {{-2.0, -1.0, -4.0}, {2.0, 1.0, 4.0}};
        }
        world.vehicles.entries.push_back(entry);
    }
}

void motion_replication_parked(benchmark::State& state)
{
    network_set_is_server(true);
    auto world = std::make_unique<c_scene>();
    park_vehicles(*world);
    mm_network_api session;
    for (uint32_t p = 0; p < watching_peers; ++p)
    {
        auto* peer = new c_network_peer();
        peer->peer_id = uint16_t(p + 1);
        peer->position = {100.0 * double(p), 2.0, 50.0 * double(p)};
        session.peers.push_back(peer);
        session.joined_peers.push_back(peer);
    }
    c_game_state_logic logic(world.get());
    c_network_message_server_to_client_update update;
    for (c_network_peer* peer : session.joined_peers)
        peer->current_update = &update;

    uint32_t tick = 1;
    // The first passes send every vehicle once; from then on they are only looked at.
    for (; tick < 4; ++tick)
    {
        session.network_tick = tick;
        logic.replicate_vehicle_body_motion_states(session);
    }
    update.events.events.clear();
    for (auto _ : state)
    {
        session.network_tick = tick++;
        logic.replicate_vehicle_body_motion_states(session);
        benchmark::DoNotOptimize(update.events.events.size());
    }
    for (c_network_peer* peer : session.joined_peers)
        peer->current_update = nullptr;
    update.events.events.clear();
    network_set_is_server(false);
    state.counters["bodies_x_peers"] = double(parked_vehicles * 3 * watching_peers);
}

} // namespace

BENCHMARK(motion_replication_parked);
