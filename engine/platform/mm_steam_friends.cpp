#include "engine/platform/mm_steam_friends.h"

#include "engine/platform/mm_steam_api.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace
{
mm_steam_friends_backend default_backend;
std::atomic<mm_steam_friends_backend*> installed_backend{nullptr};

mm_steam_friends_backend& backend()
{
    mm_steam_friends_backend* installed = installed_backend.load();
    return installed != nullptr ? *installed : default_backend;
}

// The text up to its first zero byte, cut to `max_bytes`.
mm_string cut_text(const std::string& text, uint32_t max_bytes)
{
    const size_t length = strnlen(text.c_str(), std::min<size_t>(text.size(), max_bytes));
    return mm_string(std::string(text, 0, length).c_str());
}
}

std::vector<uint64_t> mm_steam_friends_backend::friend_ids(int32_t)
{
    return {};
}

std::string mm_steam_friends_backend::persona_name(uint64_t)
{
    return {};
}

std::string mm_steam_friends_backend::rich_presence(uint64_t, const std::string&)
{
    return {};
}

void steam_friends_set_backend(mm_steam_friends_backend* backend)
{
    installed_backend.store(backend);
}

int32_t steam_friends_get_friend_count(int32_t flags)
{
    if (!steam_api_is_initialised())
        return 0;
    const size_t count = backend().friend_ids(flags).size();
    return count > size_t(INT32_MAX) ? INT32_MAX : int32_t(count);
}

uint64_t steam_friends_get_friend_by_index(int32_t index, int32_t flags)
{
    if (index < 0 || !steam_api_is_initialised())
        return 0;
    const std::vector<uint64_t> ids = backend().friend_ids(flags);
    return size_t(index) < ids.size() ? ids[size_t(index)] : 0;
}

mm_string steam_friends_get_friend_persona_name(uint64_t friend_id)
{
    if (!steam_api_is_initialised())
        return mm_string();
    return cut_text(backend().persona_name(friend_id), steam_friend_persona_name_max);
}

mm_string steam_friends_get_friend_rich_presence(uint64_t friend_id, const char* key)
{
    if (key == nullptr || !steam_api_is_initialised())
        return mm_string();
    return cut_text(backend().rich_presence(friend_id, key), steam_rich_presence_value_max);
}
