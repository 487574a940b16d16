#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The server-list calls of the online-service layer: a request for the game's internet
// servers, answered server by server through a response object when the callbacks are next
// run (steam_api_run_callbacks), then completed. The servers come from a back end: by
// default the stand-in's, which lists the games this user hosts on the machine with the
// entries they set (steam_set_server_listing); tests install their own (the base class
// itself lists none). A request is asked of the back end when it is made; requests made while a round
// of callbacks is delivered are answered in the next round.

// 0 is no request.
using steam_server_list_request_t = uint64_t;

// How a request completed (RefreshComplete).
constexpr int32_t steam_server_list_responded = 0;
constexpr int32_t steam_server_list_failed = 1;
constexpr int32_t steam_server_list_no_servers = 2;

// Most servers one request lists; the back end's further servers are dropped.
constexpr uint32_t steam_server_list_max = 4096;
// Most filters of a request that the back end sees.
constexpr uint32_t steam_server_list_filters_max = 64;
// Most requests open at once; making more fails.
constexpr uint32_t steam_server_list_requests_max = 64;

// One filter of a request.
struct steam_match_making_key_value_pair
{
    char key[256] = {};
    char value[256] = {};
};

// One server as the layer hands it out: zero-terminated texts cut to fit.
struct steam_game_server_item
{
    uint64_t steam_id = 0;
    // "a.b.c.d:port".
    char address[32] = {};
    char server_name[64] = {};
    char game_tags[128] = {};
    int32_t ping = 0;
    int32_t players = 0;
    int32_t max_players = 0;
    int32_t bot_players = 0;
    bool password = false;
    bool had_successful_response = false;

    // The name, or the address when the name is empty.
    const char* get_name() const { return server_name[0] != '\0' ? server_name : address; }
};

// Told about the servers of one request; the methods are the service's own names.
class mm_steam_server_list_response
{
public:
    virtual ~mm_steam_server_list_response() = default;
    // Server `index` of the request answered.
    virtual void ServerResponded(steam_server_list_request_t request, int32_t index) = 0;
    // Server `index` of the request did not answer.
    virtual void ServerFailedToRespond(steam_server_list_request_t request, int32_t index) = 0;
    // Every server of the request was told; `response` is one of the codes above.
    virtual void RefreshComplete(steam_server_list_request_t request, int32_t response) = 0;
};

// One server as a back end reports it.
struct steam_server_answer
{
    bool responded = true;
    uint64_t steam_id = 0;
    std::string address;
    std::string name;
    std::string game_tags;
    int32_t ping = 0;
    int32_t players = 0;
    int32_t max_players = 0;
    int32_t bot_players = 0;
    bool password = false;
};

// Answers the server-list requests. Called on the thread that makes the request, never
// while the layer holds its lock.
class mm_steam_server_list_backend
{
public:
    virtual ~mm_steam_server_list_backend() = default;
    // The internet servers of application `app_id` that the filters let through, in the
    // order they answer.
    virtual std::vector<steam_server_answer> internet_servers(uint32_t app_id,
                                                              const std::vector<steam_match_making_key_value_pair>& filters);
};

// Null brings back the default. The back end must outlive its use.
void steam_server_list_set_backend(mm_steam_server_list_backend* backend);

// A request for the internet servers of application `app_id`, told to `response`, which
// must stay until the request is released or cancelled. 0 while the layer is not
// initialised, without a response, for filters without a count, or with too many open.
steam_server_list_request_t steam_matchmaking_servers_request_internet_server_list(
    uint32_t app_id, const steam_match_making_key_value_pair* filters, uint32_t filter_count,
    mm_steam_server_list_response* response);
// Server `index` of the request; null for an unknown request or index. It stays valid until
// the request is released.
const steam_game_server_item* steam_matchmaking_servers_get_server_details(steam_server_list_request_t request,
                                                                          int32_t index);
// Nothing more of the request is told to its response; its servers stay readable.
void steam_matchmaking_servers_cancel_query(steam_server_list_request_t request);
// Forgets the request; it is not told anything more. Unknown requests are ignored.
void steam_matchmaking_servers_release_request(steam_server_list_request_t request);
// How many requests are made and not yet released.
uint32_t steam_matchmaking_servers_open_request_count();

// Tells the responses of the requests made before this call (steam_api_run_callbacks).
void steam_matchmaking_servers_run_callbacks();
// Releases every request (the layer's shutdown).
void steam_matchmaking_servers_close_all();
