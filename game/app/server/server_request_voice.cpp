#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/app/server/server_request_sends.h"
#include "game/session/host/host_request_as.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>

namespace
{
// A voice heard directly fades out over this many metres.
constexpr float proximity_range = 15.0f;

double distance(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    const double x = a.x - b.x;
    const double y = a.y - b.y;
    const double z = a.z - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

// 1 at the point, 0 at the range and beyond.
float closeness(double metres, float range)
{
    return std::clamp(1.0f - float(metres) / range, 0.0f, 1.0f);
}

mm_vec3 offset(const mm_vec3_f64& from, const mm_vec3_f64& to)
{
    return {float(from.x - to.x), float(from.y - to.y), float(from.z - to.z)};
}

// Where a player stands for the voice routing: where the server update placed it from its
// own reports.
const mm_vec3_f64& voice_position(const c_network_peer& peer)
{
    return peer.world_position;
}

bool carries(const world_voice_relay& relay, uint32_t peer_id)
{
    for (uint32_t speaker : relay.speakers)
        if (speaker == peer_id)
            return true;
    return false;
}

// The radio carrying the speaker that the listener hears best, or null when none reaches it.
const world_voice_relay* best_relay(const c_scene& world, uint32_t speaker, const mm_vec3_f64& listener, float& best)
{
    const world_voice_relay* chosen = nullptr;
    best = 0.0f;
    for (const mm_shared_data<world_voice_relay>& handle : world.sources.voice_relays)
    {
        const world_voice_relay* relay = handle.get();
        if (relay == nullptr || !carries(*relay, speaker) || !(relay->range > 0.0f))
            continue;
        const float value = closeness(distance(listener, relay->position), relay->range);
        if (value > best)
        {
            best = value;
            chosen = relay;
        }
    }
    return chosen;
}

// One listener hears the packet once: by the speaker's own voice, or through the radio
// that reaches it better.
void route_to_listener(server_request_context& context, const c_client_to_server_request_send_voice_message& voice,
                       c_network_peer& listener)
{
    if (listener.current_update == nullptr)
        return;
    const c_network_peer& speaker = context.sender;
    const mm_vec3_f64& at = voice_position(listener);
    const float proximity = closeness(distance(voice_position(speaker), at), proximity_range);
    float best = 0.0f;
    const world_voice_relay* relay = best_relay(context.world, speaker.peer_id, at, best);
    c_server_to_client_event_list& events = listener.current_update->events;
    const mm_string no_text;
    if (relay == nullptr || (&listener != &speaker && !(best > proximity)))
    {
        events.push_voice_message(voice.voice_data, no_text, voice.sample_rate, speaker.peer_id, proximity_range,
                                  offset(voice_position(speaker), at), 0.0f, false);
        return;
    }
    if (relay->owner_peer_id != world_voice_relay::no_owner && relay->owner_peer_id != listener.peer_id)
    {
        // Heard from the radio where it stands, as any sound of the world.
        events.push_voice_message(voice.voice_data, no_text, voice.sample_rate, speaker.peer_id, proximity_range,
                                  offset(relay->position, at), 0.0f, false);
        return;
    }
    events.push_voice_message(voice.voice_data, no_text, voice.sample_rate, speaker.peer_id, relay->range,
                              offset(relay->position, at), 1.0f - relay->noise, true);
}

void route_voice(server_request_context& context, const c_client_to_server_request_send_voice_message& voice)
{
    if (context.sender.character == nullptr)
        return;
    for (c_network_peer* peer : context.session.peers)
    {
        // Players still joining hear nobody yet.
        c_network_peer* listener = peer != nullptr ? context.session.find_joined_peer(peer->peer_id) : nullptr;
        if (listener != nullptr)
            route_to_listener(context, voice, *listener);
    }
}

// The talking flag of the sender's own character, found by its peer id: names can repeat.
void set_talking(server_request_context& context, bool talking)
{
    c_network_player* player = context.session.find_player(context.sender.peer_id);
    void* character = player != nullptr && player->character != nullptr ? player->character : context.sender.character;
    if (character != nullptr)
        static_cast<dynamic_object_data*>(character)->voice_active = talking ? 1 : 0;
}
} // namespace

bool server_request_voice(server_request_context& context, const c_client_to_server_request& request)
{
    switch (request.kind)
    {
    case c_client_to_server_request_send_voice_message::request_kind:
        route_voice(context, host_request_as<c_client_to_server_request_send_voice_message>(request));
        return true;
    case c_client_to_server_request_update_voice_state::request_kind:
        set_talking(context, host_request_as<c_client_to_server_request_update_voice_state>(request).is_transmitting);
        return true;
    default:
        return false;
    }
}
