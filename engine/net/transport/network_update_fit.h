#pragma once

#include "engine/net/transport/c_network_message_container.h"

#include <cstdint>

// Makes the container's packet fit `max_bytes` by dropping the events of its updates from
// the first that does not fit on, in message order, so that a peer loses the end of one
// update rather than the whole packet. The number of events dropped: 0 when the packet fits
// already, and when it would not fit without any event either (the container is then left
// as it was).
uint32_t network_fit_update_events(c_network_message_container& container, uint32_t max_bytes);
