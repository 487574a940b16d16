#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_friends.h"
#include "engine/platform/mm_steam_local_listings.h"
#include "engine/platform/mm_steam_matchmaking_servers.h"
#include "engine/platform/mm_steam_p2p_registry.h"

#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Hosted games as another process of this user would leave them: a listing and a port each.
class local_listings_folder : public ::testing::Test
{
protected:
    std::string folder() const { return root.path() + "/"; }

    mm_steam_local_listing hosting(uint64_t id, const std::string& name) const
    {
        mm_steam_local_listing listing;
        listing.id = id;
        listing.app_id = steam_get_app_id();
        listing.persona_name = name;
        listing.rich_presence = {{"connect", "+connect " + std::to_string(id)}, {"server_data", "2 8 1 77"}};
        listing.server = steam_server_listing{name, "v1.8.5-2-30", 2, 8, true};
        return listing;
    }
    void publish_with_port(const mm_steam_local_listing& listing, uint16_t port) const
    {
        ASSERT_TRUE(mm_steam_p2p_registry(folder()).record(listing.id, port));
        ASSERT_TRUE(mm_steam_local_listings(folder()).publish(listing));
    }
    std::string text_of(uint64_t id) const
    {
        std::ifstream in(folder() + std::to_string(id) + ".listing", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void write(uint64_t id, const std::string& text) const
    {
        std::ofstream(folder() + std::to_string(id) + ".listing", std::ios::binary | std::ios::trunc) << text;
    }

    test_temp_folder root;
};

} // namespace

TEST_F(local_listings_folder, a_listing_reads_back_whole_in_id_order_with_its_port_and_without_the_caller)
{
    publish_with_port(hosting(31, "Bea"), 4031);
    mm_steam_local_listing client;
    client.id = 17;
    client.persona_name = "Cal\tthe\nfirst";
    client.rich_presence = {{"connect", "+connect 31"}};
    publish_with_port(client, 4017);
    publish_with_port(hosting(5, "Self"), 4005);

    const std::vector<mm_steam_local_listing> read = mm_steam_local_listings(folder()).read_all(5);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].id, 17u);
    EXPECT_EQ(read[0].port, 4017);
    // Separators in a text become spaces: one line stays one field.
    EXPECT_EQ(read[0].persona_name, "Cal the first");
    EXPECT_FALSE(read[0].server.has_value());
    EXPECT_EQ(read[1].id, 31u);
    EXPECT_EQ(read[1].port, 4031);
    EXPECT_EQ(read[1].app_id, steam_get_app_id());
    EXPECT_EQ(read[1].rich_presence, (std::map<std::string, std::string>{{"connect", "+connect 31"},
                                                                         {"server_data", "2 8 1 77"}}));
    ASSERT_TRUE(read[1].server.has_value());
    EXPECT_EQ(*read[1].server, (steam_server_listing{"Bea", "v1.8.5-2-30", 2, 8, true}));
}

TEST_F(local_listings_folder, a_game_no_longer_running_or_without_a_port_or_with_nothing_to_show_is_not_listed)
{
    const mm_steam_local_listings listings(folder());
    // No port recorded.
    ASSERT_TRUE(listings.publish(hosting(40, "NoPort")));
    // Its writer has ended: a child that wrote nothing else and was reaped.
    publish_with_port(hosting(41, "Gone"), 4041);
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    std::string text = text_of(41);
    const std::string own_pid = "pid\t" + std::to_string(::getpid()) + "\n";
    text.replace(text.find(own_pid), own_pid.size(), "pid\t" + std::to_string(child) + "\n");
    write(41, text);
    // Withdrawn by publishing nothing.
    publish_with_port(hosting(42, "Left"), 4042);
    mm_steam_local_listing nothing;
    nothing.id = 42;
    ASSERT_TRUE(listings.publish(nothing));
    EXPECT_FALSE(std::ifstream(folder() + "42.listing").good());
    // Withdrawn directly.
    publish_with_port(hosting(43, "Stopped"), 4043);
    listings.withdraw(43);

    EXPECT_TRUE(listings.read_all(0).empty());
    EXPECT_TRUE(mm_steam_local_listings(std::string()).read_all(0).empty());
}

TEST_F(local_listings_folder, a_listing_cut_at_any_byte_or_grown_past_its_bound_is_never_half_read)
{
    publish_with_port(hosting(50, "Dee"), 4050);
    const std::string text = text_of(50);
    const mm_steam_local_listings listings(folder());
    for (size_t length = 0; length < text.size(); ++length)
    {
        write(50, text.substr(0, length));
        EXPECT_TRUE(listings.read_all(0).empty()) << length;
    }
    write(50, text);
    ASSERT_EQ(listings.read_all(0).size(), 1u);

    // Damaged fields, lines after the end and a file over the bound are left out.
    const std::string body = text.substr(0, text.size() - std::string("end\n").size());
    // Without its writer's pid nothing says the game still runs.
    std::string no_pid = text;
    const size_t pid_line = no_pid.find("pid\t");
    no_pid.erase(pid_line, no_pid.find('\n', pid_line) + 1 - pid_line);
    for (const std::string& bad :
         {body + "server\tx\t8\t0\ttags\tname\nend\n", body + "server\t1\t8\t2\ttags\tname\nend\n",
          body + "pid\t\nend\n", no_pid, text + "name\tlater\n", std::string("another format\n") + text.substr(text.find('\n') + 1),
          body + std::string(9000, 'x') + "\nend\n"})
    {
        write(50, bad);
        EXPECT_TRUE(listings.read_all(0).empty()) << bad.substr(0, 80);
    }

    // Not a plain file: a link is not followed and a pipe is not waited on.
    ::unlink((folder() + "50.listing").c_str());
    const std::string elsewhere = root.file("elsewhere");
    std::ofstream(elsewhere) << text;
    ASSERT_EQ(::symlink(elsewhere.c_str(), (folder() + "50.listing").c_str()), 0);
    EXPECT_TRUE(listings.read_all(0).empty());
    ::unlink((folder() + "50.listing").c_str());
    ASSERT_EQ(::mkfifo((folder() + "50.listing").c_str(), 0600), 0);
    EXPECT_TRUE(listings.read_all(0).empty());
}

TEST_F(local_listings_folder, the_stand_in_answers_friends_with_the_running_games_and_the_server_list_with_the_hosts)
{
    test_scoped_env fail("TIDEHOLLOW_STEAM_FAIL", "");
    test_scoped_env temp("TMPDIR", root.path());
    test_scoped_env id("TIDEHOLLOW_STEAM_ID", "5");
    ASSERT_TRUE(steam_api_init());
    const std::string meeting = steam_local_meeting_folder();
    ASSERT_FALSE(meeting.empty());
    const auto add = [&](const mm_steam_local_listing& listing, uint16_t port) {
        ASSERT_TRUE(mm_steam_p2p_registry(meeting).record(listing.id, port));
        ASSERT_TRUE(mm_steam_local_listings(meeting).publish(listing));
    };
    add(hosting(31, "Bea"), 4031);
    mm_steam_local_listing client;
    client.id = 17;
    client.app_id = steam_get_app_id();
    client.persona_name = "Cal";
    client.rich_presence = {{"connect", "+connect 31"}, {"server_data", "0 8 1 77"}};
    add(client, 4017);
    // The local user's own listing is not its friend.
    add(hosting(5, "Self"), 4005);

    ASSERT_EQ(steam_friends_get_friend_count(steam_friend_flag_immediate), 2);
    EXPECT_EQ(steam_friends_get_friend_by_index(0, steam_friend_flag_immediate), 17u);
    EXPECT_EQ(steam_friends_get_friend_by_index(1, steam_friend_flag_immediate), 31u);
    EXPECT_EQ(steam_friends_get_friend_count(1), 0) << "only the immediate friends";
    EXPECT_STREQ(steam_friends_get_friend_persona_name(31).c_str(), "Bea");
    EXPECT_STREQ(steam_friends_get_friend_rich_presence(31, "connect").c_str(), "+connect 31");
    EXPECT_STREQ(steam_friends_get_friend_rich_presence(17, "server_data").c_str(), "0 8 1 77");
    EXPECT_TRUE(steam_friends_get_friend_rich_presence(5, "connect").empty());

    struct recorder : mm_steam_server_list_response
    {
        std::vector<steam_game_server_item> servers;
        bool complete = false;
        void ServerResponded(steam_server_list_request_t request, int32_t index) override
        {
            servers.push_back(*steam_matchmaking_servers_get_server_details(request, index));
        }
        void ServerFailedToRespond(steam_server_list_request_t, int32_t) override { ADD_FAILURE(); }
        void RefreshComplete(steam_server_list_request_t request, int32_t) override
        {
            complete = true;
            steam_matchmaking_servers_release_request(request);
        }
    } answers;
    ASSERT_NE(steam_matchmaking_servers_request_internet_server_list(steam_get_app_id(), nullptr, 0, &answers), 0u);
    steam_api_run_callbacks();
    EXPECT_TRUE(answers.complete);
    // The client shows no server entry, and the local user's own game is not listed.
    ASSERT_EQ(answers.servers.size(), 1u);
    const steam_game_server_item& host = answers.servers[0];
    EXPECT_EQ(host.steam_id, 31u);
    EXPECT_STREQ(host.address, "127.0.0.1:4031");
    EXPECT_STREQ(host.get_name(), "Bea");
    EXPECT_STREQ(host.game_tags, "v1.8.5-2-30");
    EXPECT_EQ(host.bot_players, 2);
    EXPECT_EQ(host.max_players, 8);
    EXPECT_TRUE(host.password);

    // Another game's servers are not this game's.
    recorder other;
    ASSERT_NE(steam_matchmaking_servers_request_internet_server_list(steam_get_app_id() + 1, nullptr, 0, &other), 0u);
    steam_api_run_callbacks();
    EXPECT_TRUE(other.servers.empty());
    steam_api_shutdown();
}
