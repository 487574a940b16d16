/*
 * Asks Steam for the internet servers of this application and turns the answers into records for
 * the server list. request_server_list hands this object over as the receiver; Steam then calls
 * ServerResponded or ServerFailedToRespond with an index for a server, and RefreshComplete at the
 * end of the list. The request handle ties these together: it tells a current completion from one
 * of a replaced request.
 */
#include "game/ui/menu/c_tidehollow_server_manager.h"

#include "engine/platform/mm_steam_api.h"
#include "game/services/product_info.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace
{

// A game-tags part as a decimal; a missing, empty or unreadable part reads 0.
int32_t tag_number(std::string_view part)
{
    int32_t value = 0;
    const char* end = part.data() + part.size();
    const std::from_chars_result read = std::from_chars(part.data(), end, value);
    // The whole part must be a number: "64" reads 64, while "64x" stops before the end and reads
    // 0. An empty or overflowing part sets an error code and reads 0 too.
    return read.ec == std::errc{} && read.ptr == end ? value : 0;
}

// Copies what both kinds of answer share; players, ping and status keep their defaults until the
// caller sets them.
c_tidehollow_server_manager::server_record record_of(const steam_game_server_item& item)
{
    c_tidehollow_server_manager::server_record record;
    record.name = mm_string(item.get_name());
    record.steam_id = item.steam_id;
    record.max_players = item.max_players;
    record.password = item.password;
    return record;
}

} // namespace

c_tidehollow_server_manager::c_tidehollow_server_manager()
{
    std::strcpy(filters[0].key, "appid");
    const std::string app_id = std::to_string(steam_get_app_id());
    std::strncpy(filters[0].value, app_id.c_str(), sizeof filters[0].value - 1);
}

c_tidehollow_server_manager::~c_tidehollow_server_manager()
{
    steam_matchmaking_servers_cancel_query(request);
    steam_matchmaking_servers_release_request(request);
    request = 0;
    servers.clear();
}

void c_tidehollow_server_manager::request_server_list()
{
    if (request != 0)
    {
        steam_matchmaking_servers_release_request(request);
        request = 0;
    }
    servers.clear();
    // The 1 is the number of filters. Steam keeps the pointer to this object for its callbacks, so
    // the object must live as long as the request does.
    request = steam_matchmaking_servers_request_internet_server_list(steam_get_app_id(), filters, 1, this);
}

void c_tidehollow_server_manager::ServerResponded(steam_server_list_request_t from, int32_t index)
{
    const steam_game_server_item* item = steam_matchmaking_servers_get_server_details(from, index);
    if (item == nullptr)
        return;
    server_record record = record_of(*item);
    // As the list reads it: the answer's bot-player count.
    record.players = item->bot_players;
    record.ping = item->ping;
    // "version-expansions-tickrate".
    const std::string_view tags(item->game_tags, strnlen(item->game_tags, sizeof item->game_tags));
    // Parts the tags don't reach stay empty, so tags with a version alone give 0 for both numbers.
    std::string_view parts[3];
    size_t start = 0;
    // "1.2-3-64" splits into "1.2", "3" and "64", and text after a third dash is ignored. With a
    // trailing dash, as in "1.2-", start equals the size and the next part is empty.
    for (uint32_t i = 0; i < 3 && start <= tags.size(); ++i)
    {
        const size_t dash = tags.find('-', start);
        const size_t end = dash == std::string_view::npos ? tags.size() : dash;
        parts[i] = tags.substr(start, end - start);
        if (dash == std::string_view::npos)
            break;
        start = dash + 1;
    }
    // A server of another version is still listed, only marked by its status.
    if (parts[0] != product_version)
        record.status = status_other_version;
    record.expansion_flags = tag_number(parts[1]);
    record.tick_rate = tag_number(parts[2]);
    servers.push_back(std::move(record));
}

void c_tidehollow_server_manager::ServerFailedToRespond(steam_server_list_request_t from, int32_t index)
{
    const steam_game_server_item* item = steam_matchmaking_servers_get_server_details(from, index);
    if (item == nullptr)
        return;
    server_record record = record_of(*item);
    record.players = item->players;
    record.ping = 0;
    record.status = status_silent;
    servers.push_back(std::move(record));
}

void c_tidehollow_server_manager::RefreshComplete(steam_server_list_request_t from, int32_t)
{
    steam_matchmaking_servers_release_request(from);
    // A replaced request that completes late must neither clear the newer handle nor count as a
    // finished list.
    if (from != request)
        return;
    request = 0;
    ++completed_requests;
}
