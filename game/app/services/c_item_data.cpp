/*
 * Holds the fixed properties of the item kinds and serves them by kind number. The data sits in
 * two constant tables: in the first a row's position is its kind, while the second names the kind
 * in each pair. The first call of get merges both into one table of records, which all later calls
 * share. Records are handed out as mutable references, so a change made through one is seen by
 * every later caller.
 */
#include "game/app/services/c_item_data.h"

#include <array>

namespace
{

// One row of the constant table, made of plain pointers and numbers so that it can be constexpr.
// The rows are initialised by position, so the order of these fields must match the order of the
// values below; swapping two integer fields would still compile.
struct item_row
{
    // Empty for kind 0 and for the vehicle ammunition, so it cannot serve as a unique key over all
    // kinds.
    const char* id_name;
    const char* name;
    // 0 for the empty kind, 3 for each outfit, and 1 or 2 for the rest.
    int32_t item_class;
    // Signed because the radio's row holds -1; the other rows hold 0 or more.
    int32_t default_count;
    // Where this is not 0 it equals default_count in the same row. A 0 does not mean a count of 0:
    // the pistol has a count of 17 and a stack of 0.
    int32_t max_stack;
    // 0 for kinds without a charge. The others hold 100, except the fire extinguisher with 9 and
    // the two welding torches with 250 and 400.
    float charge_capacity;
    // Bits that combine: the pistol's 0x0c is 0x08 with 0x04, the glowstick's 0x12 is 0x10 with
    // 0x02.
    uint32_t flags;
};

// In kind order: id_name, name, class, count, stack, full level, flags. The vehicle
// ammunition (42 to 71) runs through the calibres machine gun, light, rotary and heavy
// autocannon, battle cannon and artillery, each in the types K, HE, FRAG, AP and I.
constexpr item_row item_rows[c_item_data::item_count] = {
    {"", "Empty", 0, 0, 0, 0.0f, 0x00},
    {"inventory_outfit_diving", "Diving Equipment", 3, 0, 0, 100.0f, 0x00},
    {"inventory_outfit_firefighting", "Firefighting Outfit", 3, 0, 0, 0.0f, 0x00},
    {"inventory_outfit_scuba", "Scuba Gear", 3, 0, 0, 100.0f, 0x00},
    {"inventory_outfit_parachute", "Parachute", 3, 1, 0, 0.0f, 0x01},
    {"inventory_outfit_arctic", "Thermal Clothing", 3, 0, 0, 0.0f, 0x00},
    {"inventory_equipment_binoculars", "Binoculars", 1, 0, 0, 0.0f, 0x00},
    {"inventory_equipment_cable", "Cable", 2, 0, 0, 0.0f, 0x00},
    {"inventory_equipment_compass", "Compass", 1, 0, 0, 0.0f, 0x00},
    {"inventory_equipment_defibrillator", "Defibrillator", 2, 4, 0, 100.0f, 0x04},
    {"inventory_equipment_fire_extinguisher", "Fire Extinguisher", 2, 0, 0, 9.0f, 0x0c},
    {"inventory_equipment_first_aid", "First Aid Kit", 1, 4, 4, 0.0f, 0x06},
    {"inventory_equipment_flare", "Flare", 1, 4, 4, 0.0f, 0x02},
    {"inventory_equipment_flaregun", "Flaregun", 1, 1, 0, 0.0f, 0x00},
    {"inventory_equipment_flaregun_ammo", "Flaregun Ammo", 1, 4, 4, 0.0f, 0x06},
    {"inventory_equipment_flashlight", "Flashlight", 1, 0, 0, 100.0f, 0x00},
    {"inventory_equipment_hose", "Hose", 2, 0, 0, 0.0f, 0x00},
    {"inventory_equipment_night_vision_binoculars", "Night Vision Binoculars", 1, 0, 0, 100.0f, 0x00},
    {"inventory_equipment_oxygen_mask", "Oxygen Mask", 1, 0, 0, 100.0f, 0x00},
    {"inventory_equipment_radio", "Radio", 1, -1, 0, 100.0f, 0x00},
    {"inventory_equipment_radio_signal_locator", "Radio Signal Locator", 2, 0, 0, 100.0f, 0x00},
    {"inventory_equipment_remote_control", "Remote Control Unit", 1, 0, 0, 100.0f, 0x04},
    {"inventory_equipment_rope", "Rope", 2, 0, 0, 0.0f, 0x00},
    {"inventory_equipment_strobe_light", "Strobe Light", 1, 0, 0, 100.0f, 0x01},
    {"inventory_equipment_strobe_light_infrared", "Strobe Light (Infrared)", 1, 0, 0, 100.0f, 0x01},
    {"inventory_equipment_transponder", "Transponder", 1, 0, 0, 100.0f, 0x01},
    {"inventory_equipment_underwater_welding_torch", "Underwater Welding Torch", 2, 0, 0, 250.0f, 0x00},
    {"inventory_equipment_welding_torch", "Welding Torch", 2, 0, 0, 400.0f, 0x00},
    {"inventory_equipment_coal", "Coal", 1, 0, 0, 0.0f, 0x04},
    {"inventory_outfit_hazmat", "Hazmat Outfit", 3, 0, 0, 0.0f, 0x00},
    {"inventory_equipment_geiger_counter", "Geiger Counter", 1, 0, 0, 100.0f, 0x00},
    {"inventory_equipment_c4", "C4 Explosive", 1, 1, 0, 0.0f, 0x06},
    {"inventory_equipment_c4_detonator", "C4 Detonator", 1, 0, 0, 0.0f, 0x00},
    {"inventory_equipment_speargun", "Speargun", 2, 1, 0, 0.0f, 0x0c},
    {"inventory_equipment_speargun_ammo", "Speargun Ammo", 1, 8, 8, 0.0f, 0x06},
    {"inventory_equipment_pistol", "Pistol", 1, 17, 0, 0.0f, 0x0c},
    {"inventory_equipment_pistol_ammo", "Pistol Ammo", 1, 17, 17, 0.0f, 0x02},
    {"inventory_equipment_smg", "SMG", 2, 40, 0, 0.0f, 0x0c},
    {"inventory_equipment_smg_ammo", "SMG Ammo", 1, 40, 40, 0.0f, 0x02},
    {"inventory_equipment_rifle", "Rifle", 2, 30, 0, 0.0f, 0x0c},
    {"inventory_equipment_rifle_ammo", "Rifle Ammo", 1, 30, 30, 0.0f, 0x02},
    {"inventory_equipment_grenade", "Grenade", 1, 1, 1, 0.0f, 0x02},
    {"", "Machine Gun Ammo K", 2, 50, 50, 0.0f, 0x04},
    {"", "Machine Gun Ammo HE", 2, 50, 50, 0.0f, 0x04},
    {"", "Machine Gun Ammo FRAG", 2, 50, 50, 0.0f, 0x04},
    {"", "Machine Gun Ammo AP", 2, 50, 50, 0.0f, 0x04},
    {"", "Machine Gun Ammo I", 2, 50, 50, 0.0f, 0x04},
    {"", "Light Auto Ammo K", 2, 50, 50, 0.0f, 0x04},
    {"", "Light Auto Ammo HE", 2, 50, 50, 0.0f, 0x04},
    {"", "Light Auto Ammo FRAG", 2, 50, 50, 0.0f, 0x04},
    {"", "Light Auto Ammo AP", 2, 50, 50, 0.0f, 0x04},
    {"", "Light Auto Ammo I", 2, 50, 50, 0.0f, 0x04},
    {"", "Rotary Auto Ammo K", 2, 25, 25, 0.0f, 0x04},
    {"", "Rotary Auto Ammo HE", 2, 25, 25, 0.0f, 0x04},
    {"", "Rotary Auto Ammo FRAG", 2, 25, 25, 0.0f, 0x04},
    {"", "Rotary Auto Ammo AP", 2, 25, 25, 0.0f, 0x04},
    {"", "Rotary Auto Ammo I", 2, 25, 25, 0.0f, 0x04},
    {"", "Heavy Auto Ammo K", 2, 10, 10, 0.0f, 0x04},
    {"", "Heavy Auto Ammo HE", 2, 10, 10, 0.0f, 0x04},
    {"", "Heavy Auto Ammo FRAG", 2, 10, 10, 0.0f, 0x04},
    {"", "Heavy Auto Ammo AP", 2, 10, 10, 0.0f, 0x04},
    {"", "Heavy Auto Ammo I", 2, 10, 10, 0.0f, 0x04},
    {"", "Battle Shell K", 2, 1, 0, 0.0f, 0x04},
    {"", "Battle Shell HE", 2, 1, 0, 0.0f, 0x04},
    {"", "Battle Shell FRAG", 2, 1, 0, 0.0f, 0x04},
    {"", "Battle Shell AP", 2, 1, 0, 0.0f, 0x04},
    {"", "Battle Shell I", 2, 1, 0, 0.0f, 0x04},
    {"", "Artillery Shell K", 2, 1, 0, 0.0f, 0x04},
    {"", "Artillery Shell HE", 2, 1, 0, 0.0f, 0x04},
    {"", "Artillery Shell FRAG", 2, 1, 0, 0.0f, 0x04},
    {"", "Artillery Shell AP", 2, 1, 0, 0.0f, 0x04},
    {"", "Artillery Shell I", 2, 1, 0, 0.0f, 0x04},
    {"inventory_equipment_glowstick", "Glowstick", 1, 12, 12, 0.0f, 0x12},
    {"inventory_equipment_dog_whistle", "Dog Whistle", 1, 0, 0, 0.0f, 0x00},
    {"inventory_outfit_wep_plate_vest", "Plate Vest", 3, 0, 0, 0.0f, 0x00},
    {"inventory_outfit_wep_chest_rig", "Chest Rig", 3, 0, 0, 0.0f, 0x00},
    {"inventory_outfit_wep_bomb_disposal", "Bomb Disposal", 3, 0, 0, 0.0f, 0x00},
    {"inventory_outfit_wep_armor_vest", "Armor Vest", 3, 0, 0, 0.0f, 0x00},
    {"inventory_outfit_wep_black_hawk_vest", "Black Hawk Vest", 3, 0, 0, 0.0f, 0x00},
};

// Refill times of the kinds a vehicle storage block recharges; every other kind has none.
struct item_recharge
{
    // Position in item_rows. It is used as an index without a check, so it must stay below
    // item_count.
    uint32_t kind;
    float seconds;
};
// Thirteen kinds, each with a full level of 100. The pair 15, 1500 gives the flashlight 25
// minutes. The fire extinguisher (10) and the welding torches (26 and 27) have a full level but no
// refill time.
constexpr item_recharge item_recharges[] = {
    {1, 150.0f},   {3, 600.0f},   {9, 30.0f},    {15, 1500.0f}, {17, 1200.0f}, {18, 30.0f},  {19, 600.0f},
    {20, 3000.0f}, {21, 3000.0f}, {23, 3000.0f}, {24, 3000.0f}, {25, 3000.0f}, {30, 600.0f},
};

// Runs at run time, not as a constant, because the records hold strings that are assigned from the
// rows' literals.
std::array<c_item_data, c_item_data::item_count> build_table()
{
    std::array<c_item_data, c_item_data::item_count> table;
    // More rows than item_count do not compile, but too few leave null names at the end of
    // item_rows, so a new kind needs both a row and a higher count.
    for (uint32_t kind = 0; kind < c_item_data::item_count; ++kind)
    {
        // The position is the kind, so a row inserted in the middle renumbers all kinds after it
        // and puts item_recharges out of step. For the vehicle ammunition the kind is 42 + 5 *
        // calibre + type, both counted from 0: heavy autocannon (3) with AP (3) gives 60.
        const item_row& row = item_rows[kind];
        c_item_data& record = table[kind];
        record.name.assign_c_string(row.name);
        record.id_name.assign_c_string(row.id_name);
        record.item_class = row.item_class;
        record.default_count = row.default_count;
        record.max_stack = row.max_stack;
        record.charge_capacity = row.charge_capacity;
        record.flags = row.flags;
    }
    // Kinds not listed keep the recharge_seconds that a new record starts with. If a kind were
    // listed twice, the later pair would win.
    for (const item_recharge& recharge : item_recharges)
        table[recharge.kind].recharge_seconds = recharge.seconds;
    return table;
}

} // namespace

c_item_data& c_item_data::get(uint32_t kind)
{
    // Built on the first call and kept until the process ends, so references to its records stay
    // valid between calls.
    static std::array<c_item_data, item_count> table = build_table();
    // The kind goes through valid_kind first, because the array's own indexing does not check the
    // range.
    return table[valid_kind(kind)];
}
