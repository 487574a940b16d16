#pragma once

#include <cstdint>
#include <mutex>

// The process's network traffic counters. The transport adds to them; the developer
// overlay reads them once a second and sets the five byte counters back to 0. Every change
// and every reading takes the mutex.
struct network_traffic_statistics
{
    std::mutex mutex;
    uint32_t queued_bytes = 0;
    uint32_t delivered_bytes = 0;
    uint32_t resent_bytes = 0;
    uint32_t sent_bytes = 0;
    uint32_t received_bytes = 0;
    uint32_t client_count = 0;
    uint32_t host_count = 0;
    uint32_t peer_count = 0;

    // Made on first use, from any thread; lives until the process ends.
    static network_traffic_statistics& get();

    // One counter changed under the mutex.
    void add(uint32_t network_traffic_statistics::*counter, int32_t delta);

    struct snapshot
    {
        uint32_t queued_bytes, delivered_bytes, resent_bytes, sent_bytes, received_bytes;
        uint32_t client_count, host_count, peer_count;
    };
    // Reads every counter and sets the five byte counters back to 0; the counts stay.
    snapshot take_and_reset_bytes();
};
