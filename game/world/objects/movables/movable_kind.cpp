/*
 * Holds the fixed data of each movable kind and answers questions about it. Mesh stem, size, mass
 * and editor text come from one table indexed by the kind number, through a lookup that turns a
 * number outside the table into a plain crate. Loot, item and buoyancy answers are not in the
 * table: they compare the kind with literal numbers, so they must be kept in step with the rows by
 * hand. The editor's list is built at compile time from runs of kind numbers. Nothing here changes
 * at run time, except that the mesh path also depends on the current season flags.
 */
#include "game/world/objects/movables/movable_kind.h"

#include "game/services/game_rules/game_settings.h"

#include <array>
#include <cstddef>

namespace
{

// One row holds what a kind looks like and weighs. Lift in water, loot and item status are decided
// by the functions further down, so a new row alone gives a kind full buoyancy and neither of the
// other two.
struct movable_kind_row
{
    // Null when the tile editor does not offer the kind.
    const char* label;
    // The mesh file name without folder and extension. It does not identify a kind: 59, 60 and 61
    // all use component_cart_l and differ only in label and mass.
    const char* stem;
    // Full edge lengths in x, y, z, not half extents; create_physics halves them for the box. No
    // row has an axis under 0.25, and the continuous collision test there is a strict "less than
    // 0.25", so an unscaled prop does not get it, while one at scale 0.5 with a 0.25 edge (0.125)
    // does.
    mm_vec3 size;
    float mass;
};

// The position of a row is its kind number, repeated in the trailing comment. Inserting or
// removing a row in the middle shifts every later kind, and the numbers compared below (such as
// 55, 98, 146 and 152 to 162), the editor runs and the header's constants would then mean other
// props. A row too many does not compile, but a missing one does: the last row would be zeroed,
// with a null stem, no size and no mass. Append new kinds at the end and raise movable_kind_count
// with them.
constexpr movable_kind_row movable_kind_rows[movable_kind_count] = {
    {"Crate", "crate", {0.95f, 0.95f, 0.95f}, 40.0f}, // 0
    {"Collectable", "collectable", {1.0f, 1.0f, 1.0f}, 400.0f}, // 1
    {"Ball", "basketball", {0.55f, 0.55f, 0.55f}, 2.0f}, // 2
    {"TV", "tv", {1.25f, 1.0f, 0.8f}, 60.0f}, // 3
    {"Chair", "chair_01", {0.5f, 1.0f, 0.5f}, 30.0f}, // 4
    {"Food Trolley", "trolley_food", {0.45f, 0.85f, 0.85f}, 40.0f}, // 5
    {"Med Trolley", "trolley_medical", {0.75f, 0.8f, 0.45f}, 40.0f}, // 6
    {"Office Chair", "prop_chair_office", {1.1f, 1.45f, 1.0f}, 60.0f}, // 7
    {"Book", "prop_book", {0.4f, 0.25f, 0.35f}, 2.0f}, // 8
    {"Bottle", "prop_bottle", {0.4f, 0.25f, 0.25f}, 2.0f}, // 9
    {"Frying Pan", "prop_fryingpan", {0.8f, 0.25f, 0.6f}, 6.0f}, // 10
    {"Mug", "prop_mug", {0.25f, 0.25f, 0.25f}, 2.0f}, // 11
    {"Saucepan", "prop_saucepan", {0.3f, 0.25f, 0.3f}, 10.0f}, // 12
    {"Office Stool", "prop_stool_office", {0.7f, 0.6f, 0.6f}, 40.0f}, // 13
    {"Telescope", "prop_telescope", {0.35f, 0.25f, 0.25f}, 5.0f}, // 14
    {"Log", "prop_wood", {0.4f, 0.25f, 0.25f}, 5.0f}, // 15
    {"Bin", "prop_bin", {0.4f, 0.5f, 0.4f}, 20.0f}, // 16
    {"Book 2", "prop_book_02", {0.3f, 0.25f, 0.4f}, 2.0f}, // 17
    {"Loot (crate floating)", "collectable", {1.0f, 1.0f, 1.0f}, 400.0f}, // 18
    {"Blue Barrel", "prop_barrel_blue", {0.75f, 1.0f, 0.8f}, 80.0f}, // 19
    {"Buoyancy Ring", "prop_buoyancy_ring", {1.0f, 1.0f, 0.3f}, 20.0f}, // 20
    {"Container", "prop_container", {1.4f, 1.3f, 1.5f}, 100.0f}, // 21
    {"Gas Canister", "prop_gas_cannisters", {0.75f, 1.35f, 1.15f}, 100.0f}, // 22
    {"Pallet", "prop_pallet", {1.6f, 0.3f, 1.6f}, 50.0f}, // 23
    {"Storage Bin", "prop_storage_bin", {0.8f, 0.8f, 1.5f}, 300.0f}, // 24
    {"Extinguisher", "prop_extinguisher", {0.35f, 0.85f, 0.25f}, 35.0f}, // 25
    {"Tool Trolley", "prop_trolley_tools", {2.25f, 1.05f, 1.2f}, 175.0f}, // 26
    {"Cafetiere", "prop_cafetiere", {0.25f, 0.3f, 0.25f}, 2.0f}, // 27
    {"Tools Drawer", "prop_drawers_tools", {0.7f, 1.1f, 0.85f}, 125.0f}, // 28
    {"Glass", "prop_glass", {0.25f, 0.25f, 0.25f}, 2.0f}, // 29
    {"Microwave", "prop_microwave", {0.75f, 0.5f, 0.85f}, 50.0f}, // 30
    {"Plate", "prop_plate", {0.4f, 0.25f, 0.45f}, 3.0f}, // 31
    {"Closed Box", "prop_box_closed", {0.85f, 0.45f, 0.55f}, 20.0f}, // 32
    {"Open Box", "prop_box_open", {1.0f, 0.65f, 0.75f}, 15.0f}, // 33
    {"Desk Lamp", "prop_desk_lamp", {0.3f, 0.7f, 0.45f}, 5.0f}, // 34
    {"Eraser Board", "prop_eraser_board", {0.25f, 0.25f, 0.25f}, 3.0f}, // 35
    {"Folder", "prop_folder", {0.35f, 0.25f, 0.5f}, 3.0f}, // 36
    {"Funnel", "prop_funnel", {0.25f, 0.25f, 0.25f}, 3.0f}, // 37
    {"Lamp", "prop_lamp", {0.35f, 0.65f, 0.4f}, 10.0f}, // 38
    {"Microscope", "prop_microscope", {0.35f, 0.6f, 0.3f}, 10.0f}, // 39
    {"Notebook", "prop_notebook", {0.35f, 0.25f, 0.4f}, 3.0f}, // 40
    {"Marker Pen", "prop_pen_marker", {0.3f, 0.25f, 0.25f}, 3.0f}, // 41
    {"Pencil", "prop_pencil", {0.25f, 0.25f, 0.25f}, 3.0f}, // 42
    {"Scales", "prop_scales", {0.3f, 0.35f, 0.25f}, 30.0f}, // 43
    {"Science Beaker", "prop_science_beaker", {0.25f, 0.25f, 0.25f}, 3.0f}, // 44
    {"Science Cylinder", "prop_science_cylinder", {0.25f, 0.45f, 0.25f}, 3.0f}, // 45
    {"Science Flask", "prop_science_flask", {0.25f, 0.3f, 0.25f}, 3.0f}, // 46
    {"Tub 1", "prop_tub_01", {0.25f, 0.35f, 0.25f}, 15.0f}, // 47
    {"Tub 2", "prop_tub_02", {0.25f, 0.25f, 0.25f}, 10.0f}, // 48
    {"Filestack", "prop_filestack", {0.45f, 0.4f, 0.4f}, 10.0f}, // 49
    {"Toxic Barrel", "prop_toxic_barrel", {0.75f, 1.0f, 0.65f}, 100.0f}, // 50
    {nullptr, "prop_flare", {0.3f, 0.25f, 0.25f}, 5.0f}, // 51
    {nullptr, "prop_small_flare", {0.3f, 0.3f, 0.4f}, 10.0f}, // 52
    {nullptr, "prop_big_flare", {0.3f, 0.3f, 0.4f}, 25.0f}, // 53
    {nullptr, "crate", {0.95f, 0.95f, 0.95f}, 40.0f}, // 54
    {"Loot (chest sinking)", "collectable_chest", {1.0f, 1.0f, 1.0f}, 400.0f}, // 55
    {"Light auto cartridge", "component_cart_s", {0.25f, 0.3f, 0.25f}, 1.0f}, // 56
    {"Rotary cartridge", "component_cart_v", {0.25f, 0.4f, 0.25f}, 2.0f}, // 57
    {"Heavy cartridge", "component_cart_m", {0.25f, 0.65f, 0.25f}, 3.0f}, // 58
    {"Battle cartridge", "component_cart_l", {0.25f, 0.7f, 0.25f}, 5.0f}, // 59
    {"Artillery cartridge", "component_cart_l", {0.25f, 0.7f, 0.25f}, 7.5f}, // 60
    {"Bertha cartridge", "component_cart_l", {0.25f, 0.7f, 0.25f}, 40.0f}, // 61
    {"Light auto cartridge casing", "component_cart_s_spent", {0.25f, 0.25f, 0.25f}, 0.2f}, // 62
    {"Rotary auto cartridge casing", "component_cart_v_spent", {0.25f, 0.35f, 0.25f}, 0.4f}, // 63
    {"Heavy auto cartridge casing", "component_cart_m_spent", {0.25f, 0.55f, 0.25f}, 0.6f}, // 64
    {"Battle cartridge casing", "component_cart_l_spent", {0.25f, 0.45f, 0.25f}, 1.0f}, // 65
    {"Artillery cartridge casing", "component_cart_l_spent", {0.25f, 0.45f, 0.25f}, 1.5f}, // 66
    {"Bertha cartridge casing", "component_cart_l_spent", {0.25f, 0.45f, 0.25f}, 4.0f}, // 67
    {"Diving Equipment", "dynamic_outfit_diving", {0.35f, 0.25f, 0.35f}, 75.0f}, // 68
    {"Firefighting Outfit", "dynamic_outfit_firefighter", {0.35f, 0.25f, 0.35f}, 75.0f}, // 69
    {"Scuba Gear", "dynamic_outfit_scuba", {0.4f, 0.25f, 0.35f}, 75.0f}, // 70
    {"Parachute", "dynamic_outfit_parachute", {0.45f, 0.25f, 0.55f}, 75.0f}, // 71
    {"Thermal Clothing", "dynamic_outfit_arctic", {0.35f, 0.25f, 0.35f}, 75.0f}, // 72
    {"Binoculars", "equipment_binoculars", {0.25f, 0.25f, 0.25f}, 25.0f}, // 73
    {"Cable", "equipment_cable", {0.25f, 0.55f, 0.25f}, 50.0f}, // 74
    {"Compass", "equipment_compass", {0.25f, 0.25f, 0.25f}, 25.0f}, // 75
    {"Defibrillator", "equipment_defibrillator", {0.25f, 0.35f, 0.25f}, 50.0f}, // 76
    {"Fire Extinguisher", "equipment_fire_extinguisher", {0.25f, 0.65f, 0.25f}, 75.0f}, // 77
    {"First Aid Kit", "equipment_first_aid", {0.25f, 0.25f, 0.25f}, 25.0f}, // 78
    {"Flare", "equipment_flare", {0.25f, 0.25f, 0.25f}, 25.0f}, // 79
    {"Flaregun", "equipment_flaregun", {0.25f, 0.25f, 0.25f}, 25.0f}, // 80
    {"Flashlight", "equipment_flashlight", {0.25f, 0.25f, 0.25f}, 25.0f}, // 81
    {"Flaregun Ammo", "equipment_flaregun_ammo", {0.25f, 0.25f, 0.25f}, 25.0f}, // 82
    {"Hose", "equipment_hose", {0.25f, 0.55f, 0.25f}, 50.0f}, // 83
    {"Night Vision Binoculars", "equipment_night_vision_binoculars", {0.25f, 0.25f, 0.25f}, 25.0f}, // 84
    {"Oxygen Mask", "equipment_oxygen_mask", {0.25f, 0.25f, 0.25f}, 25.0f}, // 85
    {"Radio", "equipment_radio", {0.25f, 0.25f, 0.25f}, 25.0f}, // 86
    {"Radio Signal Locator", "equipment_radio_signal_locator", {0.35f, 0.6f, 0.25f}, 50.0f}, // 87
    {"Remote Control Unit", "equipment_remote_control", {0.25f, 0.25f, 0.25f}, 25.0f}, // 88
    {"Rope", "equipment_rope", {0.25f, 0.55f, 0.25f}, 50.0f}, // 89
    {"Strobe Light", "equipment_strobe_light", {0.25f, 0.25f, 0.25f}, 25.0f}, // 90
    {"Strobe Light (Infrared)", "equipment_strobe_light", {0.25f, 0.25f, 0.25f}, 25.0f}, // 91
    {"Transponder", "equipment_transponder", {0.25f, 0.25f, 0.25f}, 25.0f}, // 92
    {"Welding Torch", "equipment_underwater_welding_torch", {0.25f, 0.25f, 0.25f}, 50.0f}, // 93
    {"Underwater Welding Torch", "equipment_welding_torch", {0.25f, 0.55f, 0.25f}, 50.0f}, // 94
    {"Coal", "component_steam_coal", {0.25f, 0.25f, 0.25f}, 25.0f}, // 95
    {"Hazmat Outfit", "dynamic_outfit_hazmat", {0.35f, 0.25f, 0.35f}, 75.0f}, // 96
    {"Radiation Detector", "equipment_geiger_counter", {0.25f, 0.25f, 0.25f}, 25.0f}, // 97
    {nullptr, "component_steam_coal", {0.25f, 0.25f, 0.25f}, 25.0f}, // 98
    {"C4", "equipment_c4", {0.25f, 0.25f, 0.25f}, 25.0f}, // 99
    {"C4 Detonator", "equipment_c4_detonator", {0.25f, 0.25f, 0.25f}, 25.0f}, // 100
    {"Speargun", "equipment_speargun", {0.25f, 0.75f, 0.25f}, 50.0f}, // 101
    {"Speargun (Unloaded)", "equipment_speargun_unloaded", {0.25f, 0.6f, 0.25f}, 50.0f}, // 102
    {"Speargun Ammo", "equipment_speargun_ammo", {0.25f, 0.25f, 0.25f}, 25.0f}, // 103
    {"Pistol", "equipment_pistol", {0.25f, 0.25f, 0.25f}, 25.0f}, // 104
    {"Pistol Ammo", "equipment_pistol_ammo", {0.25f, 0.25f, 0.25f}, 25.0f}, // 105
    {"SMG", "equipment_smg", {0.25f, 0.75f, 0.35f}, 25.0f}, // 106
    {"SMG Ammo", "equipment_smg_ammo", {0.25f, 0.25f, 0.25f}, 25.0f}, // 107
    {"Rifle", "equipment_rifle", {0.25f, 1.0f, 0.35f}, 25.0f}, // 108
    {"Rifle Ammo", "equipment_rifle_ammo", {0.25f, 0.25f, 0.25f}, 25.0f}, // 109
    {"Grenade", "equipment_grenade", {0.25f, 0.25f, 0.25f}, 25.0f}, // 110
    {"Machine Gun Ammo Box K", "equipment_shell_xs", {0.25f, 0.25f, 0.25f}, 50.0f}, // 111
    {"Machine Gun Ammo Box HE", "equipment_shell_xs", {0.25f, 0.25f, 0.25f}, 50.0f}, // 112
    {"Machine Gun Ammo Box HE-FRAG", "equipment_shell_xs", {0.25f, 0.25f, 0.25f}, 50.0f}, // 113
    {"Machine Gun Ammo Box AP", "equipment_shell_xs", {0.25f, 0.25f, 0.25f}, 50.0f}, // 114
    {"Machine Gun Ammo Box I", "equipment_shell_xs", {0.25f, 0.25f, 0.25f}, 50.0f}, // 115
    {"Light Auto Ammo Box K", "equipment_shell_s", {0.25f, 0.4f, 0.25f}, 100.0f}, // 116
    {"Light Auto Ammo Box HE", "equipment_shell_s", {0.25f, 0.4f, 0.25f}, 100.0f}, // 117
    {"Light Auto Ammo Box HE-FRAG", "equipment_shell_s", {0.25f, 0.4f, 0.25f}, 100.0f}, // 118
    {"Light Auto Ammo Box AP", "equipment_shell_s", {0.25f, 0.4f, 0.25f}, 100.0f}, // 119
    {"Light Auto Ammo Box I", "equipment_shell_s", {0.25f, 0.4f, 0.25f}, 100.0f}, // 120
    {"Rotary Auto Ammo Box K", "equipment_shell_v", {0.25f, 0.4f, 0.25f}, 150.0f}, // 121
    {"Rotary Auto Ammo Box HE", "equipment_shell_v", {0.25f, 0.4f, 0.25f}, 150.0f}, // 122
    {"Rotary Auto Ammo Box HE-FRAG", "equipment_shell_v", {0.25f, 0.4f, 0.25f}, 150.0f}, // 123
    {"Rotary Auto Ammo Box AP", "equipment_shell_v", {0.25f, 0.4f, 0.25f}, 150.0f}, // 124
    {"Rotary Auto Ammo Box I", "equipment_shell_v", {0.25f, 0.4f, 0.25f}, 150.0f}, // 125
    {"Heavy Auto Ammo Box K", "equipment_shell_m", {0.25f, 0.4f, 0.25f}, 150.0f}, // 126
    {"Heavy Auto Ammo Box HE", "equipment_shell_m", {0.25f, 0.4f, 0.25f}, 150.0f}, // 127
    {"Heavy Auto Ammo Box HE-FRAG", "equipment_shell_m", {0.25f, 0.4f, 0.25f}, 150.0f}, // 128
    {"Heavy Auto Ammo Box AP", "equipment_shell_m", {0.25f, 0.4f, 0.25f}, 150.0f}, // 129
    {"Heavy Auto Ammo Box I", "equipment_shell_m", {0.25f, 0.4f, 0.25f}, 150.0f}, // 130
    {"Battle Shell K", "equipment_shell_l", {0.25f, 0.75f, 0.25f}, 150.0f}, // 131
    {"Battle Shell HE", "equipment_shell_l", {0.25f, 0.75f, 0.25f}, 150.0f}, // 132
    {"Battle Shell HE-FRAG", "equipment_shell_l", {0.25f, 0.75f, 0.25f}, 150.0f}, // 133
    {"Battle Shell AP", "equipment_shell_l", {0.25f, 0.75f, 0.25f}, 150.0f}, // 134
    {"Battle Shell I", "equipment_shell_l", {0.25f, 0.75f, 0.25f}, 150.0f}, // 135
    {"Artillery Shell K", "equipment_shell_xl", {0.25f, 1.0f, 0.25f}, 250.0f}, // 136
    {"Artillery Shell HE", "equipment_shell_xl", {0.25f, 1.0f, 0.25f}, 250.0f}, // 137
    {"Artillery Shell HE-FRAG", "equipment_shell_xl", {0.25f, 1.0f, 0.25f}, 250.0f}, // 138
    {"Artillery Shell AP", "equipment_shell_xl", {0.25f, 1.0f, 0.25f}, 250.0f}, // 139
    {"Artillery Shell I", "equipment_shell_xl", {0.25f, 1.0f, 0.25f}, 250.0f}, // 140
    {"Glowstick", "equipment_glowstick", {0.25f, 0.25f, 0.25f}, 25.0f}, // 141
    {"Dog Whistle", "equipment_whistle", {0.25f, 0.25f, 0.25f}, 25.0f}, // 142
    {"Machine gun cartridge", "component_cart_xs", {0.25f, 0.25f, 0.25f}, 1.0f}, // 143
    {"Machine gun cartridge casing", "component_cart_xs_spent", {0.25f, 0.25f, 0.25f}, 1.0f}, // 144
    {nullptr, "volcano_rock_a", {25.0f, 25.0f, 25.0f}, 1000.0f}, // 145
    {nullptr, "equipment_glowstick", {0.3f, 0.25f, 0.25f}, 5.0f}, // 146
    {"bomb disposal", "dynamic_outfit_bomb_disposal", {0.45f, 0.25f, 0.55f}, 75.0f}, // 147
    {"chest rig", "dynamic_outfit_chest_rig", {0.45f, 0.25f, 0.55f}, 75.0f}, // 148
    {"black hawk vest", "dynamic_outfit_black_hawk_vest", {0.45f, 0.25f, 0.55f}, 75.0f}, // 149
    {"plate vest", "dynamic_outfit_plate_vest", {0.45f, 0.25f, 0.55f}, 75.0f}, // 150
    {"armor vest", "dynamic_outfit_armour_vest", {0.45f, 0.25f, 0.55f}, 75.0f}, // 151
    {nullptr, "equipment_iron_ore", {0.25f, 0.25f, 0.25f}, 25.0f}, // 152
    {nullptr, "equipment_aluminum_ore", {0.25f, 0.25f, 0.25f}, 25.0f}, // 153
    {nullptr, "equipment_gold_ore", {0.25f, 0.25f, 0.25f}, 25.0f}, // 154
    {nullptr, "equipment_gold_rich_dirt", {0.25f, 0.25f, 0.25f}, 25.0f}, // 155
    {nullptr, "equipment_uranium_ore", {0.25f, 0.25f, 0.25f}, 25.0f}, // 156
    {nullptr, "equipment_iron_ingot", {0.25f, 0.25f, 0.25f}, 25.0f}, // 157
    {nullptr, "equipment_steel_ingot", {0.25f, 0.25f, 0.25f}, 25.0f}, // 158
    {nullptr, "equipment_aluminium_ingot", {0.25f, 0.25f, 0.25f}, 25.0f}, // 159
    {nullptr, "equipment_impure_gold_ingot", {0.25f, 0.25f, 0.25f}, 25.0f}, // 160
    {nullptr, "equipment_gold_ingot", {0.25f, 0.25f, 0.25f}, 25.0f}, // 161
    {nullptr, "equipment_uranium_ingot", {0.25f, 0.25f, 0.25f}, 25.0f}, // 162
    {"drill rod", "oil_drill_rod", {0.25f, 0.25f, 10.0f}, 100.0f}, // 163
};

// Stands in for any number outside the table. Mesh, size and mass equal those of kind 0, but the
// label is null, so an unknown kind behaves as a crate without passing for one that the editor
// offers.
constexpr movable_kind_row movable_kind_default_row = {nullptr, "crate", {0.95f, 0.95f, 0.95f}, 40.0f};

// Runs of kinds in the editor's order: related props sit together rather than by number.
constexpr std::array<e_movable_kind, 2> movable_kind_editor_runs[] = {
    {0, 6}, {26, 26}, {7, 8}, {17, 17}, {9, 16}, {18, 18}, {55, 55}, {19, 25}, {27, 50}, {143, 143},
    {56, 61}, {144, 144}, {62, 97}, {141, 142}, {99, 140}, {147, 151}, {163, 163},
};

// Flattens the runs into single kinds, both ends of a run included: {7, 8} gives 7 and 8, and {26,
// 26} gives just 26. The runs leave out exactly the kinds whose label is null (51 to 54, 98, 145,
// 146 and 152 to 162), which is what lets the properties panel turn each label into text without a
// null check.
constexpr auto movable_kind_editor_list = [] {
    // The length must equal the total of the runs: 164 kinds less 18 without a label is 146. With
    // a longer total the write past the end stops compilation. With a shorter one it still
    // compiles, and the unused tail stays 0, listing the crate again.
    std::array<e_movable_kind, 146> list{};
    size_t at = 0;
    // The position in the list carries on from one run to the next, so the order of the runs is
    // the order shown: kind 26 comes straight after 6, and 7 follows it.
    for (const auto& run : movable_kind_editor_runs)
        for (e_movable_kind kind = run[0]; kind <= run[1]; ++kind)
            list[at++] = kind;
    return list;
}();

// The shared lookup behind the stem, size, mass and label functions. The kind is a signed number,
// so both ends are checked: -1 and 164 both get the default row. The reference is to constant data
// with static lifetime, so callers may keep pointers taken from the row.
const movable_kind_row& movable_kind_row_of(e_movable_kind kind)
{
    // Kind 54 is a plain crate too; its row says so.
    if (kind < 0 || kind >= movable_kind_count)
        return movable_kind_default_row;
    return movable_kind_rows[kind];
}

} // namespace

// Builds the path from the kind's stem: kind 2 gives meshes/basketball.mesh, and an unknown kind
// such as 200 gives meshes/crate.mesh. The result can differ between calls for a loot kind when
// the season flags change, so use movable_kind_mesh_stem where a fixed name is needed.
mm_string movable_kind_mesh(e_movable_kind kind)
{
    // One bit of the season flags, tested with a mask, so other bits may be set at the same time.
    constexpr uint8_t season_christmas = 2;
    const char* stem = movable_kind_mesh_stem(kind);
    // The test is on the kind and not on the stem: kind 1 shares the stem "collectable" with loot
    // kind 18 but keeps its own mesh. Only the mesh is swapped; size and mass still come from the
    // loot kind's row.
    if (movable_kind_is_loot(kind) && (game_settings_get_season_flags() & season_christmas) != 0)
        stem = "crate_xmas";
    mm_string name("meshes/");
    name.append(mm_string(stem));
    name.append(mm_string(".mesh"));
    return name;
}

// Ignores the season flags. The pointer refers to a string literal, so it stays valid and must not
// be freed, and it is not null even for an unknown kind.
const char* movable_kind_mesh_stem(e_movable_kind kind) { return movable_kind_row_of(kind).stem; }

// Unscaled, and for a drill rod the length of one segment: a rod of three segments at scale 1 is
// 0.25 x 0.25 x 30.
mm_vec3 movable_kind_size(e_movable_kind kind) { return movable_kind_row_of(kind).size; }

// An unknown kind weighs 40, like the crate.
float movable_kind_mass(e_movable_kind kind) { return movable_kind_row_of(kind).mass; }

// Decides which kinds get the seasonal mesh. Kind 1 has the same mesh, size and mass as kind 18,
// yet it is not loot.
bool movable_kind_is_loot(e_movable_kind kind) { return kind == 18 || kind == 55; }

// Two closed ranges. The gap from 143 to 146 leaves out the machine gun cartridge, its casing, the
// volcanic rock and the second glowstick kind. The other cartridges and casings, 56 to 67, lie
// below the first range. Kind 98 has no label in the editor but is still an item.
bool movable_kind_is_item(e_movable_kind kind) { return (kind >= 68 && kind <= 142) || (kind >= 147 && kind <= 162); }

// A factor on the lift that update applies in water, where the lift is 0.3 x mass x submerged x
// this value. For a fully submerged prop of mass 25 that is 7.5 at factor 1 and 0.75 at 0.1. Drag
// does not use the factor, so it slows every kind in the same way for its mass.
float movable_kind_buoyancy(e_movable_kind kind)
{
    // These share most of their data with kinds that float: 55 has the size and mass of 18, and 98
    // has the mesh, size and mass of 95. This factor is what makes them behave differently in
    // water.
    if (kind == 55 || kind == 98 || (kind >= 152 && kind <= 162))
        return 0.1f;
    // The same mesh as item kind 141, which keeps the full factor of 1.
    if (kind == 146)
        return 0.55f;
    // With no lift, only drag acts on a rod in water; its vertical part still pulls it towards the
    // water's own speed.
    if (kind == movable_kind_drill_rod)
        return 0.0f;
    // Also the answer for numbers outside the table, in line with the crate they are read as.
    return 1.0f;
}

// Null for an unknown kind as well as for the rows without a label, so check the result before
// making text of it unless the kind comes from movable_kind_editor_order.
const char* movable_kind_label(e_movable_kind kind) { return movable_kind_row_of(kind).label; }

// A view of a constant list with static lifetime: nothing is allocated, and the span may be kept.
std::span<const e_movable_kind> movable_kind_editor_order() { return movable_kind_editor_list; }
