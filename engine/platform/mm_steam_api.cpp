#include "engine/platform/mm_steam_api.h"

#include "engine/platform/mm_steam_auth.h"
#include "engine/platform/mm_steam_call_result.h"
#include "engine/platform/mm_steam_gamepad_text_input.h"
#include "engine/platform/mm_steam_matchmaking_servers.h"
#include "engine/platform/mm_steam_networking.h"
#include "engine/platform/mm_steam_ugc.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace
{
// The layer may warn from its own threads.
std::atomic<mm_steam_api_warning_hook> warning_hook{nullptr};

struct join_request
{
    uint64_t friend_id;
    std::string connect_text;
};

// Requests may be posted from any thread; delivery happens on the thread that runs the
// callbacks, outside the lock, so a callback may post or unregister.
std::mutex layer_mutex;
bool initialised = false;
std::vector<mm_steam_rich_presence_join_callback*> join_callbacks;
std::vector<join_request> join_requests;

// An individual account in the public universe, as the service numbers them.
constexpr uint64_t local_id_base = 0x0110000100000000ull;
constexpr size_t persona_name_max = 64;

bool env_says_fail()
{
    const char* value = std::getenv("TIDEHOLLOW_STEAM_FAIL");
    return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
}
}

bool steam_api_init()
{
    if (env_says_fail())
        return false;
    std::lock_guard<std::mutex> lock(layer_mutex);
    initialised = true;
    return true;
}

bool steam_api_is_initialised()
{
    std::lock_guard<std::mutex> lock(layer_mutex);
    return initialised;
}

void steam_api_run_callbacks()
{
    std::vector<join_request> requests;
    std::vector<mm_steam_rich_presence_join_callback*> callbacks;
    {
        std::lock_guard<std::mutex> lock(layer_mutex);
        if (!initialised)
            return;
        steam_mark_callback_thread();
        requests.swap(join_requests);
        callbacks = join_callbacks;
    }
    for (const join_request& request : requests)
    {
        for (mm_steam_rich_presence_join_callback* callback : callbacks)
        {
            // One unregistered by an earlier callback of this round is not told.
            bool still_registered;
            {
                std::lock_guard<std::mutex> lock(layer_mutex);
                still_registered = std::find(join_callbacks.begin(), join_callbacks.end(), callback) !=
                                   join_callbacks.end();
            }
            if (still_registered)
                callback->on_rich_presence_join_requested(request.friend_id, request.connect_text.c_str());
        }
    }
    steam_gamepad_text_input_run_callbacks();
    steam_networking_run_callbacks();
    steam_run_call_results();
    steam_auth_run_callbacks();
    // The server lists' answers.
    steam_matchmaking_servers_run_callbacks();
}

void steam_api_shutdown()
{
    {
        std::lock_guard<std::mutex> lock(layer_mutex);
        initialised = false;
        join_requests.clear();
    }
    steam_ugc_close_all();
    steam_matchmaking_servers_close_all();
    steam_clear_call_results();
    steam_auth_clear_pending();
    steam_gamepad_text_input_shutdown();
}

void steam_shutdown()
{
    // The controller interface holds nothing of its own in this layer.
    steam_api_shutdown();
}

uint32_t steam_get_app_id()
{
    return TIDEHOLLOW_STEAM_APP_ID;
}

uint64_t steam_get_local_id()
{
    if (const char* text = std::getenv("TIDEHOLLOW_STEAM_ID"))
    {
        uint64_t value = 0;
        const char* end = text + std::strlen(text);
        auto [ptr, ec] = std::from_chars(text, end, value);
        if (ec == std::errc() && ptr == end && value != 0)
            return value;
    }
    return local_id_base | uint64_t(uint32_t(getuid()));
}

mm_string steam_get_persona_name()
{
    const char* name = std::getenv("TIDEHOLLOW_STEAM_NAME");
    if (name == nullptr || name[0] == '\0')
        name = std::getenv("USER");
    if (name == nullptr || name[0] == '\0')
        name = "Player";
    return mm_string(std::string(name, strnlen(name, persona_name_max)).c_str());
}

void steam_register_rich_presence_join(mm_steam_rich_presence_join_callback* callback)
{
    if (callback == nullptr)
        return;
    std::lock_guard<std::mutex> lock(layer_mutex);
    if (std::find(join_callbacks.begin(), join_callbacks.end(), callback) == join_callbacks.end())
        join_callbacks.push_back(callback);
}

void steam_unregister_rich_presence_join(mm_steam_rich_presence_join_callback* callback)
{
    std::lock_guard<std::mutex> lock(layer_mutex);
    std::erase(join_callbacks, callback);
}

void steam_post_rich_presence_join(uint64_t friend_id, const char* connect_text)
{
    if (connect_text == nullptr)
        connect_text = "";
    std::lock_guard<std::mutex> lock(layer_mutex);
    join_requests.push_back({friend_id, std::string(connect_text, strnlen(connect_text, steam_connect_text_max))});
}

void mm_steam_api_set_warning_message_hook(mm_steam_api_warning_hook hook)
{
    warning_hook.store(hook);
}

void mm_steam_api_warning(int32_t severity, const char* text)
{
    mm_steam_api_warning_hook hook = warning_hook.load();
    if (hook != nullptr)
        hook(severity, text == nullptr ? "" : text);
}
