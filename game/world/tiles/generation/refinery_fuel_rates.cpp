/*
 * Sets the rate of every fuel point from its fluid type and its horizontal distance to the oil
 * refinery tile, so the tiles must be placed first.
 */
#include "game/world/tiles/c_world_tile_layout.h"

#include <cmath>

namespace
{

constexpr float refinery_rate_distance_scale = 5000.0f;

float refinery_base_rate(int32_t fluid_type)
{
    if (fluid_type == 2)
        return 0.25f;
    if (fluid_type == 5)
        return 2.0f;
    return 1.0f;
}

} // namespace

void c_world_tile_layout::apply_refinery_fuel_rates()
{
    // Without a refinery this stays null, no record matches it below, and distances are measured
    // from the world origin.
    const c_pseudo_data_tile* refinery = nullptr;
    const mm_string refinery_name("data/tiles/island_36_oil_refinery.xml");
    for (const c_pseudo_data_tile* record : all_cells)
        if (record->tile_file_name == refinery_name)
            refinery = record;
    // Tile cells are 1000 units apart, which brings the refinery into the same units as the point
    // positions.
    float refinery_x = refinery != nullptr ? float(refinery->x) * 1000.0f : 0.0f;
    float refinery_z = refinery != nullptr ? float(refinery->z) * 1000.0f : 0.0f;

    for (c_pseudo_data_tile* record : all_cells)
        for (tile_fuel_point& point : record->fuel_points)
        {
            float base = refinery_base_rate(point.fluid_type);
            if (record == refinery)
            {
                point.rate = base;
                continue;
            }
            float dx = float(point.position.x) - refinery_x;
            float dz = float(point.position.z) - refinery_z;
            // Far from the refinery, buying pays less and selling costs more.
            float k = std::sqrt(dx * dx + dz * dz) / refinery_rate_distance_scale + 1.0f;
            // At 10000 units k is 3, so a base of 1 becomes about 0.33 for a sell point and 3
            // otherwise.
            point.rate = point.fluid_is_sell ? base / k : base * k;
        }
}
