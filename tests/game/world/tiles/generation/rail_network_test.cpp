#include "engine/foundation/math/mm_random.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/generation/rail_network_builder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>

namespace
{

// A generator state whose next draw gives `remainder` modulo `modulus`.
mm_random rail_net_generator_drawing(uint32_t modulus, uint32_t remainder)
{
    for (uint32_t state = 0;; ++state)
    {
        mm_random probe{state};
        if (probe.next() % modulus == remainder)
            return mm_random{state};
    }
}

class rail_net_fixture : public testing::Test
{
protected:
    c_world_tile_layout layout;
    mm_queue<rail_track_piece> table;
    rail_grid rails;

    void SetUp() override { rail_build_track_piece_table(table, layout); }

    const rail_track_piece* piece(const char* name) { return rail_find_track_piece(mm_string(name), table); }

    void put(const char* name, int32_t x, int32_t z)
    {
        const rail_track_piece* row = piece(name);
        ASSERT_NE(row, nullptr) << name;
        ASSERT_TRUE(rails.insert(new rail_node{row, x, z}, {x, z}));
    }

    // Every exit of every node leads into a node that has the opposite exit, except the
    // exits listed as open ends.
    void expect_rails_join(const std::map<std::pair<int32_t, int32_t>, int32_t>& open_ends)
    {
        mm_queue<rail_node*> nodes;
        rails.query_rect(nodes, {-128, -128}, {127, 127});
        for (const rail_node* node : nodes)
            for (int32_t d = 0; d < rail_direction_count; ++d)
            {
                if ((node->piece->exit_mask & (1u << uint32_t(d))) == 0)
                    continue;
                auto open = open_ends.find({node->x, node->z});
                if (open != open_ends.end() && open->second == d)
                    continue;
                mm_vec2_s32 step = rail_direction_step(d);
                const rail_node* other = rails.find({node->x + step.x, node->z + step.y});
                ASSERT_NE(other, nullptr) << node->piece->name.c_str() << " at " << node->x << "," << node->z;
                EXPECT_NE(other->piece->exit_mask & (1u << uint32_t((d + 4) % 8)), 0u)
                    << other->piece->name.c_str() << " does not meet " << node->piece->name.c_str();
            }
    }
};

} // namespace

TEST(rail_net_directions, steps_and_the_side_nearest_a_vector)
{
    const mm_vec2_s32 expected_steps[] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    for (int32_t d = 0; d < 8; ++d)
    {
        EXPECT_EQ(rail_direction_step(d).x, expected_steps[d].x) << d;
        EXPECT_EQ(rail_direction_step(d).y, expected_steps[d].y) << d;
    }
    EXPECT_EQ(rail_direction_step(8).y, 1);
    EXPECT_EQ(rail_direction_step(-3).x, 0);

    struct
    {
        int32_t dx, dz, side;
    } const rows[] = {
        {3, 0, 2}, {0, -5, 4}, {2, 2, 1}, {0, 0, 2}, {-7, 7, 7}, {-1, 0, 6}, {5, -5, 3}, {0, 9, 0},
        // Halfway between N and NE: the lower index.
        {414, 1000, 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(rail_direction_toward(row.dx, row.dz), row.side) << row.dx << "," << row.dz;
}

TEST_F(rail_net_fixture, the_table_holds_56_rows_and_the_second_bridge_after_the_stations)
{
    ASSERT_EQ(table.size(), 56u);
    EXPECT_STREQ(table.get(55).name.c_str(), "track_bridge_straight");
    EXPECT_EQ(table.get(55).weight, 4);
    EXPECT_EQ(piece("track_bridge_straight"), &table.get(1));
    EXPECT_EQ(piece("arctic_tile_32")->weight, 0);
    EXPECT_EQ(piece("Track_straight"), nullptr);
    EXPECT_EQ(piece("track_straight")->library_entry, nullptr);
}

TEST_F(rail_net_fixture, the_weighted_choice_walks_the_candidates_in_table_order)
{
    const rail_track_piece* second_bridge = &table.get(55);
    struct
    {
        uint32_t r;
        const char* name;
        bool second;
    } const south_rows[] = {
        {0, "track_straight", false},
        {6, "track_straight", false},
        {7, "track_bridge_straight", false},
        {9, "track_curve_left_diagonal_rot_2", false},
        {17, "track_curve_right_diagonal_rot_2", false},
        {25, "track_curve_right_diagonal_variant_rot_2", false},
        {26, "track_straight_variant_rot_0", false},
        {27, "track_straight_variant_rot_2", false},
        {28, "track_bridge_straight", true},
        {31, "track_bridge_straight", true},
    };
    // Required exit N, two exits, aiming due south at z <= 70: nine candidates weighing 31.
    for (const auto& row : south_rows)
    {
        mm_random generator = rail_net_generator_drawing(32, row.r);
        const rail_track_piece* chosen = rail_choose_track_piece(1, generator, {0, -10}, {0, 70}, table, 2);
        ASSERT_NE(chosen, nullptr) << row.r;
        EXPECT_STREQ(chosen->name.c_str(), row.name) << row.r;
        EXPECT_EQ(chosen == second_bridge, row.second) << row.r;
    }
    // North of z = 70 the three variants drop out: weight 28, and r = 25 reaches the bridge.
    mm_random north = rail_net_generator_drawing(29, 25);
    EXPECT_EQ(rail_choose_track_piece(1, north, {0, -10}, {0, 71}, table, 2), second_bridge);
    mm_random last = rail_net_generator_drawing(29, 28);
    EXPECT_EQ(rail_choose_track_piece(1, last, {0, -10}, {0, 71}, table, 2), second_bridge);

    // Only stations match: nothing is chosen and nothing drawn.
    mm_random untouched{1234};
    EXPECT_EQ(rail_choose_track_piece(2, untouched, {0, -10}, {0, 0}, table, 1), nullptr);
    EXPECT_EQ(untouched.state, 1234u);
}

TEST_F(rail_net_fixture, a_line_reaches_its_station_through_joined_pieces)
{
    for (uint32_t seed : {1u, 77u, 9001u})
    {
        rails.clear();
        put("island_33_tile_04", 0, 0);
        mm_random generator{seed};
        EXPECT_TRUE(layout.lay_rail_track({4, 3, 12}, {0, 0}, table, rails, generator)) << seed;
        // The start cell is the station's own and holds no node: the first piece's north exit
        // is the line's open end.
        std::map<std::pair<int32_t, int32_t>, int32_t> open_ends;
        open_ends[{3, 11}] = 0;
        expect_rails_join(open_ends);
        mm_queue<rail_node*> nodes;
        rails.query_rect(nodes, {-128, -128}, {127, 127});
        // At least one node per row from z = 11 down to the station.
        EXPECT_GE(nodes.size(), 12u);
    }
}

TEST_F(rail_net_fixture, a_line_backs_off_from_cells_it_may_not_enter)
{
    mm_random generator{5};
    // The next cell lies south of the target.
    EXPECT_FALSE(layout.lay_rail_track({4, 0, 0}, {0, 5}, table, rails, generator));
    EXPECT_EQ(rails.find({0, -1}), nullptr);

    // A station that is not the target is never crossed or forked.
    put("arctic_tile_32", 0, -1);
    EXPECT_FALSE(layout.lay_rail_track({4, 0, 0}, {0, -5}, table, rails, generator));
    EXPECT_STREQ(rails.find({0, -1})->piece->name.c_str(), "arctic_tile_32");

    // A diagonal move between two cells would cross the rail that joins them.
    put("track_diagonal_left", 10, 11);
    EXPECT_FALSE(layout.lay_rail_track({1, 10, 10}, {20, 0}, table, rails, generator));
    EXPECT_EQ(rails.find({11, 11}), nullptr);

    // A cell the layout already holds is no rail cell.
    tile_world_services services;
    auto* entry = new tile_library_entry;
    entry->file_name = mm_string("data/tiles/rock.xml");
    layout.library.push_back(entry);
    layout.place_tile_by_name(services, 30, -1, entry->file_name, true);
    EXPECT_FALSE(layout.lay_rail_track({4, 30, 0}, {30, -5}, table, rails, generator));
    EXPECT_EQ(rails.find({30, -1}), nullptr);
}

TEST_F(rail_net_fixture, a_line_meeting_a_straight_track_joins_it_through_a_fork)
{
    put("track_straight", 0, -1);
    mm_random generator{3};
    EXPECT_TRUE(layout.lay_rail_track({5, 1, 0}, {-5, -5}, table, rails, generator));
    EXPECT_STREQ(rails.find({0, -1})->piece->name.c_str(), "track_straight_fork_right_rot_0");
    EXPECT_EQ(rails.get_count(), 1u);
}

TEST_F(rail_net_fixture, free_rail_cells_keep_two_cells_from_rails_and_tiles)
{
    put("track_straight", 0, 0);
    mm_random generator{42};
    for (int32_t i = 0; i < 20; ++i)
    {
        mm_vec2_s32 cell = layout.find_free_rail_cell(rails, {1, 1}, 4, generator);
        EXPECT_TRUE(cell.x < -2 || cell.x > 2 || cell.y < -2 || cell.y > 2) << cell.x << "," << cell.y;
        EXPECT_LE(std::abs(cell.x - 1), 5);
        EXPECT_LE(std::abs(cell.y - 1), 5);
    }
    // Radius 0 only tries the centre; a taken centre gives (0, 0) after the tries.
    mm_vec2_s32 taken = layout.find_free_rail_cell(rails, {1, 1}, 0, generator);
    EXPECT_EQ(taken.x, 0);
    EXPECT_EQ(taken.y, 0);
    mm_vec2_s32 station =
        layout.place_rail_station(table, rails, mm_string("arctic_island_shipbreaking"), {20, 20}, 0, generator);
    EXPECT_EQ(station.x, 20);
    EXPECT_STREQ(rails.find({20, 20})->piece->name.c_str(), "arctic_island_shipbreaking");
}

namespace
{

// Every name of the piece table as an empty library tile, so that the network places them.
void rail_net_fill_library(c_world_tile_layout& layout)
{
    mm_queue<rail_track_piece> rows;
    rail_build_track_piece_table(rows, layout);
    for (const rail_track_piece& row : rows)
    {
        mm_string file_name = mm_string("data/tiles/").concat(row.name).concat_c_string(".xml");
        if (layout.find_library_entry(file_name) != nullptr)
            continue;
        auto* entry = new tile_library_entry;
        entry->file_name = file_name;
        layout.library.push_back(entry);
    }
}

std::map<std::pair<int32_t, int32_t>, std::string> rail_net_build(uint32_t seed)
{
    c_world_tile_layout layout;
    rail_net_fill_library(layout);
    tile_world_services services;
    mm_random generator{seed};
    layout.build_rail_network(services, true, {-29, 90}, generator);
    std::map<std::pair<int32_t, int32_t>, std::string> cells;
    for (const c_pseudo_data_tile* record : layout.all_cells)
        cells[{record->x, record->z}] = record->tile_file_name.c_str();
    return cells;
}

} // namespace

TEST(rail_net_network, one_seed_gives_one_set_of_placed_cells)
{
    auto first = rail_net_build(7192);
    auto second = rail_net_build(7192);
    EXPECT_EQ(first, second);
    ASSERT_GT(first.size(), 50u);
    std::map<std::string, int> stations;
    for (const auto& [cell, name] : first)
    {
        EXPECT_EQ(name.rfind("data/tiles/", 0), 0u) << name;
        stations[name] += 1;
    }
    // The placed stations once each; the ones other tiles stand for are not placed.
    EXPECT_EQ(stations["data/tiles/arctic_island_shipbreaking.xml"], 1);
    EXPECT_EQ(stations["data/tiles/island_41_underwater_mining.xml"], 1);
    EXPECT_EQ(stations["data/tiles/arctic_tile_32.xml"], 0);
    EXPECT_EQ(stations["data/tiles/island_33_tile_04.xml"], 0);
    EXPECT_NE(first, rail_net_build(1));
}
