/*
 * Checks the lookups that turn a prop's kind number into mesh, size, mass, label, loot and item
 * flags and buoyancy, then the editor row that offers those kinds. The expected values stand in a
 * hand-written table of runs of consecutive kinds. One test walks that table in order, which also
 * proves it has no gap and ends at movable_kind_count. The others cover numbers outside the table,
 * rows that look irregular, the seasonal mesh of the loot kinds, and the way from an editor option
 * through its setter into a movable. The season flags are global state that changes some meshes,
 * so each test holds a movable_kind_season while it compares.
 */
#include "game/services/game_rules/game_settings.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/properties/c_properties_element_mode.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/objects/movables/movable_kind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The season flags for the life of the object (tests run in any month).
struct movable_kind_season
{
    // The member is initialised before the constructor body runs, so kept holds the flags from
    // before this object, and the body may then overwrite the global.
    explicit movable_kind_season(uint8_t flags) : kept(game_settings_get().season_flags)
    {
        game_settings_get().season_flags = flags;
    }
    // Runs on an early return too, so a failed ASSERT in a test does not leave its season behind
    // for the next one.
    ~movable_kind_season() { game_settings_get().season_flags = kept; }
    uint8_t kept;
};

// Runs of kinds sharing mesh, size and mass, as the game's design lists them, with the
// editor's label of each kind of the run (none for kinds only the game creates).
struct movable_kind_run
{
    // Both ends are inclusive: a single kind has first equal to last, and the run 111 to 115
    // covers five kinds.
    int32_t first;
    int32_t last;
    // Indexed by kind - first, so the list must be empty or hold one label for each kind of the
    // run. In the run 90 to 91, kind 91 reads entry 1, "Strobe Light (Infrared)". A list that is
    // too short would be read past its end.
    std::vector<std::string> labels;
    // The bare name of the mesh; the test adds the "meshes/" folder and the ".mesh" ending before
    // it compares.
    const char* stem;
    // Full edge lengths along x, y and z at scale 1, not half extents.
    mm_vec3 size;
    // The mass at scale 1. It belongs to the run and not to the mesh: runs 59, 60 and 61 name the
    // same mesh and size with 5, 7.5 and 40.
    float mass;
};

// The runs must stay in ascending order without gaps or overlaps, because the walk over them
// checks each first against a running count. Adjacent kinds may share a run when mesh, size and
// mass agree; loot, item and buoyancy are not stored here but written as ranges in the test.
const std::vector<movable_kind_run>& movable_kind_design_runs()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and the strings are allocated once.
    static const std::vector<movable_kind_run> runs = {
        {0, 0, {"Crate"}, "crate", {0.95f, 0.95f, 0.95f}, 40.0f},
        {1, 1, {"Collectable"}, "collectable", {1.0f, 1.0f, 1.0f}, 400.0f},
        {2, 2, {"Ball"}, "basketball", {0.55f, 0.55f, 0.55f}, 2.0f},
        {3, 3, {"TV"}, "tv", {1.25f, 1.0f, 0.8f}, 60.0f},
        {4, 4, {"Chair"}, "chair_01", {0.5f, 1.0f, 0.5f}, 30.0f},
        {5, 5, {"Food Trolley"}, "trolley_food", {0.45f, 0.85f, 0.85f}, 40.0f},
        {6, 6, {"Med Trolley"}, "trolley_medical", {0.75f, 0.8f, 0.45f}, 40.0f},
        {7, 7, {"Office Chair"}, "prop_chair_office", {1.1f, 1.45f, 1.0f}, 60.0f},
        {8, 8, {"Book"}, "prop_book", {0.4f, 0.25f, 0.35f}, 2.0f},
        {9, 9, {"Bottle"}, "prop_bottle", {0.4f, 0.25f, 0.25f}, 2.0f},
        {10, 10, {"Frying Pan"}, "prop_fryingpan", {0.8f, 0.25f, 0.6f}, 6.0f},
        {11, 11, {"Mug"}, "prop_mug", {0.25f, 0.25f, 0.25f}, 2.0f},
        {12, 12, {"Saucepan"}, "prop_saucepan", {0.3f, 0.25f, 0.3f}, 10.0f},
        {13, 13, {"Office Stool"}, "prop_stool_office", {0.7f, 0.6f, 0.6f}, 40.0f},
        {14, 14, {"Telescope"}, "prop_telescope", {0.35f, 0.25f, 0.25f}, 5.0f},
        {15, 15, {"Log"}, "prop_wood", {0.4f, 0.25f, 0.25f}, 5.0f},
        {16, 16, {"Bin"}, "prop_bin", {0.4f, 0.5f, 0.4f}, 20.0f},
        {17, 17, {"Book 2"}, "prop_book_02", {0.3f, 0.25f, 0.4f}, 2.0f},
        {18, 18, {"Loot (crate floating)"}, "collectable", {1.0f, 1.0f, 1.0f}, 400.0f},
        {19, 19, {"Blue Barrel"}, "prop_barrel_blue", {0.75f, 1.0f, 0.8f}, 80.0f},
        {20, 20, {"Buoyancy Ring"}, "prop_buoyancy_ring", {1.0f, 1.0f, 0.3f}, 20.0f},
        {21, 21, {"Container"}, "prop_container", {1.4f, 1.3f, 1.5f}, 100.0f},
        {22, 22, {"Gas Canister"}, "prop_gas_cannisters", {0.75f, 1.35f, 1.15f}, 100.0f},
        {23, 23, {"Pallet"}, "prop_pallet", {1.6f, 0.3f, 1.6f}, 50.0f},
        {24, 24, {"Storage Bin"}, "prop_storage_bin", {0.8f, 0.8f, 1.5f}, 300.0f},
        {25, 25, {"Extinguisher"}, "prop_extinguisher", {0.35f, 0.85f, 0.25f}, 35.0f},
        {26, 26, {"Tool Trolley"}, "prop_trolley_tools", {2.25f, 1.05f, 1.2f}, 175.0f},
        {27, 27, {"Cafetiere"}, "prop_cafetiere", {0.25f, 0.3f, 0.25f}, 2.0f},
        {28, 28, {"Tools Drawer"}, "prop_drawers_tools", {0.7f, 1.1f, 0.85f}, 125.0f},
        {29, 29, {"Glass"}, "prop_glass", {0.25f, 0.25f, 0.25f}, 2.0f},
        {30, 30, {"Microwave"}, "prop_microwave", {0.75f, 0.5f, 0.85f}, 50.0f},
        {31, 31, {"Plate"}, "prop_plate", {0.4f, 0.25f, 0.45f}, 3.0f},
        {32, 32, {"Closed Box"}, "prop_box_closed", {0.85f, 0.45f, 0.55f}, 20.0f},
        {33, 33, {"Open Box"}, "prop_box_open", {1.0f, 0.65f, 0.75f}, 15.0f},
        {34, 34, {"Desk Lamp"}, "prop_desk_lamp", {0.3f, 0.7f, 0.45f}, 5.0f},
        {35, 35, {"Eraser Board"}, "prop_eraser_board", {0.25f, 0.25f, 0.25f}, 3.0f},
        {36, 36, {"Folder"}, "prop_folder", {0.35f, 0.25f, 0.5f}, 3.0f},
        {37, 37, {"Funnel"}, "prop_funnel", {0.25f, 0.25f, 0.25f}, 3.0f},
        {38, 38, {"Lamp"}, "prop_lamp", {0.35f, 0.65f, 0.4f}, 10.0f},
        {39, 39, {"Microscope"}, "prop_microscope", {0.35f, 0.6f, 0.3f}, 10.0f},
        {40, 40, {"Notebook"}, "prop_notebook", {0.35f, 0.25f, 0.4f}, 3.0f},
        {41, 41, {"Marker Pen"}, "prop_pen_marker", {0.3f, 0.25f, 0.25f}, 3.0f},
        {42, 42, {"Pencil"}, "prop_pencil", {0.25f, 0.25f, 0.25f}, 3.0f},
        {43, 43, {"Scales"}, "prop_scales", {0.3f, 0.35f, 0.25f}, 30.0f},
        {44, 44, {"Science Beaker"}, "prop_science_beaker", {0.25f, 0.25f, 0.25f}, 3.0f},
        {45, 45, {"Science Cylinder"}, "prop_science_cylinder", {0.25f, 0.45f, 0.25f}, 3.0f},
        {46, 46, {"Science Flask"}, "prop_science_flask", {0.25f, 0.3f, 0.25f}, 3.0f},
        {47, 47, {"Tub 1"}, "prop_tub_01", {0.25f, 0.35f, 0.25f}, 15.0f},
        {48, 48, {"Tub 2"}, "prop_tub_02", {0.25f, 0.25f, 0.25f}, 10.0f},
        {49, 49, {"Filestack"}, "prop_filestack", {0.45f, 0.4f, 0.4f}, 10.0f},
        {50, 50, {"Toxic Barrel"}, "prop_toxic_barrel", {0.75f, 1.0f, 0.65f}, 100.0f},
        {51, 51, {}, "prop_flare", {0.3f, 0.25f, 0.25f}, 5.0f},
        {52, 52, {}, "prop_small_flare", {0.3f, 0.3f, 0.4f}, 10.0f},
        {53, 53, {}, "prop_big_flare", {0.3f, 0.3f, 0.4f}, 25.0f},
        {54, 54, {}, "crate", {0.95f, 0.95f, 0.95f}, 40.0f},
        {55, 55, {"Loot (chest sinking)"}, "collectable_chest", {1.0f, 1.0f, 1.0f}, 400.0f},
        {56, 56, {"Light auto cartridge"}, "component_cart_s", {0.25f, 0.3f, 0.25f}, 1.0f},
        {57, 57, {"Rotary cartridge"}, "component_cart_v", {0.25f, 0.4f, 0.25f}, 2.0f},
        {58, 58, {"Heavy cartridge"}, "component_cart_m", {0.25f, 0.65f, 0.25f}, 3.0f},
        {59, 59, {"Battle cartridge"}, "component_cart_l", {0.25f, 0.7f, 0.25f}, 5.0f},
        {60, 60, {"Artillery cartridge"}, "component_cart_l", {0.25f, 0.7f, 0.25f}, 7.5f},
        {61, 61, {"Bertha cartridge"}, "component_cart_l", {0.25f, 0.7f, 0.25f}, 40.0f},
        {62, 62, {"Light auto cartridge casing"}, "component_cart_s_spent", {0.25f, 0.25f, 0.25f}, 0.2f},
        {63, 63, {"Rotary auto cartridge casing"}, "component_cart_v_spent", {0.25f, 0.35f, 0.25f}, 0.4f},
        {64, 64, {"Heavy auto cartridge casing"}, "component_cart_m_spent", {0.25f, 0.55f, 0.25f}, 0.6f},
        {65, 65, {"Battle cartridge casing"}, "component_cart_l_spent", {0.25f, 0.45f, 0.25f}, 1.0f},
        {66, 66, {"Artillery cartridge casing"}, "component_cart_l_spent", {0.25f, 0.45f, 0.25f}, 1.5f},
        {67, 67, {"Bertha cartridge casing"}, "component_cart_l_spent", {0.25f, 0.45f, 0.25f}, 4.0f},
        {68, 68, {"Diving Equipment"}, "dynamic_outfit_diving", {0.35f, 0.25f, 0.35f}, 75.0f},
        {69, 69, {"Firefighting Outfit"}, "dynamic_outfit_firefighter", {0.35f, 0.25f, 0.35f}, 75.0f},
        {70, 70, {"Scuba Gear"}, "dynamic_outfit_scuba", {0.4f, 0.25f, 0.35f}, 75.0f},
        {71, 71, {"Parachute"}, "dynamic_outfit_parachute", {0.45f, 0.25f, 0.55f}, 75.0f},
        {72, 72, {"Thermal Clothing"}, "dynamic_outfit_arctic", {0.35f, 0.25f, 0.35f}, 75.0f},
        {73, 73, {"Binoculars"}, "equipment_binoculars", {0.25f, 0.25f, 0.25f}, 25.0f},
        {74, 74, {"Cable"}, "equipment_cable", {0.25f, 0.55f, 0.25f}, 50.0f},
        {75, 75, {"Compass"}, "equipment_compass", {0.25f, 0.25f, 0.25f}, 25.0f},
        {76, 76, {"Defibrillator"}, "equipment_defibrillator", {0.25f, 0.35f, 0.25f}, 50.0f},
        {77, 77, {"Fire Extinguisher"}, "equipment_fire_extinguisher", {0.25f, 0.65f, 0.25f}, 75.0f},
        {78, 78, {"First Aid Kit"}, "equipment_first_aid", {0.25f, 0.25f, 0.25f}, 25.0f},
        {79, 79, {"Flare"}, "equipment_flare", {0.25f, 0.25f, 0.25f}, 25.0f},
        {80, 80, {"Flaregun"}, "equipment_flaregun", {0.25f, 0.25f, 0.25f}, 25.0f},
        {81, 81, {"Flashlight"}, "equipment_flashlight", {0.25f, 0.25f, 0.25f}, 25.0f},
        {82, 82, {"Flaregun Ammo"}, "equipment_flaregun_ammo", {0.25f, 0.25f, 0.25f}, 25.0f},
        {83, 83, {"Hose"}, "equipment_hose", {0.25f, 0.55f, 0.25f}, 50.0f},
        {84, 84, {"Night Vision Binoculars"}, "equipment_night_vision_binoculars", {0.25f, 0.25f, 0.25f}, 25.0f},
        {85, 85, {"Oxygen Mask"}, "equipment_oxygen_mask", {0.25f, 0.25f, 0.25f}, 25.0f},
        {86, 86, {"Radio"}, "equipment_radio", {0.25f, 0.25f, 0.25f}, 25.0f},
        {87, 87, {"Radio Signal Locator"}, "equipment_radio_signal_locator", {0.35f, 0.6f, 0.25f}, 50.0f},
        {88, 88, {"Remote Control Unit"}, "equipment_remote_control", {0.25f, 0.25f, 0.25f}, 25.0f},
        {89, 89, {"Rope"}, "equipment_rope", {0.25f, 0.55f, 0.25f}, 50.0f},
        {90, 91, {"Strobe Light", "Strobe Light (Infrared)"}, "equipment_strobe_light", {0.25f, 0.25f, 0.25f}, 25.0f},
        {92, 92, {"Transponder"}, "equipment_transponder", {0.25f, 0.25f, 0.25f}, 25.0f},
        {93, 93, {"Welding Torch"}, "equipment_underwater_welding_torch", {0.25f, 0.25f, 0.25f}, 50.0f},
        {94, 94, {"Underwater Welding Torch"}, "equipment_welding_torch", {0.25f, 0.55f, 0.25f}, 50.0f},
        {95, 95, {"Coal"}, "component_steam_coal", {0.25f, 0.25f, 0.25f}, 25.0f},
        {96, 96, {"Hazmat Outfit"}, "dynamic_outfit_hazmat", {0.35f, 0.25f, 0.35f}, 75.0f},
        {97, 97, {"Radiation Detector"}, "equipment_geiger_counter", {0.25f, 0.25f, 0.25f}, 25.0f},
        {98, 98, {}, "component_steam_coal", {0.25f, 0.25f, 0.25f}, 25.0f},
        {99, 99, {"C4"}, "equipment_c4", {0.25f, 0.25f, 0.25f}, 25.0f},
        {100, 100, {"C4 Detonator"}, "equipment_c4_detonator", {0.25f, 0.25f, 0.25f}, 25.0f},
        {101, 101, {"Speargun"}, "equipment_speargun", {0.25f, 0.75f, 0.25f}, 50.0f},
        {102, 102, {"Speargun (Unloaded)"}, "equipment_speargun_unloaded", {0.25f, 0.6f, 0.25f}, 50.0f},
        {103, 103, {"Speargun Ammo"}, "equipment_speargun_ammo", {0.25f, 0.25f, 0.25f}, 25.0f},
        {104, 104, {"Pistol"}, "equipment_pistol", {0.25f, 0.25f, 0.25f}, 25.0f},
        {105, 105, {"Pistol Ammo"}, "equipment_pistol_ammo", {0.25f, 0.25f, 0.25f}, 25.0f},
        {106, 106, {"SMG"}, "equipment_smg", {0.25f, 0.75f, 0.35f}, 25.0f},
        {107, 107, {"SMG Ammo"}, "equipment_smg_ammo", {0.25f, 0.25f, 0.25f}, 25.0f},
        {108, 108, {"Rifle"}, "equipment_rifle", {0.25f, 1.0f, 0.35f}, 25.0f},
        {109, 109, {"Rifle Ammo"}, "equipment_rifle_ammo", {0.25f, 0.25f, 0.25f}, 25.0f},
        {110, 110, {"Grenade"}, "equipment_grenade", {0.25f, 0.25f, 0.25f}, 25.0f},
        {111, 115, {"Machine Gun Ammo Box K", "Machine Gun Ammo Box HE", "Machine Gun Ammo Box HE-FRAG", "Machine Gun Ammo Box AP", "Machine Gun Ammo Box I"}, "equipment_shell_xs", {0.25f, 0.25f, 0.25f}, 50.0f},
        {116, 120, {"Light Auto Ammo Box K", "Light Auto Ammo Box HE", "Light Auto Ammo Box HE-FRAG", "Light Auto Ammo Box AP", "Light Auto Ammo Box I"}, "equipment_shell_s", {0.25f, 0.4f, 0.25f}, 100.0f},
        {121, 125, {"Rotary Auto Ammo Box K", "Rotary Auto Ammo Box HE", "Rotary Auto Ammo Box HE-FRAG", "Rotary Auto Ammo Box AP", "Rotary Auto Ammo Box I"}, "equipment_shell_v", {0.25f, 0.4f, 0.25f}, 150.0f},
        {126, 130, {"Heavy Auto Ammo Box K", "Heavy Auto Ammo Box HE", "Heavy Auto Ammo Box HE-FRAG", "Heavy Auto Ammo Box AP", "Heavy Auto Ammo Box I"}, "equipment_shell_m", {0.25f, 0.4f, 0.25f}, 150.0f},
        {131, 135, {"Battle Shell K", "Battle Shell HE", "Battle Shell HE-FRAG", "Battle Shell AP", "Battle Shell I"}, "equipment_shell_l", {0.25f, 0.75f, 0.25f}, 150.0f},
        {136, 140, {"Artillery Shell K", "Artillery Shell HE", "Artillery Shell HE-FRAG", "Artillery Shell AP", "Artillery Shell I"}, "equipment_shell_xl", {0.25f, 1.0f, 0.25f}, 250.0f},
        {141, 141, {"Glowstick"}, "equipment_glowstick", {0.25f, 0.25f, 0.25f}, 25.0f},
        {142, 142, {"Dog Whistle"}, "equipment_whistle", {0.25f, 0.25f, 0.25f}, 25.0f},
        {143, 143, {"Machine gun cartridge"}, "component_cart_xs", {0.25f, 0.25f, 0.25f}, 1.0f},
        {144, 144, {"Machine gun cartridge casing"}, "component_cart_xs_spent", {0.25f, 0.25f, 0.25f}, 1.0f},
        {145, 145, {}, "volcano_rock_a", {25.0f, 25.0f, 25.0f}, 1000.0f},
        {146, 146, {}, "equipment_glowstick", {0.3f, 0.25f, 0.25f}, 5.0f},
        {147, 147, {"bomb disposal"}, "dynamic_outfit_bomb_disposal", {0.45f, 0.25f, 0.55f}, 75.0f},
        {148, 148, {"chest rig"}, "dynamic_outfit_chest_rig", {0.45f, 0.25f, 0.55f}, 75.0f},
        {149, 149, {"black hawk vest"}, "dynamic_outfit_black_hawk_vest", {0.45f, 0.25f, 0.55f}, 75.0f},
        {150, 150, {"plate vest"}, "dynamic_outfit_plate_vest", {0.45f, 0.25f, 0.55f}, 75.0f},
        {151, 151, {"armor vest"}, "dynamic_outfit_armour_vest", {0.45f, 0.25f, 0.55f}, 75.0f},
        {152, 152, {}, "equipment_iron_ore", {0.25f, 0.25f, 0.25f}, 25.0f},
        {153, 153, {}, "equipment_aluminum_ore", {0.25f, 0.25f, 0.25f}, 25.0f},
        {154, 154, {}, "equipment_gold_ore", {0.25f, 0.25f, 0.25f}, 25.0f},
        {155, 155, {}, "equipment_gold_rich_dirt", {0.25f, 0.25f, 0.25f}, 25.0f},
        {156, 156, {}, "equipment_uranium_ore", {0.25f, 0.25f, 0.25f}, 25.0f},
        {157, 157, {}, "equipment_iron_ingot", {0.25f, 0.25f, 0.25f}, 25.0f},
        {158, 158, {}, "equipment_steel_ingot", {0.25f, 0.25f, 0.25f}, 25.0f},
        {159, 159, {}, "equipment_aluminium_ingot", {0.25f, 0.25f, 0.25f}, 25.0f},
        {160, 160, {}, "equipment_impure_gold_ingot", {0.25f, 0.25f, 0.25f}, 25.0f},
        {161, 161, {}, "equipment_gold_ingot", {0.25f, 0.25f, 0.25f}, 25.0f},
        {162, 162, {}, "equipment_uranium_ingot", {0.25f, 0.25f, 0.25f}, 25.0f},
        {163, 163, {"drill rod"}, "oil_drill_rod", {0.25f, 0.25f, 10.0f}, 100.0f},
    };
    return runs;
}

// True when the kind lies in at least one range, both ends included; an empty list gives false.
// With {68, 142} and {147, 162}, kind 142 passes on the first range, while 143 is above the first
// and below the second and so fails.
bool movable_kind_in(int32_t kind, std::initializer_list<std::pair<int32_t, int32_t>> ranges)
{
    for (const auto& [first, last] : ranges)
        if (kind >= first && kind <= last)
            return true;
    return false;
}

// Goes through the runs kind by kind and compares each lookup with the table. The class flags and
// the buoyancy are tested against ranges written out here, so a kind that changes class must be
// changed here as well as in the lookups.
TEST(movable_kind, every_kind_has_its_mesh_size_mass_and_class)
{
    // No season flag is set: with the Christmas flag, kinds 18 and 55 would answer with the
    // crate_xmas mesh and not match their rows.
    movable_kind_season season(0);
    // Counts the kinds walked so far across all runs, which makes it the number the next run has
    // to start with.
    int32_t expected_kind = 0;
    for (const movable_kind_run& run : movable_kind_design_runs())
    {
        // After the run 90 to 91 the count stands at 92, so the next run must begin there. A gap
        // or an overlap stops the test at once, since the comparisons after it would no longer
        // prove full coverage.
        ASSERT_EQ(run.first, expected_kind);
        for (int32_t kind = run.first; kind <= run.last; ++kind, ++expected_kind)
        {
            SCOPED_TRACE(kind);
            // EXPECT_STREQ compares the characters, not the pointers. The joined string is a
            // temporary that lives until the end of this statement, long enough for the
            // comparison.
            EXPECT_STREQ(movable_kind_mesh(kind).c_str(), (std::string("meshes/") + run.stem + ".mesh").c_str());
            const mm_vec3 size = movable_kind_size(kind);
            EXPECT_FLOAT_EQ(size.x, run.size.x);
            EXPECT_FLOAT_EQ(size.y, run.size.y);
            EXPECT_FLOAT_EQ(size.z, run.size.z);
            EXPECT_FLOAT_EQ(movable_kind_mass(kind), run.mass);
            const char* label = movable_kind_label(kind);
            // A kind without a label must give a null pointer, not an empty text; code that prints
            // a label has to test for null first.
            if (run.labels.empty())
                EXPECT_EQ(label, nullptr);
            else
                EXPECT_STREQ(label, run.labels[size_t(kind - run.first)].c_str());

            // Two kinds count as loot. Kind 1 is not among them, although it shares its mesh, size
            // and mass with kind 18.
            EXPECT_EQ(movable_kind_is_loot(kind), kind == 18 || kind == 55);
            // The gap from 143 to 146 and the last kind, 163, are not items, so a plain "68 and
            // above" test would be wrong.
            EXPECT_EQ(movable_kind_is_item(kind), movable_kind_in(kind, {{68, 142}, {147, 162}}));
            // Full lift is the default, and the branches below list the exceptions.
            float buoyancy = 1.0f;
            // Buoyancy can't be derived from the mesh or the mass: kind 98 has the same mesh, size
            // and mass as kind 95 but a tenth of its lift. In the same way 146 gets 0.55, while
            // 141, with the same mesh, keeps 1.
            if (movable_kind_in(kind, {{55, 55}, {98, 98}, {152, 162}}))
                buoyancy = 0.1f;
            else if (kind == 146)
                buoyancy = 0.55f;
            else if (kind == 163)
                buoyancy = 0.0f;
            EXPECT_FLOAT_EQ(movable_kind_buoyancy(kind), buoyancy);
        }
    }
    // The last run ends at 163, so the count is 164 here. A kind added to the enumeration without
    // a row in the table fails at this line.
    EXPECT_EQ(expected_kind, movable_kind_count);
}

// Pins the fallback for numbers without a row and the rows that a reader might take for mistakes
// and "tidy up".
TEST(movable_kind, kinds_outside_the_table_and_the_odd_rows)
{
    movable_kind_season season(0);
    // Outside the table, and kind 54, a plain crate.
    for (int32_t kind : {54, 200, -1, 164})
    {
        SCOPED_TRACE(kind);
        // A number below zero, the first one past the end (164) and one far beyond it get the
        // crate's values rather than an error or an empty mesh name, so callers can pass a kind
        // they have not checked.
        EXPECT_STREQ(movable_kind_mesh(kind).c_str(), "meshes/crate.mesh");
        EXPECT_FLOAT_EQ(movable_kind_size(kind).x, 0.95f);
        EXPECT_FLOAT_EQ(movable_kind_size(kind).z, 0.95f);
        EXPECT_FLOAT_EQ(movable_kind_mass(kind), 40.0f);
        EXPECT_FALSE(movable_kind_is_loot(kind));
        EXPECT_FLOAT_EQ(movable_kind_buoyancy(kind), 1.0f);
    }
    // The large cartridges share a mesh but not a mass.
    EXPECT_FLOAT_EQ(movable_kind_mass(59), 5.0f);
    EXPECT_FLOAT_EQ(movable_kind_mass(60), 7.5f);
    EXPECT_FLOAT_EQ(movable_kind_mass(61), 40.0f);
    // One side is a std::string on purpose, so that == compares the text; two plain character
    // pointers would be compared by address.
    EXPECT_EQ(movable_kind_mesh(59).c_str(), std::string(movable_kind_mesh(61).c_str()));
    // The two torches keep their labels with each other's mesh.
    EXPECT_STREQ(movable_kind_label(93), "Welding Torch");
    // The size goes with the mesh and not with the label: kind 93 is 0.25 high and kind 94 is
    // 0.55. Exchanging only the stems to match the labels would leave both meshes at odds with
    // their boxes.
    EXPECT_STREQ(movable_kind_mesh(93).c_str(), "meshes/equipment_underwater_welding_torch.mesh");
    EXPECT_STREQ(movable_kind_label(94), "Underwater Welding Torch");
    EXPECT_STREQ(movable_kind_mesh(94).c_str(), "meshes/equipment_welding_torch.mesh");
    // Volcanic rock.
    EXPECT_FLOAT_EQ(movable_kind_size(145).y, 25.0f);
    EXPECT_FLOAT_EQ(movable_kind_mass(145), 1000.0f);
}

// Tries the four combinations of the two season flags on both loot kinds, with the plain crate as
// the control that must not change.
TEST(movable_kind, the_loot_kinds_draw_the_christmas_crate_in_december_only)
{
    // The value with both bits set shows that the lookup tests the Christmas bit and does not
    // compare the whole byte. The casts are needed because | yields an int, and the list must have
    // one element type.
    for (uint8_t flags : {uint8_t(0), game_settings::season_halloween, game_settings::season_christmas,
                          uint8_t(game_settings::season_halloween | game_settings::season_christmas)})
    {
        // Cast to int because a uint8_t would be printed as a character in the failure message.
        SCOPED_TRACE(int(flags));
        // Created inside the loop, so the old flags are restored at the end of each pass before
        // the next pass sets its own.
        movable_kind_season season(flags);
        const bool december = (flags & game_settings::season_christmas) != 0;
        EXPECT_STREQ(movable_kind_mesh(18).c_str(), december ? "meshes/crate_xmas.mesh" : "meshes/collectable.mesh");
        EXPECT_STREQ(movable_kind_mesh(55).c_str(),
                     december ? "meshes/crate_xmas.mesh" : "meshes/collectable_chest.mesh");
        EXPECT_STREQ(movable_kind_mesh(0).c_str(), "meshes/crate.mesh");
        // The season changes the mesh alone. Size and mass stay, so the crate keeps the same
        // physics as the ordinary loot prop.
        EXPECT_FLOAT_EQ(movable_kind_size(18).x, 1.0f);
        EXPECT_FLOAT_EQ(movable_kind_mass(18), 400.0f);
    }
}

// Follows the type row from both sides: first the options it offers, in order and with their
// labels, then its two callbacks, which reach the movable through user_data.
TEST(movable_kind, the_editor_type_row_offers_the_labelled_kinds_in_its_order_and_sets_the_kind)
{
    movable_kind_season season(0);
    // The movable is not constructed with parameters and no physics scene exists in this test, so
    // the setter has to work on a prop that has not been placed in a world.
    c_scene_object_movable movable;
    c_properties_element_container rows;
    movable.populate_properties(rows);
    // Fatal on a mismatch, because the lines below fetch the rows by index.
    ASSERT_EQ(rows.rows.size(), 4u);
    // The casts check the kind of each row as well as its place: name, position, rotation and then
    // the type list.
    EXPECT_NE(dynamic_cast<c_properties_element_string*>(rows.rows.get(0)), nullptr);
    EXPECT_NE(dynamic_cast<c_properties_element_xyz_f64*>(rows.rows.get(1)), nullptr);
    EXPECT_NE(dynamic_cast<c_properties_element_rotation_f64*>(rows.rows.get(2)), nullptr);
    auto* type = dynamic_cast<c_properties_element_mode*>(rows.rows.get(3));
    ASSERT_NE(type, nullptr);
    EXPECT_STREQ(type->label.c_str(), "Type");

    std::vector<int32_t> expected;
    // The order is the one shown in the editor, not the numeric one: 26 follows 6, 17 stands
    // between 8 and 9, and 55 follows 18. Both ends of a pair are included. The 18 kinds left out
    // (51 to 54, 98, 145, 146 and 152 to 162) are the ones without a label, which leaves 146 of
    // 164.
    for (auto [first, last] : std::initializer_list<std::pair<int32_t, int32_t>>{
             {0, 6}, {26, 26}, {7, 8}, {17, 17}, {9, 16}, {18, 18}, {55, 55}, {19, 25}, {27, 50}, {143, 143},
             {56, 61}, {144, 144}, {62, 97}, {141, 142}, {99, 140}, {147, 151}, {163, 163}})
        for (int32_t kind = first; kind <= last; ++kind)
            expected.push_back(kind);
    // Must hold before the loop, which uses the option's index to read expected.
    ASSERT_EQ(type->options.size(), expected.size());
    for (uint32_t i = 0; i < type->options.size(); ++i)
    {
        SCOPED_TRACE(i);
        // An option carries its kind and not its position: the option at index 7 has the value 26.
        EXPECT_EQ(type->options.get(i).value, expected[i]);
        // A kind without a label would have nothing to show in the list, so none may be offered.
        ASSERT_NE(movable_kind_label(expected[i]), nullptr);
        EXPECT_STREQ(type->options.get(i).name.c_str(), movable_kind_label(expected[i]));
    }

    // A commit sets the kind with its values; the getter reads it back.
    type->setter(type->user_data, 2);
    EXPECT_EQ(movable.kind, 2);
    // Mesh name, size and mass are copies held by the movable. The setter has to refresh them
    // together with the kind, or the ball would keep the look and weight of the kind before it.
    EXPECT_STREQ(movable.mesh_name.c_str(), "meshes/basketball.mesh");
    EXPECT_FLOAT_EQ(movable.size.x, 0.55f);
    EXPECT_FLOAT_EQ(movable.mass, 2.0f);
    // Starts at a value that is no kind, so a getter that writes nothing is noticed.
    int32_t shown = -1;
    type->getter(type->user_data, &shown);
    EXPECT_EQ(shown, 2);
}

} // namespace
