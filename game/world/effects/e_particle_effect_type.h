/*
 * Numbers the particle effects from 0 without gaps, so that a value can serve directly as a table
 * index, and declares the lookup from a type to its file name. A new effect needs an enumerator
 * before the count, a file name at the same place in the table and a new number in the assertion.
 */
#pragma once

#include <cstdint>

// The world's particle effects, one definition file each ("graphics/particles/<file>"), in
// the order of the system's definition slots.
enum e_particle_effect_type : uint32_t
{
    particle_effect_fire = 0,
    particle_effect_flare,
    particle_effect_exhaust,
    particle_effect_exhaust_damage_1,
    particle_effect_exhaust_strip,
    particle_effect_exhaust_damage_1_strip,
    particle_effect_tyre_smoke,
    particle_effect_shark_blood,
    particle_effect_player_blood,
    particle_effect_player_blood_splash,
    particle_effect_player_blood_splash_underwater,
    particle_effect_vehicle_impact_smoke,
    particle_effect_vehicle_damage,
    particle_effect_sparks,
    particle_effect_explosion,
    particle_effect_door_spray,
    particle_effect_darkness,
    particle_effect_water_jet_strip,
    particle_effect_main_explosion,
    particle_effect_main_explosion_smoke,
    particle_effect_main_explosion_splash,
    particle_effect_main_explosion_smoke_plume,
    particle_effect_main_explosion_fire_plume,
    particle_effect_flare_launch,
    particle_effect_weapon_muzzle_blast,
    particle_effect_splash,
    particle_effect_steam,
    particle_effect_coal_dust,
    particle_effect_vehicle_impact_splash,
    particle_effect_flash,
    particle_effect_ash,
    particle_effect_volcanic_ash_lite,
    particle_effect_volcanic_smoke,
    particle_effect_volcanic_steam,
    particle_effect_lava_splash,
    particle_effect_lava_splash_small,
    particle_effect_big_splash,
    // Not an effect: its value is one past the last, which makes it the size of the table.
    particle_effect_count
};
// Catches an added or removed effect, but not a changed order.
static_assert(particle_effect_count == 37);

// The effect's definition file under "graphics/particles/"; empty for no effect.
const char* particle_effect_file_name(e_particle_effect_type type);
