/*
 * Turns an effect type into the name of its definition file by using the type's value as an index
 * into a table. The table's order must therefore match the enum exactly: a swapped pair would
 * compile and load the wrong effect, and a missing name would leave a null pointer at the end.
 */
#include "game/world/effects/e_particle_effect_type.h"

namespace
{
// The definition files, in the order of the effect types.
constexpr const char* particle_system_files[particle_effect_count] = {
    "fire.xml",
    "flare.xml",
    "exhaust.xml",
    "exhaust_damage_1.xml",
    "exhaust_strip.xml",
    "exhaust_damage_1_strip.xml",
    "tyre_smoke.xml",
    "shark_blood.xml",
    "player_blood.xml",
    "player_blood_splash.xml",
    "player_blood_splash_underwater.xml",
    "vehicle_impact_smoke.xml",
    "vehicle_damage.xml",
    "sparks.xml",
    "explosion.xml",
    "door_spray.xml",
    "darkness.xml",
    "water_jet_strip.xml",
    "main_explosion.xml",
    "main_explosion_smoke.xml",
    "main_explosion_splash.xml",
    "main_explosion_smoke_plume.xml",
    "main_explosion_fire_plume.xml",
    "flare_launch.xml",
    "weapon_muzzle_blast.xml",
    "splash.xml",
    "steam.xml",
    "coal_dust.xml",
    "vehicle_impact_splash.xml",
    "flash.xml",
    "ash.xml",
    "volcanic_ash_lite.xml",
    "volcanic_smoke.xml",
    "volcanic_steam.xml",
    "lava_splash.xml",
    "lava_splash_small.xml",
    "big_splash.xml",
};
} // namespace

const char* particle_effect_file_name(e_particle_effect_type type)
{
    // The type is unsigned, so this one test covers the count itself and any larger value.
    return type < particle_effect_count ? particle_system_files[type] : "";
}
