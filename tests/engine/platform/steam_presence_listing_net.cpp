#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_local_listings.h"
#include "engine/platform/mm_steam_networking.h"
#include "engine/platform/mm_steam_rich_presence.h"

#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What a hosting game sets is shown to this user's other games once its networking has
// recorded its port, and taken back when it is cleared.
TEST(steam_presence_listing, the_rich_presence_and_the_server_entry_reach_the_meeting_place_until_cleared)
{
    test_temp_folder root;
    test_scoped_env temp("TMPDIR", root.path());
    test_scoped_env id("TIDEHOLLOW_STEAM_ID", "61");
    test_scoped_env name("TIDEHOLLOW_STEAM_NAME", "Host");
    // Set before the networking exists: kept in the process only.
    steam_set_rich_presence("connect", "+connect 61");
    EXPECT_TRUE(steam_networking_folder().empty());

    mm_steam_networking& networking = steam_networking();
    ASSERT_TRUE(networking.is_open());
    const std::string folder = steam_networking_folder();
    ASSERT_EQ(folder, networking.registry_folder());
    // Another game of the user reads the folder; this process answers for itself as 62.
    const auto shown = [&] { return mm_steam_local_listings(folder).read_all(62); };
    EXPECT_TRUE(shown().empty());

    // The next call shows everything set so far, even an unchanged value.
    steam_set_rich_presence("connect", "+connect 61");
    steam_set_rich_presence("server_data", "1 8 0 5");
    steam_set_server_listing(steam_server_listing{"Host", "v1.8.5-0-60", 1, 8, false});
    std::vector<mm_steam_local_listing> listings = shown();
    ASSERT_EQ(listings.size(), 1u);
    EXPECT_EQ(listings[0].id, 61u);
    EXPECT_EQ(listings[0].port, networking.port());
    EXPECT_EQ(listings[0].persona_name, "Host");
    EXPECT_EQ(listings[0].rich_presence.at("connect"), "+connect 61");
    EXPECT_EQ(listings[0].rich_presence.at("server_data"), "1 8 0 5");
    ASSERT_TRUE(listings[0].server.has_value());
    EXPECT_EQ(listings[0].server->game_tags, "v1.8.5-0-60");

    steam_set_rich_presence("server_data", "2 8 0 5");
    listings = shown();
    ASSERT_EQ(listings.size(), 1u);
    EXPECT_EQ(listings[0].rich_presence.at("server_data"), "2 8 0 5");

    steam_clear_rich_presence();
    EXPECT_FALSE(steam_get_server_listing().has_value());
    EXPECT_TRUE(shown().empty());
}
