#include "game/session/states/c_game_state_logic.h"

#include "engine/foundation/math/mm_bit_set.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/characters/follow_waypoint.h"
#include "game/world/dynamic/dynamic_object_data.h"

#include <algorithm>

namespace
{

// A follower that walked this many ticks without reaching a point gives up.
constexpr uint32_t follow_stuck_limit = 240;
// Beyond this from both its leader and its next point a follower is lost (squared metres).
constexpr double follow_lost_distance_squared = 8.0 * 8.0;
// The input bit (value 0x10) that repeats the leader's interaction at an interaction point.
constexpr uint32_t follow_interaction_input_bit = 4;

double follow_horizontal_distance_squared(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    const double x = a.x - b.x;
    const double z = a.z - b.z;
    return x * x + z * z;
}

// Whether a follower at squared distance `d2` from the point has reached it (a ladder entry
// also needs the leader gone up more than 2 m away).
bool follow_point_reached(const c_scene_object_character& follower, const follow_waypoint& point, double d2,
                          double leader_d2)
{
    switch (point.kind)
    {
    case follow_waypoint::kind_ladder_attach:
        return d2 < 1.5 * 1.5 && leader_d2 > 2.0 * 2.0;
    case follow_waypoint::kind_interaction:
    case follow_waypoint::kind_vehicle_interaction:
        return d2 < 0.5 * 0.5 && follower.is_on_ground;
    case follow_waypoint::kind_ladder_exit:
        return d2 < 0.25 * 0.25;
    default:
        return d2 < 0.5 * 0.5;
    }
}

bool follow_point_is_action(const follow_waypoint& point)
{
    return point.kind >= follow_waypoint::kind_ladder_attach && point.kind <= follow_waypoint::kind_vehicle_interaction;
}

// The point passed on down the chain, to the follower's own follower.
void follow_pass_on(c_scene_object_character& follower, const follow_waypoint& point)
{
    if (c_scene_object_character* next = follower.ai_controller.follow_follower)
        next->ai_controller.follow_waypoints.push_back(point);
}

// A ladder entry reached: the record names the ladder, and the reconciliation puts the
// follower on it.
void follow_take_ladder(c_scene_object_character& follower, const follow_waypoint& point)
{
    if (follower.owner_record == nullptr)
        return;
    c_character_attachments& slots = follower.owner_record->attach_state;
    if (point.vehicle_id != 0)
        slots.vehicle_ladder = c_vehicle_attachment{point.vehicle_id, point.body_index, point.voxel_position, true};
    else if (point.scene_ladder_id != 0)
        slots.scene_ladder = c_scene_object_attachment{point.scene_ladder_id, true};
}

} // namespace

void c_game_state_logic::follower_steer(c_scene_object_character& character)
{
    if (character.attachment_state != character_attachment_following)
        return;
    character_ai_controller& own = character.ai_controller;
    mm_queue<follow_waypoint>& trail = own.follow_waypoints;
    for (follow_waypoint& point : trail)
        trail_point_update(point, character.tile_x, character.tile_z);

    c_scene_object_character* leader = own.follow_leader;
    if (leader == nullptr)
    {
        character.attachment_state = character_attachment_none;
        return;
    }
    if (own.follow_stuck_ticks > follow_stuck_limit)
    {
        own.follow_lost = true;
        return;
    }

    const mm_vec3_f64 at = math_mat4_f64_translation(character.transform);
    const mm_vec3_f64 leader_at = math_mat4_f64_translation(leader->transform);
    const double leader_d2 = math_vec3_f64_distance_squared(at, leader_at);
    const double leader_h2 = follow_horizontal_distance_squared(at, leader_at);
    const uint32_t n = trail.size();
    const bool on_ladder = character.ladder != nullptr;

    bool walk = false;
    bool run = false;
    double point_d2 = 0.0;
    if (n > 0)
    {
        const follow_waypoint& point = trail.get(0);
        point_d2 = math_vec3_f64_distance_squared(at, point.current_position);
        if (point.kind == follow_waypoint::kind_ladder_attach)
        {
            walk = point_d2 > 0.5 * 0.5 || leader_d2 > 2.0 * 2.0;
            own.follow_stuck_ticks = 0;
        }
        else if (point.kind == follow_waypoint::kind_ladder_exit)
        {
            walk = true;
            own.follow_stuck_ticks = on_ladder ? 0 : own.follow_stuck_ticks + 1;
        }
        else
        {
            walk = n > 4 || leader_d2 > 1.5 * 1.5;
            run = n > 8 || leader_d2 > 2.5 * 2.5;
            own.follow_stuck_ticks = walk ? own.follow_stuck_ticks + 1 : 0;
        }
    }
    else
    {
        walk = leader_d2 > 1.5 * 1.5;
        run = leader_d2 > 2.5 * 2.5;
        // Swimming after a swimming leader, or climbing, is slow but not stuck.
        const bool slow_going = (character.submersion > 0.0f && leader->submersion > 0.0f) || on_ladder;
        own.follow_stuck_ticks = walk && !slow_going ? own.follow_stuck_ticks + 1 : 0;
    }

    const double near_d2 = n > 0 ? std::min(leader_h2, point_d2) : leader_h2;
    if (near_d2 > follow_lost_distance_squared)
    {
        if (!own.follow_grace)
        {
            own.follow_lost = true;
            return;
        }
    }
    else
        own.follow_grace = false;

    if (walk)
        character.steer_towards(run, n > 0 ? trail.get(0).current_position : leader_at);

    if (n > 0 && follow_point_reached(character, trail.get(0), point_d2, leader_d2))
    {
        own.follow_stuck_ticks = 0;
        const follow_waypoint point = trail.get(0);
        if (point.kind == follow_waypoint::kind_ladder_exit)
        {
            // Letting go replays the leader's exit and passes the point on itself.
            session_leave_ladder(character, point.exit_push);
            return;
        }
        if (point.kind == follow_waypoint::kind_ladder_attach && !on_ladder)
            follow_take_ladder(character, point);
        if (point.kind == follow_waypoint::kind_interaction || point.kind == follow_waypoint::kind_vehicle_interaction)
            math_bits128_set(own.input.action_bits, follow_interaction_input_bit, true);
        follow_pass_on(character, point);
        trail.erase(0);
    }

    // A follower already at a later point skips the ones before it, but never past an action.
    uint32_t skip_to = 0;
    for (uint32_t i = 0; i < trail.size(); ++i)
    {
        const follow_waypoint& point = trail.get(i);
        if (follow_point_is_action(point))
            break;
        if (i > 0 && follow_point_reached(character, point, math_vec3_f64_distance_squared(at, point.current_position),
                                          leader_d2))
            skip_to = i;
    }
    for (uint32_t i = 0; i < skip_to; ++i)
        trail.erase(0);
}
