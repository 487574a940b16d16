#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/platform/mm_steam_matchmaking_servers.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// The Internet tab's answer handler of the online service's server list: it asks for the
// game's servers and keeps one record per server that answered or stayed silent. The
// answers arrive while the service's callbacks run on the main thread, where the records
// are read.
class c_tidehollow_server_manager : public mm_steam_server_list_response
{
public:
    static constexpr int32_t status_current = 0;
    static constexpr int32_t status_other_version = 2;
    static constexpr int32_t status_silent = 3;

    // One listed server.
    struct server_record
    {
        uint64_t steam_id = 0;
        mm_string name{"Tidehollow_server"};
        int32_t players = 0;
        int32_t max_players = 32;
        // Bit 0 and bit 1: the two expansions' content.
        int32_t expansion_flags = 0;
        bool password = false;
        // Milliseconds; 0 for a silent server.
        int32_t ping = 0;
        int32_t tick_rate = 0;
        int32_t status = status_current;
    };

    // The open request; 0 for none.
    steam_server_list_request_t request = 0;
    // Requests whose answers all arrived, so that the list can show them when they have.
    uint32_t completed_requests = 0;
    // "appid" and the game's application id.
    steam_match_making_key_value_pair filters[1];
    mm_queue<server_record> servers;

    c_tidehollow_server_manager();
    // Cancels and releases the open request.
    ~c_tidehollow_server_manager() override;
    c_tidehollow_server_manager(const c_tidehollow_server_manager&) = delete;
    c_tidehollow_server_manager& operator=(const c_tidehollow_server_manager&) = delete;

    // Drops the open request and the records and asks again.
    void request_server_list();

    // A server answered: its record, its version and game tags read.
    void ServerResponded(steam_server_list_request_t request, int32_t index) override;
    // A server stayed silent: its record with status 3.
    void ServerFailedToRespond(steam_server_list_request_t request, int32_t index) override;
    // The list is complete: the request is released and, when it is the open one, counted.
    void RefreshComplete(steam_server_list_request_t request, int32_t response) override;
};
