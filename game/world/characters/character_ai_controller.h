#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/net/records/c_input_state.h"
#include "engine/templates/mm_queue.h"
#include "game/world/characters/animation/c_character_animator.h"
#include "game/world/characters/follow_waypoint.h"

#include <cstdint>

class c_scene_object_character;

// The AI controller's state kept per character: follow links, look and gesture timers,
// and the input it writes for the character's update to copy.
struct character_ai_controller
{
    c_scene_object_character* follow_leader = nullptr;
    c_scene_object_character* follow_follower = nullptr;
    mm_queue<follow_waypoint> follow_waypoints;
    uint32_t follow_progress = 0;
    // Set when a follow starts: while set the follower may still be far from its leader.
    bool follow_grace = false;
    // Ticks the follower has walked without reaching a point.
    uint32_t follow_stuck_ticks = 0;
    // The follower gave up (stuck, or too far from its leader); the host ends the follow.
    bool follow_lost = false;
    uint32_t look_ease_period = 0;
    uint32_t look_ease_counter = 0;
    uint32_t notice_period = 5;
    uint32_t notice_counter = 0;
    uint32_t face_period = 5;
    uint32_t face_counter = 0;
    uint32_t emote_list_period = 60;
    uint32_t emote_list_counter = 0;
    uint16_t emote_wait_min = 400;
    uint16_t emote_wait_max = 800;
    // Set by the owner at construction from the run-time generator.
    uint16_t emote_wait = 400;
    float target_yaw = 0.0f;
    float target_pitch = 0.0f;
    bool reference_near = false;
    mm_queue<c_character_animator::state_entry*> idle_emotes;
    uint32_t idle_emote_index = 0;
    c_input_state input;
};
