/*
 * Turns what the local player did since the last call into requests for the host, gathered in one
 * queue that the network update sends. Chat lines and voice packets are first stored, each kind
 * under a lock of its own, and queue_local_requests later drains both stores, so another thread
 * can add to them while a tick runs. Input goes in first, then transform and animation, chat,
 * voice, the requests left on the session and last the periodic reports.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/game/local_input_requests.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

#include <mutex>
#include <utility>

namespace
{
// The transform goes out on every 5th network tick, the voice state every 15th call and the
// statistics every 60th.
constexpr uint32_t transform_tick_period = 5;
constexpr uint32_t voice_state_period = 15;
constexpr uint32_t net_stats_period = 60;

// A vehicle_id of 0 means no parent, and the host then uses the reported world position as it is.
struct character_parent
{
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
};

// What the character is attached to, first match: a vehicle's ladder, the body it stands on
// unless seated, its seat.
bool find_parent(const dynamic_object_data* record, const c_scene_object_character& character,
                 character_parent& out)
{
    // Without a record there is no ladder or seat to look at, so only the ground test below can
    // still find a parent.
    const c_character_attachments* attached = record != nullptr ? &record->attach_state : nullptr;
    const bool seated = attached != nullptr && attached->vehicle_seat.is_attached;
    if (attached != nullptr && attached->vehicle_ladder.is_attached)
    {
        out = {attached->vehicle_ladder.vehicle_id, attached->vehicle_ladder.body_index};
        return true;
    }
    // A seated character may also touch a body: seated in vehicle 3 with its feet on vehicle 7, it
    // must report 3, so this test is skipped for it. A ground_vehicle_id of 0 is no vehicle.
    if (!seated && character.is_on_ground && character.ground_vehicle_id != 0)
    {
        out = {character.ground_vehicle_id, character.ground_body_index};
        return true;
    }
    if (seated)
    {
        out = {attached->vehicle_seat.vehicle_id, attached->vehicle_seat.body_index};
        return true;
    }
    return false;
}

// Flags are stored as plain 0 or 1 so that two snapshots of the same state compare equal.
network_animation_values animation_of(const c_scene_object_character& character)
{
    network_animation_values values;
    values.value_a = character.animator.get_playing_frame();
    values.value_b = character.animator.get_target_frame();
    values.flags[0] = character.is_on_ground ? 1 : 0;
    values.flags[1] = character.seat != nullptr ? 1 : 0;
    values.flags[2] = character.animator_frozen ? 1 : 0;
    values.flags[3] = 0;
    return values;
}

void queue_transform_and_animation(c_scene& world, mm_network_api& session, c_scene_object_character& character,
                                   c_client_to_server_request_queue& queue)
{
    const mm_vec3_f64& world_position = math_mat4_f64_translation(character.transform);
    mm_vec3_f64 relative = world_position;
    character_parent parent;
    mm_mat4_f64 body;
    // The parent counts only if its body transform can be had. Otherwise the ids go back to 0 and
    // the position stays in world space, since a world position sent with a vehicle id would be
    // carried by that body a second time on the host.
    if (find_parent(world.focus_object, character, parent) &&
        world.vehicles.get_body_transform(parent.vehicle_id, parent.body_index, body))
        relative = math_mat4_f64_inverse_transform_point(body, world_position);
    else
        parent = character_parent{};
    // Tick 10 passes and ticks 11 to 14 return here, which holds back the animation below as well
    // as the transform.
    if (session.network_tick % transform_tick_period != 0)
        return;
    auto* transform = new c_client_to_server_request_set_authoritative_transform();
    transform->local_position = relative;
    transform->world_position = world_position;
    transform->vehicle_id = parent.vehicle_id;
    transform->body_index = parent.body_index;
    queue.requests.push_back_owned(transform);

    c_network_player* player = session.local_player;
    if (player == nullptr)
        return;
    player->animation_current = animation_of(character);
    // Compared with the values last queued, not those of the last tick, so a change made between
    // two sending ticks still goes out at the next one.
    if (player->animation_current == player->animation_sent)
        return;
    const network_animation_values& now = player->animation_current;
    auto* animation = new c_client_to_server_request_set_animation_state();
    animation->animation_a = now.value_a;
    animation->animation_b = now.value_b;
    animation->flag_a = now.flags[0] != 0;
    animation->flag_b = now.flags[1] != 0;
    animation->flag_c = now.flags[2] != 0;
    animation->flag_d = now.flags[3] != 0;
    queue.requests.push_back_owned(animation);
    player->animation_sent = now;
}
}

void c_application_state_game::queue_chat_line(const mm_string& text)
{
    std::lock_guard<mm_ticket_lock> lock(pending_chat_lock);
    pending_chat.push_back(pending_chat_line{text, mm_string()});
}

void c_application_state_game::queue_voice_packet(const mm_byte_buffer& compressed, uint32_t sample_rate)
{
    voice_packet packet;
    packet.compressed.assign(compressed);
    packet.sample_rate = sample_rate;
    // The packet is filled before the lock is taken, so the lock covers only the push.
    std::lock_guard<mm_ticket_lock> lock(voice_packets_lock);
    voice_packets.push_back(std::move(packet));
}

void c_application_state_game::queue_local_requests(mm_network_api& session, c_client_to_server_request_queue& queue)
{
    c_scene_object_character* character = scene != nullptr ? scene->get_focus_character() : nullptr;

    if (simulation != nullptr)
    {
        // False as soon as a switch to another state is requested, even while the simulation is
        // still the current one.
        const bool world_takes_input = game_states.shared.current == game_state_index_simulation &&
                                       game_states.shared.requested == game_state_index_simulation;
        queue_local_input_requests(simulation->input, simulation->input_lock, character, is_simulation_current(),
                                   world_takes_input, queue);
    }
    // A character that is not null also proves that scene is not null, so it can be dereferenced
    // here.
    if (is_simulation_current() && character != nullptr)
        queue_transform_and_animation(*scene, session, *character, queue);

    mm_queue<pending_chat_line> chat;
    {
        std::lock_guard<mm_ticket_lock> lock(pending_chat_lock);
        // Swapping with an empty queue keeps the lock short; a line added after this point waits
        // for the next call.
        std::swap(chat, pending_chat);
    }
    for (const pending_chat_line& line : chat)
        queue.push_send_chat_message(line.text);

    mm_queue<voice_packet> voice;
    {
        std::lock_guard<mm_ticket_lock> lock(voice_packets_lock);
        std::swap(voice, voice_packets);
    }
    for (const voice_packet& packet : voice)
    {
        auto* request = new c_client_to_server_request_send_voice_message();
        request->voice_data.assign(packet.compressed);
        request->sample_rate = packet.sample_rate;
        queue.requests.push_back_owned(request);
    }

    session.outgoing_requests.take_all(queue.requests);

    // Counts calls, not network ticks: calls 1 to 14 only count, and the 15th sends and starts
    // again from 0.
    if (++voice_state_counter >= voice_state_period)
    {
        voice_state_counter = 0;
        auto* request = new c_client_to_server_request_update_voice_state();
        request->is_transmitting = voice_recording;
        queue.requests.push_back_owned(request);
    }
    if (++local_net_stats_counter >= net_stats_period)
    {
        local_net_stats_counter = 0;
        auto* request = new c_client_to_server_request_set_net_stats();
        request->applied_tick.first = session.network_tick;
        request->applied_tick.second = 0;
        request->update_rate = client_tick_rate;
        // On a client this is the backlog before the current tick applies its share of the
        // updates.
        request->pending_updates = pending_updates.size();
        request->spare_statistic = 0;
        queue.requests.push_back_owned(request);
    }
}
