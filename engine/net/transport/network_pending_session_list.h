#pragma once

#include "engine/templates/mm_queue.h"

#include <cstdint>
#include <mutex>

class mm_network_object_host;

// Platform connect failures reported to hosts, waiting for the network thread: the
// callbacks run on another thread and must not touch a host's peers.
class network_pending_session_list
{
public:
    struct entry
    {
        mm_network_object_host* host;
        uint64_t steam_id;
    };

    // Entries beyond this are dropped.
    static constexpr uint32_t max_entries = 1024;

    // Made on first use, from any thread; lives until the process ends.
    static network_pending_session_list& get();

    void push(mm_network_object_host* host, uint64_t steam_id);
    // Drops the entries of a host that goes.
    void forget(mm_network_object_host* host);

    std::mutex mutex;
    mm_queue<entry> entries; // guarded by mutex
};
