#include "engine/platform/mm_steam_friends.h"

#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_local_listings.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace
{
// This user's other games on the machine are the friends: the stand-in has no friends list
// of its own, and those games are the ones a player can join.
class local_friends final : public mm_steam_friends_backend
{
public:
    std::vector<uint64_t> friend_ids(int32_t flags) override
    {
        std::vector<uint64_t> ids;
        if ((flags & steam_friend_flag_immediate) != 0)
            for (const mm_steam_local_listing& listing : listings())
                if (listing.app_id == steam_get_app_id())
                    ids.push_back(listing.id);
        return ids;
    }
    std::string persona_name(uint64_t friend_id) override
    {
        const std::optional<mm_steam_local_listing> listing = listing_of(friend_id);
        return listing ? listing->persona_name : std::string();
    }
    std::string rich_presence(uint64_t friend_id, const std::string& key) override
    {
        const std::optional<mm_steam_local_listing> listing = listing_of(friend_id);
        if (!listing)
            return {};
        const auto found = listing->rich_presence.find(key);
        return found != listing->rich_presence.end() ? found->second : std::string();
    }

private:
    static std::vector<mm_steam_local_listing> listings()
    {
        return mm_steam_local_listings(steam_local_meeting_folder()).read_all(steam_get_local_id());
    }
    static std::optional<mm_steam_local_listing> listing_of(uint64_t id)
    {
        for (mm_steam_local_listing& listing : listings())
            if (listing.id == id)
                return std::move(listing);
        return std::nullopt;
    }
};

local_friends default_backend;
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
