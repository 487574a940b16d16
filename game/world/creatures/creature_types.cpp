/*
 * Holds the fixed data of the creature kinds and builds one row per kind from it. One table gives
 * names, meshes and sounds per kind, the other gives body and behaviour values for runs of kinds,
 * and creature_types_build joins the two through creature_types_set. Compile-time checks keep both
 * tables complete. creature_types_get builds the rows on its first call and then hands out
 * pointers into them, while creature_type_rig_path picks the mesh for the season.
 */
#include "game/world/creatures/creature_types.h"

#include "game/services/localisation/c_localisation_table.h"

#include <string>

namespace
{

// The variant values are bits and can be combined: a row with Halloween and Christmas holds 3.
constexpr uint32_t creature_variant_halloween = 0x1;
constexpr uint32_t creature_variant_christmas = 0x2;
// The row names its plain mesh as its Halloween path and no Christmas path.
constexpr uint32_t creature_variant_plain_as_halloween = 0x4;

// What a kind is called and drawn with, and its calls as inclusive runs of sound ids
// (a run from 0 to 0 is none).
struct creature_kind_entry
{
    // Equals the entry's place in the table, which a static_assert below checks, and serves as the
    // index of the finished row.
    int32_t type;
    const char* english_name;
    // Must end in a five-character extension, because creature_types_build cuts five characters
    // off to form the variant names.
    const char* mesh_file;
    // 0 means the plain mesh serves in all seasons, since an empty variant path falls back to it.
    uint32_t variants;
    // The kind whose rig plays the clips, often a relative: the Boxer names 34, the Corgi itself.
    int32_t anim_source_type;
    // Both ends count: 158 to 165 gives eight sounds.
    uint32_t ambient_first, ambient_last;
    // A kind with none, such as the Roadrunner, stays silent when play_alarm_call is asked for a
    // call.
    uint32_t alarm_first, alarm_last;
};

// A new kind needs creature_type_count raised, an entry at its own number, a run in
// creature_body_runs that covers it, and a text at the id from creature_display_name_id. The first
// three are checked when compiling, the text is not.
constexpr creature_kind_entry creature_kind_entries[creature_type_count] = {
    {0, "Badger", "animal_badger.anim", 0, 0, 158, 165, 150, 157},
    {1, "Grizzly Bear", "animal_bear_grizly.anim", 0, 1, 173, 184, 166, 172},
    {2, "Black Bear", "animal_bear_black.anim", 0, 1, 173, 184, 166, 172},
    {3, "Polar Bear", "animal_bear_polarbear.anim", 0, 1, 173, 184, 166, 172},
    {4, "Barnevelder Chicken", "animal_chicken_barnevelder.anim", creature_variant_halloween | creature_variant_christmas, 5, 203, 213, 195, 202},
    {5, "Marans Chicken", "animal_chicken_marans.anim", creature_variant_halloween | creature_variant_christmas, 5, 203, 213, 195, 202},
    {6, "Orpington Fowl Chicken", "animal_chicken_orpington_fowl.anim", creature_variant_halloween | creature_variant_christmas, 5, 203, 213, 195, 202},
    {7, "Sussex Fowl Chicken", "animal_chicken_sussex_fowl.anim", creature_variant_halloween | creature_variant_christmas, 5, 203, 213, 195, 202},
    {8, "Angus Cow", "animal_cow_angus.anim", creature_variant_halloween | creature_variant_christmas, 11, 217, 220, 214, 216},
    {9, "Hereford Cow", "animal_cow_hereford.anim", creature_variant_halloween | creature_variant_christmas, 11, 217, 220, 214, 216},
    {10, "Highland Cow", "animal_cow_highland.anim", creature_variant_halloween | creature_variant_christmas, 11, 217, 220, 214, 216},
    {11, "Holstein Cow", "animal_cow_holstein.anim", creature_variant_halloween | creature_variant_christmas, 11, 217, 220, 214, 216},
    {12, "Sasquatch", "sasquatch.anim", 0, 12, 225, 232, 221, 224},
    {13, "Yeti", "abominable_snowman.anim", 0, 13, 225, 232, 221, 224},
    {14, "Red Deer F", "animal_deer_red_f.anim", 0, 17, 239, 247, 233, 238},
    {15, "Red Deer M", "animal_deer_red_m.anim", creature_variant_christmas, 17, 239, 247, 233, 238},
    {16, "Sika Deer F", "animal_deer_sika_f.anim", 0, 17, 239, 247, 233, 238},
    {17, "Sika Deer M", "animal_deer_sika_m.anim", creature_variant_christmas, 17, 239, 247, 233, 238},
    {18, "Beagle", "animal_dog_beagle.anim", creature_variant_halloween | creature_variant_christmas, 28, 295, 295, 288, 294},
    {19, "Border Collie", "animal_dog_border_collie.anim", creature_variant_halloween | creature_variant_christmas, 28, 295, 295, 288, 294},
    {20, "Boxer", "animal_dog_boxer.anim", creature_variant_halloween | creature_variant_christmas, 34, 295, 295, 288, 294},
    {21, "Corgi", "animal_dog_corgi.anim", creature_variant_halloween | creature_variant_christmas, 21, 364, 364, 357, 363},
    {22, "Dachshund", "animal_dog_dachschund.anim", creature_variant_halloween | creature_variant_christmas, 22, 364, 364, 357, 363},
    {23, "Dalmatian", "animal_dog_dalmatian.anim", creature_variant_halloween | creature_variant_christmas, 34, 295, 295, 288, 294},
    {24, "Dobermann", "animal_dog_dobermann.anim", creature_variant_halloween | creature_variant_christmas, 34, 295, 295, 288, 294},
    {25, "German Shepherd", "animal_dog_german_shepherd.anim", creature_variant_halloween | creature_variant_christmas, 28, 295, 295, 288, 294},
    {26, "Greyhound", "animal_dog_greyhound.anim", creature_variant_halloween | creature_variant_christmas, 34, 295, 295, 288, 294},
    {27, "Jack Russell", "animal_dog_jack_russell.anim", creature_variant_halloween | creature_variant_christmas, 28, 364, 364, 357, 363},
    {28, "Labrador", "animal_dog_labrador.anim", creature_variant_halloween | creature_variant_christmas, 28, 295, 295, 288, 294},
    {29, "Newfoundland", "animal_dog_newfoundland.anim", creature_variant_halloween | creature_variant_christmas, 29, 295, 295, 288, 294},
    {30, "Pug", "animal_dog_pug.anim", creature_variant_halloween | creature_variant_christmas, 30, 364, 364, 357, 363},
    {31, "Shiba", "animal_dog_shiba.anim", creature_variant_halloween | creature_variant_christmas, 28, 295, 295, 288, 294},
    {32, "Husky", "animal_dog_siberian_husky.anim", creature_variant_halloween | creature_variant_christmas, 28, 295, 295, 288, 294},
    {33, "St Bernard", "animal_dog_st_bernard.anim", creature_variant_halloween | creature_variant_christmas, 28, 295, 295, 288, 294},
    {34, "Vizsla", "animal_dog_vizla.anim", creature_variant_halloween | creature_variant_christmas, 34, 295, 295, 288, 294},
    {35, "Yorkshire Terrier", "animal_dog_yorkshire_terrier.anim", creature_variant_halloween | creature_variant_christmas, 28, 364, 364, 357, 363},
    {36, "Red Fox", "animal_fox.anim", 0, 37, 254, 259, 248, 253},
    {37, "Arctic Fox", "animal_fox_arctic.anim", 0, 37, 254, 259, 248, 253},
    {38, "Alpine Goat", "animal_goat_alpine.anim", creature_variant_halloween | creature_variant_christmas, 40, 262, 266, 260, 261},
    {39, "Bengal Goat", "animal_goat_bengal.anim", creature_variant_halloween | creature_variant_christmas, 40, 262, 266, 260, 261},
    {40, "Oberhasli Goat", "animal_goat_oberhasli.anim", creature_variant_halloween | creature_variant_christmas, 40, 262, 266, 260, 261},
    {41, "Saanen Goat", "animal_goat_saanen.anim", creature_variant_halloween | creature_variant_christmas, 40, 262, 266, 260, 261},
    {42, "Arctic Hare", "animal_hare_arctic.anim", 0, 42, 276, 279, 267, 275},
    {43, "Irish Hare", "animal_hare_irish.anim", 0, 42, 276, 279, 267, 275},
    {44, "Moutain Hare", "animal_hare_mountain.anim", 0, 42, 276, 279, 267, 275},
    {45, "Clydesdale Horse", "animal_horse_clydesdale.anim", creature_variant_halloween | creature_variant_christmas, 48, 282, 287, 280, 281},
    {46, "Friesian Horse", "animal_horse_friesian.anim", creature_variant_halloween | creature_variant_christmas, 48, 282, 287, 280, 281},
    {47, "Haflinger Horse", "animal_horse_haflinher.anim", creature_variant_halloween | creature_variant_christmas, 48, 282, 287, 280, 281},
    {48, "Welara Horse", "animal_horse_welara.anim", creature_variant_halloween | creature_variant_christmas, 48, 282, 287, 280, 281},
    {49, "Muntjac F", "animal_muntjac_f.anim", 0, 17, 0, 0, 0, 0},
    {50, "Muntjac M", "animal_muntjac_m.anim", 0, 17, 0, 0, 0, 0},
    {51, "Gentoo Penguin", "animal_polar_penguin.anim", 0, 51, 301, 309, 296, 300},
    {52, "Angeln Saddleback Pig", "animal_pig_angeln_saddleback.anim", 0, 54, 312, 320, 310, 311},
    {53, "Old Spot Pig", "animal_pig_old_spot.anim", creature_variant_halloween | creature_variant_christmas, 54, 312, 320, 310, 311},
    {54, "Tamworth Pig", "animal_pig_tamworth.anim", creature_variant_halloween | creature_variant_christmas, 54, 312, 320, 310, 311},
    {55, "Yorkshire Pig", "animal_pig_yorkshire.anim", creature_variant_halloween | creature_variant_christmas, 54, 312, 320, 310, 311},
    {56, "Polar Seal", "animal_polar_seal.anim", 0, 56, 326, 338, 321, 325},
    {57, "Black Nose Sheep", "animal_sheep_black_nose.anim", creature_variant_halloween | creature_variant_christmas, 57, 344, 356, 339, 343},
    {58, "Highland Sheep", "animal_sheep_highlander.anim", creature_variant_halloween | creature_variant_christmas, 57, 344, 356, 339, 343},
    {59, "Mule Sheep", "animal_sheep_mule.anim", creature_variant_halloween | creature_variant_christmas, 57, 344, 356, 339, 343},
    {60, "Scottish Wildcat", "animal_scottish_wildcat.anim", 0, 60, 370, 374, 365, 369},
    {61, "Arctic Wolf", "animal_wolf_arctic.anim", 0, 28, 382, 390, 375, 381},
    {62, "Coastal Wolf", "animal_wolf_costal.anim", 0, 28, 382, 390, 375, 381},
    {63, "Plains Wolf", "animal_wolf_plains.anim", 0, 28, 382, 390, 375, 381},
    {64, "Zombie M", "survivor_male_halloween_undead.anim", 0, 64, 399, 403, 391, 398},
    {65, "Zombie M a", "survivor_male_halloween_undead_a.anim", 0, 64, 399, 403, 391, 398},
    {66, "Zombie M b", "survivor_male_halloween_undead_b.anim", 0, 64, 399, 403, 391, 398},
    {67, "Zombie M c", "survivor_male_halloween_undead_c.anim", 0, 64, 399, 403, 391, 398},
    {68, "Zombie M d", "survivor_male_halloween_undead_d.anim", 0, 64, 399, 403, 391, 398},
    {69, "Zombie M e", "survivor_male_halloween_undead_e.anim", 0, 64, 399, 403, 391, 398},
    {70, "Zombie M f", "survivor_male_halloween_undead_f.anim", 0, 64, 399, 403, 391, 398},
    {71, "Zombie M g", "survivor_male_halloween_undead_g.anim", 0, 64, 399, 403, 391, 398},
    {72, "Zombie M Nurse", "survivor_male_halloween_undead__nurse.anim", 0, 64, 399, 403, 391, 398},
    {73, "Zombie M Arctic", "survivor_male_halloween_undead_arctic.anim", 0, 64, 399, 403, 391, 398},
    {74, "Zombie M Firefighter", "survivor_male_halloween_undead_firefighter.anim", 0, 64, 399, 403, 391, 398},
    {75, "Zombie M Pilot", "survivor_male_halloween_undead_pilot.anim", 0, 64, 399, 403, 391, 398},
    {76, "Zombie M Police", "survivor_male_halloween_undead_police.anim", 0, 64, 399, 403, 391, 398},
    {77, "Zombie M Ranger", "survivor_male_halloween_undead_ranger.anim", 0, 64, 399, 403, 391, 398},
    {78, "Zombie M Scuba", "survivor_male_halloween_undead_scubar.anim", 0, 64, 399, 403, 391, 398},
    {79, "Zombie M Tree Surgeon", "survivor_male_halloween_undead_tree_surgeon.anim", 0, 64, 399, 403, 391, 398},
    {80, "Zombie F", "survivor_female_halloween_undead.anim", 0, 80, 399, 403, 391, 398},
    {81, "Zombie F a", "survivor_female_halloween_undead_a.anim", 0, 80, 399, 403, 391, 398},
    {82, "Zombie F b", "survivor_female_halloween_undead_b.anim", 0, 80, 399, 403, 391, 398},
    {83, "Zombie F c", "survivor_female_halloween_undead_c.anim", 0, 80, 399, 403, 391, 398},
    {84, "Zombie F d", "survivor_female_halloween_undead_d.anim", 0, 80, 399, 403, 391, 398},
    {85, "Zombie F e", "survivor_female_halloween_undead_e.anim", 0, 80, 399, 403, 391, 398},
    {86, "Zombie F f", "survivor_female_halloween_undead_f.anim", 0, 80, 399, 403, 391, 398},
    {87, "Zombie F Arctic", "survivor_female_halloween_undead_arctic.anim", 0, 80, 399, 403, 391, 398},
    {88, "Zombie F Firefighter", "survivor_female_halloween_undead_firefighter.anim", 0, 80, 399, 403, 391, 398},
    {89, "Zombie F Hazmat", "survivor_female_halloween_undead_hazmat.anim", 0, 80, 399, 403, 391, 398},
    {90, "Zombie F Pilot", "survivor_female_halloween_undead_pilot.anim", 0, 80, 399, 403, 391, 398},
    {91, "Zombie F Pirate", "survivor_female_halloween_undead_pirate.anim", 0, 80, 399, 403, 391, 398},
    {92, "Zombie F Police", "survivor_female_halloween_undead_police.anim", 0, 80, 399, 403, 391, 398},
    {93, "Zombie F Safari", "survivor_female_halloween_undead_safari.anim", 0, 80, 399, 403, 391, 398},
    {94, "Zombie F SAR", "survivor_female_halloween_undead_sar.anim", 0, 80, 399, 403, 391, 398},
    {95, "Zombie F Scuba", "survivor_female_halloween_undead_scuba.anim", 0, 80, 399, 403, 391, 398},
    {96, "Zombie F Surgeon", "survivor_female_halloween_undead_surgeon.anim", 0, 80, 399, 403, 391, 398},
    {97, "Buffalo", "animal_buffalo.anim", creature_variant_plain_as_halloween, 97, 427, 434, 423, 426},
    {98, "Bighorn Sheep", "animal_sheep_big_horn.anim", creature_variant_plain_as_halloween, 98, 417, 422, 409, 416},
    {99, "Roadrunner", "animal_greater_roadrunner.anim", creature_variant_plain_as_halloween, 99, 477, 482, 0, 0},
    {100, "Mountain Lion", "animal_mountain_lion.anim", creature_variant_plain_as_halloween, 100, 466, 476, 460, 465},
    {101, "Crocodile", "animal_salt_water_crocodile.anim", creature_variant_plain_as_halloween, 101, 438, 449, 435, 437},
    {102, "Coyote", "animal_coyote.anim", creature_variant_plain_as_halloween, 102, 295, 295, 288, 294},
};

// Physical and behaviour values of a run of kinds sharing them.
struct creature_body_run
{
    // Both ends belong to the run, so a run for one kind repeats its number.
    int32_t first, last;
    mm_vec3 mesh_offset;
    // Other than zero only for kinds 18 to 35, and different for nearly each of them, which is why
    // these kinds have a run of their own.
    mm_vec3 mouth_item_offset;
    // Not all of these are above zero: kinds 4 to 7 have body_length 0 and kind 22 has a
    // leg_height of -0.01. Code that divides by them has to allow for it.
    float body_radius, body_length, leg_height;
    // strength feeds the bite in update_attack as 25 times its value, so it spans 2.5 for kind 99
    // to 87.5 for kind 3. size_factor goes from 0.6 for kind 35 to 4.5 for kind 45.
    float size_factor, strength, speed_factor, walk_anim_rate, run_anim_rate;
    // A set of bits; kinds 97 and 98 carry none.
    uint32_t flags;
    // Is 2 for kinds 12, 13, 51 and 64 to 96, and 3 for the rest. update_attack reads it too: with
    // 3 the bite starts at the head, otherwise at the body.
    int32_t capsule_axis;
};

// The order of the runs is free, as the lookup goes by range. Kinds 14 and 16 stand before 15 and
// 17, and are kept apart from them because their size_factor is 2.7 and not 2.9. To change one
// kind inside a longer run, split the run and leave no gap.
constexpr creature_body_run creature_body_runs[] = {
    {0, 0, {0.0f, 0.03f, 0.2f}, {0.0f, 0.0f, 0.0f}, 0.15f, 0.55f, 0.03f, 1.0f, 0.5f, 1.0f, 6.0f, 3.0f, 0x80, 3},
    {1, 1, {0.0f, 0.02f, 0.23f}, {0.0f, 0.0f, 0.0f}, 0.15f, 0.45f, 0.13f, 3.0f, 3.0f, 1.0f, 6.0f, 3.0f, 0x30, 3},
    {2, 2, {0.0f, 0.02f, 0.23f}, {0.0f, 0.0f, 0.0f}, 0.15f, 0.45f, 0.13f, 2.0f, 2.0f, 1.0f, 6.0f, 3.0f, 0x30, 3},
    {3, 3, {0.0f, 0.02f, 0.23f}, {0.0f, 0.0f, 0.0f}, 0.15f, 0.45f, 0.13f, 4.0f, 3.5f, 1.0f, 6.0f, 3.0f, 0x30, 3},
    {4, 7, {0.0f, -0.06f, 0.02f}, {0.0f, 0.0f, 0.0f}, 0.16f, 0.0f, 0.03f, 1.0f, 0.2f, 1.0f, 6.0f, 3.0f, 0x400, 3},
    {8, 11, {0.0f, 0.03f, 0.23f}, {0.0f, 0.0f, 0.0f}, 0.14f, 0.42f, 0.15f, 4.0f, 2.0f, 1.0f, 6.0f, 3.0f, 0x400, 3},
    {12, 13, {0.0f, -0.07f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.35f, 0.9f, 0.45f, 1.5f, 2.0f, 1.0f, 6.0f, 3.0f, 0x100, 2},
    {14, 14, {0.0f, 0.02f, 0.25f}, {0.0f, 0.0f, 0.0f}, 0.15f, 0.4f, 0.2f, 2.7f, 1.0f, 1.0f, 6.0f, 3.0f, 0x80, 3},
    {16, 16, {0.0f, 0.02f, 0.25f}, {0.0f, 0.0f, 0.0f}, 0.15f, 0.4f, 0.2f, 2.7f, 1.0f, 1.0f, 6.0f, 3.0f, 0x80, 3},
    {15, 15, {0.0f, 0.02f, 0.25f}, {0.0f, 0.0f, 0.0f}, 0.15f, 0.4f, 0.2f, 2.9f, 1.0f, 1.0f, 6.0f, 3.0f, 0x80, 3},
    {17, 17, {0.0f, 0.02f, 0.25f}, {0.0f, 0.0f, 0.0f}, 0.15f, 0.4f, 0.2f, 2.9f, 1.0f, 1.0f, 6.0f, 3.0f, 0x80, 3},
    {18, 18, {0.0f, 0.0f, 0.2f}, {0.0f, -0.03f, -0.1f}, 0.25f, 0.25f, 0.04f, 1.0f, 0.5f, 1.0f, 6.0f, 3.0f, 0x44f, 3},
    {19, 19, {0.0f, 0.0f, 0.2f}, {0.0f, -0.01f, -0.08f}, 0.25f, 0.25f, 0.04f, 1.3f, 0.5f, 1.0f, 6.0f, 3.0f, 0x44f, 3},
    {20, 20, {0.0f, 0.0f, 0.2f}, {0.0f, -0.01f, -0.05f}, 0.25f, 0.25f, 0.04f, 1.6f, 0.5f, 1.0f, 6.0f, 3.0f, 0x44f, 3},
    {21, 21, {0.0f, 0.0f, 0.2f}, {0.0f, 0.0f, -0.08f}, 0.2f, 0.25f, 0.02f, 0.8f, 0.5f, 1.0f, 6.0f, 3.0f, 0x44f, 3},
    {22, 22, {0.0f, -0.05f, 0.2f}, {0.0f, -0.01f, -0.06f}, 0.2f, 0.25f, -0.01f, 0.8f, 0.5f, 1.0f, 6.0f, 3.0f, 0x44f, 3},
    {23, 23, {0.0f, 0.0f, 0.2f}, {0.0f, 0.0f, -0.07f}, 0.25f, 0.25f, 0.04f, 1.2f, 0.5f, 1.0f, 6.0f, 3.0f, 0x44f, 3},
    {24, 24, {0.0f, 0.0f, 0.2f}, {0.0f, -0.015f, -0.08f}, 0.25f, 0.25f, 0.04f, 1.3f, 0.5f, 1.0f, 6.0f, 3.0f, 0x44f, 3},
    {25, 25, {0.0f, 0.0f, 0.2f}, {0.0f, -0.02f, -0.1f}, 0.25f, 0.25f, 0.04f, 1.3f, 0.5f, 1.0f, 6.0f, 3.0f, 0x44f, 3},
    {26, 26, {0.0f, 0.0f, 0.2f}, {0.0f, 0.0f, -0.04f}, 0.25f, 0.25f, 0.04f, 1.2f, 0.5f, 1.0f, 6.0f, 3.0f, 0x44f, 3},
    {27, 27, {0.0f, 0.0f, 0.2f}, {0.0f, -0.015f, -0.1f}, 0.25f, 0.25f, 0.04f, 0.7f, 0.5f, 1.0f, 6.0f, 3.0f, 0x44f, 3},
    {28, 28, {0.0f, 0.0f, 0.2f}, {0.0f, -0.03f, -0.1f}, 0.25f, 0.25f, 0.04f, 1.3f, 0.5f, 1.0f, 6.0f, 3.0f, 0x44f, 3},
    {29, 29, {0.0f, 0.0f, 0.2f}, {0.0f, -0.03f, -0.09f}, 0.25f, 0.25f, 0.04f, 1.6f, 0.5f, 1.0f, 6.0f, 3.0f, 0x44f, 3},
    {30, 30, {0.0f, 0.0f, 0.2f}, {0.0f, 0.0f, -0.08f}, 0.25f, 0.25f, 0.0f, 0.8f, 0.5f, 1.0f, 6.0f, 3.0f, 0x44f, 3},
    {31, 31, {0.0f, 0.0f, 0.2f}, {0.0f, 0.0f, -0.07f}, 0.25f, 0.25f, 0.03f, 0.8f, 0.5f, 1.0f, 6.0f, 3.0f, 0x44f, 3},
    {32, 32, {0.0f, 0.0f, 0.2f}, {0.0f, -0.015f, -0.07f}, 0.25f, 0.25f, 0.04f, 1.4f, 0.5f, 1.0f, 6.0f, 3.0f, 0x44f, 3},
    {33, 33, {0.0f, 0.0f, 0.2f}, {0.0f, -0.03f, -0.1f}, 0.25f, 0.25f, 0.04f, 1.5f, 0.5f, 1.0f, 6.0f, 3.0f, 0x44f, 3},
    {34, 34, {0.0f, 0.0f, 0.2f}, {0.0f, 0.0f, -0.07f}, 0.25f, 0.25f, 0.04f, 1.2f, 0.5f, 1.0f, 6.0f, 3.0f, 0x44f, 3},
    {35, 35, {0.0f, 0.0f, 0.2f}, {0.0f, -0.02f, -0.08f}, 0.25f, 0.25f, 0.04f, 0.6f, 0.5f, 1.0f, 6.0f, 3.0f, 0x44f, 3},
    {36, 37, {0.0f, 0.0f, 0.2f}, {0.0f, 0.0f, 0.0f}, 0.22f, 0.3f, 0.06f, 1.0f, 0.5f, 1.0f, 6.0f, 3.0f, 0x80, 3},
    {38, 41, {0.0f, -0.01f, 0.18f}, {0.0f, 0.0f, 0.0f}, 0.16f, 0.35f, 0.14f, 1.8f, 1.0f, 1.0f, 6.0f, 3.0f, 0x401, 3},
    {42, 44, {0.0f, -0.03f, 0.18f}, {0.0f, 0.0f, 0.0f}, 0.3f, 0.1f, 0.0f, 0.8f, 0.25f, 1.0f, 6.0f, 3.0f, 0x80, 3},
    {45, 45, {0.0f, 0.0f, 0.2f}, {0.0f, 0.0f, 0.0f}, 0.15f, 0.35f, 0.16f, 4.5f, 2.0f, 1.0f, 6.0f, 3.0f, 0x400, 3},
    {46, 48, {0.0f, 0.0f, 0.2f}, {0.0f, 0.0f, 0.0f}, 0.15f, 0.35f, 0.16f, 4.0f, 2.0f, 1.0f, 6.0f, 3.0f, 0x400, 3},
    {49, 50, {0.0f, 0.05f, 0.2f}, {0.0f, 0.0f, 0.0f}, 0.2f, 0.35f, 0.1f, 1.0f, 0.5f, 1.0f, 6.0f, 3.0f, 0x80, 3},
    {51, 51, {0.0f, 0.0f, -0.03f}, {0.0f, 0.0f, 0.0f}, 0.06f, 0.11f, 0.04f, 3.5f, 0.25f, 1.0f, 6.0f, 3.0f, 0x280, 2},
    {52, 55, {0.0f, 0.05f, 0.2f}, {0.0f, 0.0f, 0.0f}, 0.2f, 0.5f, 0.05f, 1.2f, 0.5f, 1.0f, 6.0f, 3.0f, 0x401, 3},
    {56, 56, {0.0f, -0.08f, 0.04f}, {0.0f, 0.0f, 0.0f}, 0.18f, 0.6f, 0.0f, 1.5f, 1.0f, 1.0f, 6.0f, 3.0f, 0x280, 3},
    {57, 59, {0.0f, 0.0f, 0.2f}, {0.0f, 0.0f, 0.0f}, 0.2f, 0.35f, 0.09f, 1.6f, 1.0f, 1.0f, 6.0f, 3.0f, 0x401, 3},
    {60, 60, {0.0f, 0.0f, 0.2f}, {0.0f, 0.0f, 0.0f}, 0.2f, 0.35f, 0.07f, 1.0f, 1.0f, 1.0f, 6.0f, 3.0f, 0x400, 3},
    {61, 63, {0.0f, -0.02f, 0.2f}, {0.0f, 0.0f, 0.0f}, 0.2f, 0.3f, 0.12f, 2.0f, 2.0f, 1.0f, 6.0f, 3.0f, 0x30, 3},
    {64, 96, {0.0f, -0.07f, 0.2f}, {0.0f, 0.0f, 0.0f}, 0.35f, 0.9f, 0.45f, 1.0f, 1.0f, 1.0f, 3.0f, 2.0f, 0x800, 2},
    {97, 97, {0.0f, 0.05f, 0.27f}, {0.0f, 0.0f, 0.0f}, 0.2f, 0.4f, 0.09f, 3.65f, 2.0f, 0.6f, 6.0f, 3.0f, 0, 3},
    {98, 98, {0.0f, -0.02f, 0.22f}, {0.0f, 0.0f, 0.0f}, 0.2f, 0.4f, 0.16f, 2.5f, 1.0f, 0.8f, 5.0f, 2.5f, 0, 3},
    {99, 99, {0.0f, -0.02f, 0.1f}, {0.0f, 0.0f, 0.0f}, 0.2f, 0.15f, 0.0f, 1.0f, 0.1f, 1.0f, 6.0f, 3.0f, 0x80, 3},
    {100, 100, {0.0f, 0.05f, 0.2f}, {0.0f, 0.0f, 0.0f}, 0.2f, 0.5f, 0.05f, 2.4f, 1.5f, 0.9f, 4.0f, 2.5f, 0x30, 3},
    {101, 101, {0.0f, 0.06f, 0.2f}, {0.0f, 0.0f, 0.0f}, 0.17f, 1.1f, 0.0f, 2.75f, 2.0f, 0.6f, 5.0f, 4.0f, 0x30, 3},
    {102, 102, {0.0f, 0.1f, 0.15f}, {0.0f, 0.0f, 0.0f}, 0.25f, 0.5f, 0.02f, 1.5f, 0.7f, 1.0f, 5.0f, 3.0f, 0x80, 3},
};

// Every kind belongs to exactly one run.
constexpr bool creature_body_runs_cover_every_kind()
{
    for (int32_t kind = 0; kind < creature_type_count; ++kind)
    {
        int found = 0;
        // Counts the matches instead of stopping at the first, so an overlap shows as 2 and a gap
        // as 0; either fails.
        for (const creature_body_run& run : creature_body_runs)
            found += kind >= run.first && kind <= run.last ? 1 : 0;
        if (found != 1)
            return false;
    }
    return true;
}
// Since this holds, creature_body_run_of finds a run for any kind in the table and the order of
// the runs cannot change which one.
static_assert(creature_body_runs_cover_every_kind());

// In order also means complete: an entry left out at the end would be filled with zeros, so its
// type would be 0 and fail the comparison.
constexpr bool creature_kind_entries_in_order()
{
    for (int32_t kind = 0; kind < creature_type_count; ++kind)
        if (creature_kind_entries[kind].type != kind)
            return false;
    return true;
}
static_assert(creature_kind_entries_in_order());

// Both ends count, 33 kinds in all, and they match the body run from 64 to 96. The two have to be
// moved together if kinds are added to the group.
constexpr int32_t creature_zombie_first = 64;
constexpr int32_t creature_zombie_last = 96;
// One run of hurt sounds, 404 to 408, shared by the whole group instead of being repeated in its
// entries.
constexpr uint32_t creature_zombie_hurt_first = 404;
constexpr uint32_t creature_zombie_hurt_last = 408;

const creature_body_run& creature_body_run_of(int32_t kind)
{
    // A plain search from the front is enough, as it runs once per kind while the rows are built.
    for (const creature_body_run& run : creature_body_runs)
        if (kind >= run.first && kind <= run.last)
            return run;
    // Gives the function a result for a number outside the table; kinds inside it return from the
    // loop.
    return creature_body_runs[0];
}

// Appends and does not clear, so the list should be empty before. Building the same rows twice
// would double their sounds and shift the odds of nothing but the list length.
void creature_fill_sounds(mm_queue<uint32_t>& list, uint32_t first, uint32_t last)
{
    // Without this test a run from 0 to 0 would add the sound id 0, and the size tests before a
    // call would take the kind for one that has sounds.
    if (first == 0)
        return;
    for (uint32_t id = first; id <= last; ++id)
        list.push_back(id);
}

uint32_t creature_display_name_id(int32_t kind)
{
    // The text ids come in two blocks: 96 gives 2327, but 97 gives 2393 and 102 gives 2398. A kind
    // added after 102 continues the second block.
    return uint32_t(kind <= 96 ? kind + 2231 : kind + 2296);
}

// The one range test for callers' numbers; the lower bound matters because kind is signed.
bool creature_kind_in_table(int32_t kind)
{
    return kind >= 0 && kind < creature_type_count;
}

// Built once by the first caller of any thread (the local static's guarded start), freed at exit.
struct creature_type_table
{
    creature_type_info rows[creature_type_count];

    // Nothing reached from the build may call creature_types_get: entering a local static again
    // while it is being initialised is undefined behaviour.
    creature_type_table() { creature_types_build(rows); }
};

} // namespace

// Writes the plain values, paths and name of one row. The sound lists and the rig are left alone,
// so the build adds the sounds in a second step.
void creature_types_set(creature_type_info& row, const creature_type_values& values)
{
    row.type = values.type;
    row.anim_source_type = values.anim_source_type;
    row.body_radius = values.body_radius;
    row.body_length = values.body_length;
    row.leg_height = values.leg_height;
    row.mesh_offset = values.mesh_offset;
    row.mouth_item_offset = values.mouth_item_offset;
    // Mass and turn rate are the same for all kinds, so they stand here and not in the body runs.
    row.mass = 20.0f;
    row.max_turn_rate = 5.0f;
    row.size_factor = values.size_factor;
    row.strength = values.strength;
    row.speed_factor = values.speed_factor;
    row.walk_anim_rate = values.walk_anim_rate;
    row.run_anim_rate = values.run_anim_rate;
    row.flags = values.flags;
    row.capsule_axis = values.capsule_axis;
    // Has to come before the two season paths, which fall back to row.mesh.
    row.mesh.assign_c_string(values.mesh != nullptr ? values.mesh : "");
    // A null pointer and an empty string both count as no variant; the build passes empty strings.
    const bool has_halloween = values.mesh_halloween != nullptr && values.mesh_halloween[0] != '\0';
    const bool has_christmas = values.mesh_christmas != nullptr && values.mesh_christmas[0] != '\0';
    // The row ends up with a usable path for each season, so creature_type_rig_path needs no test
    // of its own. The Badger has no variants and gets its plain mesh in all three.
    row.mesh_halloween = has_halloween ? mm_string(values.mesh_halloween) : row.mesh;
    row.mesh_christmas = has_christmas ? mm_string(values.mesh_christmas) : row.mesh;
    // Looked up at this moment, so the texts should be loaded before the first creature_types_get.
    // creature_type_display_name asks again on each call instead.
    row.display_name = localisation_get_text(creature_display_name_id(values.type));
}

// Fills the rows in two passes over the kind table: values and paths first, then sounds. It
// expects fresh rows, because the sound lists are only added to.
void creature_types_build(creature_type_info (&rows)[creature_type_count])
{
    for (const creature_kind_entry& entry : creature_kind_entries)
    {
        const creature_body_run& body = creature_body_run_of(entry.type);
        // The Beagle, for instance, gives meshes/animal_dog_beagle.anim.
        const std::string mesh = std::string("meshes/") + entry.mesh_file;
        // Kind 34's variants are spelt with the stem its plain mesh lacks.
        const std::string stem = entry.type == 34 ? std::string("meshes/animal_dog_vizsla")
                                                  : mesh.substr(0, mesh.size() - 5);
        // Both start empty, which creature_types_set reads as no variant unless a bit below fills
        // them.
        std::string halloween;
        std::string christmas;
        // The Beagle's stem gives meshes/animal_dog_beagle_halloween.anim here and the _xmas form
        // below.
        if ((entry.variants & creature_variant_halloween) != 0)
            halloween = stem + "_halloween.anim";
        if ((entry.variants & creature_variant_christmas) != 0)
            christmas = stem + "_xmas.anim";
        // Such a row reads its plain mesh in all seasons: Halloween by this line, Christmas by the
        // fallback.
        if ((entry.variants & creature_variant_plain_as_halloween) != 0)
            halloween = mesh;
        // Filled by position, so the order must follow the fields of creature_type_values.
        // Neighbours of the same type, such as the floats or the two offsets, would swap without
        // an error. The three mesh pointers lead into strings of this loop pass and must not be
        // kept beyond it.
        const creature_type_values values = {
            entry.type,         entry.anim_source_type, body.mesh_offset,    body.mouth_item_offset,
            body.body_radius,   body.body_length,       body.leg_height,     body.size_factor,
            body.strength,      body.speed_factor,      body.walk_anim_rate, body.run_anim_rate,
            body.flags,         body.capsule_axis,      entry.english_name,  mesh.c_str(),
            halloween.c_str(),  christmas.c_str(),
        };
        creature_types_set(rows[entry.type], values);
    }
    for (const creature_kind_entry& entry : creature_kind_entries)
    {
        creature_type_info& row = rows[entry.type];
        creature_fill_sounds(row.sounds_ambient, entry.ambient_first, entry.ambient_last);
        creature_fill_sounds(row.sounds_alarm, entry.alarm_first, entry.alarm_last);
        // Other kinds keep an empty hurt list, so code that picks from it has to test the size
        // first.
        if (entry.type >= creature_zombie_first && entry.type <= creature_zombie_last)
            creature_fill_sounds(row.sounds_hurt, creature_zombie_hurt_first, creature_zombie_hurt_last);
    }
}

// Returns a pointer into the one shared table, valid until the program ends and not to be freed by
// the caller. Through it a change to a row is seen by all other users. A number outside the table
// gives null, which callers such as creature_animation_rig test for.
creature_type_info* creature_types_get(int32_t kind)
{
    // Stands before the range test, so even a call with an unknown kind builds the table.
    static creature_type_table table;
    if (!creature_kind_in_table(kind))
        return nullptr;
    return &table.rows[kind];
}

// Works from the number alone and does not touch the rows, so it can be used without building
// them. An unknown kind gives an empty string.
mm_string creature_type_display_name(int32_t kind)
{
    if (!creature_kind_in_table(kind))
        return mm_string();
    return localisation_get_text(creature_display_name_id(kind));
}

// The reference leads into row and lives as long as it does.
const mm_string& creature_type_rig_path(const creature_type_info& row, uint8_t season_flags)
{
    // Halloween is tested first and wins when both bits are set: flags of 3 give the Halloween
    // path.
    if ((season_flags & 0x1) != 0)
        return row.mesh_halloween;
    if ((season_flags & 0x2) != 0)
        return row.mesh_christmas;
    // Reached when neither season bit is set; other bits of season_flags are ignored.
    return row.mesh;
}
