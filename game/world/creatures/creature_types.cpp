#include "game/world/creatures/creature_types.h"

namespace
{

// A run of consecutive kinds sharing one strength.
struct creature_strength_run
{
    int32_t first;
    int32_t last;
    float strength;
};

constexpr creature_strength_run creature_strength_runs[] = {
    {0, 0, 0.5f},    {1, 1, 3.0f},    {2, 2, 2.0f},    {3, 3, 3.5f},    {4, 7, 0.2f},    {8, 11, 2.0f},
    {12, 13, 2.0f},  {14, 17, 1.0f},  {18, 35, 0.5f},  {36, 37, 0.5f},  {38, 41, 1.0f},  {42, 44, 0.25f},
    {45, 48, 2.0f},  {49, 50, 0.5f},  {51, 51, 0.25f}, {52, 55, 0.5f},  {56, 56, 1.0f},  {57, 59, 1.0f},
    {60, 60, 1.0f},  {61, 63, 2.0f},  {64, 96, 1.0f},  {97, 97, 2.0f},  {98, 98, 1.0f},  {99, 99, 0.1f},
    {100, 100, 1.5f}, {101, 101, 2.0f}, {102, 102, 0.7f},
};

struct creature_type_table
{
    creature_type_info rows[creature_type_count];

    creature_type_table()
    {
        for (int32_t kind = 0; kind < creature_type_count; ++kind)
            rows[kind].type = kind;
        for (const creature_strength_run& run : creature_strength_runs)
            for (int32_t kind = run.first; kind <= run.last; ++kind)
                rows[kind].strength = run.strength;
    }
};

} // namespace

creature_type_info* creature_types_get(int32_t kind)
{
    static creature_type_table table;
    if (kind < 0 || kind >= creature_type_count)
        return nullptr;
    return &table.rows[kind];
}
