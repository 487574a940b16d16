#include "game/session/states/c_game_state_logic.h"

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/physics/mm_physics_finite.h"
#include "game/session/appliers/applier_lookups.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_hide_map.h"
#include "game/world/characters/attachments/character_detach_all.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/scene/c_scene.h"

namespace
{

// The arrival fades in from black.
constexpr uint32_t arrival_fade_ticks = 120;

// What every move of a live character to another place does: it lets go of everything,
// stands at the position at rest and the record follows it there.
void move_live_character(mm_physics_scene& physics, c_scene_object_character& character, dynamic_object_data& record,
                         const mm_vec3_f64& position, bool to_ground)
{
    character.teleport_to_ground = to_ground;
    character_detach_all(physics, character);
    character.set_position(&physics, position.x, position.y, position.z);
    math_mat4_f64_translation(record.transform) = math_mat4_f64_translation(character.transform);
    character.stop_physics_motion(physics);
    character.reset_recovery_blend();
}

// This peer's own player tells the host where it now is (the world position, no vehicle).
void push_authoritative_transform(mm_network_api& session, const mm_vec3_f64& local, const mm_vec3_f64& world)
{
    auto* request = new c_client_to_server_request_set_authoritative_transform;
    request->local_position = local;
    request->world_position = world;
    session.outgoing_requests.push(request);
}

void hide_pilot_seat_labels(c_event_logic_to_game_queue& events)
{
    events.push_update_pilot_seat_labels(false, mm_string(), mm_string());
}

// A player's teleport of a live character, without what only the player event does.
void teleport_live_character(mm_physics_scene& physics, c_scene_object_character& character,
                             dynamic_object_data& record, const mm_vec3_f64& position, bool to_ground,
                             const server_event_applier_context& context)
{
    move_live_character(physics, character, record, position, to_ground);
    record.time_alive = 0;
    character.reset_network_samples();
    if (!record.is_local_player)
        return;
    push_authoritative_transform(*context.session, position, position);
    hide_pilot_seat_labels(*context.logic_to_game);
}

} // namespace

void c_game_state_logic::apply_teleport_player(uint16_t peer_id, const mm_vec3_f64& position, bool to_ground,
                                               const server_event_applier_context& context)
{
    if (!physics_finite(position))
        return;
    dynamic_object_data* record = scene->find_joining_player_record(*context.session, peer_id);
    if (record == nullptr)
        return;
    c_scene_object_character* character = applier_live_character(record);
    if (character == nullptr)
    {
        math_mat4_f64_translation(record->transform) = position;
        return;
    }
    raise_character_unsit_if_seated(*character);
    teleport_live_character(scene->physics, *character, *record, position, to_ground, context);
    // The host tells the player it may spawn once the tiles round the new place have loaded.
    if (network_is_server())
        if (c_network_peer* peer = context.session->find_joined_peer(peer_id))
            peer->ready_to_spawn_pending = 1;
}

void c_game_state_logic::apply_teleport_dynamic_object(uint32_t object_id, const mm_vec3_f64& position, bool to_ground,
                                                       const server_event_applier_context& context)
{
    if (!physics_finite(position))
        return;
    dynamic_object_data* record = scene->dynamic_objects.find(object_id);
    if (record == nullptr)
        return;
    math_mat4_f64_translation(record->transform) = position;
    if (dynamic_object_instance* live = record->instance)
    {
        if (live->character != nullptr)
            teleport_live_character(scene->physics, *live->character, *record, position, to_ground, context);
        // A creature stays where it is: its record alone moves.
        for (c_scene_object* moved : {static_cast<c_scene_object*>(live->animal), static_cast<c_scene_object*>(live->object)})
        {
            if (moved == nullptr)
                continue;
            moved->set_position(&scene->physics, position.x, position.y, position.z);
            math_mat4_f64_translation(record->transform) = math_mat4_f64_translation(moved->transform);
        }
    }
    // The host's next replication runs its sleep pass at once, as on its first call: an
    // object moved far from every player sleeps there rather than staying live for up to a
    // second of passes skipped.
    if (network_is_server())
        scene->sleep_counters.sleep_pass_countdown = 0;
}

void c_game_state_logic::apply_fast_travel(const mm_vec3_f64& position, bool to_ground,
                                           const server_event_applier_context& context)
{
    if (!physics_finite(position))
        return;
    dynamic_object_data* record = scene->focus_object;
    c_scene_object_character* character =
        record != nullptr && record->state == 4 ? applier_live_character(record) : nullptr;
    if (character != nullptr)
    {
        raise_character_unsit_if_seated(*character);
        move_live_character(scene->physics, *character, *record, position, to_ground);
        character->set_rotation(&scene->physics, mm_mat3());
        // Nothing held from before the journey keeps it walking.
        character->ground_command = {0.0f, 0.0f, 0.0f};
        character->move_vector = {0.0f, 0.0f, 0.0f};
        character->ladder_climb_input = 0.0f;
        character->input.move = {0.0f, 0.0f};
        if (record->is_local_player)
        {
            hide_pilot_seat_labels(*context.logic_to_game);
            push_authoritative_transform(*context.session, math_mat4_f64_translation(record->transform), position);
        }
    }
    else if (record != nullptr)
        math_mat4_f64_translation(record->transform) = position;
    context.logic_to_game->push(new c_event_logic_to_game_hide_map);
    start_fade(*context.logic_to_game, 1.0f, 0.0f, arrival_fade_ticks);
}
