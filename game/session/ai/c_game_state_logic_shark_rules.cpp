/*
 * Advances a shark or megalodon by one call of a state machine: 0 and 5 wander, 1 circles, 2
 * charges, 3 bites, 4 drags. update_shark counts the shared state_timer down, applies the changes
 * forced by a grabbed character or shallow water, then runs the step for the state and sends the
 * result. Both kinds share the wander, attack choice and drag, but have their own circle, charge
 * and bite. Both keep their prey in target_character_id, which holds an object id for a shark and
 * a vehicle id for a megalodon, so the id must be looked up by kind.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/ai/sea_animal_rule_tick.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/characters/attachments/e_character_attachment_state.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>

// The host's sharks and megalodons: wander, pick prey (swimmers for a shark, vehicles for a
// megalodon), circle it ever closer, charge, bite and drag.

namespace
{

constexpr double prey_range = 1000.0;
constexpr double vehicle_range = 5000.0;
// Used for circling only: there prey at 0.005 is given up, while the search and the chase accept
// any submersion above zero.
constexpr float out_of_water = 0.01f;
constexpr float megalodon_shallow_floor = -15.0f;
// Renewed on each call while the prey is in the water, so prey that climbs out is still remembered
// for about 240 calls.
constexpr uint32_t charge_timer = 240;
constexpr uint32_t megalodon_bite_timer = 3600;
constexpr float megalodon_bite_strength = 10000.0f;
// An eighth of a full turn, 45 degrees in radians.
constexpr double circle_turn = 0.78539816339744830962;

// Such a character is not passed over as prey, but a charge does not count as having reached it
// and a bite does not start a drag.
bool is_carried_or_riding(const c_scene_object_character& character)
{
    return character.attachment_state == character_attachment_being_carried ||
           character.attachment_state == character_attachment_held;
}

// Anything that is neither character nor creature counts as out of the water, which makes the
// callers give it up.
float submersion_of(c_scene_object& object)
{
    if (c_scene_object_character* character = object.as_character())
        return character->submersion;
    if (c_scene_object_creature* creature = object.as_creature())
        return creature->submersion;
    return 0.0f;
}

// The first swimmer of the store (a character, or a living creature while `creatures`)
// nearer than `range`; 0 when none.
uint32_t first_swimmer_within(const sea_animal_rule_tick& tick, double range, bool creatures)
{
    const mm_vec3_f64 at = tick.position();
    // The result is the first match in store order, not the nearest: with swimmers at 900 and 50
    // units, the one at 900 wins if its record comes first.
    for (const dynamic_object_data* record : tick.world.dynamic_objects.records)
    {
        const bool character = record->type == dynamic_object_type_character;
        const bool creature = creatures && record->type == dynamic_object_type_creature;
        if (!character && !creature)
            continue;
        // A record can be there without a live object, and only the live object has the position
        // and submersion needed below.
        c_scene_object* live = tick.world.dynamic_objects.find_live_object(record->id);
        if (live == nullptr)
            continue;
        // The health test applies to creatures alone; a character needs only to be in the water.
        if (character ? live->as_character() == nullptr || live->as_character()->submersion <= 0.0f
                      : live->as_creature() == nullptr || live->as_creature()->submersion <= 0.0f ||
                            record->pseudo_health <= 0.0f)
            continue;
        if (math_vec3_f64_distance_squared(math_mat4_f64_translation(live->transform), at) < range * range)
            return record->id;
    }
    return 0;
}

// The point `radius` from `centre` toward `from`, turned about the vertical by `angle`.
mm_vec3_f64 around(const mm_vec3_f64& centre, const mm_vec3_f64& from, double angle, float radius)
{
    mm_vec3_f64 d;
    math_vec3_f64_sub(d, from, centre);
    math_vec3_f64_normalize(d);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Only x and z turn, the height part stays. With the centre at the origin, a start at (10, 0,
    // 0), 45 degrees and a radius of 20, the result is about (14.1, 0, -14.1).
    const mm_vec3_f64 turned{d.x * c + d.z * s, d.y, d.z * c - d.x * s};
    return {centre.x + turned.x * radius, centre.y + turned.y * radius, centre.z + turned.z * radius};
}

// Heads at prey still in the water; prey out of it is given up once the timer runs out.
void follow_prey(sea_animal_rule_tick& tick, const mm_vec3_f64& at, float submersion)
{
    if (submersion > 0.0f)
    {
        tick.animal.target_position = at;
        tick.steer_toward(at);
        tick.animal.state_timer = charge_timer;
    }
    else if (tick.animal.state_timer == 0)
        tick.reset();
}

void shark_wander(sea_animal_rule_tick& tick, bool megalodon)
{
    c_scene_object_animal& animal = tick.animal;
    // States 0 and 5 both come here on every call, so this keeps the course until the timer ends.
    if (animal.state_timer != 0)
        return;
    tick.wander(tick.terrain_height(), -0.5f * tick.s);
    animal.state_timer = uint32_t(sea_animal_rule_tick::draw_mod(8) + 2) * 60;
    tick.widen_circle();
    const game_settings::difficulty& settings = game_settings_get_difficulty_settings();
    // The two kinds hunt under separate difficulty settings; with its own one off, an animal just
    // wanders.
    if (!megalodon && settings.sharks)
    {
        if (const uint32_t prey = first_swimmer_within(tick, prey_range, true); prey != 0)
        {
            animal.target_character_id = prey;
            // The wander timer is left as it is, so circling begins only when this leg is over: up
            // to then the animal keeps its wandering course.
            animal.behaviour_state = 1;
        }
    }
    else if (megalodon && animal.behaviour_state == 0 && settings.megalodon)
    {
        if (const uint32_t vehicle = tick.random_vehicle(); vehicle != 0)
        {
            // From here on the id names a vehicle, so the other megalodon steps look it up with
            // live_vehicle and not in the object store.
            animal.target_character_id = vehicle;
            animal.behaviour_state = 1;
        }
    }
    tick.steer_toward(animal.target_position, 2.0f);
}

// From the circle, one in ten: one in four the bite (`bite_timer` when non-zero), else the charge.
void maybe_attack(sea_animal_rule_tick& tick, uint32_t bite_timer)
{
    // The speed test comes first, so no draw is made while the animal is too fast: with s of 2 it
    // must be below 60.
    if (tick.animal.swim_speed >= 30.0f * tick.s || !sea_animal_rule_tick::one_in(10))
        return;
    if (sea_animal_rule_tick::one_in(4))
    {
        tick.animal.behaviour_state = 3;
        // A shark passes 0 and keeps the 60 that update_shark set; a megalodon gets 3600 for its
        // longer hunt.
        if (bite_timer != 0)
            tick.animal.state_timer = bite_timer;
    }
    else
        tick.animal.behaviour_state = 2;
}

void shark_circle(sea_animal_rule_tick& tick)
{
    c_scene_object_animal& animal = tick.animal;
    c_scene_object* prey = tick.world.dynamic_objects.find_live_object(animal.target_character_id);
    // The id may by now lead to nothing, or to an object of another sort; both end the hunt.
    if (prey == nullptr || (prey->as_character() == nullptr && prey->as_creature() == nullptr))
        return tick.reset();
    const mm_vec3_f64 at = math_mat4_f64_translation(prey->transform);
    if (math_vec3_f64_distance_squared(at, tick.position()) > prey_range * prey_range ||
        submersion_of(*prey) < out_of_water)
        return tick.reset();
    tick.narrow_circle();
    // Even if this picks an attack, the rest of the step still sets a circling target; the new
    // state acts from the next call.
    maybe_attack(tick, 0);
    bool negated = false;
    const mm_vec3 side = tick.side_vector(at, negated);
    // The swim speed doubles as the circle's radius, so a slower shark swims closer to its prey.
    const float r = animal.swim_speed;
    animal.target_position = {at.x + side.x * r, at.y + side.y * r, at.z + side.z * r};
    // Keeps the target under the surface when the prey floats high: with s of 2 it is never above
    // -1.
    animal.target_position.y = std::min(animal.target_position.y, double(-0.5f * tick.s));
    // Once the shark is within 5 * s of its target there is nothing left to swim to, so the target
    // moves 45 degrees on around the prey. The sign follows the side that side_vector chose.
    if (math_vec3_f64_distance_squared(tick.position(), animal.target_position) <
        double(5.0f * tick.s) * double(5.0f * tick.s))
        animal.target_position = around(at, tick.position(), negated ? circle_turn : -circle_turn, r);
    tick.steer_toward(animal.target_position);
}

void megalodon_circle(sea_animal_rule_tick& tick)
{
    c_scene_object_animal& animal = tick.animal;
    const c_vehicle_local_container_entry* vehicle = tick.live_vehicle(animal.target_character_id);
    if (vehicle == nullptr)
        return tick.reset();
    const mm_vec3_f64 at = sea_animal_rule_tick::vehicle_position(*vehicle);
    // A vehicle is followed five times as far as a swimmer, 5000 units against 1000.
    if (math_vec3_f64_distance_squared(at, tick.position()) > vehicle_range * vehicle_range)
        return tick.reset();
    tick.narrow_circle();
    maybe_attack(tick, megalodon_bite_timer);
    tick.circle_vehicle(at, double(-0.5f * tick.s));
}

void shark_charge(sea_animal_rule_tick& tick)
{
    c_scene_object_animal& animal = tick.animal;
    c_scene_object* prey = tick.world.dynamic_objects.find_live_object(animal.target_character_id);
    if (prey == nullptr)
        return tick.reset();
    c_scene_object_character* character = prey->as_character();
    if (character == nullptr)
    {
        // The chase below is for characters only. With a creature as prey the state waits for the
        // timer to run out and then ends.
        if (animal.state_timer == 0)
            tick.reset();
        return;
    }
    const mm_vec3_f64 at = math_mat4_f64_translation(prey->transform);
    const double reach = 10.0 * double(tick.s);
    // A close pass ends the charge without a bite. With s of 2 the mouth has to come within 20
    // units, and the next swimmer is sought within 500.
    if (!is_carried_or_riding(*character) && math_vec3_f64_distance_squared(at, tick.mouth(2.0f)) < reach * reach)
    {
        const uint32_t next = first_swimmer_within(tick, 250.0 * double(tick.s), false);
        // The same character can be found again, as the search does not exclude it. When nobody is
        // near, the old id stays but state 0 starts a new wander.
        animal.target_character_id = next != 0 ? next : animal.target_character_id;
        animal.behaviour_state = next != 0 ? 1 : 0;
        // Zero lets the circle or the wander start on the next call.
        animal.state_timer = 0;
        return;
    }
    follow_prey(tick, at, character->submersion);
}

void megalodon_charge(sea_animal_rule_tick& tick)
{
    tick.charge_vehicle(tick.animal.target_character_id);
}

void shark_bite(sea_animal_rule_tick& tick)
{
    c_scene_object_animal& animal = tick.animal;
    c_scene_object* prey =
        animal.target_character_id != 0 ? tick.world.dynamic_objects.find_live_object(animal.target_character_id)
                                        : nullptr;
    if (prey == nullptr)
        return tick.reset();
    const mm_vec3_f64 at = math_mat4_f64_translation(prey->transform);
    const double reach = double(tick.s);
    // Far tighter than the charge, s instead of 10 * s, because here contact has to be made.
    if (math_vec3_f64_distance_squared(at, tick.mouth(2.0f * tick.s)) < reach * reach)
    {
        c_scene_object_character* character = prey->as_character();
        if (character != nullptr && !is_carried_or_riding(*character))
        {
            // A bitten character is dragged at once, for (draw + 2) * 60 calls: a draw of 8 gives
            // 600.
            animal.behaviour_state = 4;
            tick.wander_to_drag();
            animal.state_timer = uint32_t(sea_animal_rule_tick::draw_mod(18) + 2) * 60;
            tick.send_dragging(animal.target_character_id, true);
            return;
        }
        if (prey->as_creature() != nullptr)
        {
            // A creature is hurt instead of dragged, and the state stays 3, so it is bitten again
            // on the next call that finds it in reach.
            tick.send_damage(animal.target_character_id);
            return;
        }
    }
    // Reached when the mouth is too far away or the character is carried or held; the shark then
    // keeps after it.
    follow_prey(tick, at, submersion_of(*prey));
}

void megalodon_bite(sea_animal_rule_tick& tick)
{
    c_scene_object_animal& animal = tick.animal;
    // This comes on top of the count in update_shark, so the timer falls by two per call and 3600
    // lasts about 1800 calls.
    if (animal.state_timer > 0)
        --animal.state_timer;
    if (animal.state_timer == 0)
    {
        tick.reset();
        // Drawn after reset(), so that the reset cannot overwrite the state chosen here.
        if (sea_animal_rule_tick::one_in(20))
            animal.behaviour_state = 5;
        return;
    }
    const c_vehicle_local_container_entry* vehicle = tick.live_vehicle(animal.target_character_id);
    if (vehicle == nullptr)
        return tick.reset();
    const mm_vec3_f64 at = sea_animal_rule_tick::vehicle_position(*vehicle);
    const mm_vec3 forward = tick.world_forward();
    // The head lies ahead of the animal's position in proportion to its size: a type scale of 3
    // and a multiplier of 2 give 13.2 units.
    const double head_length = 2.2 * double(animal.type_scale) * double(animal.size_multiplier);
    const mm_vec3_f64 position = tick.position();
    const mm_vec3_f64 head{position.x + forward.x * head_length, position.y + forward.y * head_length,
                           position.z + forward.z * head_length};
    mm_vec3_f64 d;
    math_vec3_f64_sub(d, at, head);
    math_vec3_f64_normalize(d);
    // The vehicle has to be well in front, within about 53 degrees of a unit forward vector; the
    // kraken's limit of 0.1 is much wider.
    if (double(forward.x) * d.x + double(forward.y) * d.y + double(forward.z) * d.z > 0.6)
    {
        // The ray is very short, 0.3 units at a multiplier of 2, so the head has to be almost
        // touching the hull.
        const double length = 0.15 * double(animal.size_multiplier);
        const mm_vec3_f64 end{head.x + d.x * length, head.y + d.y * length, head.z + d.z * length};
        uint32_t hit_vehicle = 0;
        uint32_t hit_body = 0;
        if (tick.ray_hits_vehicle_body(head, end, hit_vehicle, hit_body))
        {
            // Unlike the kraken, which bites repeatedly first, the megalodon goes into the drag
            // with its first hit.
            animal.behaviour_state = 4;
            tick.wander_to_drag();
            animal.state_timer = uint32_t(sea_animal_rule_tick::draw_mod(10) + 5) * 60;
            tick.send_dragging(hit_vehicle, true);
            tick.send_emp();
            tick.bite_hull(hit_vehicle, hit_body, head, megalodon_bite_strength);
            return;
        }
    }
    // Without a hit it keeps closing in, aiming 2 units above the vehicle's position.
    animal.target_position = {at.x, at.y + 2.0, at.z};
    tick.steer_toward(animal.target_position);
}

void shark_drag(sea_animal_rule_tick& tick, bool megalodon)
{
    c_scene_object_animal& animal = tick.animal;
    if (animal.state_timer == 0)
    {
        animal.behaviour_state = 1;
        // Below the 30 * s that maybe_attack asks for, so the speed is no bar to another attack
        // when circling resumes.
        animal.swim_speed = 25.0f * tick.s;
        if (megalodon && sea_animal_rule_tick::one_in(4))
            animal.behaviour_state = 5;
        // The release is sent only while the prey exists, and the id has to be looked up in the
        // place that fits the kind.
        const bool exists = megalodon ? tick.live_vehicle(animal.target_character_id) != nullptr
                                      : tick.world.dynamic_objects.find_live_object(animal.target_character_id) !=
                                            nullptr;
        if (exists)
            tick.send_dragging(0, false);
    }
    // The target is not refreshed here, unlike in kraken_drag: the animal pulls towards the point
    // that was set before.
    tick.steer_toward(animal.target_position, 6.0f);
}

} // namespace

void c_game_state_logic::update_shark(mm_network_api& network, c_scene_object_animal& animal)
{
    sea_animal_rule_tick tick(*scene, network, animal);
    const bool megalodon = animal.is_megalodon();
    if (animal.state_timer > 0)
        --animal.state_timer;
    // A character already attached to the animal forces the drag from whatever state it was in.
    // The test for state 4 keeps the timer from being drawn anew on each call.
    if (animal.grabbed_character != nullptr && animal.behaviour_state != 4)
    {
        animal.behaviour_state = 4;
        animal.state_timer = uint32_t(sea_animal_rule_tick::draw_mod(9) + 1) * 60;
        const dynamic_object_data* rider = animal.grabbed_character->owner_record;
        // Without an owner record the id becomes 0, and no old prey is left as the target.
        animal.target_character_id = rider != nullptr ? rider->id : 0;
    }
    // Placed before the switch so that the megalodon breaks off in the same call: a terrain height
    // of -10 sends it away, -20 does not.
    if (megalodon && animal.behaviour_state != 5 && tick.terrain_height() > megalodon_shallow_floor)
        animal.behaviour_state = 5;

    switch (animal.behaviour_state)
    {
    case 0:
    case 5:
        shark_wander(tick, megalodon);
        break;
    case 1:
        if (animal.state_timer == 0)
        {
            // Set before the step because the step may change it: a megalodon's bite puts 3600
            // here, which would be lost the other way round.
            animal.state_timer = 60;
            megalodon ? megalodon_circle(tick) : shark_circle(tick);
        }
        break;
    case 2:
        megalodon ? megalodon_charge(tick) : shark_charge(tick);
        break;
    case 3:
        megalodon ? megalodon_bite(tick) : shark_bite(tick);
        break;
    case 4:
        shark_drag(tick, megalodon);
        break;
    default:
        break;
    }
    // Only the megalodon avoids islands, so a shark can follow swimmers close to the shore.
    if (megalodon)
        steer_animal_from_island(animal);
    tick.send_state_if_changed();
}
