#pragma once

#include <cstdint>

// The transport's own messages (handshakes, updates, request carriers and the like) have
// kinds 1 to this.
constexpr uint32_t network_message_kind_count = 14;

// The name the packet logger counts the kind's traffic under: "none" for 0, empty above
// the last kind. Each is the message class's name without "c_network_message_".
const char* network_message_logger_name(uint32_t kind);
