#pragma once

#include <cstdint>

// The role of a weapon block ("weapon_type").
enum e_weapon_type : int32_t
{
    weapon_type_pulse_charge = 0,
    weapon_type_explosive_charge = 1,
    weapon_type_gun = 2,
    weapon_type_ammo_feed = 3,
    weapon_type_barrel = 4,
    weapon_type_ammo_box = 5,
    weapon_type_launcher = 6,
    weapon_type_muzzle = 7,
};

// How an ammunition feed moves its round ("weapon_belt_type").
enum e_weapon_belt_type : int32_t
{
    weapon_belt_link = 0,
    // Moves rounds while its input is on and it has power.
    weapon_belt_powered_feeder = 1,
    // Hands rounds to the feed connector of another vehicle paired with it.
    weapon_belt_feed_connector = 2,
    // Input off: out through "b1"; input on: out through "b2".
    weapon_belt_splitter = 3,
};

// The calibre of a weapon block ("weapon_class"), a row of the calibre table.
enum e_weapon_class : int32_t
{
    weapon_class_machine_gun = 0,
    weapon_class_light_autocannon = 1,
    weapon_class_rotary_autocannon = 2,
    weapon_class_heavy_autocannon = 3,
    weapon_class_battle_cannon = 4,
    weapon_class_artillery = 5,
    weapon_class_bertha = 6,
};

constexpr int32_t weapon_class_count = 7;
// The weapon meshes a calibre names for its shell and case; this index means none.
constexpr uint32_t weapon_mesh_none = 5;

// One calibre.
struct weapon_class_row
{
    // Localised text of the calibre's name, which also names its ammunition.
    uint32_t name_text;
    int32_t ammo_kind;
    uint32_t shell_mesh;
    uint32_t case_mesh;
    // Ticks of one breech movement.
    uint32_t breech_ticks;
    uint32_t spin_up_ticks;
    // Rounds of the calibre one vehicle may fire in one tick.
    uint32_t vehicle_tick_cap;
    float round_mass;
    float muzzle_speed;
    // Size of the muzzle flash, smoke, recoil and report.
    float blast_scale;
    float heat_per_shot;
    float spread;
    // The coupling type the calibre's rounds travel through.
    const char* coupling_type;
};

extern const weapon_class_row weapon_class_table[weapon_class_count];

// The row of a calibre; null for a class outside the table (a definition may name any).
const weapon_class_row* weapon_class_get(int32_t weapon_class);
// The calibre whose ammunition is the kind; -1 when the kind is no ammunition.
int32_t weapon_class_of_kind(int32_t kind);
