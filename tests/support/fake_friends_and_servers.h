/*
 * Answers the Steam friends and server list calls from vectors the test fills, and keeps what was
 * asked for later checks. `test_online_lists` installs both back ends for its own lifetime, after
 * starting the API, and takes them out before shutting it down. Answers are built at each call, so
 * changes to `people` or `servers` show in the next one.
 */
#pragma once

#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_friends.h"
#include "engine/platform/mm_steam_matchmaking_servers.h"

#include "support/scoped_env.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Friends with names and rich presence, in the order they are added.
class test_fake_friends : public mm_steam_friends_backend
{
public:
    struct person
    {
        uint64_t id = 0;
        std::string name;
        std::map<std::string, std::string> presence;
    };
    std::vector<person> people;
    std::vector<int32_t> asked_flags;

    void add(uint64_t id, const std::string& name, const std::string& server_data, const std::string& connect)
    {
        people.push_back({id, name, {{"server_data", server_data}, {"connect", connect}}});
    }
    std::vector<uint64_t> friend_ids(int32_t flags) override
    {
        // The flags are noted but do not filter: everyone added is returned.
        asked_flags.push_back(flags);
        std::vector<uint64_t> ids;
        for (const person& p : people)
            ids.push_back(p.id);
        return ids;
    }
    std::string persona_name(uint64_t id) override
    {
        // The first entry with the id wins; an unknown id gives an empty name.
        for (const person& p : people)
            if (p.id == id)
                return p.name;
        return {};
    }
    std::string rich_presence(uint64_t id, const std::string& key) override
    {
        // An unknown friend and a missing key both give an empty text, so a caller cannot tell
        // them apart.
        for (const person& p : people)
            if (p.id == id && p.presence.count(key) != 0)
                return p.presence.at(key);
        return {};
    }
};

// Internet servers answering every request with `servers`; the requests' application ids
// and filters are kept.
class test_fake_server_list : public mm_steam_server_list_backend
{
public:
    std::vector<steam_server_answer> servers;
    std::vector<std::pair<uint32_t, std::vector<steam_match_making_key_value_pair>>> requests;

    std::vector<steam_server_answer> internet_servers(
        uint32_t app_id, const std::vector<steam_match_making_key_value_pair>& filters) override
    {
        // Filters are kept for checking, not applied; a server they would exclude is still
        // returned.
        requests.emplace_back(app_id, filters);
        return servers;
    }

    static steam_server_answer answered(uint64_t id, const std::string& name, const std::string& tags, int32_t bots,
                                        int32_t ping)
    {
        steam_server_answer a;
        a.steam_id = id;
        a.name = name;
        a.game_tags = tags;
        a.bot_players = bots;
        // The player count includes the bots: 3 bots give 4 players, so one of them is human.
        a.players = bots + 1;
        a.max_players = 32;
        a.ping = ping;
        return a;
    }
    static steam_server_answer silent(uint64_t id, const std::string& name, int32_t players)
    {
        steam_server_answer a;
        // Tags, ping and bot count keep their defaults, as no answer came to fill them.
        a.responded = false;
        a.steam_id = id;
        a.name = name;
        a.players = players;
        a.max_players = 16;
        return a;
    }
};

// The online-service layer initialised with both back ends installed, for one test.
class test_online_lists
{
public:
    test_fake_friends friends;
    test_fake_server_list server_list;

    // `fail_` is built before the body runs, so the variable is in place when the API starts, and
    // it is destroyed only after the shutdown.
    test_online_lists() : fail_("TIDEHOLLOW_STEAM_FAIL", "")
    {
        steam_api_init();
        steam_friends_set_backend(&friends);
        steam_server_list_set_backend(&server_list);
    }
    ~test_online_lists()
    {
        // Uninstalled while the members still exist, so the layer is not left pointing at
        // destroyed back ends.
        steam_friends_set_backend(nullptr);
        steam_server_list_set_backend(nullptr);
        steam_api_shutdown();
    }
    // A copy's destructor would uninstall the back ends and shut the API down under the original.
    test_online_lists(const test_online_lists&) = delete;
    test_online_lists& operator=(const test_online_lists&) = delete;

private:
    test_scoped_env fail_;
};
