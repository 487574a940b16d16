/*
 * Works out one tick of harm and healing for a creature and stores the result in its record. Rates
 * per second gather in health_rate and fire_rate and flat damage in hit_damage, which other code
 * may also have filled since the last call. They are summed once into health, and the accumulators
 * are then zeroed. The steps after the sum depend on their order: the overkill cut needs health
 * before it is clamped, while the death, pain and broadcast tests need it after. creature_tick
 * calls this on the host, after it has counted the incapacitated ticks.
 */
#include "game/session/ai/creature_survival.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/session/characters/vitals_release_share.h"
#include "game/session/host/joined_peer_events.h"
#include "game/session/host/server_broadcasts_character.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/vehicles/vehicle_bounds_hold.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/world/characters/attachments/character_detach_all.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/environment/environment_queries.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr int32_t state_hurt = 7;
// The perception turns come every 64 ticks: a fire found on one burns for all of them.
constexpr float fire_turn_spacing = 64.0f;
constexpr float radiation_decay = -0.2f;
constexpr float forest_fire_reach = 60.0f;
constexpr float forest_fire_harms = 0.9f;
constexpr double vehicle_fire_margin = 3.0;
// Overkill can shorten the incapacitated count down to this value but no further; the rest runs
// off one tick at a time in creature_tick.
constexpr int32_t overkill_floor = 301;
// Pain sounds: kind 2 hurt, kind 1 the species' other cry; 40 to 79 ticks apart.
constexpr uint8_t sound_kind_pain = 2;
constexpr uint8_t sound_kind_other = 1;

// The worst burn at the point, in health a second: the world's fires, a forest fire raging
// within 60 m, and the fires of vehicles whose box (grown by 3 m) holds the point.
float fire_damage(const c_scene& world, const mm_vec3_f64& at)
{
    // Burns are negative rates, so the worst one is the minimum, and 0 means no fire reaches the
    // point. Fires do not add up across the three sources.
    float worst = 0.0f;
    for (const mm_shared_data<world_fire_source>& listed : world.sources.fires)
    {
        const world_fire_source* fire = listed.get();
        if (fire == nullptr || fire->lit == 0)
            continue;
        // The radius counts as at least 1, which also keeps the division below from dividing by
        // zero. With radius 2, magnitude 1 and the point 1 m away, c is 4 and d2 is 1, so the burn
        // is 0.75 * -20 = -15 health a second.
        const double c = double(std::max(fire->radius, 1.0f)) * double(std::max(fire->radius, 1.0f));
        const double d2 = math_vec3_f64_distance_squared(at, fire->position);
        if (d2 < c)
            worst = std::min(worst, float(1.0 - d2 / c) * fire->magnitude * -20.0f);
    }
    const float forest = world.trees.get_fire_intensity(at, forest_fire_reach);
    // Harm starts above the limit and grows from 0: an intensity of 1.0 gives -20 a second.
    if (forest > forest_fire_harms)
        worst = std::min(worst, (forest - forest_fire_harms) * -200.0f);
    float vehicles = 0.0f;
    bool near_vehicle_fire = false;
    for (const c_vehicle_local_container_entry* entry : world.vehicles.entries)
    {
        if (!entry->is_spawned() || !vehicle_bounds_hold(*entry->group, at, vehicle_fire_margin))
            continue;
        for (const c_scene_vehicle_body* body : entry->group->bodies)
            if (body != nullptr)
                body->fires.query_point(at, body->physics_object, body->center_of_mass, vehicles, near_vehicle_fire);
    }
    return std::min(worst, vehicles);
}

void cry_out(mm_network_api& session, c_scene_object_creature& creature)
{
    const creature_type_info* kind = creature.type_info;
    if (kind == nullptr)
        return;
    // The wait is set before the sound lists are looked at, so a species without sounds also waits
    // before the next try.
    creature.pain_sound_cooldown = 40 + uint32_t(mm_rand() % 40);
    const bool pain = kind->sounds_hurt.size() != 0;
    const mm_queue<uint32_t>& sounds = pain ? kind->sounds_hurt : kind->sounds_alarm;
    if (sounds.size() == 0)
        return;
    // The variant is drawn once, outside the loop over the peers, so they are all told to play the
    // same sound.
    const uint8_t variant = uint8_t(uint32_t(mm_rand()) % sounds.size());
    const uint8_t sound_kind = pain ? sound_kind_pain : sound_kind_other;
    for_each_joined_peer_events(session, [&](c_server_to_client_event_list& events) {
        events.push_play_creature_sfx(creature.object_id, sound_kind, variant);
    });
}

} // namespace

void creature_survival_update(c_game_state_logic& logic, mm_network_api& session, c_scene_object_creature& creature,
                              bool perception_turn)
{
    // The record must not be null here; creature_tick returns early when it is.
    dynamic_object_data& record = *creature.record;
    c_scene& world = *logic.scene;
    const mm_vec3_f64 at = math_mat4_f64_translation(creature.transform);
    // Seconds since the last tick, at 60 ticks a second. A network tick behind last_tick gives 0
    // instead of wrapping round to a huge unsigned number.
    const float dt = float(session.network_tick >= logic.last_tick ? session.network_tick - logic.last_tick : 0) / 60.0f;
    const float s = float(world.clock.get_rate());
    // Kept for the comparisons at the end. The incapacitated ticks were already counted for this
    // tick in creature_tick, so the plain count up or down does not cause a broadcast by itself.
    const float h0 = record.pseudo_health;
    const int32_t x0 = record.pseudo_incapacitated_ticks;
    const float o0 = record.pseudo_oxygen;

    // A healing seat (a bunk, a stretcher) mends, and clears radiation faster.
    float decay = radiation_decay;
    const c_scene_vehicle_component_seat* seat = creature.seat;
    if (record.pseudo_incapacitated_ticks > 0 && seat != nullptr && seat->damage == 0 && seat->definition != nullptr)
    {
        const float h = seat->definition->seat_health_per_sec;
        if (h > 0.0f || h0 > 0.0f)
        {
            // This replaces whatever health_rate held, so the losses further down must come after
            // it. A seat that gives 2 health a second makes the radiation decay -0.2 - 4 = -4.2 a
            // second.
            creature.health_rate = h;
            decay = radiation_decay - 2.0f * h;
        }
    }

    // fire_rate is zeroed at the end of the tick, so the burn of 64 ticks is charged at once. A
    // burn of -15 becomes -960, which costs 16 health over one tick of 1/60 s at clock rate 1.
    if (perception_turn)
        creature.fire_rate += fire_damage(world, at) * fire_turn_spacing;

    float oxygen_rate = 0.0f;
    if (!creature.has_type_flag(creature_flag_swimmer))
    {
        // This tests the oxygen left by the previous tick; the new value is added further down.
        if (record.pseudo_health > 0.0f && record.pseudo_oxygen <= 0.0f)
            creature.health_rate -= 10.0f;
        // At clock rate 1 a full 100 of oxygen lasts ten seconds under water and comes back in
        // two.
        oxygen_rate = creature.submersion > 0.95f ? -10.0f : 50.0f;
    }

    const float dose = environment_get_radiation(at, world.sources, creature.water_compartment);
    record.pseudo_radiation = std::clamp(record.pseudo_radiation + (dose + decay) * dt * s, 0.0f, 100.0f);
    // The loss grows with the stored radiation: 50 costs 0.5 health a second, and 10 or less costs
    // nothing.
    if (record.pseudo_radiation > 10.0f)
        creature.fire_rate -= record.pseudo_radiation * 0.01f;

    if (!creature.has_type_flag(creature_flag_swimmer))
    {
        const double level = creature.water_level_override ? double(creature.water_level)
                                                           : world.ocean.get_surface_height(at);
        // Pressure starts 20 m below the surface and is full at 70 m. At 45 m k is 0.5, which
        // costs 5.25 health a second.
        const float k = float(std::clamp((level - at.y - 20.0) / 50.0, 0.0, 1.0));
        if (k > 0.0f)
            creature.health_rate -= k * 9.5f + 0.5f;
    }

    if (creature.impact_cooldown > 0)
        --creature.impact_cooldown;
    const float threshold = creature.seat != nullptr ? 50.0f : 12.0f;
    const mm_vec3 dv{creature.velocity.x - creature.velocity_previous.x, creature.velocity.y - creature.velocity_previous.y,
                     creature.velocity.z - creature.velocity_previous.z};
    // A jolt is the change of velocity since the previous tick, so steady speed, however high,
    // does no harm.
    const float jolt = std::sqrt(dv.x * dv.x + dv.y * dv.y + dv.z * dv.z);
    if (jolt > threshold && creature.impact_cooldown == 0)
    {
        creature.impact_cooldown = 10;
        // The strength is rounded to steps of 0 to 10. Out of a seat, a jolt of 21 gives 9 / 18 =
        // 0.5 and n = 5, so the rate is 5.5 * 600 = 3300. The factor 60 offsets dt, making that 55
        // health over one tick at clock rate 1.
        const float n = std::floor(std::clamp((jolt - threshold) / (30.0f - threshold), 0.0f, 1.0f) * 10.0f + 0.5f);
        creature.health_rate -= (n * 0.9f + 1.0f) * 10.0f * 60.0f;
    }

    // hit_damage is an amount, not a rate, so it is not scaled by time.
    record.pseudo_health += (creature.health_rate + creature.fire_rate) * dt * s + creature.hit_damage;
    record.pseudo_oxygen += oxygen_rate * dt * s;
    // Pending healing is skipped at 0 or below, so it cannot bring back a creature that this tick
    // has killed.
    if (record.pseudo_health > 0.0f)
        record.pseudo_health += vitals_release_share(record.pseudo_health_factor);
    // Health may still be negative here, and each point below zero takes 100 ticks off. At -3
    // health, 1000 ticks become 700. After the clamp below, the excess would be lost.
    if (record.pseudo_health <= 0.0f && record.pseudo_incapacitated_ticks > overkill_floor)
        record.pseudo_incapacitated_ticks =
            std::max(overkill_floor, record.pseudo_incapacitated_ticks +
                                         int32_t(std::floor(record.pseudo_health * 100.0f + 0.5f)));
    record.pseudo_health = std::clamp(record.pseudo_health, 0.0f, record.pseudo_max_health);
    record.pseudo_oxygen = std::clamp(record.pseudo_oxygen, 0.0f, 100.0f);

    // Comparing with previous_health makes this run on the tick of the death and not again while
    // the creature stays dead.
    if (creature.previous_health > 0.0f && record.pseudo_health <= 0.0f)
    {
        creature_detach_all(world.physics, creature);
        if (creature.has_type_flag(creature_flag_zombie))
            record.pseudo_incapacitated_ticks = 0;
    }
    // The record reads dead (to the scripts too) once its incapacitated ticks reach 0.
    creature.is_alive = record.pseudo_health > 0.0f;
    // Taken after healing and clamping, so harm that healing made up for within the tick does not
    // count as damage.
    const bool damaged = record.pseudo_health < h0;
    record.pseudo_damaged = damaged;
    if (creature.pain_sound_cooldown > 0)
        --creature.pain_sound_cooldown;
    if (damaged && creature.pain_sound_cooldown == 0)
        cry_out(session, creature);
    if (damaged && !creature.has_type_flag(creature_flag_zombie))
        creature.set_behaviour_state(state_hurt);

    creature.previous_health = record.pseudo_health;
    creature.health_rate = 0.0f;
    creature.fire_rate = 0.0f;
    creature.hit_damage = 0.0f;
    // Oxygen changes on many ticks in a row, so a change in oxygen alone waits until the sync
    // countdown is at 0; health and incapacitated ticks go out at once.
    if (record.pseudo_health != h0 || record.pseudo_incapacitated_ticks != x0 ||
        (logic.vitals_sync_countdown == 0 && record.pseudo_oxygen != o0))
        server_broadcast_character_health(session, record.id, damaged, record.pseudo_health,
                                          record.pseudo_incapacitated_ticks, record.pseudo_oxygen, record.pseudo_temp);
}
