/*
 * Holds the constant table of projectile properties and a bounds-checked lookup that hands out
 * pointers into it, which stay valid for the whole run.
 */
#include "game/world/creatures/projectile_types.h"

namespace
{
// A short name for the rows. It stands for 499, not 0, because the column is an index; rows 10 and
// 11 are the ones with a sound, 127.
constexpr uint32_t projectile_types_none = projectile_type_no_sound;

// life, b, drag, damage, size, sound, fixed, c, d, keep, e, ghost radius, f, g
constexpr projectile_type projectile_types_rows[projectile_type_count] = {
    {1, 1, 0.7f, 0.1f, 2.0f, projectile_types_none, 0, 0, 0, 0.0f, 0.0f, 0.0f, 1, 0},
    {3, 1, 0.8f, 0.3f, 4.0f, projectile_types_none, 0, 0, 0, 0.0f, 0.0f, 0.0f, 2, 0},
    {8, 1, 0.9f, 0.8f, 8.0f, projectile_types_none, 0, 0, 0, 0.0f, 0.0f, 0.0f, 3, 0},
    {600, 0, 1.0f, 4.0f, 1.0f, projectile_types_none, 0, 0, 0, 0.0f, 0.0f, 0.0f, 4, 0},
    {300, 120, 0.96f, 0.1f, 1.2f, projectile_types_none, 0, 0, 0, 0.0f, 0.0f, 0.0f, 5, 0},
    {300, 120, 0.97f, 0.1f, 1.6f, projectile_types_none, 0, 0, 0, 0.0f, 0.0f, 0.0f, 6, 0},
    {300, 120, 0.975f, 0.1f, 2.0f, projectile_types_none, 0, 0, 0, 0.5f, 0.05f, 0.0f, 7, 0},
    {300, 120, 0.98f, 0.2f, 3.0f, projectile_types_none, 1, 0, 2, 0.5f, 0.1f, 0.0f, 8, 0},
    {300, 90, 0.99f, 0.3f, 4.0f, projectile_types_none, 1, 0, 2, 0.5f, 0.1f, 0.0f, 9, 0},
    {600, 300, 0.995f, 0.6f, 10.0f, projectile_types_none, 1, 0, 12, 0.5f, 0.25f, 0.0f, 10, 0},
    {3600, 0, 0.996f, 0.6f, 5.0f, 127, 1, 0, 24, 0.0f, 0.25f, 0.5f, 11, 0},
    {3600, 0, 0.997f, 0.8f, 8.0f, 127, 1, 1, 35, 0.0f, 0.4f, 0.5f, 12, 0},
    {3600, 600, 0.998f, 1.0f, 20.0f, projectile_types_none, 1, 1, 40, 0.6f, 0.5f, 0.0f, 13, 0},
    {3600, 600, 0.999f, 2.0f, 30.0f, projectile_types_none, 1, 1, 60, 0.6f, 1.0f, 0.0f, 14, 0},
    {3600, 600, 0.9995f, 4.0f, 60.0f, projectile_types_none, 1, 2, 80, 0.6f, 1.0f, 0.0f, 1, 1},
};
} // namespace

const projectile_type* projectile_types_get(int32_t type)
{
    // The type is the row's position, so the order of the rows must not change. The sign test is
    // needed because -1 would pass the upper test and read in front of the table.
    if (type < 0 || type >= projectile_type_count)
        return nullptr;
    return &projectile_types_rows[type];
}
