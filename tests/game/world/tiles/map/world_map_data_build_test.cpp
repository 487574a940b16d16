/*
 * Fills a tile layout and a fog map by hand, lets world_map_data_build turn them into the event
 * that initialises a player's map, and checks what comes out. In the first test the event also
 * goes through a serialise round trip, so the values compared are those a receiver would hold. The
 * second test looks at the build's return value, which carries the revealed cells that did not fit
 * in the event and says whether the whole map was cleared.
 */
#include "game/world/tiles/map/world_map_data_build.h"

#include "engine/foundation/serialise/mm_stream.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/map/c_world_map_data.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

namespace
{

tile_map_marker map_marker_at(int32_t kind, const mm_vec3_f64& at)
{
    tile_map_marker marker;
    marker.kind = kind;
    math_mat4_f64_translation(marker.transform) = at;
    return marker;
}

// The event as a joining player reads it from the bytes the host wrote.
void read_back(c_server_to_client_event_initialise_map_data& sent, c_server_to_client_event_initialise_map_data& read)
{
    stream_reading reading(stream_written([&](mm_stream& stream) { sent.serialise(stream); }));
    read.serialise(reading.stream);
    // A short or mismatched read shows up in the failed flag rather than as an exception. ASSERT
    // leaves this helper alone, so the calling test still runs on after a failure here.
    ASSERT_FALSE(reading.stream.failed);
}

} // namespace

TEST(world_map_data_build, each_cell_goes_with_its_travel_and_purchase_points_places_and_stations)
{
    c_world_tile_layout layout;
    // An island for sale, an island bought, and open sea.
    c_pseudo_data_tile& for_sale = *layout.create_cell(2, -1);
    for_sale.tile_file_name = mm_string("data/tiles/island_2.xml");
    for_sale.is_purchasable = true;
    for_sale.purchase_cost = 2500;
    // The position of this marker must arrive in both points_a and points_b, and the kind 5 marker
    // in neither: both lists come back with one entry at x 2010.
    for_sale.map_markers.push_back(map_marker_at(map_fast_travel_marker_kind, {2010.0, 5.0, -990.0}));
    for_sale.map_markers.push_back(map_marker_at(5, {2100.0, 0.0, -900.0}));
    for_sale.named_points.push_back(tile_named_point{{2020.0, 12.0, -980.0}, mm_string("Harbour"), 11});
    tile_fuel_point station;
    station.position = {2030.0, 1.0, -970.0};
    station.fluid_type = 2;
    station.fluid_is_sell = true;
    station.rate = 1.5f;
    for_sale.fuel_points.push_back(station);
    c_pseudo_data_tile& bought = *layout.create_cell(0, 0);
    bought.tile_file_name = mm_string("data/tiles/island12.xml");
    bought.is_purchasable = true;
    bought.purchased = true;
    bought.purchase_cost = 1000;
    bought.map_markers.push_back(map_marker_at(map_fast_travel_marker_kind, {10.0, 2.0, 20.0}));
    layout.create_cell(5, 5);
    c_world_map_data map;
    map.reveal_cell(0, 0);
    // No tile was created at (1, 0). Revealed cells are tracked apart from the layout, so this one
    // must still be sent.
    map.reveal_cell(1, 0);

    c_server_to_client_event_initialise_map_data sent;
    const world_map_data_built built = world_map_data_build(layout, map, sent);
    EXPECT_FALSE(built.whole_map_cleared);
    EXPECT_TRUE(built.more_revealed.empty());
    c_server_to_client_event_initialise_map_data event;
    read_back(sent, event);

    // Records are expected in the order the cells were created, not sorted by coordinate; the
    // indexes 0, 1 and 2 below rely on that.
    ASSERT_EQ(event.records.size(), 3u);
    const map_data_record& a = *event.records.at(0);
    EXPECT_STREQ(a.name.c_str(), "data/tiles/island_2.xml");
    EXPECT_EQ(int32_t(a.value_a), 2);
    EXPECT_EQ(int32_t(a.value_b), -1);
    ASSERT_EQ(a.points_a.size(), 1u);
    EXPECT_EQ(a.points_a.at(0)->x, 2010.0);
    EXPECT_EQ(a.points_a.at(0)->z, -990.0);
    ASSERT_EQ(a.points_b.size(), 1u);
    EXPECT_EQ(a.points_b.at(0)->x, 2010.0);
    EXPECT_FALSE(a.flag);
    EXPECT_EQ(a.value_c, 2500u);
    ASSERT_EQ(a.labels.size(), 1u);
    EXPECT_STREQ(a.labels.at(0)->text.c_str(), "Harbour");
    EXPECT_EQ(a.labels.at(0)->type, 11u);
    EXPECT_EQ(a.labels.at(0)->position.x, 2020.0);
    ASSERT_EQ(a.markers.size(), 1u);
    EXPECT_EQ(a.markers.at(0)->type, 2u);
    EXPECT_TRUE(a.markers.at(0)->flag);
    // The rate travels as the raw bits of a float, so it is compared after a bit_cast. A numeric
    // conversion would have cut 1.5 down to 1.
    EXPECT_EQ(std::bit_cast<float>(a.markers.at(0)->value), 1.5f);
    EXPECT_EQ(a.markers.at(0)->position.z, -970.0);

    const map_data_record& b = *event.records.at(1);
    // Both islands are purchasable, so flag tells bought from for sale. The price is sent in
    // either case.
    EXPECT_TRUE(b.flag);
    EXPECT_EQ(b.points_a.size(), 1u);
    EXPECT_EQ(b.value_c, 1000u);

    // Open sea: its cell and nothing else.
    const map_data_record& c = *event.records.at(2);
    EXPECT_TRUE(c.name.empty());
    EXPECT_EQ(int32_t(c.value_a), 5);
    EXPECT_TRUE(c.points_a.empty() && c.points_b.empty() && c.labels.empty() && c.markers.empty());
    EXPECT_FALSE(c.flag);
    EXPECT_EQ(c.value_c, 0u);

    ASSERT_EQ(event.pairs.size(), 2u);
    std::string cells;
    for (const map_data_pair& cell : event.pairs)
        cells += std::to_string(cell.first) + "," + std::to_string(cell.second) + " ";
    // Both orders are accepted, since the test does not rely on the order in which the fog map
    // hands out its cells.
    EXPECT_TRUE(cells == "0,0 1,0 " || cells == "1,0 0,0 ") << cells;
}

TEST(world_map_data_build, revealed_cells_past_one_list_and_a_cleared_map_go_apart)
{
    c_world_tile_layout layout;
    // The cells run from -100 to 99 on both axes, which keeps them inside the map's grid; cells
    // off the grid would be ignored and spoil the count.
    c_world_map_data map;
    // 200 x 200 cells: more than one list holds.
    for (int32_t x = -100; x < 100; ++x)
        for (int32_t z = -100; z < 100; ++z)
            map.reveal_cell(x, z);
    c_server_to_client_event_initialise_map_data event;
    world_map_data_built built = world_map_data_build(layout, map, event);
    EXPECT_EQ(event.pairs.size(), mm_stream::max_list_items);
    // The two counts add up to 200 * 200 = 40000, so no cell is dropped where the list is split.
    EXPECT_EQ(built.more_revealed.size(), 40000u - mm_stream::max_list_items);
    EXPECT_FALSE(built.whole_map_cleared);
    // A list of exactly max_list_items entries must still be accepted by the reader.
    c_server_to_client_event_initialise_map_data read;
    read_back(event, read);
    EXPECT_EQ(read.pairs.size(), mm_stream::max_list_items);

    // A map cleared whole sends no cells: the receiver clears its own.
    map.clear_fog();
    // The event still holds the pairs of the first build, so this also checks that a build empties
    // the list before filling it.
    built = world_map_data_build(layout, map, event);
    EXPECT_TRUE(built.whole_map_cleared);
    EXPECT_TRUE(event.pairs.empty());
    EXPECT_TRUE(built.more_revealed.empty());
}
