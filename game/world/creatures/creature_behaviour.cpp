/*
 * Runs a creature's behaviour for one tick: update_behaviour measures the way to target_position,
 * lets the current state choose a target and a speed request, hands the request to drive, then
 * draws for an ambient call and sends the sync. The host decides changes of state and new wander
 * points, while other peers run the same timers on the state they hold. alert_level links the
 * states: the switches into alert clamp it to 1 or 2, those into attack to 3 to 10, and idle
 * clears it. update_attack is the attack state's part and uses state_counter as its bite timer.
 */
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/creatures/c_scene_object_creature.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/physics/mm_physics_ray_hit.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"

#include <algorithm>
#include <cmath>

namespace
{

// The numbers leave this code: the sync sends state and draw_debug picks a palette colour by it. A
// value outside the list lands in the default branch and acts as idle.
enum creature_behaviour_state : int32_t
{
    creature_behaviour_idle = 0,
    creature_behaviour_wander = 1,
    creature_behaviour_move_to = 2,
    creature_behaviour_chase_item = 3,
    creature_behaviour_go_to_target = 4,
    creature_behaviour_greet = 5,
    creature_behaviour_flee = 6,
    creature_behaviour_flee_far = 7,
    creature_behaviour_petted = 8,
    creature_behaviour_alert = 9,
    creature_behaviour_attack = 10,
};

// The creature's own generator: the same recurrence as the shared one, so peers that hold the
// same seed draw the same values.
uint32_t creature_behaviour_draw(uint32_t& seed)
{
    // The generator is a temporary around the stored seed, so writing its state back is what moves
    // the sequence on.
    mm_random generator{seed};
    const uint32_t draw = generator.next();
    seed = generator.state;
    return draw;
}

// A draw of 0 gives 0 and one of 32767 gives exactly 1, so u * 20 - 10 can reach both its ends.
float creature_behaviour_unit(uint32_t& seed)
{
    return float(creature_behaviour_draw(seed)) / 32767.0f;
}

mm_vec3_f64 creature_behaviour_position(const c_scene_object& object)
{
    return math_mat4_f64_translation(object.transform);
}

// A chased item that some creature now carries in its mouth.
bool creature_behaviour_item_in_a_mouth(c_scene_object* item)
{
    const c_scene_object_movable* movable = item != nullptr ? item->as_movable() : nullptr;
    return movable != nullptr && movable->creature_carrier != nullptr;
}

// Squared so that callers compare without a root: a limit of 16.0 means 4 units.
double creature_behaviour_squared(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    const double x = a.x - b.x;
    const double y = a.y - b.y;
    const double z = a.z - b.z;
    return x * x + y * y + z * z;
}

// The list must not be empty, or the modulo divides by zero; callers test size() first. The result
// is a place in the list, not a sound id: the kind table's ids run to 482 and would not fit the
// byte, while its longest run has 13 entries.
uint8_t creature_behaviour_pick(const mm_queue<uint32_t>& sounds)
{
    return uint8_t(uint32_t(mm_rand()) % sounds.size());
}

} // namespace

// Full change of state for the host; on another peer it returns with nothing altered. Setting the
// current state again restarts its timers and drops its path.
void c_scene_object_creature::set_behaviour_state(int32_t value)
{
    if (!network_is_server())
        return;
    if (value == creature_behaviour_idle)
    {
        // The id and both pointers go together, since the sync sends the one and update_attack
        // follows the others. chase_object stays as it is.
        target_id = no_id;
        target_character = nullptr;
        target_creature = nullptr;
        alert_level = 0;
    }
    else if (value == creature_behaviour_alert)
    {
        // Stays under 3, or the alert state would turn into an attack on its next tick: 0 becomes
        // 1, 7 becomes 2.
        alert_level = alert_level < 2 ? 1 : 2;
    }
    else if (value == creature_behaviour_attack)
    {
        // At least 3, because update_behaviour drops a running attack back to alert below that: 0
        // becomes 3.
        alert_level = std::clamp(alert_level, 3, 10);
    }
    // Taken before state is overwritten; the sync test compares the two.
    previous_state = state;
    state = value;
    state_ticks = 0;
    state_counter = 0;
    path.clear();
    path_ticks = 0;
}

// The host picks the entry and sends its index, so the peers need the same list in the same order.
// Kinds without alarm sounds, such as 49, drop out at the size test.
void c_scene_object_creature::play_alarm_call()
{
    if (!network_is_server() || type_info == nullptr || type_info->sounds_alarm.size() == 0 || call_cooldown != 0)
        return;
    // Gives 40 to 79. The ambient call tests the same cooldown, so an alarm holds back both sorts
    // of call.
    call_cooldown = mm_rand() % 40 + 40;
    const uint8_t index = creature_behaviour_pick(type_info->sounds_alarm);
    if (peers != nullptr)
        peers->push_play_creature_sfx(object_id, 1, index);
}

// The order is fixed: let go of a stray victim, measure, run the state, drive, draw for the
// ambient call, sync. A state that leaves request alone asks for speed 0, and one that sets
// changed asks for a sync although the state stays the same.
void c_scene_object_creature::update_behaviour(mm_physics_scene& physics)
{
    const bool host = network_is_server();
    float request = 0.0f;
    uint32_t call_chance = 300;
    bool changed = false;

    // A host-only change that is not idle: the common reset without the state's own parts.
    const auto go_to = [&](int32_t value) {
        // Unlike set_behaviour_state this keeps alert_level and the targets, which lets a chase
        // hand over to the walk towards target_character.
        if (!host)
            return;
        previous_state = state;
        state = value;
        state_ticks = 0;
        state_counter = 0;
        path.clear();
        path_ticks = 0;
    };
    const auto to_alert = [&]() {
        if (!host)
            return;
        alert_level = std::min(std::max(alert_level, 1), 2);
        go_to(creature_behaviour_alert);
    };
    const auto let_go = [&]() {
        // A release names object 0 and false, against target_id and true when update_attack takes
        // hold.
        if (host && peers != nullptr)
            peers->push_set_animal_dragging(object_id, 0, false);
    };

    // A victim still held outside the attack is let go.
    if (host && state != creature_behaviour_attack && drag_joint != nullptr && dragged_object != nullptr &&
        dragged_object->as_character() != nullptr)
        let_go();

    alert_level = std::clamp(alert_level, 0, 10);
    const mm_vec3_f64 position = creature_behaviour_position(*this);
    // Measured before the state moves the target, so chase_item and attack judge distance by where
    // the target was set earlier. dh2 ignores height, d32 includes it, and both are squared.
    const double dx = target_position.x - position.x;
    const double dz = target_position.z - position.z;
    const double dh2 = dx * dx + dz * dz;
    const double d32 = creature_behaviour_squared(target_position, position);
    // A copy, so that a state change inside the switch, which zeroes state_ticks, does not disturb
    // later tests in the same tick.
    const uint32_t ticks = state_ticks;
    const bool in_water = submersion > 0.25f;

    // Held or seated: the carrier or the seat moves it.
    if (carrier != nullptr || seat != nullptr)
    {
        // state_ticks stands still here, so the state resumes where it was afterwards. The ambient
        // draw and the sync still run.
        speed = 0.0f;
    }
    else
    {
        // State logic.
        switch (state)
        {
        case creature_behaviour_wander:
            if (alert_level > 0)
            {
                to_alert();
                break;
            }
            ++state_counter;
            if (host && state_counter > 300)
            {
                state_counter = 0;
                // The draws below move random_state on the host alone; the sync asked for here
                // carries the new value.
                changed = true;
                if (has_type_flag(creature_flag_swimmer) && in_water)
                {
                    const float u1 = creature_behaviour_unit(random_state);
                    const float u2 = creature_behaviour_unit(random_state);
                    // In the creature's own frame front is -z: up to 10 units to a side and 5 to
                    // 20 ahead. With u1 and u2 at 0.5 the point is x 0, z -12.5.
                    target_position = math_mat4_f64_transform_point(
                        transform, {double(u2 * 20.0f - 10.0f), 0.0, double(-5.0f - u1 * 15.0f)});
                }
                else if (creature_behaviour_unit(random_state) < 0.6f)
                {
                    // Reached in about 60 of 100 choices; otherwise the old target stays for
                    // another round. The point is nearer here, 5 to 10 units ahead.
                    const float u2 = creature_behaviour_unit(random_state);
                    const float u3 = creature_behaviour_unit(random_state);
                    target_position = math_mat4_f64_transform_point(
                        transform, {double(u3 * 20.0f - 10.0f), 0.0, double(-5.0f - u2 * 5.0f)});
                }
            }
            request = dh2 <= 1.0 ? 0.0f : (in_water ? 1.0f : 0.2f);
            break;
        case creature_behaviour_move_to:
            // Full speed from 5 units out, slow down to 3, arrived below that: at 4 units dh2 is
            // 16 and the request 0.2.
            if (dh2 >= 9.0)
                request = dh2 >= 25.0 ? 1.0f : 0.2f;
            if (dh2 < 9.0)
            {
                set_behaviour_state(creature_behaviour_idle);
            }
            else if (host && alert_level >= 2)
            {
                // Level 1 lets the walk go on, 2 breaks it off. The cap at 2 keeps alert from
                // becoming an attack at once.
                alert_level = 2;
                go_to(creature_behaviour_alert);
            }
            break;
        case creature_behaviour_chase_item:
            // Needs an empty mouth. If one of the conditions fails, the creature waits with
            // request 0 until the chase ends.
            if (has_type_flag(creature_flag_chases_items) && chase_object != nullptr && dragged_object == nullptr)
            {
                target_position = creature_behaviour_position(*chase_object);
                request = d32 >= 4.0 ? 1.0f : 0.2f;
            }
            // Over once the item is in a creature's mouth (the session rules hand it over).
            if (creature_behaviour_item_in_a_mouth(chase_object) || ticks > 900)
            {
                changed = true;
                // With a target_id set it goes on to that target; idle would clear the id and the
                // pointer that the walk needs.
                if (target_id == no_id)
                    set_behaviour_state(creature_behaviour_idle);
                else
                    go_to(creature_behaviour_go_to_target);
            }
            break;
        case creature_behaviour_go_to_target:
        {
            if (target_character == nullptr)
                break;
            // Ticks since the path last moved on. More than 300 with nodes left means no progress,
            // and the creature gives up for idle.
            ++path_ticks;
            const mm_vec3_f64 goal = creature_behaviour_position(*target_character);
            if (path.size() == 0)
            {
                target_position = goal;
            }
            else
            {
                // Catch up with the path: a node already reached drops those before it, but
                // never past a jump.
                for (uint32_t i = 0; i < path.size(); ++i)
                {
                    const creature_path_point& node = path.get(i);
                    // About 1.4 units counts as reached. If the second of two walk nodes is this
                    // close, the first is dropped so the creature does not turn back for it.
                    if (creature_behaviour_squared(node.world_position, position) < 2.0)
                    {
                        for (uint32_t k = 0; k < i; ++k)
                            path.erase(0);
                        path_ticks = 0;
                        break;
                    }
                    // Tested after the distance, so the jump node itself can be caught up with,
                    // but nothing behind it.
                    if (node.kind == 1 || node.kind == 3)
                        break;
                }
                // The path cannot be empty here: the loop drops only nodes before the one it
                // found.
                const creature_path_point front = path.get(0);
                target_position = front.world_position;
                // The front node is done at about 1.7 units, a wider circle than above. A jump
                // starts only from the ground, and the node is dropped either way.
                if (creature_behaviour_squared(front.world_position, position) < 3.0)
                {
                    if ((front.kind == 1 || front.kind == 3) && on_ground)
                        jump(physics);
                    path.erase(0);
                    path_ticks = 0;
                }
                if (path.size() == 0)
                    target_position = goal;
            }
            const double to_character = creature_behaviour_squared(goal, position);
            // Judged by the character, not the node: stop within 1.4 units, slow within 4,
            // otherwise full speed.
            request = to_character < 2.0 ? 0.0f : (to_character < 16.0 ? 0.25f : 1.0f);
            if (path.size() != 0 && path_ticks > 300)
                set_behaviour_state(creature_behaviour_idle);
            break;
        }
        case creature_behaviour_greet:
            if (target_character == nullptr || ticks >= 130)
            {
                set_behaviour_state(creature_behaviour_idle);
                break;
            }
            // Approaches for 80 ticks, then stands and tries a call at ticks 90 and 120; the
            // second needs call_cooldown back at 0.
            if (ticks < 80)
            {
                target_position = creature_behaviour_position(*target_character);
                request = 0.1f;
            }
            else if (ticks % 30 == 0)
            {
                play_alarm_call();
            }
            break;
        case creature_behaviour_flee:
            request = 1.0f;
            // One draw in 101 calls instead of one in 301.
            call_chance = 100;
            // alert_level is kept, so a creature still above 0 passes from wander to alert on its
            // next tick.
            if (ticks > 300)
                go_to(creature_behaviour_wander);
            break;
        case creature_behaviour_flee_far:
            call_chance = 100;
            // Tick 0 gives a point at once, later ones come about every 61 ticks.
            if (host && (ticks == 0 || creature_behaviour_draw(random_state) % 61 == 0))
            {
                const float u1 = creature_behaviour_unit(random_state);
                const float u2 = creature_behaviour_unit(random_state);
                // Up to 100 units to a side and 50 to 75 ahead: u1 and u2 at 1 give x 100, z -75.
                target_position = math_mat4_f64_transform_point(
                    transform, {double(u2 * 200.0f - 100.0f), 0.0, double(-50.0f - u1 * 25.0f)});
                changed = true;
            }
            request = 1.0f;
            if (ticks > 600)
                go_to(creature_behaviour_wander);
            break;
        case creature_behaviour_petted:
            target_position = position;
            if (ticks > 150)
                set_behaviour_state(creature_behaviour_idle);
            break;
        case creature_behaviour_alert:
            // Nears target_position slowly and stands within 2 units; this state sets no target of
            // its own.
            request = dh2 < 4.0 ? 0.0f : 0.2f;
            if (alert_level < 3)
            {
                // Calming down takes both a level of 0 and more than 600 ticks.
                if (ticks > 600 && alert_level <= 0)
                    set_behaviour_state(creature_behaviour_idle);
            }
            else if (host)
            {
                alert_level = std::clamp(alert_level, 3, 10);
                // go_to leaves the level alone, so it is lifted to 10 afterwards and the attack
                // has the whole range to lose before it drops under 3.
                go_to(creature_behaviour_attack);
                play_alarm_call();
                alert_level = 10;
            }
            break;
        case creature_behaviour_attack:
            request = update_attack(physics, d32);
            // Only an attack still running falls back to alert; one that ended stays ended.
            if (state == creature_behaviour_attack && alert_level < 3)
                to_alert();
            break;
        default:
            target_position = position;
            if (alert_level > 0)
                to_alert();
            else if (ticks > 600)
                go_to(creature_behaviour_wander);
            break;
        }

        // Movement; in water a swimmer keeps below the surface and others at their height.
        if (in_water)
            target_position.y = has_type_flag(creature_flag_swimmer) ? double(water_surface_y) - 5.0 : position.y;
        // Counted after the switch, so a state entered there first runs with ticks at 1, and one
        // set between updates with 0, which flee_far uses for its first point.
        ++state_ticks;
        drive(physics, request);
    }

    // The ambient call. Every peer draws so that their sequences stay in step; only the host
    // calls.
    const uint32_t draw = creature_behaviour_draw(random_state);
    // The pick uses mm_rand and not random_state, so a call leaves the creature's own sequence
    // alone.
    if (host && draw % (call_chance + 1) == 0 && type_info != nullptr && type_info->sounds_ambient.size() != 0 &&
        call_cooldown == 0 && !call_sound.holds_sound() && peers != nullptr)
        peers->push_play_creature_sfx(object_id, 0, creature_behaviour_pick(type_info->sounds_ambient));

    // The sync.
    if (host && (changed || state != previous_state) && peers != nullptr)
    {
        // random_state is read after this update's draws and so includes them.
        const uint32_t values[4] = {state_counter, random_state, target_id, chase_object_id};
        peers->push_sync_creature_state(object_id, uint32_t(state), state_ticks, target_position, values);
    }
}

// Refreshes the target, then either hurts a held victim or looks for a bite, and returns the speed
// request. d32 is the squared distance from before the refresh.
float c_scene_object_creature::update_attack(mm_physics_scene& physics, double d32)
{
    const bool host = network_is_server();
    // The target.
    if (target_character != nullptr)
        target_position = creature_behaviour_position(*target_character);
    else if (target_creature != nullptr)
        target_position = creature_behaviour_position(*target_creature);

    // Slow while the last bite is fresh.
    float request = state_counter < 61 ? 0.2f : 1.3f;
    // Entering the attack and landing a bite both zero the counter, so 60 ticks pass without a
    // bite and the 61st may bring one.
    ++state_counter;

    // A held victim is hurt every 30 ticks and let go after 300.
    if (has_type_flag(creature_flag_drags_victim) && dragged_object != nullptr)
    {
        // On land it backs away with the victim; deeper in water the forward request stands.
        if (submersion < 0.25f)
            request = -0.15f;
        // Falls at 30, 60 and so on to 300: at most ten hits of 5, 50 in all, in one hold.
        if (host && peers != nullptr && state_counter % 30 == 0)
            peers->push_damage_character(target_id, 5.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        if (state_counter >= 300)
        {
            if (host && peers != nullptr)
                peers->push_set_animal_dragging(object_id, 0, false);
            // Comes after the damage message, because idle clears target_id.
            set_behaviour_state(creature_behaviour_idle);
            // Needed on peers other than the host, where set_behaviour_state does nothing.
            state_counter = 0;
        }
        return request;
    }

    // The bite test: a ray from the mouth (or the body) to the target.
    if ((target_character == nullptr && target_creature == nullptr) || state_counter <= 60 || d32 >= 25.0)
        return request;
    mm_mat4_f64 frame = get_world_transform();
    // Kinds with capsule_axis 3 bite from the head as compute_skinning last posed it, the others
    // from the body.
    if (type_info != nullptr && type_info->capsule_axis == 3)
        frame = math_mat4_f64_mul(frame, math_mat4_f64_from_mat4(head_matrix));
    const mm_vec3_f64 position = creature_behaviour_position(*this);
    const mm_vec3_f64 offset = {target_position.x - position.x, target_position.y - position.y,
                                target_position.z - position.z};
    const mm_vec3_f64 front = math_mat4_f64_rotate_vec3(frame, {0.0, 0.0, -1.0});
    // Front is -z, so a product of 0 or less means the target is beside or behind.
    if (front.x * offset.x + front.y * offset.y + front.z * offset.z <= 0.0)
        return request;
    const mm_vec3_f64 origin = math_mat4_f64_translation(frame);
    const void* owner = target_character != nullptr ? static_cast<const void*>(target_character->owner_record)
                                                    : static_cast<const void*>(target_creature->record);
    mm_queue<mm_physics_ray_hit> hits;
    // Gathers the hits along the ray instead of stopping at the first, so a body in between does
    // not hide the target.
    physics.ray_cast_all({origin, target_position}, hits, 0x7f, 0xff);
    bool bitten = false;
    for (const mm_physics_ray_hit& hit : hits)
    {
        const double hx = hit.point.x - origin.x;
        const double hz = hit.point.z - origin.z;
        // Reach grows with size: at size 2 a hit must lie within 0.8 on the ground plane and have
        // a squared distance under 4. Without user data a hit cannot be matched to an owner.
        if (hx * hx + hz * hz >= double(0.4f * size) * double(0.4f * size) || hit.squared_distance >= size * size ||
            hit.object == nullptr || hit.object->get_user_data() == nullptr)
            continue;
        const auto* user = static_cast<const physics_user_record*>(hit.object->get_user_data());
        if (owner != nullptr && user->owner == owner)
        {
            bitten = true;
            break;
        }
    }
    if (!bitten)
        return request;

    // The bite.
    state_counter = 0;
    if (host)
    {
        // A strength of 0.5 gives 12.5 and 3.0 gives 75; without a type row the bite does 0.
        const float damage = 25.0f * (type_info != nullptr ? type_info->strength : 0.0f);
        const double length = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
        // A zero length cannot be divided by, so the push then goes along x.
        const mm_vec3 n = length > 0.0 ? mm_vec3{float(offset.x / length), float(offset.y / length),
                                                  float(offset.z / length)}
                                        : mm_vec3{1.0f, 0.0f, 0.0f};
        const mm_vec3 force = {10000.0f * n.x, 10000.0f * n.y, 10000.0f * n.z};
        const mm_vec3 at = {float(-offset.x), float(-offset.y), float(-offset.z)};
        if (target_character == nullptr)
        {
            if (target_creature->body != nullptr)
                physics.apply_impulse(target_creature->body, force, at, true);
            if (peers != nullptr)
                peers->push_damage_character(target_id, damage, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        }
        else if (!has_type_flag(creature_flag_drags_victim))
        {
            if (target_character->capsule != nullptr)
                physics.apply_impulse(target_character->capsule, force, at, true);
            if (peers != nullptr)
                peers->push_damage_character(target_id, damage, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        }
        else if (peers != nullptr)
        {
            // A kind that drags does no damage at the bite itself; the held-victim branch deals it
            // on later ticks.
            peers->push_set_animal_dragging(object_id, target_id, true);
        }
        play_alarm_call();
    }
    return request;
}
