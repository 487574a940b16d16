/*
 * Opens a loot box on request: the record is checked, marked for destruction and counted in the
 * career total, and one set of rewards is then drawn and sent to every joined peer.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/records/event_item_records.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/host/joined_peer_events.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/objects/movables/movable_kind.h"
#include "game/world/scene/c_scene.h"

namespace
{

// A loot box the players can open: a loot record, live as a crate or a chest, as a client
// sees it when it asks.
bool is_collectable_loot(const dynamic_object_data* record)
{
    // The record may be null, since the lookup's result is passed straight in. A box already
    // marked is refused too, so a second request for it neither counts nor pays out again.
    if (record == nullptr || record->is_destroyed() || record->type != dynamic_object_type_loot ||
        record->instance == nullptr)
        return false;
    const c_scene_object_movable* box = record->instance->object;
    return box != nullptr && movable_kind_is_loot(box->kind);
}

} // namespace

void c_game_state_logic::handle_collect_loot(mm_network_api& session,
                                             const c_client_to_server_request_collect_loot& request)
{
    dynamic_object_data* record = scene->dynamic_objects.find(request.object_id);
    if (!is_collectable_loot(record))
        return;
    record->mark_destroy();
    ++scene->career.total_loot_found;
    mm_queue<c_reward> rewards;
    // Drawn once, before the loop over the peers, so they all receive the same rewards. Drawing
    // inside the loop could give each peer a different set.
    c_reward::draw_loot(rewards, game_settings_get_game_mode_settings().unlock_all_components);
    for_each_joined_peer_events(session, [&](c_server_to_client_event_list& events) {
        auto* given = new c_server_to_client_event_give_rewards();
        given->flag = true;
        // Each event gets its own copies, because the one queue has to serve all the peers.
        for (const c_reward& reward : rewards)
            *given->rewards.emplace_back() = reward;
        events.push(given);
    });
}
