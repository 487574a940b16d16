/*
 * Toggles whether one character follows another, then refreshes the interactable label. Followers
 * form a chain through paired pointers in their AI controllers: follow_leader points to the one in
 * front, follow_follower to the one behind. A new follower is inserted directly behind its leader.
 * A character that is already following stops, one with no attachment starts, and one attached in
 * some other way is left as it is.
 */
#include "game/session/states/c_game_state_logic.h"

#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_interactable_label.h"
#include "game/session/interaction/build_interactable_tooltip.h"
#include "game/world/characters/attachments/character_ladder.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

namespace
{

c_scene_object_character* follow_applier_character(c_scene& world, uint32_t object_id)
{
    c_scene_object* object = world.dynamic_objects.find_live_object(object_id);
    return object != nullptr ? object->as_character() : nullptr;
}

// Whether `follower` is among the leaders `leader` follows, directly or down the chain. A
// chain longer than the world has records is a ring already and counts as one.
bool follow_applier_closes_ring(const c_scene_object_character& leader, const c_scene_object_character& follower,
                                uint32_t record_count)
{
    const c_scene_object_character* at = &leader;
    // Walks from the leader towards the front of its chain, at most record_count + 1 steps. If A
    // follows B and B follows C, asking C to follow A visits B, then C, and reports a ring.
    for (uint32_t step = 0; step <= record_count; ++step)
    {
        at = at->ai_controller.follow_leader;
        if (at == nullptr)
            return false;
        if (at == &follower)
            return true;
    }
    return true;
}

} // namespace

void c_game_state_logic::apply_character_follow_character(c_event_logic_to_game_queue* logic_to_game,
                                                          mm_network_api* session,
                                                          const c_application_data* application,
                                                          int32_t label_level, uint32_t leader_id,
                                                          uint32_t follower_id)
{
    // The ring test looks only at characters in front of the leader, so a character named as its
    // own leader has to be stopped here.
    if (leader_id == follower_id)
        return;
    c_scene_object_character* leader = follow_applier_character(*scene, leader_id);
    c_scene_object_character* follower = follow_applier_character(*scene, follower_id);
    if (leader == nullptr || follower == nullptr)
        return;
    // Set before the toggle, so it also holds for an event that ends the following or changes
    // nothing.
    if (follower->owner_record != nullptr)
        follower->owner_record->survivor_discovered = true;

    // Stopping does not compare the present leader with leader_id; an event naming another leader
    // ends the following as well.
    if (follower->attachment_state == character_attachment_following)
        character_stop_following(scene->physics, *follower);
    else if (follower->attachment_state == character_attachment_none &&
             !follow_applier_closes_ring(*leader, *follower, scene->dynamic_objects.records.size()))
    {
        character_ai_controller& own = follower->ai_controller;
        follower->attachment_state = character_attachment_following;
        own.follow_progress = 0;
        own.follow_leader = leader;
        own.follow_waypoints.clear();
        // The leader's follower so far walks behind the new one.
        c_scene_object_character* previous = leader->ai_controller.follow_follower;
        // If B follows A and C now joins A, the chain becomes A, C, B. Both directions of each
        // link are changed together, and B starts its progress again because its leader is a
        // different character.
        if (previous != nullptr && previous != follower)
        {
            own.follow_follower = previous;
            previous->ai_controller.follow_leader = follower;
            previous->ai_controller.follow_progress = 0;
        }
        leader->ai_controller.follow_follower = follower;
        own.follow_grace = true;
        own.follow_stuck_ticks = 0;
        own.follow_lost = false;
        // A character on a ladder can still have no attachment state, so the ladder is checked on
        // its own.
        if (follower->ladder != nullptr)
            session_leave_ladder(*follower, {0.0f, 0.0f, 0.0f});
    }

    // Without a queue the event changes the following and nothing more.
    if (logic_to_game == nullptr)
        return;
    mm_string label;
    uint8_t interactable = 1;
    uint8_t hide_text = 0;
    // Built for the leader and after the toggle, so the label can reflect the new state of the
    // chain.
    build_interactable_tooltip(*this, label, *logic_to_game, leader, session, interactable, hide_text, application,
                               label_level);
    logic_to_game->push(new c_event_logic_to_game_set_interactable_label(label));
}
