/*
 * Answers membership questions about the host's account lists by linear search and edits the admin
 * and authorised lists. Because an admin counts as authorised, taking an id off the authorised
 * list has no visible effect while it is still an admin.
 */
#include "engine/net/transport/c_server_permissions.h"

namespace
{

bool holds(const mm_queue<uint64_t>& list, uint64_t steam_id)
{
    for (uint64_t id : list)
    {
        if (id == steam_id)
            return true;
    }
    return false;
}

void remove_every(mm_queue<uint64_t>& list, uint64_t steam_id)
{
    // The index stays put after an erase because the next entry moves into it: removing 7 from 7,
    // 7, 9 erases twice at index 0, then steps past 9.
    for (uint32_t i = 0; i < list.size();)
    {
        if (*list.at(i) == steam_id)
            list.erase(i);
        else
            ++i;
    }
}

} // namespace

void c_server_permissions::add_admin(uint64_t steam_id)
{
    if (!is_admin(steam_id))
        admins.push_back(steam_id);
}

bool c_server_permissions::is_admin(uint64_t steam_id) const
{
    return holds(admins, steam_id);
}

bool c_server_permissions::is_authorised(uint64_t steam_id) const
{
    return is_admin(steam_id) || holds(authorised, steam_id);
}

bool c_server_permissions::is_banned(uint64_t steam_id) const
{
    return holds(banned, steam_id);
}

bool c_server_permissions::is_whitelisted(uint64_t steam_id) const
{
    return whitelist.empty() || holds(whitelist, steam_id);
}

void c_server_permissions::remove_admin(uint64_t steam_id)
{
    remove_every(admins, steam_id);
}

void c_server_permissions::remove_authorised(uint64_t steam_id)
{
    remove_every(authorised, steam_id);
}
