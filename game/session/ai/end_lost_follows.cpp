/*
 * Ends each follow that has been marked lost on a live character: it breaks the link here, then
 * queues an event with the ids of leader and follower for the joined peers. follower_steer only
 * raises follow_lost and stops steering, so the character keeps its following state until this
 * runs.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/session/appliers/applier_lookups.h"
#include "game/session/host/joined_peer_events.h"
#include "game/world/characters/attachments/character_ladder.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

void c_game_state_logic::end_lost_follows(mm_network_api& session)
{
    for (dynamic_object_data* record : scene->dynamic_objects.live_records)
    {
        c_scene_object_character* follower = applier_live_character(record);
        if (follower == nullptr || follower->attachment_state != character_attachment_following ||
            !follower->ai_controller.follow_lost)
            continue;
        // The id is taken before the stop, so it does not depend on what stopping does to the
        // link; a leader that is gone or has no record is sent as 0.
        const c_scene_object_character* leader = follower->ai_controller.follow_leader;
        const uint32_t leader_id = leader != nullptr && leader->owner_record != nullptr ? leader->owner_record->id : 0;
        character_stop_following(scene->physics, *follower);
        // Cleared so that a later follow by the same character is not ended on its first pass.
        follower->ai_controller.follow_lost = false;
        // The host has stopped it already; a peer's copy still following stops on this.
        for_each_joined_peer_update(session, true, [&](c_network_peer&, c_server_to_client_event_list& events) {
            events.push_character_follow_character(session.own_peer_id, leader_id, record->id);
        });
    }
}
