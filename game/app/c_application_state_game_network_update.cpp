#include "engine/foundation/mm_network_session_flags.h"
#include "engine/net/c_network_peer.h"
#include "engine/net/mm_network_api.h"
#include "game/app/c_application_state_game.h"
#include "game/session/c_game_state_simulation.h"
#include "game/session/session_logic_tick.h"
#include "game/session/session_tick_game_to_logic_events.h"
#include "game/world/scene/c_scene.h"
#include "game/world/scene/scene_tile_cells.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include <algorithm>

namespace
{
constexpr uint32_t logic_row = 0;
constexpr uint32_t cell_net = 1;
constexpr uint32_t cell_event = 2;
constexpr uint32_t cell_state = 7;
constexpr uint32_t cell_tile = 9;
constexpr uint32_t cell_vehicle_state = 10;
constexpr uint32_t cell_peers = 13;
// An update never reports more than this much time, however long the pause before it.
constexpr uint32_t elapsed_limit_ms = 100;

// The session logic exists and has set its world up.
c_game_state_logic* loaded_logic(c_application_state_game& state)
{
    if (state.simulation == nullptr || state.simulation->logic.scene == nullptr ||
        state.simulation->logic.world_ready == 0)
        return nullptr;
    return &state.simulation->logic;
}

// The main thread's queued events, each handed to the session logic and deleted; without a
// loaded world they are only deleted.
void drain_game_to_logic(c_application_state_game& state, mm_platform& platform, c_application_data& data,
                         mm_network_api& session)
{
    if (c_game_state_logic* logic = loaded_logic(state))
    {
        session_tick_game_to_logic_events(*logic, platform, session, state.resource_events_a, state.logic_to_game,
                                          &data, 1, state.game_to_logic);
        return;
    }
    c_event_game_to_logic* event = nullptr;
    while (state.game_to_logic.try_pop(event))
    {
    }
    delete event;
}

// The session tick of the simulation, the world's tick among it.
void run_session_tick(c_application_state_game& state, mm_platform& platform, c_application_data& data,
                      mm_network_api& session)
{
    if (c_game_state_logic* logic = loaded_logic(state))
        session_logic_tick(*logic, platform, session, state.resource_events_a, state.logic_to_game, &data);
}

// A game state other than the simulation runs its own logic step while no switch is asked.
void run_current_state_update(c_application_state_game& state, mm_platform& platform, c_application_data& data)
{
    c_game_state* current = state.game_states.active_state;
    c_game_state_switch& context = state.game_states.shared;
    if (current != nullptr && !context.is_switch_pending())
        current->update(platform, data, context, state.game_to_logic, state.logic_to_game);
}
}

void c_application_state_game::server_network_update(mm_platform& platform, c_application_data& data,
                                                     mm_network_api& session)
{
    mm_profiler_table& profiler = platform.profiler;
    profiler.begin_cell(logic_row, cell_net);
    const uint32_t now = clock();
    const uint32_t elapsed = std::min(now - last_server_update_ms, elapsed_limit_ms);
    last_server_update_ms = now;
    (void)elapsed; // carried by the per-peer update messages

    if (session.host)
    {
        mm_network_host_event* event = nullptr;
        while (session.host.pop_event(event))
        {
            session.handle_server_event(*event);
            delete event;
            event = nullptr;
        }
        ++session.network_tick;
    }
    session.collect_closed();

    // The local player's requests, the loopback flush, the per-peer update messages and the
    // attached players' places go here.

    profiler.end_cell(logic_row, cell_net);
    profiler.begin_cell(logic_row, cell_event);
    drain_game_to_logic(*this, platform, data, session);
    profiler.end_cell(logic_row, cell_event);

    // The transport messages, the handshakes, the request dispatch, the spawn list and the
    // host's own loopback updates go here.

    profiler.begin_cell(logic_row, cell_state);
    if (!is_simulation_current())
    {
        if (network_session_is_open())
        {
            // The world keeps running for the other players while the host is in an editor.
            run_session_tick(*this, platform, data, session);
        }
        else if (c_game_state_logic* logic = loaded_logic(*this))
        {
            // Single player with an editor open: the world stands still, only tiles stream.
            c_scene& world = *logic->scene;
            profiler.begin_cell(logic_row, cell_tile);
            const tile_cell_world cells = scene_tile_cells(world, resource_events_a, &platform.file_system, session);
            world_tiles_update_streaming(world.tile_layout, session.peers, cells, &world.vehicles.entries, true);
            world.tile_layout.update(cells);
            profiler.end_cell(logic_row, cell_tile);
            profiler.begin_cell(logic_row, cell_vehicle_state);
            world.vehicles.request_loaded_vehicle_states(session.outgoing_requests);
            profiler.end_cell(logic_row, cell_vehicle_state);
        }
    }
    if (is_simulation_current())
    {
        run_session_tick(*this, platform, data, session);
        // The one-time clearing of the map's fog of war comes with the map's data.
    }
    else
    {
        run_current_state_update(*this, platform, data);
    }
    profiler.end_cell(logic_row, cell_state);

    // Replication, the hoppers, the statistics, the voice and vehicle sources and the
    // dropped peers go here.

    profiler.begin_cell(logic_row, cell_peers);
    for (c_network_peer* peer : session.joined_peers)
        peer->current_update = nullptr;

    // The departed players' characters go here.

    session.flush_peers();
    profiler.end_cell(logic_row, cell_peers);
}

void c_application_state_game::client_network_update(mm_platform& platform, c_application_data& data,
                                                     mm_network_api& session, uint32_t& client_tick_rate_out)
{
    (void)client_tick_rate_out; // measured with the pacing of the received updates
    mm_profiler_table& profiler = platform.profiler;
    profiler.begin_cell(logic_row, cell_net);
    session.update_client();
    profiler.end_cell(logic_row, cell_net);
    profiler.begin_cell(logic_row, cell_event);
    drain_game_to_logic(*this, platform, data, session);
    profiler.end_cell(logic_row, cell_event);

    // The transport messages, the requests sent, the pacing of the received updates, the
    // deferred messages and the client's tick rate go here.

    if (session.local_peer == nullptr)
        return;
    profiler.begin_cell(logic_row, cell_state);
    if (!is_simulation_current())
        run_current_state_update(*this, platform, data);
    profiler.end_cell(logic_row, cell_state);
}
