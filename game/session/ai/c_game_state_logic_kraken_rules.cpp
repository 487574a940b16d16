/*
 * Advances the kraken by one call of a state machine: 0 wanders, 1 circles a vehicle, 2 charges
 * it, 3 grabs and bites, 4 drags, 5 swims near the sea floor. update_kraken counts the shared
 * state_timer down, lets heavy damage force state 5, runs the step for the current state, then
 * applies island avoidance and sends the state. States 0, 1 and 5 act only when the timer is zero,
 * while 2, 3 and 4 run on every call. The prey is held in target_vehicle_id and looked up again in
 * each step that needs it, since the vehicle may be gone.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/ai/sea_animal_rule_tick.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>

// The host's kraken: it hunts vehicles like a megalodon, but grabs them with its arm, bites
// them again and again while it has time, roars, and lets go and sinks back when hurt.

namespace
{

constexpr float kraken_hurt_limit = 500.0f;
// Starting again from below zero spaces out the retreats: the meter has to climb by more than 1500
// to pass the limit of 500 once more.
constexpr float kraken_hurt_reset = -1000.0f;
constexpr uint32_t sound_death_first = 141;
constexpr uint32_t sound_attack_first = 143;
constexpr double vehicle_range = 5000.0;
constexpr uint32_t grab_timer = 3600;
// With this much time left a bite only bites; with less it starts the drag.
constexpr uint32_t bite_again_timer = 200;
constexpr float kraken_bite_strength = 15000.0f;

uint32_t attack_sound()
{
    // A draw of 3 gives sound 146; the ids from 143 up follow directly on the two death sounds,
    // 141 and 142.
    return sound_attack_first + uint32_t(sea_animal_rule_tick::draw_mod(4));
}

// The length of the kraken's arm segment; 0 when it has none.
float arm_length(const c_scene_object_animal& animal)
{
    // The arm is the limb whose body is the very object held in body_body; the cast to the base
    // type lets the two pointers be compared.
    for (const kraken_limb& limb : animal.limbs.limbs)
        if (limb.body != nullptr && static_cast<const mm_physics_scene_object*>(limb.body) == animal.limbs.body_body)
            return limb.body->height;
    return 0.0f;
}

void kraken_wander(sea_animal_rule_tick& tick)
{
    c_scene_object_animal& animal = tick.animal;
    tick.wander(tick.terrain_height(), -8.0f * tick.s);
    animal.state_timer = uint32_t(sea_animal_rule_tick::draw_mod(8) + 2) * 60;
    tick.widen_circle();
    // The kraken has no switch of its own here: with the megalodon setting off it goes on
    // wandering and takes no prey.
    if (game_settings_get_difficulty_settings().megalodon)
    {
        if (const uint32_t vehicle = tick.random_vehicle(); vehicle != 0)
        {
            animal.target_vehicle_id = vehicle;
            // The wander timer set above still has to run out before the first circling step, so
            // the kraken finishes this leg of its course first.
            animal.behaviour_state = 1;
        }
    }
    tick.steer_toward(animal.target_position, 2.0f);
}

void kraken_circle(sea_animal_rule_tick& tick)
{
    c_scene_object_animal& animal = tick.animal;
    // Makes circling a step taken once in 60 calls; a grab chosen below replaces the value with
    // its own longer timer.
    animal.state_timer = 60;
    const c_vehicle_local_container_entry* vehicle = tick.live_vehicle(animal.target_vehicle_id);
    if (vehicle == nullptr)
        return tick.reset();
    const mm_vec3_f64 at = sea_animal_rule_tick::vehicle_position(*vehicle);
    if (math_vec3_f64_distance_squared(at, tick.position()) > vehicle_range * vehicle_range)
    {
        animal.target_vehicle_id = 0;
        animal.behaviour_state = 0;
        return;
    }
    tick.narrow_circle();
    // The one in ten is drawn per circling step, not per call, and only below the speed limit; of
    // those attacks one in four is a grab and the rest are charges.
    if (animal.swim_speed < 30.0f * tick.s && sea_animal_rule_tick::one_in(10))
    {
        if (sea_animal_rule_tick::one_in(4))
        {
            animal.behaviour_state = 3;
            animal.state_timer = grab_timer;
            tick.send_sound(attack_sound());
        }
        else
            animal.behaviour_state = 2;
    }
    tick.circle_vehicle(at, double(-8.0f * tick.s));
}

void kraken_grab(sea_animal_rule_tick& tick)
{
    c_scene_object_animal& animal = tick.animal;
    // Time ran out without a drag, so the prey is dropped. Clearing sound_ready lets the sound go
    // out once until something sets the flag again.
    if (animal.state_timer == 0)
    {
        animal.target_character_id = 0;
        animal.target_vehicle_id = 0;
        animal.behaviour_state = 0;
        if (animal.limbs.mode == 2 && animal.limbs.sound_ready != 0)
        {
            animal.limbs.sound_ready = 0;
            tick.send_sound(attack_sound());
        }
        if (sea_animal_rule_tick::one_in(100))
            animal.behaviour_state = 5;
        return;
    }
    // This comes on top of the count in update_kraken, so the timer falls by two per call in this
    // state and 3600 lasts about 1800 calls.
    --animal.state_timer;
    const c_vehicle_local_container_entry* vehicle = tick.live_vehicle(animal.target_vehicle_id);
    if (vehicle == nullptr)
        return tick.reset();
    const mm_vec3_f64 at = sea_animal_rule_tick::vehicle_position(*vehicle);
    // While the cooldown runs the bite test is skipped, but the kraken still steers after the
    // vehicle at the end of the method.
    if (animal.attack_cooldown > 0)
        --animal.attack_cooldown;
    else if (animal.limbs.body_body != nullptr)
    {
        // The bite starts at nine tenths of the arm, along the body's own y axis: a height of 10
        // puts the tip 9 units out.
        const mm_vec3_f64 tip = math_mat4_f64_transform_point(animal.limbs.body_body->transform,
                                                              {0.0, 0.9 * double(arm_length(animal)), 0.0});
        mm_vec3_f64 d;
        math_vec3_f64_sub(d, at, tip);
        math_vec3_f64_normalize(d);
        const mm_vec3 forward = tick.world_forward(true);
        if (double(forward.x) * d.x + double(forward.y) * d.y + double(forward.z) * d.z > 0.1)
        {
            // The reach grows with the animal: a size multiplier of 2 gives a ray 10 units long
            // from the tip towards the vehicle.
            const double length = 5.0 * double(animal.size_multiplier);
            const mm_vec3_f64 end{tip.x + d.x * length, tip.y + d.y * length, tip.z + d.z * length};
            uint32_t hit_vehicle = 0;
            uint32_t hit_body = 0;
            if (tick.ray_hits_vehicle_body(tip, end, hit_vehicle, hit_body))
            {
                tick.bite_hull(hit_vehicle, hit_body, tip, kraken_bite_strength);
                animal.attack_cooldown = uint32_t(sea_animal_rule_tick::draw_mod(2) + 1) * 60;
                // With 1000 left the kraken stays in state 3 and bites again after the cooldown;
                // with 198 left this bite turns into the drag.
                if (animal.state_timer >= bite_again_timer)
                    return;
                animal.behaviour_state = 4;
                tick.wander_to_drag();
                animal.state_timer = uint32_t(sea_animal_rule_tick::draw_mod(20) + 10) * 60;
                tick.send_dragging(hit_vehicle, true);
                tick.send_emp();
                tick.send_sound(attack_sound());
                return;
            }
        }
    }
    animal.target_position = {at.x, at.y + 2.0, at.z};
    tick.steer_toward(animal.target_position);
}

void kraken_drag(sea_animal_rule_tick& tick)
{
    c_scene_object_animal& animal = tick.animal;
    const c_vehicle_local_container_entry* vehicle = tick.live_vehicle(animal.target_vehicle_id);
    if (animal.state_timer == 0)
    {
        animal.behaviour_state = 1;
        // This leaves the speed under the 30 * s that kraken_circle tests before an attack.
        animal.swim_speed = 25.0f * tick.s;
        if (sea_animal_rule_tick::one_in(8))
            animal.behaviour_state = 5;
        // The release is sent only while the target vehicle still exists.
        if (vehicle != nullptr)
            tick.send_dragging(0, false);
    }
    if (vehicle != nullptr)
    {
        // The target follows the vehicle on every call of the drag, aimed 2 units above its
        // position.
        const mm_vec3_f64 at = sea_animal_rule_tick::vehicle_position(*vehicle);
        animal.target_position = {at.x, at.y + 2.0, at.z};
    }
    tick.steer_toward(animal.target_position, 6.0f);
}

void kraken_rise(sea_animal_rule_tick& tick)
{
    c_scene_object_animal& animal = tick.animal;
    const float g = tick.terrain_height();
    // The depth band starts just above the terrain and is capped at height 0: with a terrain
    // height of -100 and s of 1 it runs from -94 to -74.
    tick.wander(g + 5.0f + tick.s, std::min(0.0f, g + 25.0f + tick.s));
    animal.state_timer = uint32_t(sea_animal_rule_tick::draw_mod(5) + 5) * 60;
    tick.widen_circle();
    tick.steer_toward(animal.target_position, 2.0f);
    // Drawn once per leg, so the kraken may stay in this state for many legs before it hunts
    // again.
    if (sea_animal_rule_tick::one_in(10))
        animal.behaviour_state = 0;
}

} // namespace

void c_game_state_logic::update_kraken(mm_network_api& network, c_scene_object_animal& animal)
{
    sea_animal_rule_tick tick(*scene, network, animal);
    if (animal.state_timer > 0)
        --animal.state_timer;
    if (animal.died_this_tick != 0)
        tick.send_sound(sound_death_first + uint32_t(sea_animal_rule_tick::draw_mod(2)));
    if (animal.damage_meter > kraken_hurt_limit)
    {
        tick.send_sound(sound_death_first + uint32_t(sea_animal_rule_tick::draw_mod(2)));
        tick.send_dragging(0, false);
        animal.behaviour_state = 5;
        // A zero timer lets kraken_rise run in this same call instead of waiting for what the
        // broken-off state had left.
        animal.state_timer = 0;
        animal.damage_meter = kraken_hurt_reset;
    }
    switch (animal.behaviour_state)
    {
    case 0:
        if (animal.state_timer == 0)
            kraken_wander(tick);
        break;
    case 1:
        if (animal.state_timer == 0)
            kraken_circle(tick);
        break;
    case 2:
        tick.charge_vehicle(animal.target_vehicle_id);
        break;
    case 3:
        kraken_grab(tick);
        break;
    case 4:
        kraken_drag(tick);
        break;
    case 5:
        if (animal.state_timer == 0)
            kraken_rise(tick);
        break;
    default:
        break;
    }
    // Has to follow the switch: near an island it replaces the target and state that the step has
    // just chosen.
    steer_animal_from_island(animal);
    tick.send_state_if_changed();
}
