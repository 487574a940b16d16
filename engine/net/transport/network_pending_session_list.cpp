/*
 * Keeps pairs of host and Steam id under one mutex, so that one thread can add them and another
 * take them.
 */
#include "engine/net/transport/network_pending_session_list.h"

network_pending_session_list& network_pending_session_list::get()
{
    static network_pending_session_list list;
    return list;
}

void network_pending_session_list::push(mm_network_object_host* host, uint64_t steam_id)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (entries.size() < max_entries)
        entries.push_back({host, steam_id});
}

void network_pending_session_list::forget(mm_network_object_host* host)
{
    std::lock_guard<std::mutex> lock(mutex);
    for (uint32_t i = 0; i < entries.size();)
    {
        // Erasing moves the next entry into slot i, so i advances just past kept entries.
        if (entries.get(i).host == host)
            entries.erase(i);
        else
            ++i;
    }
}
