/*
 * Guards one shared set of counters with one mutex, so a drain copies and clears the byte counts
 * in a single step and no addition is lost between the two.
 */
#include "engine/foundation/session/network_traffic_statistics.h"

network_traffic_statistics& network_traffic_statistics::get()
{
    static network_traffic_statistics statistics;
    return statistics;
}

void network_traffic_statistics::add(uint32_t network_traffic_statistics::*counter, int32_t delta)
{
    std::lock_guard<std::mutex> lock(mutex);
    // A negative delta works through unsigned wrap-around: 3 + uint32_t(-1) is 2.
    this->*counter += uint32_t(delta);
}

network_traffic_statistics::snapshot network_traffic_statistics::take_and_reset_bytes()
{
    std::lock_guard<std::mutex> lock(mutex);
    snapshot result{queued_bytes, delivered_bytes, resent_bytes, sent_bytes, received_bytes,
                    client_count, host_count, peer_count};
    queued_bytes = delivered_bytes = resent_bytes = sent_bytes = received_bytes = 0;
    return result;
}
