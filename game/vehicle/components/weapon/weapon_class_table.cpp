/*
 * Holds the numbers of each weapon calibre and finds a row by class or by ammunition kind.
 */
#include "game/vehicle/components/weapon/weapon_class_table.h"

// The rows stand in the order of e_weapon_class, because weapon_class_get uses the class as the
// index; swapping two rows swaps their calibres.
const weapon_class_row weapon_class_table[weapon_class_count] = {
    {1989, 6, 5, 5, 2, 0, 6, 0.25f, 800.0f, 0.1f, 0.0125f, 0.01f, "machinegun_ammo"},
    {1990, 7, 5, 5, 4, 0, 6, 0.5f, 1000.0f, 0.2f, 0.025f, 0.01f, "autocannon_ammo"},
    {1991, 8, 5, 5, 1, 30, 4, 1.0f, 1000.0f, 0.3f, 0.01f, 0.02f, "autocannon_ammo"},
    {1992, 9, 5, 5, 16, 0, 8, 2.0f, 900.0f, 0.5f, 0.08f, 0.01f, "autocannon_ammo"},
    {1993, 12, 0, 3, 75, 0, 16, 10.0f, 800.0f, 2.0f, 0.02f, 0.01f, "cannon_l"},
    {1994, 13, 1, 5, 250, 0, 16, 15.0f, 700.0f, 4.0f, 0.02f, 0.005f, "cannon_xl"},
    {1995, 14, 2, 5, 600, 0, 16, 50.0f, 600.0f, 8.0f, 0.02f, 0.005f, "cannon_xxl"},
};

const weapon_class_row* weapon_class_get(int32_t weapon_class)
{
    if (weapon_class < 0 || weapon_class >= weapon_class_count)
        return nullptr;
    return &weapon_class_table[weapon_class];
}

int32_t weapon_class_of_kind(int32_t kind)
{
    // Compares ammo_kind row by row: kind 12 is met at index 4, the battle cannon.
    for (int32_t i = 0; i < weapon_class_count; ++i)
        if (weapon_class_table[i].ammo_kind == kind)
            return i;
    return -1;
}
