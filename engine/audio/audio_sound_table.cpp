/*
 * Maps sound ids to .ogg paths and back, both from one compact table of runs. An id is not stored
 * anywhere: it is the position a file gets when the counts of the runs are laid end to end, so the
 * order of the rows is part of the data. The forward lookup walks the runs and formats a name,
 * while the reverse lookup calls the forward one for id after id until a name matches. No state is
 * kept between calls, and a compile-time sum ties the table to audio_sound_count.
 */
#include "engine/audio/audio_sound_table.h"

#include <cstdio>

namespace
{

// `count` consecutive ids whose files differ only in a number counting up from `first`,
// written with `digits` digits before ".ogg"; a run of one without a number has 0 digits.
struct sound_run
{
    // Path up to the number, including any separator, since the number is appended directly.
    // Digits that belong to a single file's name stay in here, as in "audio/fx4/gunshot_0" or
    // "audio/fx4/flare_launch_2", whose runs have no number of their own.
    const char* prefix;
    // Number of the run's first file, not its sound id. The footsteps start at 0 and give _00 to
    // _09; most numbered runs start at 1.
    uint32_t first;
    // How many ids the run takes up. Changing it shifts the id of each sound in the rows below.
    uint32_t count;
    // Minimum width, padded with zeros: 2 gives "_01", 1 gives "_1". A value of 0 also selects the
    // format without a number, so a numbered run needs at least 1.
    uint32_t digits;
};

// Row order fixes the ids: the ten rows of the first group are ids 0 to 9, the eighteen ambient
// loops are 10 to 27, and the footsteps, after three elevator sounds, are 31 to 40. Inserting,
// removing or reordering rows therefore renumbers whatever follows. The order need not follow the
// file numbers: tortoise_alert_ 8 and 9 come before tortoise_idle_, and tortoise_alert_ 1 to 7
// close the table as ids 492 to 498, so those two runs cannot be merged without changing ids.
constexpr sound_run runs[] = {
    // Interface, mission and servo sounds.
    {"audio/ui/sfx_gen_interact", 0, 1, 0},
    {"audio/misc/sfx_hud_examine_2", 0, 1, 0},
    {"audio/ui/sfx_hud_dialogue_arrow", 0, 1, 0},
    {"audio/ui/sfx_gen_badinput", 0, 1, 0},
    {"audio/fx/servo_small_start", 0, 1, 0},
    {"audio/ui/sfx_gen_continuetext", 0, 1, 0},
    {"audio/ui/sfx_gen_interact", 0, 1, 0},
    {"audio/ui/sfx_hud_direction", 0, 1, 0},
    {"audio/fx/servo_small_end", 0, 1, 0},
    {"audio/fx2/tidehollow_setactivemission", 0, 1, 0},
    // Ambient loops: wind, ocean and rain.
    {"audio/fx/wind_outdoor_low", 0, 1, 0},
    {"audio/fx/wind_outdoor_medium", 0, 1, 0},
    {"audio/fx/wind_outdoor_high", 0, 1, 0},
    {"audio/fx/wind_indoor_low", 0, 1, 0},
    {"audio/fx/wind_indoor_medium", 0, 1, 0},
    {"audio/fx/wind_indoor_high", 0, 1, 0},
    {"audio/fx/ocean_low", 0, 1, 0},
    {"audio/fx/ocean_medium", 0, 1, 0},
    {"audio/fx/ocean_high", 0, 1, 0},
    {"audio/fx/ocean_low_indoor", 0, 1, 0},
    {"audio/fx/ocean_medium_indoor", 0, 1, 0},
    {"audio/fx/ocean_high_indoor", 0, 1, 0},
    {"audio/fx/rain_outdoor_low", 0, 1, 0},
    {"audio/fx/rain_outdoor_medium", 0, 1, 0},
    {"audio/fx/rain_outdoor_high", 0, 1, 0},
    {"audio/fx/rain_indoor_low", 0, 1, 0},
    {"audio/fx/rain_indoor_medium", 0, 1, 0},
    {"audio/fx/rain_indoor_high", 0, 1, 0},
    // Elevator, footsteps, water and character.
    {"audio/elevator/cn_elevator_start", 0, 1, 0},
    {"audio/elevator/cn_elevator_lp", 0, 1, 0},
    {"audio/elevator/cn_elevator_end", 0, 1, 0},
    {"audio/footsteps/cn_foot_concrete_dry_", 0, 10, 2},
    {"audio/fx2/tidehollow_underwater_loop", 0, 1, 0},
    {"audio/fx2/tidehollow_water_submerge_", 1, 3, 2},
    {"audio/fx2/tidehollow_water_emerge_", 1, 3, 2},
    {"audio/fx2/tidehollow_jump_", 1, 3, 2},
    {"audio/fx2/tidehollow_land_", 1, 3, 2},
    {"audio/fx2/tidehollow_injury_", 1, 3, 2},
    // Explosions.
    {"audio/fx2/tidehollow_explosion_medium_close_", 1, 3, 2},
    {"audio/fx2/tidehollow_explosion_medium_distant_", 1, 3, 2},
    {"audio/fx2/tidehollow_explosion_large_close_", 1, 3, 2},
    {"audio/fx2/tidehollow_explosion_large_distant_", 1, 3, 2},
    // Effects, equipment, weapons and world events.
    {"audio/fx2/tidehollow_fasttravelwhoosh", 0, 1, 0},
    {"audio/fx4/burn_fizz", 0, 1, 0},
    {"audio/fx4/burn_thud", 0, 1, 0},
    {"audio/fx4/burner", 0, 1, 0},
    {"audio/fx4/burner_distant", 0, 1, 0},
    {"audio/fx4/burner2", 0, 1, 0},
    {"audio/fx4/burner3", 0, 1, 0},
    {"audio/fx4/jet_starter_start", 0, 1, 0},
    {"audio/fx4/jet_starter_loop", 0, 1, 0},
    {"audio/fx4/jet_starter_end", 0, 1, 0},
    {"audio/fx3/tidehollow_smallengine_loop", 0, 1, 0},
    {"audio/fx4/train_brakes", 0, 1, 0},
    {"audio/fx4/parachute_deploy", 0, 1, 0},
    {"audio/fx4/parachute_loop", 0, 1, 0},
    {"audio/fx4/tree_fire", 0, 1, 0},
    {"audio/fx4/tree_fall", 0, 1, 0},
    {"audio/fx4/tree_rustle", 0, 1, 0},
    {"audio/fx4/flare_launch", 0, 1, 0},
    {"audio/fx4/flare_launch_2", 0, 1, 0},
    {"audio/fx4/flare_ignite", 0, 1, 0},
    {"audio/fx4/flare_burn", 0, 1, 0},
    {"audio/fx4/spark", 0, 1, 0},
    {"audio/misc/tidehollow_buzzer_3", 0, 1, 0},
    {"audio/fx4/button_click", 0, 1, 0},
    {"audio/fx4/radio_click", 0, 1, 0},
    {"audio/fx4/roger_beep", 0, 1, 0},
    {"audio/fx4/torch_start", 0, 1, 0},
    {"audio/fx4/torch_loop", 0, 1, 0},
    {"audio/fx4/electric_start", 0, 1, 0},
    {"audio/fx4/electric_loop", 0, 1, 0},
    {"audio/fx4/oxygen_mask", 0, 1, 0},
    {"audio/fx4/night_vision", 0, 1, 0},
    {"audio/fx4/extinguisher_start", 0, 1, 0},
    {"audio/fx4/connect_rope", 0, 1, 0},
    {"audio/fx4/connect_cable", 0, 1, 0},
    {"audio/fx4/connect_hose", 0, 1, 0},
    {"audio/fx4/flare_reload", 0, 1, 0},
    {"audio/fx4/flare_unload", 0, 1, 0},
    {"audio/fx4/swap_equipment", 0, 1, 0},
    {"audio/fx4/equip", 0, 1, 0},
    {"audio/fx4/counter_click", 0, 1, 0},
    {"audio/fx4/valve_squeak", 0, 1, 0},
    {"audio/fx4/crank_squeak_", 1, 4, 1},
    {"audio/fx4/steam_hiss_loop", 0, 1, 0},
    {"audio/fx4/speargun", 0, 1, 0},
    {"audio/fx4/pistol", 0, 1, 0},
    {"audio/fx4/smg", 0, 1, 0},
    {"audio/fx4/rifle", 0, 1, 0},
    {"audio/fx4/gunshot_0", 0, 1, 0},
    {"audio/fx4/gunshot_small_alt", 0, 1, 0},
    {"audio/fx4/gunshot_small", 0, 1, 0},
    {"audio/fx4/gun_click", 0, 1, 0},
    {"audio/fx4/autogun_heavy_fire", 0, 1, 0},
    {"audio/fx4/rocket_launch", 0, 1, 0},
    {"audio/fx4/overheat", 0, 1, 0},
    {"audio/fx4/rocket_loop", 0, 1, 0},
    {"audio/fx4/impact_small", 0, 1, 0},
    {"audio/fx4/impact_small_short", 0, 1, 0},
    {"audio/fx4/tornado", 0, 1, 0},
    {"audio/fx4/volcano_ambience", 0, 1, 0},
    {"audio/fx4/volcano_rumble", 0, 1, 0},
    {"audio/fx4/volcano_flow", 0, 1, 0},
    {"audio/fx4/meteor_loop", 0, 1, 0},
    {"audio/fx4/fish_slap_", 1, 3, 1},
    {"audio/fx4/fish_splash_", 1, 3, 1},
    {"audio/fx4/horror_sound_", 1, 6, 1},
    {"audio/fx4/sonar", 0, 1, 0},
    {"audio/fx4/sonar_short", 0, 1, 0},
    {"audio/fx/connector_small", 0, 1, 0},
    // Creature calls.
    {"audio/creature/badger_alert_", 1, 8, 2},
    {"audio/creature/badger_idle_", 1, 8, 2},
    {"audio/creature/bear_alert_", 1, 7, 2},
    {"audio/creature/bear_idle_", 1, 12, 2},
    {"audio/creature/cat_alert_", 1, 4, 2},
    {"audio/creature/cat_idle_", 1, 6, 2},
    {"audio/creature/chicken_alert_", 1, 8, 2},
    {"audio/creature/chicken_idle_", 1, 11, 2},
    {"audio/creature/cow_alert_", 1, 3, 2},
    {"audio/creature/cow_idle_", 1, 4, 2},
    {"audio/creature/cryptid_alert_", 1, 4, 2},
    {"audio/creature/cryptid_idle_", 1, 8, 2},
    {"audio/creature/deer_alert_", 1, 6, 2},
    {"audio/creature/deer_idle_", 1, 9, 2},
    {"audio/creature/fox_alert_", 1, 6, 2},
    {"audio/creature/fox_idle_", 1, 6, 2},
    {"audio/creature/goat_alert_", 1, 2, 2},
    {"audio/creature/goat_idle_", 1, 5, 2},
    {"audio/creature/hare_alert_", 1, 9, 2},
    {"audio/creature/hare_idle_", 1, 4, 2},
    {"audio/creature/horse_alert_", 1, 2, 2},
    {"audio/creature/horse_idle_", 1, 6, 2},
    {"audio/creature/largedog_alert_", 1, 7, 2},
    {"audio/creature/largedog_idle_loop", 0, 1, 0},
    {"audio/creature/penguin_alert_", 1, 5, 2},
    {"audio/creature/penguin_idle_", 1, 9, 2},
    {"audio/creature/pig_alert_", 1, 2, 2},
    {"audio/creature/pig_idle_", 1, 9, 2},
    {"audio/creature/seal_alert_", 1, 5, 2},
    {"audio/creature/seal_idle_", 1, 10, 2},
    // No file numbered 11 follows the 10.
    {"audio/creature/seal_idle_", 12, 3, 2},
    {"audio/creature/sheep_alert_", 1, 5, 2},
    {"audio/creature/sheep_idle_", 1, 13, 2},
    {"audio/creature/smalldog_alert_", 1, 8, 2},
    {"audio/creature/wildcat_alert_", 1, 5, 2},
    {"audio/creature/wildcat_idle_", 1, 5, 2},
    {"audio/creature/wolf_alert_", 1, 7, 2},
    {"audio/creature/wolf_idle_", 1, 9, 2},
    {"audio/creature/zombie_attack_", 1, 8, 2},
    {"audio/creature/zombie_idle_", 1, 5, 2},
    {"audio/creature/zombie_pain_", 1, 5, 2},
    {"audio/creature/bighorn_alert_", 1, 8, 2},
    {"audio/creature/bighorn_idle_", 1, 6, 2},
    {"audio/creature/buffalo_alert_", 1, 4, 2},
    {"audio/creature/buffalo_idle_", 1, 8, 2},
    {"audio/creature/crocodile_alert_", 1, 3, 2},
    {"audio/creature/crocodile_idle_", 1, 12, 2},
    {"audio/creature/lizard_alert_", 1, 7, 2},
    {"audio/creature/lizard_idle_", 1, 3, 2},
    {"audio/creature/mountainlion_alert_", 1, 6, 2},
    {"audio/creature/mountainlion_idle_", 1, 11, 2},
    {"audio/creature/roadrunner_idle_", 1, 6, 2},
    {"audio/creature/tortoise_alert_", 8, 2, 2},
    {"audio/creature/tortoise_idle_", 1, 7, 2},
    {"audio/creature/tortoise_alert_", 1, 7, 2},
};

// Adds up the counts of the runs. Being constexpr, it can be evaluated by the assertion below, so
// the check costs nothing at run time.
constexpr uint32_t total_ids()
{
    uint32_t total = 0;
    for (const sound_run& run : runs)
        total += run.count;
    return total;
}
// Only the sum is compared. A sound added without raising audio_sound_count stops the build, but
// two swapped rows keep the same total and compile with changed ids.
static_assert(total_ids() == audio_sound_count, "the table covers every sound id once");

} // namespace

// Finds the run that holds the id by skipping whole runs, then formats the name from the offset
// inside it. For id 43, the runs before "tidehollow_water_submerge_" take up ids 0 to 41, so that
// run begins at 42; the offset is 1, the number is 1 + 1 = 2, and the result is
// "audio/fx2/tidehollow_water_submerge_02.ogg".
mm_string audio_sound_file_name(uint32_t sound_id)
{
    // Id of the first sound in the run being looked at; it grows by each skipped run's count.
    uint32_t id = 0;
    for (const sound_run& run : runs)
    {
        // The run covers id up to id + count - 1, so an id equal to the sum belongs to a later
        // run. Earlier runs have already been ruled out, which means sound_id - id below cannot
        // wrap around.
        if (sound_id >= id + run.count)
        {
            id += run.count;
            continue;
        }
        // Room for the longest path in the table, about fifty characters, with space to spare. A
        // prefix too long for it would be cut off by snprintf and name the wrong file.
        char text[96];
        // A separate format is needed because a width of 0 would still print the number, turning
        // "burner.ogg" into "burner0.ogg".
        if (run.digits == 0)
            std::snprintf(text, sizeof text, "%s.ogg", run.prefix);
        else
            std::snprintf(text, sizeof text, "%s%0*u.ogg", run.prefix, int(run.digits), run.first + (sound_id - id));
        return mm_string(text);
    }
    // Reached when the id lies past the last run, that is, from 499 up.
    return mm_string();
}

// Searches by rebuilding names, so the two directions cannot disagree. Each step walks the runs
// again and formats a string, and a name outside the table costs all 499 of them, so keep the
// result rather than calling this for every playback.
uint32_t audio_sound_id_of(const mm_string& file_name)
{
    // Counting upwards is what makes the lowest id win: the file shared by ids 0 and 6 comes back
    // as 0.
    for (uint32_t id = 0; id < audio_sound_count; ++id)
        if (audio_sound_file_name(id).equals(file_name))
            return id;
    return audio_sound_count;
}
