/*
 * Drives one creature for one tick. On one tick in 64 perceive scans the live records and stores
 * its choices on the creature, mostly as ids and positions; resolve_ids then turns the ids into
 * live pointers on each tick, before the steps that use them. After that come the attachments, the
 * check for a killed target, the trail behind a followed leader and the incapacitated count. The
 * host alone decides behaviour, asks for fetched objects and runs creature_survival_update; other
 * peers take the remaining steps and receive hunters' states through send_state.
 */
#include "game/session/ai/creature_tick.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/physics/mm_physics_ray_hit.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/items/c_item_data.h"
#include "game/session/ai/creature_survival.h"
#include "game/session/host/joined_peer_events.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/characters/attachments/character_detach_all.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

constexpr uint32_t no_id = c_scene_object_creature::no_id;
// States of the creature's behaviour as these rules use them.
constexpr int32_t state_idle = 0;
constexpr int32_t state_fetch = 3;
constexpr int32_t state_follow = 4;
constexpr int32_t state_seek_survivor = 5;
constexpr int32_t state_flee = 6;
constexpr int32_t state_after_kill = 9;
constexpr int32_t state_attack = 10;
// Squared distances: looking, fleeing near and far, hunting, fetching, survivors.
constexpr double look_reach = 400.0;
// As these are squares, 100 stands for 10 m, 2500 for 50 m, 10000 for 100 m and 40000 for 200 m.
constexpr double flee_near = 100.0;
constexpr double flee_far = 10000.0;
constexpr double hunt_reach = 2500.0;
constexpr double fetch_reach = 100.0;
constexpr double survivor_near = 100.0;
constexpr double survivor_far = 40000.0;
// A fetched object is taken within 1 m; a trail point is added every 0.25 m.
constexpr double fetch_take = 1.0;
constexpr double trail_spacing = 0.0625;
constexpr uint32_t sight_group = 127;
constexpr uint32_t sight_mask = 191;
constexpr uint32_t hunting_flags = creature_flag_hostile | creature_flag_zombie;
constexpr uint32_t fresh_item_ticks = 120;

double squared(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return math_vec3_f64_distance_squared(a, b);
}

mm_vec3_f64 position_of(const c_scene_object& object)
{
    return math_mat4_f64_translation(object.transform);
}

// Two creatures sharing a faction flag leave each other alone.
bool same_faction(const c_scene_object_creature& a, const c_scene_object_creature& b)
{
    // The flags are compared one at a time, so a creature with only the zombie flag and one with
    // only the hostile flag are still prey to each other, and so are two creatures with neither.
    for (uint32_t flag : {uint32_t(creature_flag_zombie), uint32_t(creature_flag_hostile)})
        if (a.has_type_flag(flag) && b.has_type_flag(flag))
            return true;
    return false;
}

// Things a fetching creature goes for: flares, glowsticks, grenades and fresh small items,
// lying free.
bool is_fetchable(const dynamic_object_data& record, c_scene_object* live)
{
    // A record without a live movable cannot be fetched, nor can one that a character or another
    // creature already carries.
    const c_scene_object_movable* movable = live != nullptr ? live->as_movable() : nullptr;
    if (movable == nullptr || movable->carrier != nullptr || movable->creature_carrier != nullptr)
        return false;
    switch (record.type)
    {
    case dynamic_object_type_grenade:
    case dynamic_object_type_glowstick:
        return true;
    case dynamic_object_type_flare:
    case dynamic_object_type_gun_flare:
    case dynamic_object_type_vehicle_flare:
        return record.flare_state == 1 || record.flare_state == 4;
    case dynamic_object_type_equipment:
        return c_item_data::get(record.item_data.item).item_class == item_class_small_equipment &&
               record.time_alive < fresh_item_ticks;
    default:
        return false;
    }
}

// A ray from the creature's eyes to the point finds the target first.
bool sees(c_scene& world, const c_scene_object_creature& creature, const mm_vec3_f64& to, uint32_t target_id)
{
    // eye_transform is relative to the body, so it is applied first and the body's place in the
    // world second.
    const mm_mat4_f64 eyes = math_mat4_f64_mul(creature.transform, math_mat4_f64_from_mat4(creature.eye_transform));
    mm_queue<mm_physics_ray_hit> hits;
    world.physics.ray_cast_all({math_mat4_f64_translation(eyes), to}, hits, sight_group, sight_mask);
    for (const mm_physics_ray_hit& hit : hits)
    {
        const physics_owner_head owner =
            physics_owner_of(hit.object != nullptr ? hit.object->get_user_data() : nullptr);
        // The ray starts at the creature's own eyes and may hit its own body, which must not count
        // as an obstacle.
        if (owner.kind == physics_owner_creature && owner.id == creature.object_id)
            continue;
        // The first hit that is not the creature itself settles the answer, so this relies on the
        // hits being in order along the ray. A wall or another creature in front of the target
        // gives false.
        return (owner.kind == physics_owner_character || owner.kind == physics_owner_creature) &&
               owner.id == target_id;
    }
    return false;
}

// The best candidates found so far during one call of perceive. Distances are squared and start at
// the largest double, so the first candidate in reach wins and a later one must be nearer.
struct perception
{
    dynamic_object_data* look = nullptr;
    double look_d2 = std::numeric_limits<double>::max();
    double flee_d2 = std::numeric_limits<double>::max();
    uint32_t hunt_id = no_id;
    double hunt_d2 = std::numeric_limits<double>::max();
    mm_vec3_f64 hunt_position;
    bool hunt_point = false;
    uint32_t survivor_id = no_id;
    double survivor_d2 = std::numeric_limits<double>::max();
};

// One pass over the live records serves looking, fleeing, hunting, seeking survivors and fetching.
// Looking and the choice of an object to fetch run on all peers, while changes of state and target
// are left to the host.
void perceive(c_game_state_logic& logic, c_scene_object_creature& creature, uint32_t tick)
{
    c_scene& world = *logic.scene;
    const bool host = network_is_server();
    const bool sharks = game_settings_get_difficulty_settings().sharks;
    const mm_vec3_f64 at = position_of(creature);
    // The creature faces along the negative z axis of its transform.
    const mm_vec3_f64 forward{-creature.transform.m[8], -creature.transform.m[9], -creature.transform.m[10]};
    // True on one tick in 1024, which is one perception turn in 16. Creature 5 gets it on ticks 5,
    // 1029 and so on.
    const bool survivor_turn = ((creature.object_id ^ tick) & 0x3ff) == 0;
    const bool carrying = creature.dragged_object != nullptr;
    perception seen;

    for (dynamic_object_data* record : world.dynamic_objects.live_records)
    {
        // The creature skips itself and the object it is already carrying.
        if (record == nullptr || record->id == creature.object_id || (carrying && record->id == creature.chase_object_id))
            continue;
        const mm_vec3_f64 there = math_mat4_f64_translation(record->transform);
        const double d2 = squared(at, there);
        // The distance along the facing direction, negative behind the creature. Looking allows up
        // to 5 m behind, while hunting needs the prey in front.
        const double ahead = forward.x * (there.x - at.x) + forward.y * (there.y - at.y) + forward.z * (there.z - at.z);
        if (d2 < look_reach && ahead > -5.0 && d2 < seen.look_d2)
        {
            seen.look = record;
            seen.look_d2 = d2;
        }
        c_scene_object* live = world.dynamic_objects.find_live_object(record->id);
        c_scene_object_character* character = live != nullptr ? live->as_character() : nullptr;
        c_scene_object_creature* other = live != nullptr ? live->as_creature() : nullptr;
        if (host)
        {
            // Survivors nearer than 10 m are left out, as are those already discovered, and the
            // creature must be in state 0 or 1.
            if (survivor_turn && creature.has_type_flag(creature_flag_greets_players) &&
                (creature.state == 0 || creature.state == 1) && character != nullptr && record->char_type == 1 &&
                !record->survivor_discovered && d2 > survivor_near && d2 < survivor_far && d2 < seen.survivor_d2)
            {
                seen.survivor_id = record->id;
                seen.survivor_d2 = d2;
            }
            const bool flees = (creature.has_type_flag(creature_flag_shy) && d2 < flee_near) ||
                               (creature.has_type_flag(creature_flag_very_shy) && d2 < flee_far);
            if (flees && character != nullptr && d2 < seen.flee_d2)
            {
                seen.flee_d2 = d2;
                creature.set_behaviour_state(state_flee);
                // The flight goal lies directly away from the character at 100 times the distance:
                // one standing 4 m to the east gives a point 400 m to the west. A nearer character
                // found later in the pass overwrites it.
                creature.target_position = {at.x + 100.0 * (at.x - there.x), at.y + 100.0 * (at.y - there.y),
                                            at.z + 100.0 * (at.z - there.z)};
            }
            const bool prey = character != nullptr || (other != nullptr && !same_faction(creature, *other));
            // The cheap tests come first and the ray last, so a ray is cast only for prey nearer
            // than the best one already seen.
            if (creature.has_type_flag(hunting_flags) && sharks && prey && record->pseudo_health > 0.0f &&
                d2 < hunt_reach && ahead > 0.0 && d2 < seen.hunt_d2)
            {
                // The sight test aims at the head and the body in turn.
                creature.sight_toggle = !creature.sight_toggle;
                // The toggle flips for each candidate tested, not once a turn. Prey that is a
                // creature is aimed at by its position either way.
                const mm_vec3_f64 aim = character != nullptr && creature.sight_toggle
                                            ? character->get_view_position(false, false)
                                            : there;
                if (sees(world, creature, aim, record->id))
                {
                    seen.hunt_id = record->id;
                    seen.hunt_d2 = d2;
                    seen.hunt_position = there;
                }
            }
        }
        // Once the state is fetch this branch is closed to the remaining records, so the host
        // takes the first fetchable object in the list, which need not be the nearest.
        if (creature.has_type_flag(creature_flag_chases_items) && creature.state != state_fetch &&
            creature.dragged_object == nullptr && d2 < fetch_reach && is_fetchable(*record, live))
        {
            if (host)
                creature.set_behaviour_state(state_fetch);
            creature.chase_object_id = record->id;
            // The old pointer belongs to the previous id; resolve_ids looks up the new one later
            // in the same tick.
            creature.chase_object = nullptr;
        }
    }
    // The id is set on the host only. A survivor who is already the target does not start the
    // state again.
    if (seen.survivor_id != no_id && seen.survivor_id != creature.target_id)
    {
        creature.set_behaviour_state(state_seek_survivor);
        creature.set_target_id(seen.survivor_id);
    }

    // Sounds of equipment draw a creature that is not yet set on a target.
    if (creature.alert_level < 1 && sharks)
    {
        for (const world_attraction_point& point : world.sources.attraction_points)
        {
            const double d2 = squared(at, point.position);
            // Each sound has its own reach, and it must also be nearer than any prey in sight,
            // because both share hunt_d2.
            if (double(point.reach_squared) > d2 && d2 < seen.hunt_d2)
            {
                seen.hunt_d2 = d2;
                // With prey in sight the creature keeps that prey's id and a nearer sound changes
                // just the position it heads for; without prey the sound becomes the goal.
                if (seen.hunt_id == no_id)
                {
                    seen.hunt_position = point.position;
                    seen.hunt_point = true;
                }
                else
                    seen.hunt_position = point.position;
            }
        }
    }
    if (seen.look != nullptr)
        creature.look_record = seen.look;

    // What follows sets the target of a hunter, which other peers learn from send_state.
    if (!host || !creature.has_type_flag(hunting_flags))
        return;
    // Prey in sight raises the alert level by one each turn, and a turn with nothing lowers it by
    // one. Sounds are looked for only below level 1, so a sound alone takes a creature from 0 to
    // 1, and the next turn without prey takes it back to 0 unless other code changes the level.
    if (seen.hunt_id != no_id)
    {
        creature.alert_level += 1;
        creature.target_id = seen.hunt_id;
        creature.target_position = seen.hunt_position;
    }
    else if (seen.hunt_point)
    {
        if (creature.alert_level <= 1)
            creature.alert_level += 1;
        creature.target_id = no_id;
        creature.target_position = seen.hunt_position;
    }
    else
    {
        creature.target_id = no_id;
        creature.alert_level -= 1;
    }
    // These may still point at the previous target. They stay null until resolve_ids fills them
    // from target_id in the same tick.
    creature.target_character = nullptr;
    creature.target_creature = nullptr;
}

void send_state(mm_network_api& session, const c_scene_object_creature& creature)
{
    // The order of the four values is part of the message, so the reader of the event must use the
    // same one. Targets travel as ids, which each peer resolves to its own objects.
    const uint32_t values[4] = {creature.state_counter, creature.random_state, creature.target_id,
                                creature.chase_object_id};
    for_each_joined_peer_events(session, [&](c_server_to_client_event_list& events) {
        events.push_sync_creature_state(creature.object_id, uint32_t(creature.state), creature.state_ticks,
                                        creature.target_position, values);
    });
}

// Pointers are looked up afresh each tick because the object behind an id may have left the world
// since the last one. An id that finds nothing is reset to no_id, so later steps do not go on
// chasing it.
void resolve_ids(c_scene& world, c_scene_object_creature& creature)
{
    c_scene_object* target = creature.target_id != no_id ? world.dynamic_objects.find_live_object(creature.target_id)
                                                          : nullptr;
    if (target == nullptr)
        creature.set_target_id(no_id);
    else
    {
        creature.target_character = target->as_character();
        creature.target_creature = target->as_creature();
    }
    creature.chase_object =
        creature.chase_object_id != no_id ? world.dynamic_objects.find_live_object(creature.chase_object_id) : nullptr;
    if (creature.chase_object == nullptr)
        creature.chase_object_id = no_id;
    if (creature.look_request_id != -1)
    {
        // This looks for the record, not a live object, so something without a live object can
        // still be looked at. The request replaces the choice of perceive on each tick until its
        // record is gone, and then it is dropped.
        dynamic_object_data* look = world.dynamic_objects.find(uint32_t(creature.look_request_id));
        if (look != nullptr)
            creature.look_record = look;
        else
            creature.look_request_id = -1;
    }
}

// Runs before resolve_ids, so a look request takes effect one tick after it is resolved.
void update_look(c_scene& world, c_scene_object_creature& creature)
{
    if (creature.state == state_attack)
    {
        // An attacker watches its target's position, whatever look_record says.
        creature.look_position = creature.target_position;
        return;
    }
    if (creature.look_record == nullptr)
        return;
    c_scene_object* live = world.dynamic_objects.find_live_object(creature.look_record->id);
    c_scene_object_character* character = live != nullptr ? live->as_character() : nullptr;
    // A character is looked at from its view position; anything else, or a character with no live
    // object here, at the origin of its record's transform.
    creature.look_position = character != nullptr ? character->get_view_position(false, false)
                                                  : math_mat4_f64_translation(creature.look_record->transform);
}

const c_scene_vehicle_body* find_body(c_scene& world, uint32_t vehicle_id, uint32_t body_index)
{
    const c_vehicle_local_container_entry* entry = world.vehicles.find_entry(vehicle_id);
    if (entry == nullptr || !entry->is_spawned() || body_index >= entry->group->bodies.size())
        return nullptr;
    const c_scene_vehicle_body* body = entry->group->bodies.get(body_index);
    // A body without a physics object counts as missing, so callers can read its transform without
    // a further test.
    return body != nullptr && body->physics_object != nullptr ? body : nullptr;
}

// Step 11: the trail to the followed character, points on vehicle bodies moving with them.
void update_path(c_scene& world, c_scene_object_creature& creature)
{
    // The caller has checked that there is a followed character; it is used below without a test.
    c_scene_object_character* leader = creature.target_character;
    for (creature_path_point& point : creature.path)
    {
        // Kinds 2 and 3 lie on a vehicle body and keep their local position; kinds 0 and 1 stay
        // fixed in the world. If the body is gone, the point keeps its last world position.
        if (point.kind != 2 && point.kind != 3)
            continue;
        if (const c_scene_vehicle_body* body = find_body(world, point.vehicle_id, point.body_index))
            point.world_position = math_mat4_f64_transform_point(body->physics_object->get_transform(),
                                                                 point.local_position);
    }
    const mm_vec3_f64 at = position_of(*leader);
    // Measured after the vehicle points have moved, so a leader standing still on a moving vehicle
    // does not add a point each tick. An empty path takes its first point at once.
    if (creature.path.size() != 0 && squared(creature.path.get(creature.path.size() - 1).world_position, at) <=
                                          trail_spacing)
        return;
    creature_path_point point;
    point.world_position = at;
    point.local_position = at;
    follow_trail_marker& marker = leader->trail_marker;
    if (marker.pending && !marker.consumed)
    {
        // Marked as used before the body is looked up, so a marker whose vehicle is not there adds
        // no point and is not tried again.
        marker.consumed = true;
        if (marker.vehicle_id != 0)
        {
            const c_scene_vehicle_body* body = find_body(world, marker.vehicle_id, marker.body_index);
            if (body == nullptr)
                return;
            point.kind = 3;
            point.vehicle_id = marker.vehicle_id;
            point.body_index = marker.body_index;
            // The inverse of the transform used at the top of this function, so the point returns
            // to the same spot on the body wherever the vehicle goes.
            point.local_position = math_mat4_f64_inverse_transform_point(body->physics_object->get_transform(), at);
        }
        else
            point.kind = 1;
    }
    else if (leader->ground_vehicle_id != 0)
    {
        const c_scene_vehicle_body* body = find_body(world, leader->ground_vehicle_id, leader->ground_body_index);
        if (body == nullptr)
            return;
        point.kind = 2;
        point.vehicle_id = leader->ground_vehicle_id;
        point.body_index = leader->ground_body_index;
        point.local_position = math_mat4_f64_inverse_transform_point(body->physics_object->get_transform(), at);
    }
    else if (leader->is_on_ground && !(leader->submersion > 0.0f))
        point.kind = 0;
    else
        return;
    // A leader in the air or in water, without a marker or a vehicle underfoot, adds nothing; the
    // trail goes on from where the leader next stands.
    creature.path.push_back(point);
}

// Step 13's fetch: an object within reach is asked for once, then the creature turns back.
void take_fetched(mm_network_api& session, c_scene_object_creature& creature)
{
    if (creature.state != state_fetch || creature.chase_object == nullptr)
        return;
    // The object may have been picked up by someone else since it was chosen, so being free is
    // tested again along with the distance.
    const c_scene_object_movable* movable = creature.chase_object->as_movable();
    if (movable == nullptr || movable->carrier != nullptr || movable->creature_carrier != nullptr ||
        squared(position_of(*movable), position_of(creature)) >= fetch_take)
        return;
    // The queue receives the pointer and this function keeps none. The creature's own id goes in
    // as character_id.
    auto* request = new c_client_to_server_request_pickup_movable_object;
    request->character_id = creature.object_id;
    request->object_id = creature.chase_object_id;
    request->is_holding = true;
    session.outgoing_requests.push(request);
    // Leaving the fetch state is what keeps the request from being sent again on the next tick. A
    // creature with a target goes back to following it, one without turns idle.
    creature.set_behaviour_state(creature.target_id == no_id ? state_idle : state_follow);
}

} // namespace

void creature_tick(c_game_state_logic& logic, mm_network_api& session, c_scene_object_creature& creature)
{
    if (creature.record == nullptr)
        return;
    c_scene& world = *logic.scene;
    const bool host = network_is_server();
    const uint32_t tick = world.clock.get_total_ticks();
    // Mixing in the id spreads the creatures over the 64 ticks instead of having them all scan at
    // once. Creature 70 perceives on ticks 6, 70, 134 and so on.
    const bool perception_turn = ((creature.object_id ^ tick) & 63) == 0;
    // A kind without a species row takes no species rule.
    if (perception_turn && creature.type_info != nullptr)
    {
        perceive(logic, creature, tick);
        // Sent after perceive, so the peers get the target and position just chosen.
        if (host && creature.has_type_flag(hunting_flags))
            send_state(session, creature);
    }

    update_look(world, creature);
    resolve_ids(world, creature);
    // The record may have changed since the last tick, and update_path, take_fetched and survival
    // should find the attachments already matched to it.
    creature_reconcile_attachments(logic, creature);
    if (creature.state == state_attack && host)
    {
        // A character's health is used first, then a creature's. With neither, or without a
        // record, the value 1 stands for a living target, so a target that has vanished does not
        // count as a kill.
        const float health = creature.target_character != nullptr && creature.target_character->owner_record
                                 ? creature.target_character->owner_record->pseudo_health
                             : creature.target_creature != nullptr && creature.target_creature->record
                                 ? creature.target_creature->record->pseudo_health
                                 : 1.0f;
        if (health <= 0.0f)
        {
            // The level is held to 1 or 2, so a hunter that had reached 5 calms down to 0 after
            // two turns with nothing found, while one at 0 is raised to 1.
            creature.alert_level = std::clamp(creature.alert_level, 1, 2);
            creature.set_behaviour_state(state_after_kill);
        }
    }
    if (creature.state == state_follow && creature.target_character != nullptr)
        update_path(world, creature);

    dynamic_object_data& record = *creature.record;
    // Counts up by one each tick while there is health, to the upper limit, and down to 0 once
    // there is none. It must come before survival, which may cut the count further and compares
    // against the value set here.
    record.pseudo_incapacitated_ticks =
        std::clamp(record.pseudo_health > 0.0f ? record.pseudo_incapacitated_ticks + 1
                                               : std::max(record.pseudo_incapacitated_ticks - 1, 0),
                   0, dynamic_object_data::incapacitated_ticks_none);
    if (host)
    {
        // Fetching is a species rule and needs a type row; survival below runs without one.
        if (creature.type_info != nullptr)
            take_fetched(session, creature);
        creature_survival_update(logic, session, creature, perception_turn);
    }
    // On the host, creature_survival_update has just refreshed is_alive. This repeats on each tick
    // that the creature is dead, but a body that is seated, carried or anchored is left as it is,
    // so one placed in a seat after death stays there.
    if (!creature.is_alive && creature.seat == nullptr && creature.carrier == nullptr && !creature.is_anchored)
        creature_detach_all(world.physics, creature);
}
