#include "engine/platform/mm_steam_rich_presence.h"

#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_networking.h"

#include <map>
#include <mutex>
#include <string>

namespace
{
// The logic thread clears the values while the main thread or a loading worker sets them.
std::mutex presence_mutex;
std::map<std::string, std::string> presence_values;
std::optional<steam_server_listing> server_listing;
// Where the listing was last written, so that it is withdrawn from there.
std::string published_folder;

// The values were shown where the networking now records this game, or there is no such place
// yet. Unchanged values are written again when the networking's place is new.
bool published_here()
{
    return published_folder == steam_networking_folder();
}

// Shows the values to this user's other games; called under the lock after every change.
// Nothing is written before the networking records this game's port: without it no other
// game could reach this one.
void publish_locked()
{
    const uint64_t id = steam_get_local_id();
    const std::string folder = steam_networking_folder();
    if (!published_folder.empty() && published_folder != folder)
        mm_steam_local_listings(published_folder).withdraw(id);
    published_folder = folder;
    if (folder.empty())
        return;
    mm_steam_local_listing listing;
    listing.id = id;
    listing.app_id = steam_get_app_id();
    listing.persona_name = steam_get_persona_name().c_str();
    listing.rich_presence = presence_values;
    listing.server = server_listing;
    if (!mm_steam_local_listings(folder).publish(listing))
        mm_steam_api_warning(1, "rich presence: this game's listing could not be written");
}
}

void steam_set_rich_presence(const char* key, const char* value)
{
    if (key == nullptr)
        return;
    std::lock_guard<std::mutex> lock(presence_mutex);
    const auto found = presence_values.find(key);
    bool changed = true;
    if (value == nullptr || value[0] == '\0')
    {
        changed = found != presence_values.end();
        if (changed)
            presence_values.erase(found);
    }
    else if (found != presence_values.end() && found->second == value)
        changed = false;
    else
        presence_values[key] = value;
    if (changed || !published_here())
        publish_locked();
}

void steam_clear_rich_presence()
{
    std::lock_guard<std::mutex> lock(presence_mutex);
    const bool shown = !presence_values.empty() || server_listing.has_value();
    presence_values.clear();
    server_listing.reset();
    if (shown)
        publish_locked();
}

mm_string steam_get_rich_presence(const char* key)
{
    if (key == nullptr)
        return mm_string();
    std::lock_guard<std::mutex> lock(presence_mutex);
    const auto found = presence_values.find(key);
    return found == presence_values.end() ? mm_string() : mm_string(found->second.c_str());
}

void steam_set_server_listing(const steam_server_listing& listing)
{
    std::lock_guard<std::mutex> lock(presence_mutex);
    if (server_listing == listing && published_here())
        return;
    server_listing = listing;
    publish_locked();
}

std::optional<steam_server_listing> steam_get_server_listing()
{
    std::lock_guard<std::mutex> lock(presence_mutex);
    return server_listing;
}
