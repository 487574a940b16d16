#include "engine/platform/mm_steam_matchmaking_servers.h"

#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_local_listings.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>

namespace
{
struct open_request
{
    mm_steam_server_list_response* response = nullptr;
    // Made once with the request and never resized: handed-out items stay where they are.
    std::vector<steam_game_server_item> servers;
    // Its round of callbacks has begun.
    bool told = false;
    bool cancelled = false;
};

// The games this user hosts on the machine are the servers: the stand-in has no list of its
// own, and each host says how it is listed (steam_set_server_listing).
class local_servers final : public mm_steam_server_list_backend
{
public:
    std::vector<steam_server_answer> internet_servers(uint32_t app_id,
                                                      const std::vector<steam_match_making_key_value_pair>&) override
    {
        std::vector<steam_server_answer> answers;
        for (const mm_steam_local_listing& listing :
             mm_steam_local_listings(steam_local_meeting_folder()).read_all(steam_get_local_id()))
        {
            if (!listing.server || listing.app_id != app_id)
                continue;
            const steam_server_listing& server = *listing.server;
            steam_server_answer answer;
            answer.steam_id = listing.id;
            answer.address = "127.0.0.1:" + std::to_string(listing.port);
            answer.name = server.name;
            answer.game_tags = server.game_tags;
            answer.players = server.players;
            // The list reads an answering server's players from its bot count.
            answer.bot_players = server.players;
            answer.max_players = server.max_players;
            answer.password = server.password;
            answers.push_back(std::move(answer));
        }
        return answers;
    }
};

local_servers default_backend;
std::atomic<mm_steam_server_list_backend*> installed_backend{nullptr};

std::mutex servers_mutex;
steam_server_list_request_t next_request = 1;
std::map<steam_server_list_request_t, open_request> requests;

mm_steam_server_list_backend& backend()
{
    mm_steam_server_list_backend* installed = installed_backend.load();
    return installed != nullptr ? *installed : default_backend;
}

// Cuts `text` to fit the array with its terminator.
template <size_t N>
void copy_text(char (&out)[N], const std::string& text)
{
    const size_t length = strnlen(text.c_str(), std::min(text.size(), N - 1));
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

template <size_t N>
std::string terminated(const char (&text)[N])
{
    return std::string(text, strnlen(text, N));
}

steam_game_server_item item_of(const steam_server_answer& answer)
{
    steam_game_server_item item;
    item.steam_id = answer.steam_id;
    copy_text(item.address, answer.address);
    copy_text(item.server_name, answer.name);
    copy_text(item.game_tags, answer.game_tags);
    item.ping = answer.responded ? answer.ping : 0;
    item.players = answer.players;
    item.max_players = answer.max_players;
    item.bot_players = answer.bot_players;
    item.password = answer.password;
    item.had_successful_response = answer.responded;
    return item;
}

// The response to tell about server `index` (or, past the servers, of the completion);
// null once the request was released or cancelled.
mm_steam_server_list_response* response_of(steam_server_list_request_t request, size_t index, bool& responded,
                                           size_t& count)
{
    std::lock_guard<std::mutex> lock(servers_mutex);
    const auto found = requests.find(request);
    if (found == requests.end() || found->second.cancelled)
        return nullptr;
    count = found->second.servers.size();
    if (index < count)
        responded = found->second.servers[index].had_successful_response;
    return found->second.response;
}
}

std::vector<steam_server_answer> mm_steam_server_list_backend::internet_servers(
    uint32_t, const std::vector<steam_match_making_key_value_pair>&)
{
    return {};
}

void steam_server_list_set_backend(mm_steam_server_list_backend* backend)
{
    installed_backend.store(backend);
}

steam_server_list_request_t steam_matchmaking_servers_request_internet_server_list(
    uint32_t app_id, const steam_match_making_key_value_pair* filters, uint32_t filter_count,
    mm_steam_server_list_response* response)
{
    if (response == nullptr || (filters == nullptr && filter_count != 0) || !steam_api_is_initialised())
        return 0;
    {
        std::lock_guard<std::mutex> lock(servers_mutex);
        if (requests.size() >= steam_server_list_requests_max)
            return 0;
    }
    std::vector<steam_match_making_key_value_pair> filter_list;
    for (uint32_t i = 0; i < filter_count && i < steam_server_list_filters_max; ++i)
    {
        steam_match_making_key_value_pair pair;
        copy_text(pair.key, terminated(filters[i].key));
        copy_text(pair.value, terminated(filters[i].value));
        filter_list.push_back(pair);
    }
    const std::vector<steam_server_answer> answers = backend().internet_servers(app_id, filter_list);
    open_request record;
    record.response = response;
    const size_t count = std::min<size_t>(answers.size(), steam_server_list_max);
    record.servers.reserve(count);
    for (size_t i = 0; i < count; ++i)
        record.servers.push_back(item_of(answers[i]));

    std::lock_guard<std::mutex> lock(servers_mutex);
    if (requests.size() >= steam_server_list_requests_max)
        return 0;
    const steam_server_list_request_t request = next_request++;
    if (next_request == 0)
        next_request = 1;
    requests.emplace(request, std::move(record));
    return request;
}

const steam_game_server_item* steam_matchmaking_servers_get_server_details(steam_server_list_request_t request,
                                                                          int32_t index)
{
    std::lock_guard<std::mutex> lock(servers_mutex);
    const auto found = requests.find(request);
    if (found == requests.end() || index < 0 || size_t(index) >= found->second.servers.size())
        return nullptr;
    return &found->second.servers[size_t(index)];
}

void steam_matchmaking_servers_cancel_query(steam_server_list_request_t request)
{
    std::lock_guard<std::mutex> lock(servers_mutex);
    const auto found = requests.find(request);
    if (found != requests.end())
        found->second.cancelled = true;
}

void steam_matchmaking_servers_release_request(steam_server_list_request_t request)
{
    std::lock_guard<std::mutex> lock(servers_mutex);
    requests.erase(request);
}

uint32_t steam_matchmaking_servers_open_request_count()
{
    std::lock_guard<std::mutex> lock(servers_mutex);
    return uint32_t(requests.size());
}

void steam_matchmaking_servers_run_callbacks()
{
    std::vector<steam_server_list_request_t> due;
    {
        std::lock_guard<std::mutex> lock(servers_mutex);
        for (auto& [request, record] : requests)
            if (!record.told && !record.cancelled)
            {
                record.told = true;
                due.push_back(request);
            }
    }
    // Told outside the lock: a response may release, cancel or make requests.
    for (const steam_server_list_request_t request : due)
    {
        size_t count = 0;
        bool responded = false;
        size_t index = 0;
        for (mm_steam_server_list_response* response = response_of(request, index, responded, count);
             response != nullptr && index < count; response = response_of(request, ++index, responded, count))
        {
            if (responded)
                response->ServerResponded(request, int32_t(index));
            else
                response->ServerFailedToRespond(request, int32_t(index));
        }
        if (mm_steam_server_list_response* response = response_of(request, index, responded, count))
            response->RefreshComplete(request, count != 0 ? steam_server_list_responded : steam_server_list_no_servers);
    }
}

void steam_matchmaking_servers_close_all()
{
    std::lock_guard<std::mutex> lock(servers_mutex);
    requests.clear();
}
