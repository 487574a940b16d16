/*
 * Builds the game's table of item kinds from two constant tables: one has a row of names and
 * numbers per kind, the other a few poses that the rows point to by number. built_record joins a
 * row with its pose into one record. The first call of get does this for all 79 kinds and keeps
 * the result, and each call returns a reference into that shared, writable table. Localised names
 * and hints are written there later, while the constant tables stay as they are, so built_record
 * keeps giving the starting values.
 */
#include "game/services/items/c_item_data.h"

#include <array>

namespace
{

// How a kind is held and lies dropped, in the record's field order.
struct item_pose
{
    // The default pose repeats the initial value that c_item_data gives this field (0, 0.05, 0.3),
    // so a freshly constructed record and a kind with pose_default agree here.
    mm_vec3 hand_target_offset;
    mm_vec3 hand_rotation_offset;
    // In radians, unlike dropped_rotation below, so the two cannot share constants.
    mm_vec3 held_rotation;
    mm_vec3 held_offset_male;
    // Differs from the male offset only in the flashlight and pistol poses; the other rows repeat
    // the same vector, and a change to one usually has to be made in both.
    mm_vec3 held_offset_female;
    // Left as {} in the first four poses. In the other six x is negative, while x of
    // hand_target_offset is positive, which puts the second hand's target on the other side.
    mm_vec3 second_hand_target_offset;
    mm_vec3 second_hand_rotation_offset;
    mm_vec3 dropped_offset;
    // In half-turns: 0.5 here is the same angle as quarter_turn in held_rotation.
    mm_vec3 dropped_rotation;
};

// Row numbers of item_poses. Kinds share a pose by naming the same number, so the order here and
// the order of the rows there must change together.
enum item_pose_id : uint8_t
{
    // Value 0, so a row of item_rows that left out its last field would silently get this pose.
    pose_default,
    pose_binoculars,
    pose_flashlight,
    // Shared by kinds 23 to 25, the two strobe lights and the transponder.
    pose_strobe,
    pose_pistol,
    pose_rifle,
    pose_machine_gun_ammo,
    // Shared by the light, rotary and heavy autocannon ammunition, kinds 47 to 61; adjusting it
    // for one calibre moves all three.
    pose_autocannon_ammo,
    pose_battle_shell,
    pose_artillery_shell,
};

// Half of pi, for the radian fields only. It turns the machine gun ammunition and both shell poses
// about x in held_rotation.
constexpr float quarter_turn = 1.5707964f;

// Indexed by item_pose_id: pose_pistol is 4 and reads the fifth row. The array takes its size from
// its rows, so the compiler does not notice a pose number without a row; a new pose needs both, at
// the same position.
constexpr item_pose item_poses[] = {
    // Outfits, and the equipment without a pose of its own.
    {{0, 0.05f, 0.3f}, {}, {}, {}, {}, {}, {}, {}, {}},
    {{0, 0.05f, 0.3f}, {0, -0.4f, 0}, {}, {0.01f, -0.002f, 0}, {0.01f, -0.002f, 0}, {}, {}, {0, 0, -0.02f},
     {-0.5f, 0.5f, 0}},
    {{0, 0.05f, 0.3f}, {0, -0.1f, 0}, {-0.2f, -0.2f, 0}, {0.02f, -0.005f, 0.015f}, {0.02f, -0.005f, 0.005f}, {}, {},
     {0.02f, 0, 0}, {0.5f, 0.5f, 0}},
    {{0, 0.05f, 0.3f}, {0, -0.3f, 0.1f}, {}, {0.02f, -0.005f, 0.02f}, {0.02f, -0.005f, 0.02f}, {}, {}, {0, 0, -0.02f},
     {0, 0, 0.5f}},
    {{0.08f, 0.1f, 0.3f}, {-0.8f, 0, 0}, {-0.1f, 0, 0}, {0.02f, 0.005f, 0.005f}, {0.03f, 0, 0},
     {-0.06f, -0.03f, 0.01f}, {0.6f, 0, 0}, {}, {0, 0.5f, 0.5f}},
    {{0.14f, -0.02f, 0.25f}, {-0.2f, 0.015f, 0.1f}, {0.2f, 0, -0.1f}, {-0.15f, -0.01f, -0.1f}, {-0.15f, -0.01f, -0.1f},
     {-0.1f, 0.05f, 0.16f}, {-0.2f, 0, -0.2f}, {}, {}},
    {{0.14f, 0.05f, 0.3f}, {}, {-quarter_turn, 0, 0}, {0.04f, -0.14f, 0.06f}, {0.04f, -0.14f, 0.06f}, {-0.28f, 0, 0},
     {}, {}, {}},
    {{0.2f, 0, 0.3f}, {}, {}, {0.04f, -0.2f, 0.02f}, {0.04f, -0.2f, 0.02f}, {-0.4f, 0, 0}, {}, {}, {}},
    {{0.16f, 0.01f, 0.3f}, {-1, 0, 0}, {-quarter_turn, 0, 0}, {-0.05f, -0.08f, -0.2f}, {-0.05f, -0.08f, -0.2f},
     {-0.32f, 0, 0}, {1.5f, 0, 0}, {}, {}},
    {{0.2f, 0.01f, 0.3f}, {-1, 0, 0}, {-quarter_turn, 0, 0}, {-0.05f, -0.12f, -0.1f}, {-0.05f, -0.12f, -0.1f},
     {-0.42f, 0, 0}, {1.5f, 0, 0}, {}, {}},
};

// The rows below fill these fields by position. Neighbouring fields often have the same type, so
// two swapped values, or a field inserted in the middle, can compile without an error and give
// wrong data.
struct item_row
{
    const char* id_name;
    const char* name;
    // An e_item_class value as a plain number: 1 small equipment, 2 large equipment, 3 outfit.
    // c_item_data::attachment() derives the place on the body from it.
    int32_t item_class;
    // Copied into `uses` of a new item. It is not always a real count: the radio starts at -1, so
    // code that reads it must expect a negative number.
    int32_t default_count;
    // Where it equals default_count, a new item is already a full stack. Flares have 4 and 4:
    // merging a new one into a stack of 3 moves 1 charge and leaves 3 behind.
    int32_t max_stack;
    // The unit depends on the kind: 100 is read as a percentage for air and batteries, while the
    // fire extinguisher holds 9 litres and the torches 250 and 400 units.
    float charge_capacity;
    // 0 for the fire extinguisher and both welding torches although they do drain, so time in a
    // powered storage block does not refill them.
    float recharge_seconds;
    // With charge_capacity it gives the rate of use: the fire extinguisher loses 9 / 90 = 0.1
    // litres a second. Vehicle ammunition and kinds 74 to 78 have a time here but a capacity of 0,
    // so a value above 0 does not mean that the kind has a level.
    float drain_seconds;
    float hand_target_blend;
    // Bits of e_item_flag added together: 0x0c on the pistol is two-handed (0x04) plus aimed
    // (0x08), and 0x12 on the glowstick is consumable (0x02) plus colour match (0x10).
    uint32_t flags;
    item_pose_id pose;
};

// In kind order: id_name, name, class, count, stack, full level, refill, drain, blend,
// flags, pose. The vehicle ammunition (42 to 71) runs through the calibres machine gun,
// light, rotary and heavy autocannon, battle cannon and artillery, each in the types K,
// HE, FRAG, AP and I.
constexpr item_row item_rows[c_item_data::item_count] = {
    {"", "Empty", 0, 0, 0, 0.0f, 0.0f, 0.0f, 1.0f, 0x00, pose_default},
    {"inventory_outfit_diving", "Diving Equipment", 3, 0, 0, 100.0f, 150.0f, 300.0f, 1.0f, 0x00, pose_default},
    {"inventory_outfit_firefighting", "Firefighting Outfit", 3, 0, 0, 0.0f, 0.0f, 0.0f, 1.0f, 0x00, pose_default},
    {"inventory_outfit_scuba", "Scuba Gear", 3, 0, 0, 100.0f, 600.0f, 1200.0f, 1.0f, 0x00, pose_default},
    {"inventory_outfit_parachute", "Parachute", 3, 1, 0, 0.0f, 0.0f, 0.0f, 1.0f, 0x01, pose_default},
    {"inventory_outfit_arctic", "Thermal Clothing", 3, 0, 0, 0.0f, 0.0f, 0.0f, 1.0f, 0x00, pose_default},
    {"inventory_equipment_binoculars", "Binoculars", 1, 0, 0, 0.0f, 0.0f, 0.0f, 1.0f, 0x00, pose_binoculars},
    {"inventory_equipment_cable", "Cable", 2, 0, 0, 0.0f, 0.0f, 0.0f, 1.0f, 0x00, pose_default},
    {"inventory_equipment_compass", "Compass", 1, 0, 0, 0.0f, 0.0f, 0.0f, 1.0f, 0x00, pose_default},
    {"inventory_equipment_defibrillator", "Defibrillator", 2, 4, 0, 100.0f, 30.0f, 10.0f, 0.0f, 0x04, pose_default},
    {"inventory_equipment_fire_extinguisher", "Fire Extinguisher", 2, 0, 0, 9.0f, 0.0f, 90.0f, 0.0f, 0x0c, pose_default},
    {"inventory_equipment_first_aid", "First Aid Kit", 1, 4, 4, 0.0f, 0.0f, 0.0f, 0.0f, 0x06, pose_default},
    {"inventory_equipment_flare", "Flare", 1, 4, 4, 0.0f, 0.0f, 0.0f, 1.0f, 0x02, pose_default},
    {"inventory_equipment_flaregun", "Flaregun", 1, 1, 0, 0.0f, 0.0f, 0.0f, 1.0f, 0x00, pose_default},
    {"inventory_equipment_flaregun_ammo", "Flaregun Ammo", 1, 4, 4, 0.0f, 0.0f, 0.0f, 0.0f, 0x06, pose_default},
    {"inventory_equipment_flashlight", "Flashlight", 1, 0, 0, 100.0f, 1500.0f, 1500.0f, 1.0f, 0x00, pose_flashlight},
    {"inventory_equipment_hose", "Hose", 2, 0, 0, 0.0f, 0.0f, 0.0f, 1.0f, 0x00, pose_default},
    {"inventory_equipment_night_vision_binoculars", "Night Vision Binoculars", 1, 0, 0, 100.0f, 1200.0f, 1200.0f, 1.0f, 0x00, pose_default},
    {"inventory_equipment_oxygen_mask", "Oxygen Mask", 1, 0, 0, 100.0f, 30.0f, 30.0f, 1.0f, 0x00, pose_default},
    {"inventory_equipment_radio", "Radio", 1, -1, 0, 100.0f, 600.0f, 3000.0f, 1.0f, 0x00, pose_default},
    {"inventory_equipment_radio_signal_locator", "Radio Signal Locator", 2, 0, 0, 100.0f, 3000.0f, 3000.0f, 1.0f, 0x00, pose_default},
    {"inventory_equipment_remote_control", "Remote Control Unit", 1, 0, 0, 100.0f, 3000.0f, 3000.0f, 0.0f, 0x04, pose_default},
    {"inventory_equipment_rope", "Rope", 2, 0, 0, 0.0f, 0.0f, 0.0f, 1.0f, 0x00, pose_default},
    {"inventory_equipment_strobe_light", "Strobe Light", 1, 0, 0, 100.0f, 3000.0f, 3000.0f, 1.0f, 0x01, pose_strobe},
    {"inventory_equipment_strobe_light_infrared", "Strobe Light (Infrared)", 1, 0, 0, 100.0f, 3000.0f, 3000.0f, 1.0f, 0x01, pose_strobe},
    {"inventory_equipment_transponder", "Transponder", 1, 0, 0, 100.0f, 3000.0f, 3000.0f, 1.0f, 0x01, pose_strobe},
    {"inventory_equipment_underwater_welding_torch", "Underwater Welding Torch", 2, 0, 0, 250.0f, 0.0f, 90.0f, 1.0f, 0x00, pose_default},
    {"inventory_equipment_welding_torch", "Welding Torch", 2, 0, 0, 400.0f, 0.0f, 90.0f, 1.0f, 0x00, pose_default},
    {"inventory_equipment_coal", "Coal", 1, 0, 0, 0.0f, 0.0f, 0.0f, 0.7f, 0x04, pose_default},
    {"inventory_outfit_hazmat", "Hazmat Outfit", 3, 0, 0, 0.0f, 0.0f, 0.0f, 1.0f, 0x00, pose_default},
    {"inventory_equipment_geiger_counter", "Geiger Counter", 1, 0, 0, 100.0f, 600.0f, 3000.0f, 1.0f, 0x00, pose_default},
    {"inventory_equipment_c4", "C4 Explosive", 1, 1, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0x06, pose_default},
    {"inventory_equipment_c4_detonator", "C4 Detonator", 1, 0, 0, 0.0f, 0.0f, 0.0f, 1.0f, 0x00, pose_default},
    {"inventory_equipment_speargun", "Speargun", 2, 1, 0, 0.0f, 0.0f, 0.0f, 0.5f, 0x0c, pose_default},
    {"inventory_equipment_speargun_ammo", "Speargun Ammo", 1, 8, 8, 0.0f, 0.0f, 0.0f, 0.0f, 0x06, pose_default},
    {"inventory_equipment_pistol", "Pistol", 1, 17, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0x0c, pose_pistol},
    {"inventory_equipment_pistol_ammo", "Pistol Ammo", 1, 17, 17, 0.0f, 0.0f, 0.0f, 1.0f, 0x02, pose_default},
    {"inventory_equipment_smg", "SMG", 2, 40, 0, 0.0f, 0.0f, 0.0f, 0.5f, 0x0c, pose_default},
    {"inventory_equipment_smg_ammo", "SMG Ammo", 1, 40, 40, 0.0f, 0.0f, 0.0f, 1.0f, 0x02, pose_default},
    {"inventory_equipment_rifle", "Rifle", 2, 30, 0, 0.0f, 0.0f, 0.0f, 0.5f, 0x0c, pose_rifle},
    {"inventory_equipment_rifle_ammo", "Rifle Ammo", 1, 30, 30, 0.0f, 0.0f, 0.0f, 1.0f, 0x02, pose_default},
    {"inventory_equipment_grenade", "Grenade", 1, 1, 1, 0.0f, 0.0f, 0.0f, 1.0f, 0x02, pose_default},
    {"", "Machine Gun Ammo K", 2, 50, 50, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_machine_gun_ammo},
    {"", "Machine Gun Ammo HE", 2, 50, 50, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_machine_gun_ammo},
    {"", "Machine Gun Ammo FRAG", 2, 50, 50, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_machine_gun_ammo},
    {"", "Machine Gun Ammo AP", 2, 50, 50, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_machine_gun_ammo},
    {"", "Machine Gun Ammo I", 2, 50, 50, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_machine_gun_ammo},
    {"", "Light Auto Ammo K", 2, 50, 50, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_autocannon_ammo},
    {"", "Light Auto Ammo HE", 2, 50, 50, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_autocannon_ammo},
    {"", "Light Auto Ammo FRAG", 2, 50, 50, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_autocannon_ammo},
    {"", "Light Auto Ammo AP", 2, 50, 50, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_autocannon_ammo},
    {"", "Light Auto Ammo I", 2, 50, 50, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_autocannon_ammo},
    {"", "Rotary Auto Ammo K", 2, 25, 25, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_autocannon_ammo},
    {"", "Rotary Auto Ammo HE", 2, 25, 25, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_autocannon_ammo},
    {"", "Rotary Auto Ammo FRAG", 2, 25, 25, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_autocannon_ammo},
    {"", "Rotary Auto Ammo AP", 2, 25, 25, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_autocannon_ammo},
    {"", "Rotary Auto Ammo I", 2, 25, 25, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_autocannon_ammo},
    {"", "Heavy Auto Ammo K", 2, 10, 10, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_autocannon_ammo},
    {"", "Heavy Auto Ammo HE", 2, 10, 10, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_autocannon_ammo},
    {"", "Heavy Auto Ammo FRAG", 2, 10, 10, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_autocannon_ammo},
    {"", "Heavy Auto Ammo AP", 2, 10, 10, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_autocannon_ammo},
    {"", "Heavy Auto Ammo I", 2, 10, 10, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_autocannon_ammo},
    {"", "Battle Shell K", 2, 1, 0, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_battle_shell},
    {"", "Battle Shell HE", 2, 1, 0, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_battle_shell},
    {"", "Battle Shell FRAG", 2, 1, 0, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_battle_shell},
    {"", "Battle Shell AP", 2, 1, 0, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_battle_shell},
    {"", "Battle Shell I", 2, 1, 0, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_battle_shell},
    {"", "Artillery Shell K", 2, 1, 0, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_artillery_shell},
    {"", "Artillery Shell HE", 2, 1, 0, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_artillery_shell},
    {"", "Artillery Shell FRAG", 2, 1, 0, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_artillery_shell},
    {"", "Artillery Shell AP", 2, 1, 0, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_artillery_shell},
    {"", "Artillery Shell I", 2, 1, 0, 0.0f, 0.0f, 25.0f, 0.0f, 0x04, pose_artillery_shell},
    {"inventory_equipment_glowstick", "Glowstick", 1, 12, 12, 0.0f, 0.0f, 0.0f, 1.0f, 0x12, pose_default},
    {"inventory_equipment_dog_whistle", "Dog Whistle", 1, 0, 0, 0.0f, 0.0f, 0.0f, 1.0f, 0x00, pose_default},
    {"inventory_outfit_wep_plate_vest", "Plate Vest", 3, 0, 0, 0.0f, 0.0f, 1200.0f, 1.0f, 0x00, pose_default},
    {"inventory_outfit_wep_chest_rig", "Chest Rig", 3, 0, 0, 0.0f, 0.0f, 1200.0f, 1.0f, 0x00, pose_default},
    {"inventory_outfit_wep_bomb_disposal", "Bomb Disposal", 3, 0, 0, 0.0f, 0.0f, 1200.0f, 1.0f, 0x00, pose_default},
    {"inventory_outfit_wep_armor_vest", "Armor Vest", 3, 0, 0, 0.0f, 0.0f, 1200.0f, 1.0f, 0x00, pose_default},
    {"inventory_outfit_wep_black_hawk_vest", "Black Hawk Vest", 3, 0, 0, 0.0f, 0.0f, 1200.0f, 1.0f, 0x00, pose_default},
};

} // namespace

// Looks up the kind's row, follows its pose number and copies both into a new record. It does not
// touch the shared table, so get can call it while that table is still being built.
c_item_data c_item_data::built_record(uint32_t kind)
{
    // The kind is checked before it is used as an index: 79 or more reads row 0 and yields the
    // record named "Empty".
    const item_row& row = item_rows[valid_kind(kind)];
    const item_pose& pose = item_poses[row.pose];
    // description and storage_definition are not set below and keep their class defaults. A field
    // added to item_row or item_pose must also be copied here, or the record silently keeps its
    // default.
    c_item_data record;
    record.name.assign_c_string(row.name);
    record.id_name.assign_c_string(row.id_name);
    record.item_class = row.item_class;
    record.default_count = row.default_count;
    record.max_stack = row.max_stack;
    record.charge_capacity = row.charge_capacity;
    record.recharge_seconds = row.recharge_seconds;
    record.drain_seconds = row.drain_seconds;
    record.hand_target_blend = row.hand_target_blend;
    record.hand_target_offset = pose.hand_target_offset;
    record.hand_rotation_offset = pose.hand_rotation_offset;
    record.held_rotation = pose.held_rotation;
    record.held_offset_male = pose.held_offset_male;
    record.held_offset_female = pose.held_offset_female;
    record.second_hand_target_offset = pose.second_hand_target_offset;
    record.second_hand_rotation_offset = pose.second_hand_rotation_offset;
    record.dropped_offset = pose.dropped_offset;
    record.dropped_rotation = pose.dropped_rotation;
    record.flags = row.flags;
    return record;
}

c_item_data& c_item_data::get(uint32_t kind)
{
    // Built on the first call, whichever code makes it, so callers do not depend on the order in
    // which static objects are set up. The language makes this first build safe between threads,
    // but not later writes through the returned reference.
    static std::array<c_item_data, item_count> table = [] {
        std::array<c_item_data, item_count> built;
        // The index is the kind number, which is why the order of item_rows must match
        // c_item_data::e_item. Vehicle ammunition also relies on it: calibre 4, type 3 is 42 + 5 *
        // 4 + 3 = 65, the row "Battle Shell AP".
        for (uint32_t k = 0; k < item_count; ++k)
            built[k] = built_record(k);
        return built;
    }();
    // The array never moves, so the reference stays valid while the program runs. Every kind
    // outside the table shares record 0, and a write through such a reference changes the empty
    // kind for all callers.
    return table[valid_kind(kind)];
}
