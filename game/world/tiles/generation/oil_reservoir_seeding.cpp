/*
 * Places the world's oil reservoirs in three passes: one at the player's base, four at fixed
 * points and up to a hundred at random spots. Each pass has its own generator derived from the
 * seed, so changing the draws of one leaves the others as they were. In each pass the amount sets
 * the radius, and radius and a random depth together set how deep the centre lies.
 */
#include "engine/foundation/math/mm_random.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include <algorithm>

namespace
{

float oil_seed_unit(mm_random& generator)
{
    // Gives 0 to 1 with both ends possible, for draws from 0 to 32767.
    return float(generator.next()) / 32767.0f;
}

float oil_seed_radius(float amount)
{
    // An amount of 40000 gives 100 and 60000 gives 150. From 120000 upwards the radius stays at
    // 300, so larger reservoirs differ only in amount.
    return std::clamp(amount / 400.0f, 100.0f, 300.0f);
}

// How far below the sea floor (or the surface) a reservoir's centre lies beyond its radius.
float oil_seed_depth(mm_random& generator)
{
    return 25.0f + 25.0f * oil_seed_unit(generator);
}

} // namespace

void c_world_tile_layout::seed_oil_reservoirs(c_world_source_registry& sources, const mm_vec2_s32& arctic_centre,
                                              const mm_vec2_s32& player_base_cell)
{
    {
        mm_random generator{seed + 1911u};
        float amount = 40000.0f + 20000.0f * oil_seed_unit(generator);
        float radius = oil_seed_radius(amount);
        float y = -radius - oil_seed_depth(generator);
        // When the base cell has a tile, the sea floor replaces the surface as reference and the
        // depth is drawn afresh. With floor -200, radius 100 and depth 30 the centre is at -330
        // and the top 30 below the floor.
        if (const c_pseudo_data_tile* record = find_tile_at_cell(player_base_cell.x, player_base_cell.y))
            y = record->sea_floor_height - radius - oil_seed_depth(generator);
        // Cell numbers times 1000 give world coordinates: cell (3, -2) lies at (3000, -2000). The
        // fixed points below are world coordinates already.
        sources.add_oil_deposit({double(player_base_cell.x) * 1000.0, double(y), double(player_base_cell.y) * 1000.0},
                                amount, radius);
    }
    {
        const float fixed_points[][2] = {{-20588.0f, -27988.0f}, {-15629.0f, -29001.0f}, {-1291.0f, -26363.0f},
                                         {-172.0f, -36084.0f}};
        mm_random generator{seed + 5475u};
        for (const auto& point : fixed_points)
        {
            float amount = 40000.0f + 20000.0f * oil_seed_unit(generator);
            float radius = oil_seed_radius(amount);
            float y = -radius - oil_seed_depth(generator);
            sources.add_oil_deposit({double(point[0]), double(y), double(point[1])}, amount, radius);
        }
    }
    mm_random generator{seed + 2143u};
    for (int32_t i = 0; i < 100; ++i)
    {
        // Both choices are drawn on every attempt, even though southern wins over arctic, so the
        // number of draws does not depend on the outcome. Roughly a third of the attempts go
        // south, a third to the arctic centre and a third around the origin.
        bool arctic = (generator.next() & 1) != 0;
        bool southern = generator.next() % 3 == 1;
        float base_x = 0.0f;
        float base_z = 0.0f;
        if (southern)
            base_z = -25000.0f;
        else if (arctic)
        {
            base_x = float(arctic_centre.x) * 1000.0f;
            base_z = float(arctic_centre.y) * 1000.0f;
        }
        // Up to 20000 either side of the chosen base on each axis, so the areas can overlap. No
        // distance to other reservoirs is checked.
        float x = base_x + (oil_seed_unit(generator) * 40000.0f - 20000.0f);
        float z = base_z + (oil_seed_unit(generator) * 40000.0f - 20000.0f);
        float amount = 80000.0f + 60000.0f * oil_seed_unit(generator);
        float radius = oil_seed_radius(amount);
        const c_pseudo_data_tile* record = find_tile_at(double(x), double(z));
        // Under an island the reservoir is dropped, not moved.
        if (record != nullptr && !record->tile_file_name.empty())
            continue;
        // Without a tile record the surface, height 0, serves as the floor.
        float floor = record != nullptr ? record->sea_floor_height : 0.0f;
        float y = floor - radius - oil_seed_depth(generator);
        sources.add_oil_deposit({double(x), double(y), double(z)}, amount, radius);
    }
}
