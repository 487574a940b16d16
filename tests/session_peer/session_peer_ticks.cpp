#include "session_peer/session_peer_ticks.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "game/app/game/c_application_state_game.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/characters/character_input_bits.h"
#include "game/world/scene/c_scene.h"
#include "session_peer/journeys.h"
#include "session_peer/session_peer_frame.h"

#include <cstdio>
#include <vector>

namespace session_peer
{
namespace
{

// A boat is at rest once its main body stayed this close to where it is for as many ticks;
// a floating one still rocks a little.
constexpr double rest_distance = 0.25;
constexpr size_t rest_ticks = 60;

} // namespace

tick_record ticks;

void observe_tick(c_application_state_game& game, c_application_data& data)
{
    if (!game.scene)
        return;
    hold_world_for_picture(game);
    mm_network_api& session = data.network;
    // A host's own player hears of a drop through its incoming messages, which the next tick
    // reads: the notice waits there now.
    if (network_is_server() && session.local_peer != nullptr)
        for (const c_network_message* message : session.local_peer->incoming.messages)
        {
            if (message->kind != c_network_message_server_to_client_player_disconnected::message_kind)
                continue;
            const auto& left = *static_cast<const c_network_message_server_to_client_player_disconnected*>(message);
            if (ticks.drop_reason.load() < 0 && ticks.file != nullptr)
                std::fprintf(ticks.file, "dropped peer %u reason %u tick %u\n", left.peer_id, left.reason,
                             session.network_tick);
            ticks.drop_peer = left.peer_id;
            ticks.drop_reason = int32_t(left.reason);
        }

    const uint32_t tick = session.network_tick;
    if (ticks.written && tick == ticks.last_tick)
        return;
    ticks.written = true;
    ticks.last_tick = tick;
    ticks.network_tick = tick;
    if (const c_scene_object_character* own = game.scene->get_focus_character())
        if (math_bits128_test(own->input.action_bits, character_bit_forward))
            ++ticks.forward_ticks;
    const std::vector<vehicle_view> vehicles = vehicles_of(*game.scene);
    if (vehicles.empty())
        return;
    if (ticks.file != nullptr)
    {
        std::fprintf(ticks.file, "tick %u vehicles %u", tick, uint32_t(vehicles.size()));
        for (const vehicle_view& vehicle : vehicles)
        {
            std::pair<uint32_t, uint32_t>& stamps = ticks.stamps[vehicle.id];
            if (vehicle.stamp != stamps.second)
                stamps = {stamps.second, vehicle.stamp};
            std::fprintf(ticks.file, " %u %.4f %.4f %.4f %d %u %u", vehicle.id, vehicle.position.x, vehicle.position.y,
                         vehicle.position.z, vehicle.moved ? 1 : 0, stamps.first, stamps.second);
        }
        std::fputc('\n', ticks.file);
        std::fflush(ticks.file);
    }
    // The vehicle spawned last (the highest id): the rescue mission's boat waits at the
    // harbour from the world's first ticks and drifts on the swell, never at rest, while the
    // boat a journey spawns comes after it.
    const vehicle_view* newest = &vehicles.front();
    for (const vehicle_view& vehicle : vehicles)
        if (vehicle.id > newest->id)
            newest = &vehicle;
    if (!newest->moved)
        return;
    if (newest->id != ticks.watched_vehicle)
    {
        ticks.watched_vehicle = newest->id;
        ticks.recent.clear();
    }
    const vehicle_view& first = *newest;
    ticks.vehicle_moved = true;
    ticks.recent.push_back(first.position);
    if (ticks.recent.size() > rest_ticks)
        ticks.recent.pop_front();
    bool still = ticks.recent.size() == rest_ticks;
    for (const mm_vec3_f64& then : ticks.recent)
        still = still && math_vec3_f64_distance(then, first.position) <= rest_distance;
    if (still)
        ticks.vehicle_at_rest = true;
}

} // namespace session_peer
