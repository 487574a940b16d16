/*
 * Checks the rate that each fuel point gets from its fluid type, its direction of trade and its
 * distance to the refinery. The expected values fit a base of 2 for type 5, 1 for type 1 and 0.25
 * for type 2, multiplied by 1 + distance / 5000, or divided by it when the point sells.
 */
#include "game/world/tiles/c_world_tile_layout.h"

#include <gtest/gtest.h>

namespace
{

tile_fuel_point& refinery_rates_add_point(c_pseudo_data_tile& record, double x, double z, int32_t fluid_type,
                                          bool sells)
{
    tile_fuel_point point;
    point.position = {x, 0.0, z};
    point.fluid_type = fluid_type;
    point.fluid_is_sell = sells;
    // No expected rate is negative, so a point that was passed over shows up as a failure.
    point.rate = -1.0f;
    return record.fuel_points.push_back(point);
}

} // namespace

TEST(refinery_fuel_rates, rates_grow_or_shrink_with_the_distance_to_the_refinery)
{
    c_world_tile_layout layout;
    c_pseudo_data_tile* refinery = layout.create_cell(2, 0);
    refinery->tile_file_name = mm_string("data/tiles/island_36_oil_refinery.xml");
    c_pseudo_data_tile* other = layout.create_cell(0, 5);
    other->tile_file_name = mm_string("data/tiles/oil_rig.xml");
    refinery_rates_add_point(*refinery, 12000.0, 0.0, 5, false);
    // Distance runs from the point's own position, not its cell: (7000, 0) is 5000 from the
    // refinery at (2000, 0), giving 2 / 2 = 1 here and 2 * 2 = 4 for the next point.
    refinery_rates_add_point(*other, 7000.0, 0.0, 5, true);
    refinery_rates_add_point(*other, 7000.0, 0.0, 5, false);
    refinery_rates_add_point(*other, 2000.0, 10000.0, 1, false);
    refinery_rates_add_point(*other, 2000.0, -5000.0, 2, true);

    layout.apply_refinery_fuel_rates();

    // The refinery's own point keeps the plain base of 2 although it lies 10000 away, where the
    // distance factor would make it 6.
    EXPECT_FLOAT_EQ(refinery->fuel_points.get(0).rate, 2.0f);
    EXPECT_FLOAT_EQ(other->fuel_points.get(0).rate, 1.0f);
    EXPECT_FLOAT_EQ(other->fuel_points.get(1).rate, 4.0f);
    EXPECT_FLOAT_EQ(other->fuel_points.get(2).rate, 3.0f);
    EXPECT_FLOAT_EQ(other->fuel_points.get(3).rate, 0.125f);
}

TEST(refinery_fuel_rates, without_a_refinery_distances_run_from_the_origin)
{
    c_world_tile_layout layout;
    c_pseudo_data_tile* record = layout.create_cell(0, 0);
    // This name only begins like the refinery's, and must not be taken for it.
    record->tile_file_name = mm_string("data/tiles/island_36_oil_refinery_old.xml");
    refinery_rates_add_point(*record, 0.0, 0.0, 1, false);
    refinery_rates_add_point(*record, 3000.0, 4000.0, 1, true);
    layout.apply_refinery_fuel_rates();
    EXPECT_FLOAT_EQ(record->fuel_points.get(0).rate, 1.0f);
    // The distance is 5000 (3000 and 4000 along the axes), so the selling rate is 1 / 2.
    EXPECT_FLOAT_EQ(record->fuel_points.get(1).rate, 0.5f);
}
