/*
 * Handles a character's respawn and death on the host by sending events to the joined peers; the
 * character's record is read here but not changed. A respawn first picks a position from the
 * purchased tiles, then goes out only if the game mode allows it. A death tells the scripts first
 * and the peers after.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/host/joined_peer_events.h"
#include "game/world/addons/c_script_operators_base.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/map/world_map_data_build.h"

namespace
{

// Where a character comes back: the nearest respawn marker of the islands the players own,
// or where it lies when there is none.
mm_vec3_f64 respawn_position(const c_world_tile_layout& tiles, const mm_vec3_f64& from)
{
    // The starting value doubles as the fallback when no marker qualifies. The found flag is
    // needed because nearest starts at 0, and no distance could be below that.
    mm_vec3_f64 position = from;
    bool found = false;
    float nearest = 0.0f;
    for (const c_pseudo_data_tile* tile : tiles.all_cells)
    {
        if (!tile->is_purchasable || !tile->purchased)
            continue;
        for (const tile_map_marker& marker : tile->map_markers)
        {
            if (marker.kind != map_fast_travel_marker_kind)
                continue;
            const mm_vec3_f64& at = math_mat4_f64_translation(marker.transform);
            // Differences are taken in double before narrowing, so far-off world coordinates keep
            // their precision. The squared distance is enough for ranking: offsets of 3, 0 and 4
            // give 25, and no root is needed.
            const double dx = at.x - from.x;
            const double dy = at.y - from.y;
            const double dz = at.z - from.z;
            // Compared in single precision: of markers at one distance the first is kept.
            const float distance = float(dx * dx + dy * dy + dz * dz);
            if (!found || distance < nearest)
            {
                found = true;
                nearest = distance;
                position = at;
            }
        }
    }
    return position;
}

} // namespace

void c_game_state_logic::handle_respawn_player(mm_network_api& session, uint16_t peer_id)
{
    // A request from a peer that has not joined, or has no character, is dropped without a reply.
    const c_network_peer* requester = session.find_joined_peer(peer_id);
    if (requester == nullptr || requester->character == nullptr)
        return;
    const auto* record = static_cast<const dynamic_object_data*>(requester->character);
    const mm_vec3_f64 position = respawn_position(scene->tile_layout, math_mat4_f64_translation(record->transform));
    if (!game_settings_get_game_mode_settings().respawning)
        return;
    for_each_joined_peer_events(session, [&](c_server_to_client_event_list& events) {
        // Each peer's list gets an event object of its own rather than sharing one pointer.
        auto* respawn = new c_server_to_client_event_respawn_character();
        respawn->peer_id = peer_id;
        respawn->position = position;
        events.push(respawn);
    });
}

void c_game_state_logic::kill_character(mm_network_api& session, const dynamic_object_data* record)
{
    if (record == nullptr)
        return;
    // The script callback is only for characters of type 0 whose peer can be found. If either test
    // fails the callback is skipped, but the kill event below is still sent.
    if (record->char_type == 0 && scene->scripts != nullptr)
    {
        const c_network_peer* peer = session.find_peer(record->char_network_peer_id);
        if (peer != nullptr)
            scene->scripts->dispatch_on_player_die(peer->steam_id, peer->name, peer->peer_id, peer->is_admin,
                                                  peer->is_authorised);
    }
    const uint32_t character_id = record->id;
    for_each_joined_peer_events(session,
                                [&](c_server_to_client_event_list& events) { events.push_kill_character(character_id); });
}
