/*
 * Turns the row numbers of a character's look into mesh file paths, and outfit items into rows. A
 * row is a position in one of the name arrays counted from 1, so the order of the names is itself
 * data. The path functions all go through character_mesh_table_file, which asks
 * character_mesh_table_item for the name, which in turn checks the row against
 * character_mesh_table_size. Outfit items take one step more: character_outfit_item_mesh gives a
 * row that special_outfit_mesh_file can then resolve.
 */
#include "game/world/characters/character_mesh_tables.h"

namespace
{

// Names as the content has them, misspellings included: the files carry these names.
constexpr const char* character_mesh_names_eyewear[] = {
    "male_glasses_01", "male_aviators", "male_scuba_gear", "male_aviator_goggles", "male_eyepatch", "female_aviators",
    "female_eyepatch", "female_scuba_gear", "female_aviator_goggles", "female_glasses_01", "male_head_mirror",
    "male_welding_goggles", "female_head_mirror", "female_welding_goggles",
};
// character_gas_mask_row in the header points at rows 1 and 3 here, so the gas masks must keep
// their places.
constexpr const char* character_mesh_names_mask[] = {
    "male_gas_mask", "male_pilot_mask", "female_gas_mask", "female_pilot_mask",
};
// character_headgear_rows holds row numbers into this array, for example 12 and 25 for the two
// pilot helmets and 62 and 79 for the bomb-disposal helmets. The layout changes along the way: the
// first hats have the female row 13 after the male one, the seasonal ones alternate, and the later
// weapons hats lie 17 apart.
constexpr const char* character_mesh_names_hat[] = {
    "male_beanie", "male_beer_hat", "male_captain_hat", "male_diving_helmet", "male_fisherman_hat", "male_hard_hat",
    "male_pirate_hat", "male_police_hat", "male_shark_hat", "male_aviator_hat", "male_headset", "male_pilot_helmet",
    "male_umbrella_hat", "female_beanie", "female_beer_hat", "female_captain_hat", "female_diving_helmet",
    "female_fisherman_hat", "female_hard_hat", "female_pirate_hat", "female_police_hat", "female_shark_hat",
    "female_aviator_hat", "female_headset", "female_pilot_helmet", "female_umbrella_hat", "male_halloween_hat_witch",
    "female_halloween_hat_witch", "male_halloween_hat_pumpkin", "female_halloween_hat_pumpkin",
    "male_christmas_hat_antlers", "female_christmas_hat_antlers", "male_christmas_hat_santa",
    "female_christmas_hat_santa", "male_xmas_winter_hat", "female_xmas_winterhat", "male_xmas_tree_hat",
    "female_xmas_tree_hat", "male_xmas_tophat_scalf", "female_xmas_tophat_scalf", "male_xmas_pudding_hat",
    "female_xmas_pudding_hat", "male_xmas_party_hat", "female_xmas_party_hat", "male_xmas_elf_hat",
    "female_xmas_elf_hat", "male_xmas_nutcraker", "female_xmas_nutcraker", "male_weapons_ushanka",
    "male_weapons_sheriff_hat", "male_weapons_raf_sidecap", "male_weapons_raf_officer_hat",
    "male_weapons_navy_sidecap", "male_weapons_navy_officer_hat", "male_weapons_k6_3_helmet",
    "male_weapons_helmet_wz_063", "male_weapons_helmet_visor", "male_weapons_heli_helmet", "male_weapons_headset",
    "male_weapons_cap", "male_weapons_boonie_hat", "male_weapons_bomb_disposal_helmet", "male_weapons_beret",
    "male_weapons_army_sidecap", "male_weapons_army_officer", "female_weapons_ushanka", "female_weapons_sheriff_hat",
    "female_weapons_raf_sidecap", "female_weapons_raf_officer_hat", "female_weapons_navy_sidecap",
    "female_weapons_navy_officer", "female_weapons_k6_3_helmet", "female_weapons_helmet_wz_063",
    "female_weapons_helmet_visor", "female_weapons_heli_helmet", "female_weapons_headset", "female_weapons_cap",
    "female_weapons_boonie_hat", "female_weapons_bomb_disposal_helmet", "female_weapons_beret",
    "female_weapons_army_sidecap", "female_weapons_army_officer_hat", "female_adventure_hat",
    "female_chainsaw_helmet", "female_park_ranger_hat", "female_pilot_hat", "female_pith_helmet",
    "female_ski_headwear", "female_straw_hat", "male_adventure_hat", "male_chainsaw_helmet", "male_park_ranger_hat",
    "male_pilot_hat", "male_pith_helmet", "male_ski_headwear", "male_straw_hat",
};
// Rows 1 to 6 are male and 7 to 13 female, so the last female style has no male counterpart.
constexpr const char* character_mesh_names_hair[] = {
    "male_hair_01", "male_hair_02", "male_hair_03", "male_hair_04", "male_hair_05", "male_hair_06", "female_hair_01",
    "female_hair_02", "female_hair_03", "female_hair_04", "female_hair_05", "female_hair_06", "female_hair_07",
};
// The eyebrow, moustache and beard arrays hold male names only, and there the row equals the
// number in the name: row 3 is male_eyebrows_03.
constexpr const char* character_mesh_names_eyebrows[] = {
    "male_eyebrows_01", "male_eyebrows_02", "male_eyebrows_03", "male_eyebrows_04",
};
constexpr const char* character_mesh_names_moustache[] = {
    "male_moustache_01", "male_moustache_02", "male_moustache_03", "male_moustache_04", "male_moustache_05",
};
constexpr const char* character_mesh_names_beard[] = {
    "male_beard_01", "male_beard_02", "male_beard_03", "male_beard_04", "male_beard_05",
};
// A female name cannot be made by swapping the prefix of the male one, as the spelling can differ:
// male_shirt_otter_glen goes with female_shirt_otter_glyn, and male_shirt_mr_pebble with
// female_shirt_mrpebble. Each name is therefore written out in full.
constexpr const char* character_mesh_names_clothing[] = {
    "male_doctor_stethoscope", "male_fisherman_wader_straps", "male_lab_coat", "male_life_jacket", "male_hazmat_suit",
    "male_jacket_aviator", "male_police_jacket", "male_pilot_lifepreserve", "female_doctor_stethoscope",
    "female_fisherman_wader_straps", "female_lab_coat", "female_life_jacket", "female_hazmat_suit",
    "female_jacket_aviator", "female_police_jacket", "female_pilot_lifepreserve", "male_halloween_costume_undead",
    "female_halloween_costume_undead", "male_halloween_costume_skeleton", "female_halloween_costume_skeleton",
    "male_christmas_costume_santa", "female_christmas_costume_santa", "male_xmas_jumper_tree",
    "female_xmas_jumper_tree", "male_xmas_jumper_tidehollow", "female_xmas_jumper_tidehollow",
    "male_xmas_jumper_tidehollow_b", "female_xmas_jumper_tidehollow_b", "male_xmas_jumper_reindeer",
    "female_xmas_jumper_reindeer", "male_xmas_jumper_elf", "female_xmas_jumper_elf", "male_xmas_elf_costume",
    "female_xmas_elf_costume", "male_weapons_suit_bowtie", "male_weapons_suit", "female_weapons_suit_bowtie",
    "female_weapons_suit", "male_weapons_safety_vest", "male_weapons_raf_suit", "male_weapons_navy_uniform",
    "male_weapons_navy_suit", "male_weapons_messenger_bag", "male_weapons_backpack", "male_weapons_assault_pack",
    "male_weapons_army_uniform", "male_weapons_army_suit", "female_weapons_safety_vest", "female_weapons_raf_suit",
    "female_weapons_navy_uniform", "female_weapons_navy_suit", "female_weapons_messenger_bag",
    "female_weapons_backpack", "female_weapons_assault_pack", "female_weapons_army_uniform",
    "female_weapons_army_suit", "female_body_warmer", "female_cardigan", "female_hoodie_down", "female_hoodie_up",
    "female_leggings", "female_puffer_jacket", "female_raincoat", "female_varsity_jacket", "female_shirt_velvet_moth",
    "female_shirt_kestrel", "female_shirt_tarn7", "female_shirt_drizzle", "female_shirt_brisk",
    "female_shirt_otter_glyn", "female_shirt_mrpebble", "female_shirt_quill", "female_shirt_comet",
    "female_shirt_paper_kite", "female_shirt_plumtart", "female_shirt_tidehollow", "female_hoodie_velvet_moth",
    "female_hoodie_kestrel", "female_hoodie_tarn7", "female_hoodie_drizzle", "female_hoodie_brisk",
    "female_hoodie_otter_glyn", "female_hoodie_mrpebble", "female_hoodie_quill", "female_hoodie_comet",
    "female_hoodie_paper_kite", "female_hoodie_plumtart", "female_hoodie_tidehollow", "male_body_warmer",
    "male_cardigan", "male_hoodie_down", "male_hoodie_up", "male_leggings", "male_puffer_jacket", "male_raincoat",
    "male_varsity_jacket", "male_shirt_velvet_moth", "male_shirt_kestrel", "male_shirt_tarn7", "male_shirt_drizzle",
    "male_shirt_brisk", "male_shirt_otter_glen", "male_shirt_mr_pebble", "male_shirt_quill", "male_shirt_comet",
    "male_shirt_paper_kite", "male_shirt_plumtart", "male_shirt_tidehollow", "male_hoodie_velvet_moth",
    "male_hoodie_kestrel", "male_hoodie_tarn7", "male_hoodie_drizzle", "male_hoodie_brisk", "male_hoodie_otter_glen",
    "male_hoodie_mr_pebble", "male_hoodie_quill", "male_hoodie_comet", "male_hoodie_paper_kite",
    "male_hoodie_plumtart", "male_hoodie_tidehollow", "female_airline_attendant", "female_fishing_overalls",
    "female_guard", "female_harness", "female_nurse", "female_overalls", "female_park_ranger", "female_pilot",
    "female_police_coat", "female_royal_guard", "female_safari", "female_sar_uniform", "female_sergon",
    "female_submarine_sweater", "female_western", "male_airline_attendant", "male_fishing_overalls", "male_guard",
    "male_harness", "male_nurse", "male_overalls", "male_park_ranger", "male_pilot", "male_police_coat",
    "male_royal_guard", "male_safari", "male_sar_uniform", "male_sergon", "male_submarine_sweater", "male_western",
};
// character_outfit_item_rows refers to these positions. The hazmat suits stand in the clothing
// array too, at rows 5 and 13 there and 11 and 12 here, and both places lead to the same files.
constexpr const char* character_mesh_names_special_outfit[] = {
    "male_diving_outfit", "male_firefighter_outfit", "male_scuba_outfit", "female_diving_outfit",
    "female_firefighter_outfit", "female_scuba_outfit", "male_parachute_backpack", "female_parachute_backpack",
    "male_outfit_arctic", "female_outfit_arctic", "male_hazmat_suit", "female_hazmat_suit", "male_weapons_plate_vest",
    "female_weapons_plate_vest", "male_weapons_chest_rig", "female_weapons_chest_rig",
    "male_weapons_bomb_disposal_outfit", "female_weapons_bomb_disposal_outfit", "male_weapons_black_hawk_vest",
    "female_weapons_armour_vest", "male_weapons_armour_vest", "female_weapons_black_hawk_vest",
};

// A view of one name array. It owns nothing; the arrays have static storage, so the pointers stay
// valid for the whole run.
struct character_mesh_table_names
{
    // names[0] is row 1, as row 0 has no entry.
    const char* const* names;
    uint32_t count;
};

// The array is taken by reference so that its length is deduced. A name added to an array changes
// the count by itself, and with it the range of rows accepted.
template <uint32_t count>
constexpr character_mesh_table_names character_mesh_table_entry(const char* const (&names)[count])
{
    return {names, count};
}

// Indexed by character_mesh_table, so the entries must follow the order of that enum; two swapped
// lines would still compile and resolve rows to the wrong names. An enum value added without an
// entry here would get a null array with count 0, and all its rows would name no file.
constexpr character_mesh_table_names character_mesh_tables[character_mesh_table_count] = {
    character_mesh_table_entry(character_mesh_names_eyewear),
    character_mesh_table_entry(character_mesh_names_mask),
    character_mesh_table_entry(character_mesh_names_hat),
    character_mesh_table_entry(character_mesh_names_hair),
    character_mesh_table_entry(character_mesh_names_eyebrows),
    character_mesh_table_entry(character_mesh_names_moustache),
    character_mesh_table_entry(character_mesh_names_beard),
    character_mesh_table_entry(character_mesh_names_clothing),
    character_mesh_table_entry(character_mesh_names_special_outfit),
};

// Links an item number to its two rows in the special outfit array, counted from 1 like the
// others.
struct character_outfit_item_row
{
    uint32_t item;
    int32_t male;
    int32_t female;
};

// Item numbers have gaps, from 5 to 29 and on to 74, so they are searched for and not used as an
// index. The last row reads 21, 20 because the armour vests stand female first in the array; for
// the same reason item 76 has 19 and 22.
constexpr character_outfit_item_row character_outfit_item_rows[] = {
    {1, 1, 4},    {2, 2, 5},    {3, 3, 6},    {4, 7, 8},    {5, 9, 10},   {29, 11, 12},
    {74, 17, 18}, {75, 15, 16}, {76, 19, 22}, {77, 13, 14}, {78, 21, 20},
};

} // namespace

// Pilot helmet, headset, helicopter helmet, helmet wz 063, helmet with visor, k6 3 helmet,
// bomb-disposal helmet.
const character_headgear_row character_headgear_rows[character_headgear_count] = {
    {12, 25}, {11, 24}, {58, 75}, {56, 73}, {57, 74}, {55, 72}, {62, 79},
};

uint32_t character_mesh_table_size(character_mesh_table table)
{
    // A table value outside the enum gets size 0, which makes character_mesh_table_item refuse
    // every row before it indexes character_mesh_tables.
    return table < character_mesh_table_count ? character_mesh_tables[table].count : 0;
}

const char* character_mesh_table_item(character_mesh_table table, int32_t row)
{
    // The test for less than 1 comes first, so a negative row never reaches the unsigned cast. For
    // the mask table, of size 4, row 4 reads names[3], "female_pilot_mask", while rows 0 and 5
    // give null.
    if (row < 1 || uint32_t(row) > character_mesh_table_size(table))
        return nullptr;
    return character_mesh_tables[table].names[row - 1];
}

mm_string character_mesh_table_file(character_mesh_table table, int32_t row)
{
    const char* item = character_mesh_table_item(table, row);
    // Checked before any text is built, since a null item must not be turned into a string.
    // Clothing row 3 passes and becomes "meshes/survivor_male_lab_coat.anim".
    if (item == nullptr)
        return mm_string("");
    mm_string file("meshes/survivor_");
    file.append(mm_string(item));
    file.append(mm_string(".anim"));
    return file;
}

// The functions from here on each fix the table for their caller, because a row means nothing
// without it: row 3 is male_scuba_gear as eyewear but female_gas_mask as a mask.
mm_string eyewear_mesh_file(int32_t row) { return character_mesh_table_file(character_mesh_table_eyewear, row); }
mm_string mask_mesh_file(int32_t row) { return character_mesh_table_file(character_mesh_table_mask, row); }
mm_string hat_mesh_file(int32_t row) { return character_mesh_table_file(character_mesh_table_hat, row); }
mm_string hair_mesh_file(int32_t row) { return character_mesh_table_file(character_mesh_table_hair, row); }
mm_string eyebrows_mesh_file(int32_t row) { return character_mesh_table_file(character_mesh_table_eyebrows, row); }
mm_string moustache_mesh_file(int32_t row) { return character_mesh_table_file(character_mesh_table_moustache, row); }
mm_string beard_mesh_file(int32_t row) { return character_mesh_table_file(character_mesh_table_beard, row); }
mm_string clothing_mesh_file(int32_t row) { return character_mesh_table_file(character_mesh_table_clothing, row); }
mm_string special_outfit_mesh_file(int32_t row)
{
    // Takes the rows that character_outfit_item_mesh returns. Its 0 for an unknown item yields the
    // empty text here, so the two can be chained without a check between them.
    return character_mesh_table_file(character_mesh_table_special_outfit, row);
}

int32_t character_outfit_item_mesh(uint32_t item, bool is_male)
{
    // A linear search over a short list; item numbers are unique, so the first match is the only
    // one. Item 78 gives row 21 for a male and row 20 for a female character, which is
    // female_weapons_armour_vest.
    for (const character_outfit_item_row& row : character_outfit_item_rows)
        if (row.item == item)
            return is_male ? row.male : row.female;
    return 0;
}
