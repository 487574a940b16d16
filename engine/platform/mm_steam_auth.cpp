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
    {
        // Taken per ticket so that a callback that unregisters is not told again.
        std::vector<mm_steam_auth_ticket_callback*> current;
        {
            std::lock_guard<std::mutex> lock(auth_mutex);
            current = callbacks;
        }
        for (mm_steam_auth_ticket_callback* callback : current)
        {
            bool still_registered;
            {
                std::lock_guard<std::mutex> lock(auth_mutex);
                still_registered = std::find(callbacks.begin(), callbacks.end(), callback) != callbacks.end();
            }
            if (still_registered)
                callback->on_callback_auth_session_ticket(ticket, true);
        }
    }
}

void steam_auth_clear_pending()
{
    std::lock_guard<std::mutex> lock(auth_mutex);
    issued.clear();
}

bool steam_is_callback_thread()
{
    return callback_thread.load() == std::this_thread::get_id();
}

void steam_mark_callback_thread()
{
    callback_thread.store(std::this_thread::get_id());
}
