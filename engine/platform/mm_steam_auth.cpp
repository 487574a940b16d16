#include "engine/platform/mm_steam_auth.h"

#include "engine/platform/mm_steam_api.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
std::mutex auth_mutex;
std::vector<mm_steam_auth_ticket_callback*> callbacks;
std::vector<steam_auth_ticket_t> issued;
steam_auth_ticket_t last_ticket = steam_auth_ticket_invalid;
std::atomic<std::thread::id> callback_thread{};

// The stand-in's ticket: who proves, to whom, and which ticket it is.
constexpr uint32_t ticket_bytes = 20;

struct validate_response
{
    uint64_t steam_id;
    int32_t response;
    uint64_t owner_steam_id;
};
std::vector<mm_steam_validate_auth_ticket_callback*> validate_callbacks;
std::vector<validate_response> validate_responses;

// Tells every registered callback; the list is read again per callback so that one that
// was unregistered meanwhile is not told.
template <class callback_t, class call_t>
void deliver_to_registered(const std::vector<callback_t*>& registered, call_t&& call)
{
    std::vector<callback_t*> current;
    {
        std::lock_guard<std::mutex> lock(auth_mutex);
        current = registered;
    }
    for (callback_t* callback : current)
    {
        bool still_registered;
        {
            std::lock_guard<std::mutex> lock(auth_mutex);
            still_registered = std::find(registered.begin(), registered.end(), callback) != registered.end();
        }
        if (still_registered)
            call(*callback);
    }
}

void run_validate_callbacks()
{
    std::vector<validate_response> responses;
    {
        std::lock_guard<std::mutex> lock(auth_mutex);
        responses.swap(validate_responses);
    }
    for (const validate_response& response : responses)
        deliver_to_registered(validate_callbacks, [&](mm_steam_validate_auth_ticket_callback& callback) {
            callback.on_callback_validate_auth_ticket_response(response.steam_id, response.response,
                                                               response.owner_steam_id);
        });
}
}

void steam_register_auth_ticket_callback(mm_steam_auth_ticket_callback* callback)
{
    if (callback == nullptr)
        return;
    std::lock_guard<std::mutex> lock(auth_mutex);
    if (std::find(callbacks.begin(), callbacks.end(), callback) == callbacks.end())
        callbacks.push_back(callback);
}

void steam_unregister_auth_ticket_callback(mm_steam_auth_ticket_callback* callback)
{
    std::lock_guard<std::mutex> lock(auth_mutex);
    std::erase(callbacks, callback);
}

steam_auth_ticket_t steam_get_auth_session_ticket(uint64_t identity, uint8_t* buffer, uint32_t capacity,
                                                  uint32_t* length)
{
    if (length != nullptr)
        *length = 0;
    if (!steam_api_is_initialised() || buffer == nullptr || capacity < ticket_bytes)
        return steam_auth_ticket_invalid;
    const uint64_t local = steam_get_local_id();
    std::lock_guard<std::mutex> lock(auth_mutex);
    steam_auth_ticket_t ticket = ++last_ticket;
    if (ticket == steam_auth_ticket_invalid)
        ticket = ++last_ticket;
    std::memcpy(buffer, &local, 8);
    std::memcpy(buffer + 8, &identity, 8);
    std::memcpy(buffer + 16, &ticket, 4);
    if (length != nullptr)
        *length = ticket_bytes;
    issued.push_back(ticket);
    return ticket;
}

void steam_auth_run_callbacks()
{
    std::vector<steam_auth_ticket_t> tickets;
    {
        std::lock_guard<std::mutex> lock(auth_mutex);
        tickets.swap(issued);
    }
    for (steam_auth_ticket_t ticket : tickets)
        deliver_to_registered(callbacks, [&](mm_steam_auth_ticket_callback& callback) {
            callback.on_callback_auth_session_ticket(ticket, true);
        });
    run_validate_callbacks();
}

void steam_auth_clear_pending()
{
    std::lock_guard<std::mutex> lock(auth_mutex);
    issued.clear();
    validate_responses.clear();
}

bool steam_is_callback_thread()
{
    return callback_thread.load() == std::this_thread::get_id();
}

void steam_mark_callback_thread()
{
    callback_thread.store(std::this_thread::get_id());
}

void steam_register_validate_auth_ticket_callback(mm_steam_validate_auth_ticket_callback* callback)
{
    if (callback == nullptr)
        return;
    std::lock_guard<std::mutex> lock(auth_mutex);
    if (std::find(validate_callbacks.begin(), validate_callbacks.end(), callback) == validate_callbacks.end())
        validate_callbacks.push_back(callback);
}

void steam_unregister_validate_auth_ticket_callback(mm_steam_validate_auth_ticket_callback* callback)
{
    std::lock_guard<std::mutex> lock(auth_mutex);
    std::erase(validate_callbacks, callback);
}

void steam_post_validate_auth_ticket_response(uint64_t steam_id, int32_t response, uint64_t owner_steam_id)
{
    std::lock_guard<std::mutex> lock(auth_mutex);
    validate_responses.push_back({steam_id, response, owner_steam_id});
}
