#include "engine/platform/mm_steam_rich_presence.h"

#include <map>
#include <mutex>
#include <string>

namespace
{
// The logic thread clears the values while the main thread or a loading worker sets them.
std::mutex presence_mutex;
std::map<std::string, std::string> presence_values;
}

void steam_set_rich_presence(const char* key, const char* value)
{
    if (key == nullptr)
        return;
    std::lock_guard<std::mutex> lock(presence_mutex);
    if (value == nullptr || value[0] == '\0')
        presence_values.erase(key);
    else
        presence_values[key] = value;
}

void steam_clear_rich_presence()
{
    std::lock_guard<std::mutex> lock(presence_mutex);
    presence_values.clear();
}

mm_string steam_get_rich_presence(const char* key)
{
    if (key == nullptr)
        return mm_string();
    std::lock_guard<std::mutex> lock(presence_mutex);
    const auto found = presence_values.find(key);
    return found == presence_values.end() ? mm_string() : mm_string(found->second.c_str());
}
