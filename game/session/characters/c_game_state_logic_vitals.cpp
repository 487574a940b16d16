/*
 * Works out once per tick how a character's surroundings and injuries change its health, breath,
 * warmth, dryness and radiation. The causes add up in one health rate per second, negative when it
 * hurts, which is applied to the record near the end. The changed values then go to the other
 * peers, and blood, death, the death screen and the local player's HUD follow from them. The hurt
 * inputs that other code left on the character are used up and cleared last, so each section must
 * run before that reset.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/appliers/blood_level.h"
#include "game/session/characters/character_vitals_sources.h"
#include "game/session/characters/vitals_release_share.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_is_death_screen.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_health_ui.h"
#include "game/session/host/server_broadcasts_character.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/world/characters/attachments/character_detach_all.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/effects/e_particle_effect_type.h"
#include "game/world/environment/environment_queries.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>

namespace
{

// The vitals wait this long after a spawn, so a character placed into the world is not
// hurt by the fall onto it.
constexpr uint32_t vitals_start_ticks = 60;
// The world runs at one tick per tick; every rate is also scaled by this.
constexpr float world_time_multiplier = 1.0f;

constexpr uint32_t outfit_diving_equipment = 1;
constexpr uint32_t outfit_firefighter = 2;
constexpr uint32_t outfit_scuba = 3;
constexpr uint32_t outfit_thermal = 5;
constexpr uint32_t outfit_hazmat = 29;

// Bits of the record's pseudo_debuffs. Each bit named here is set or cleared anew by every full
// update, so none outlives its cause; other bits pass through unchanged.
constexpr uint32_t debuff_burning = 0x1;
constexpr uint32_t debuff_suffocating = 0x2;
constexpr uint32_t debuff_wet = 0x4;
constexpr uint32_t debuff_cold = 0x8;
constexpr uint32_t debuff_pressure = 0x10;
constexpr uint32_t debuff_freezing = 0x20;
constexpr uint32_t debuff_near_heat = 0x40;
constexpr uint32_t debuff_irradiated = 0x400;

// A seat of this pose holds a body that is down upright (a stretcher); it does not fall.
constexpr int32_t seat_pose_holds_the_dying = 3;
// The bank's three hurt sounds.
constexpr uint32_t hurt_sound_first = 54;
constexpr float forest_fire_reach = 60.0f;

bool is_diving_outfit(uint32_t item)
{
    // The suits with their own air, which also slow the loss of warmth in water.
    return item == outfit_diving_equipment || item == outfit_scuba;
}

} // namespace

void c_game_state_logic::character_vitals_update(const c_application_data* application, mm_platform_base& platform,
                                                 mm_network_api& session, c_scene_object_character& character,
                                                 c_event_logic_to_game_queue& events)
{
    dynamic_object_data* record = character.owner_record;
    if (record == nullptr || record->time_alive <= vitals_start_ticks)
        return;
    c_scene& world = *scene;
    // Seconds since the last tick at 60 ticks per second: two ticks give 0.033. A network tick
    // behind last_tick gives 0, where the unsigned subtraction would wrap to a huge step.
    const float dt = float(session.network_tick >= last_tick ? session.network_tick - last_tick : 0) / 60.0f;
    const float step = world_time_multiplier * dt;
    const float health_at_entry = record->pseudo_health;
    const int32_t ticks_at_entry = record->pseudo_incapacitated_ticks;
    const float oxygen_at_entry = record->pseudo_oxygen;
    const float warmth_at_entry = record->pseudo_temp;
    // A negative value means no update has run yet. Starting from the present health keeps a
    // character that begins at zero from being taken for one that died this tick.
    if (character.previous_health < 0.0f)
        character.previous_health = health_at_entry;
    c_inventory_item& outfit = record->inventory_data.slots[c_character_inventory::outfit_slot];
    const uint32_t outfit_item = outfit.item;
    const mm_vec3_f64 at = character.get_position();

    // A healing seat (a bunk, a stretcher) mends, and clears radiation faster.
    float rate = 0.0f;
    float decay = -0.2f;
    const c_scene_vehicle_component_seat* seat = character.seat;
    // Once the death clock has run out no seat mends. With time left, a seat with a positive rate
    // also raises a character from zero health.
    if (ticks_at_entry > 0 && seat != nullptr && seat->damage == 0 && seat->definition != nullptr)
    {
        const float h = seat->definition->seat_health_per_sec;
        if (h > 0.0f || health_at_entry > 0.0f)
        {
            rate = h;
            // Radiation falls by 0.2 per second by itself; a seat that mends 1 health per second
            // makes that 2.2.
            decay = -0.2f - 2.0f * h;
        }
    }

    // What hurt the character this tick.
    rate += character.impact_health_rate + character.burn_health_rate_a + character.attack_health_rate +
            character.burn_health_rate_b;
    // Blood is counted in health points lost this tick: an attack in full, an impact rate at a
    // tenth. The larger one counts, not the sum.
    float blood = std::max(std::fabs(character.impact_health_rate) * step * 0.1f,
                           std::fabs(character.attack_health_rate) * step);

    // Breath, and the suit's air under water.
    uint32_t debuffs = record->pseudo_debuffs;
    const bool suit_has_air = is_diving_outfit(outfit_item) && outfit.oxygen > 0.0f;
    if (health_at_entry > 0.0f && record->pseudo_oxygen <= 0.0f && !suit_has_air)
    {
        debuffs |= debuff_suffocating;
        // Assigned, not added, so a healing seat cannot outpace suffocation. The causes further
        // down still come on top.
        rate = -10.0f;
    }
    else
        debuffs &= ~debuff_suffocating;
    // Breath refills from empty in two seconds at 50 per second and lasts ten seconds under water
    // at -10. While the suit has air, the refill rate stays in force under water too.
    float oxygen_rate = 50.0f;
    if (character.submersion > 0.95f)
    {
        if (suit_has_air)
        {
            // Seconds that a full suit lasts: at 300 it loses a third of a percent per second, at
            // 1200 a twelfth.
            const float capacity = outfit_item == outfit_scuba ? 300.0f
                                   : outfit_item == outfit_diving_equipment ? 1200.0f
                                                                            : 10.0f;
            outfit.oxygen = std::clamp(outfit.oxygen - 100.0f / capacity * step, 0.0f, 100.0f);
            if (character.is_local)
                events.push_update_inventory_ui(record->inventory_data.get_held_slot_index(false),
                                                record->inventory_data.slots);
        }
        else
            oxygen_rate = -10.0f;
    }

    // Impacts: a sudden change of speed, vertical or along the ground.
    const mm_vec3& v = character.velocity;
    const mm_vec3& v0 = character.previous_velocity;
    // The sum compares horizontal speeds, not directions, so a turn at constant speed is no
    // impact. Horizontal change weighs half: losing 20 along the ground counts as 10, below the
    // threshold of 12.
    float change = std::max(std::fabs(v.y - v0.y),
                            0.5f * std::fabs(std::sqrt(v.x * v.x + v.z * v.z) - std::sqrt(v0.x * v0.x + v0.z * v0.z)));
    // Fully under water, a change above 3 is replaced by the present speed.
    if (character.submersion == 1.0f && change > 3.0f)
        change = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (character.impact_grace_ticks != 0)
        --character.impact_grace_ticks;
    // A seat or a ladder carries the body along with its vehicle, so it takes a much harder jolt
    // to hurt.
    const float threshold = character.seat != nullptr || character.ladder != nullptr ? 50.0f : 12.0f;
    if (change > threshold && character.impact_grace_ticks == 0)
    {
        // One collision can change the speed over several ticks; the pause makes it hurt once.
        character.impact_grace_ticks = 10;
        // The excess is rounded to tenths. On foot a change of 21 gives 9 / 18 = 0.5, so n is 5
        // and the damage 55; just above 12 it is 10, and from 30 on it is 100.
        const float n = std::floor(std::clamp((change - threshold) / (30.0f - threshold), 0.0f, 1.0f) * 10.0f + 0.5f);
        const float damage = (n * 0.1f * 9.0f + 1.0f) * 10.0f;
        // The rate is per second, so the factor of 60 makes a step of one tick take off the whole
        // damage.
        rate -= damage * 60.0f;
        blood = std::max(blood, damage * step);
    }

    // Fires: the world's, then the forest's.
    debuffs &= ~debuff_burning;
    bool burning = character.burn_health_rate_a != 0.0f || character.burn_health_rate_b != 0.0f;
    bool near_heat = false;
    float heat = 0.0f;
    for (const mm_shared_data<world_fire_source>& handle : world.sources.fires)
    {
        const world_fire_source* fire = handle.get();
        if (fire == nullptr)
            continue;
        // Squared distances save the root. The reach is at least 1, which also keeps the division
        // by c below from meeting zero.
        const double reach = std::max(double(fire->radius), 1.0);
        const double c = reach * reach;
        const double d2 = math_vec3_f64_distance_squared(at, fire->position);
        if (fire->lit != 0 && fire->magnitude > 0.01f)
        {
            // The limits are on squares: heat is felt to about 3.2 times the reach, and a
            // character catches fire within about 1.4 times.
            near_heat = near_heat || d2 < 10.0 * c;
            burning = burning || d2 < 2.0 * c;
        }
        // The strongest fire counts, so overlapping fires do not add up. With a reach of 2 and a
        // magnitude of 1, a character 1 away gets (1 - 1/4) * 20 = 15 health per second.
        if (d2 < c)
            heat = std::max(heat, float(1.0 - d2 / c) * fire->magnitude * 20.0f);
    }
    const float forest = world.trees.get_fire_intensity(at, forest_fire_reach);
    near_heat = near_heat || forest > 0.1f;
    burning = burning || forest > 0.8f;
    // Rises from 0 at an intensity of 0.9 to 20 per second at 1.0, and again competes with the
    // other fires instead of adding to them.
    if (forest > 0.9f)
        heat = std::max(heat, (forest - 0.9f) * 200.0f);
    const float fire_damage = heat * (outfit_item == outfit_firefighter ? 0.05f : 1.0f);
    rate -= fire_damage;
    // Closes a tenth of the gap to 1 per update, so the overlay nears full strength without
    // passing it.
    if (character.is_local && fire_damage > 0.0f)
        burn_overlay += (1.0f - burn_overlay) * 0.1f;
    if (burning)
        debuffs |= debuff_burning;

    // Heaters and other warm places.
    const float warmth_source = character_vitals_heat_source_at(world.sources, at);
    near_heat = near_heat || warmth_source > 0.01f || character.near_heat_input;

    // Dryness: water soaks, rain wets, fire and heat dry.
    float dryness = std::min(record->pseudo_dryness, (1.0f - character.submersion) * 100.0f);
    c_weather_sample weather;
    world.weather.sample_at_position(weather, at, false);
    const float air = world.weather.get_air_temperature(at);
    // Rain loses its effect in frost: at -2 degrees 60 percent of it still wets, at -5 and below
    // none.
    const float rain = weather.rain * (1.0f - std::min(std::max(-air, 0.0f), 5.0f) / 5.0f);
    float drying = 0.0f;
    if ((game_settings_get_season_flags() & game_settings::season_christmas) == 0 && rain > 0.1f &&
        !character.is_sheltered)
    {
        // Wetting grows with the square: rain of 0.55 takes 2.5 dryness per second, full rain 10.
        // Without it, dryness returns by at most 1 per second.
        const float wet = (rain - 0.1f) / 0.9f;
        drying = -10.0f * wet * wet;
    }
    else
        drying = std::clamp(100.0f - dryness, -1.0f, 1.0f);
    if (burning)
        drying += std::clamp(100.0f - dryness, -50.0f, 50.0f);
    else if (near_heat)
        drying += std::clamp(100.0f - dryness, -50.0f, 50.0f) * warmth_source;
    // The clamped differences above shrink as dryness nears 100, so drying eases out at the end.
    dryness = std::clamp(dryness + drying * step, 0.0f, 100.0f);
    if (dryness < 80.0f)
        debuffs |= debuff_wet;
    else
        debuffs &= ~debuff_wet;
    // Wetness starts where the wet bit does: 0 at a dryness of 80, 0.5 at 40 and 1 at 0.
    character.wetness = std::clamp((dryness - 80.0f) / -80.0f, 0.0f, 1.0f);

    // Warmth: it drifts towards the air's, slowly; water takes it faster.
    float ambient = environment_get_temperature(at, world.sources, world.ocean, world.weather, world.particles, false);
    if (outfit_item == outfit_thermal)
        ambient += 25.0f;
    // The most warmth that can be gained per second out of the water. Wetness scales it down, so a
    // soaked character does not warm up until it dries, unless it burns.
    float gain = outfit_item == outfit_thermal ? 0.2f : 0.1f;
    if (near_heat)
        gain = std::max(gain, 0.2f);
    gain *= 1.0f - character.wetness;
    // The fastest cooling in water: a full 5 of warmth lasts at least 100 seconds, or 250 in a
    // diving suit.
    const float floor = -0.05f * (is_diving_outfit(outfit_item) ? 0.4f : 1.0f);
    float warmth = record->pseudo_temp;
    // Warmth follows the difference to the ambient temperature, but within narrow limits. On land
    // it falls by at most 0.01 per second, so cooling from 5 to 0 takes at least 500 seconds.
    float warming = character.submersion > 0.0f ? std::min(std::max(ambient - warmth, floor), 0.25f)
                                                : std::min(std::max(ambient - warmth, -0.01f), gain);
    if (burning)
        warming += std::clamp(20.0f - warmth, -10.0f, 10.0f);
    // The range reaches slightly below zero, so a character chilled to -0.1 keeps freezing until
    // it has regained that much.
    warmth = std::clamp(warmth + warming * step, -0.1f, 5.0f);
    // Anything short of full warmth counts as cold; freezing starts at zero, where it also costs 1
    // health per second.
    debuffs = (debuffs & ~(debuff_cold | debuff_freezing | debuff_near_heat)) | (warmth < 5.0f ? debuff_cold : 0u) |
              (warmth <= 0.0f ? debuff_freezing : 0u) | (near_heat ? debuff_near_heat : 0u);
    character.chill = std::clamp((warmth - 5.0f) / -5.0f, 0.0f, 1.0f);
    if (warmth <= 0.0f)
        rate -= 1.0f;

    // Radiation, felt through the compartment the character is in.
    const float dose = environment_get_radiation(at, world.sources, character_vitals_compartment(world, character)) *
                       (outfit_item == outfit_hazmat ? 0.05f : 1.0f);
    // Radiation builds up only when the dose exceeds the decay: outside a healing seat, a dose of
    // 0.5 adds 0.3 per second.
    float radiation = std::clamp(record->pseudo_radiation + (dose + decay) * step, 0.0f, 100.0f);
    if (radiation > 10.0f)
    {
        debuffs |= debuff_irradiated;
        // Above 10, a hundredth of the level is lost in health per second: 0.5 at a level of 50.
        rate -= radiation * 0.01f;
    }
    else
        debuffs &= ~debuff_irradiated;

    // Depth: below the safe depth the pressure hurts.
    const mm_vec3_f64 view = character.get_view_position(character.first_person, true);
    // The surface is taken above the view position, so the depth is that of the eyes, not of the
    // feet. A character with its own water level uses that in place of the ocean's.
    const double water_level =
        character.water_level_override ? double(character.water_level) : world.ocean.get_surface_height(view);
    const double depth = water_level - view.y;
    const double safe = outfit_item == outfit_scuba ? 50.0 : outfit_item == outfit_diving_equipment ? 250.0 : 20.0;
    const float k = float(std::clamp((depth - safe) / 50.0, 0.0, 1.0));
    // The pressure starts at 0.5 health per second and reaches 10 at 50 below the safe depth.
    // Without a suit, at a depth of 45, k is 0.5 and the loss 5.25.
    const float pressure = k > 0.0f ? k * 9.5f + 0.5f : 0.0f;
    if (pressure > 0.0f)
        debuffs |= debuff_pressure;
    else
        debuffs &= ~debuff_pressure;

    // Apply.
    float health = record->pseudo_health + (rate - pressure) * step;
    float oxygen = record->pseudo_oxygen + oxygen_rate * step;
    // Hit damage is already in health points, so it is not scaled by the step.
    health -= character.hit_damage;
    // From here on the rate serves only the local player's effects; its sign tells whether this
    // tick hurt.
    rate = rate - pressure - character.hit_damage;
    // This share goes only to a character still above zero, so it cannot revive one.
    if (health > 0.0f)
        health += vitals_release_share(record->pseudo_health_factor);
    oxygen += vitals_release_share(character.oxygen_refill);

    // Damage to the dying shortens the wait for death; never below 301 ticks by it.
    int32_t ticks = record->pseudo_incapacitated_ticks;
    if (health <= 0.0f && ticks > 301)
    {
        const float scale = record->char_type == 0 ? 100.0f : 1000.0f;
        // Health is not clamped yet, so below zero it measures the excess damage. With 3600 ticks
        // left and health at -10, a character of type 0 drops to 2600, any other to the lower
        // limit of 301.
        ticks = std::max(301, ticks + int32_t(std::floor(health * scale + 0.5f)));
    }

    // Compared ahead of the clamp, so damage to a character already at zero still counts as
    // damage.
    record->pseudo_damaged = health < health_at_entry;
    health = std::clamp(health, 0.0f, record->pseudo_max_health);
    oxygen = std::clamp(oxygen, 0.0f, 100.0f);
    record->pseudo_health = health;
    record->pseudo_incapacitated_ticks = ticks;
    record->pseudo_oxygen = oxygen;
    record->pseudo_temp = warmth;
    record->pseudo_dryness = dryness;
    record->pseudo_radiation = radiation;
    record->pseudo_debuffs = debuffs;

    // Health and the death clock go out at once; breath and warmth alone only when the
    // shared countdown comes round.
    if (health != health_at_entry || ticks != ticks_at_entry ||
        (vitals_sync_countdown == 0 && (oxygen != oxygen_at_entry || warmth != warmth_at_entry)))
    {
        // The server tells the peers itself; a client sends its values to the server as a request.
        // Dryness, radiation and the debuff bits are not part of either message.
        if (network_is_server())
            server_broadcast_character_health(session, record->id, record->pseudo_damaged, health, ticks, oxygen,
                                              warmth);
        else
        {
            auto* request = new c_client_to_server_request_sync_character_health;
            request->character_id = record->id;
            request->damaged = record->pseudo_damaged;
            request->health = health;
            request->incapacitated_ticks = ticks;
            request->oxygen = oxygen;
            request->temperature = warmth;
            session.outgoing_requests.push(request);
        }
    }

    // Blood.
    const int32_t blood_level = application != nullptr ? application->graphics.blood_level : 0;
    if (blood > 0.0f && blood_level != blood_level_off)
    {
        // Even a scratch gets a visible effect at 0.1; 50 points give 0.5, or 0.3 at the reduced
        // level.
        float magnitude = std::clamp(blood / 100.0f, 0.1f, 1.0f);
        if (blood_level == blood_level_reduced)
            magnitude = std::min(magnitude, 0.3f);
        const mm_mat4_f64& frame = character.transform;
        const mm_vec3 axes[3] = {{float(frame.m[0]), float(frame.m[1]), float(frame.m[2])},
                                 {float(frame.m[4]), float(frame.m[5]), float(frame.m[6])},
                                 {float(frame.m[8]), float(frame.m[9]), float(frame.m[10])}};
        world.particles.spawn_effect(character.submersion != 0.0f ? particle_effect_player_blood_splash_underwater
                                                                  : particle_effect_player_blood,
                                     at, {0.0f, 0.0f, 0.0f}, {0.22f, 0.7f, 0.22f}, magnitude, 0.0f, axes[0], axes[1],
                                     axes[2], 1.0f);
    }

    // Death, once; and the death screen comes down with a revival.
    const bool held_upright = character.attachment_state == character_attachment_being_carried ||
                              (character.attachment_state == character_attachment_seated && seat != nullptr &&
                               seat->definition != nullptr && seat->definition->seat_pose == seat_pose_holds_the_dying);
    // A character that is carried or lies on a stretcher stays in its pose; the ragdoll and the
    // death handling are for the others.
    if (health <= 0.0f && !held_upright)
    {
        if (character.attachment_state != character_attachment_held && character.ragdoll_bodies.size() == 0)
            character.create_ragdoll(world.physics);
        // Holds only in the tick in which health crosses to zero, since previous_health is set to
        // the new value at the end.
        if (character.previous_health > 0.0f)
        {
            // Comes ahead of the detaching because the callback reads the vehicle and the name
            // from the seat.
            raise_character_unsit_if_seated(character);
            character_detach_all(world.physics, character);
            // On a client, character_tick runs the vitals for the local character alone, so the
            // request needs no character id.
            if (network_is_server())
                kill_character(session, record);
            else
                session.outgoing_requests.push(new c_client_to_server_request_notify_dead);
        }
        // Stands outside the test for a fresh death, so a player first held upright gets the
        // screen once that ends; the flag keeps it from being raised every tick.
        if (character.is_local && death_screen_shown == 0)
            character_set_death_screen(platform, &session, &character, true, events);
    }
    if (health > 0.0f && character.is_local && death_screen_shown != 0)
    {
        death_screen_shown = 0;
        events.push(new c_event_logic_to_game_set_is_death_screen(false));
        character.third_person_view = false;
    }

    // The local player feels it.
    if (character.is_local)
    {
        // The counter holds at 120 while the damage lasts and then needs 24 harmless updates to
        // run out. Only after that does new damage flash and sound again, so steady damage does
        // not repeat them each tick.
        if (rate >= 0.0f)
            damage_effect_ticks = damage_effect_ticks <= 5 ? 0 : damage_effect_ticks - 5;
        else if (damage_effect_ticks == 0)
        {
            hurt_flash = 1.0f;
            damage_effect_ticks = 120;
            // Slow losses stay silent: freezing alone gives exactly -1 and plays nothing.
            if (rate < -1.0f)
            {
                // Picks sound 54, 55 or 56, at a random pitch from 1.6 to 1.9.
                const uint32_t sound = hurt_sound_first + uint32_t(mm_rand() % 3);
                const float pitch = 1.6f + 0.3f * float(mm_rand() & 32767) / 32767.0f;
                world.audio.play_sound(sound, false, pitch, 0.8f);
            }
        }
        // Sent on every update, changed or not, with the amounts as fractions: warmth of 2.5
        // becomes 0.5. A maximum health of zero gives an empty bar instead of a division by zero.
        events.push(new c_event_logic_to_game_update_health_ui(
            debuffs, record->pseudo_max_health > 0.0f ? health / record->pseudo_max_health : 0.0f, oxygen / 100.0f,
            is_diving_outfit(outfit_item), outfit.oxygen / 100.0f, std::clamp(warmth / 5.0f, 0.0f, 1.0f)));
    }

    // These inputs count for one update; left standing, a single hit would be charged again every
    // tick.
    character.impact_health_rate = 0.0f;
    character.burn_health_rate_a = 0.0f;
    character.burn_health_rate_b = 0.0f;
    character.attack_health_rate = 0.0f;
    character.hit_damage = 0.0f;
    // The next update compares against this to find the moment of death.
    character.previous_health = health;
}
