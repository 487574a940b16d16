#pragma once

#include <cstdint>

class c_server_to_client_event;

// Event kinds run from 1 to this; 0 and anything above name no event.
constexpr uint32_t server_to_client_event_kind_count = 173;

// A new event of the kind with its class's defaults; null for a kind that names no event.
c_server_to_client_event* server_to_client_event_create(uint32_t kind);

// The name the packet logger counts the kind's traffic under: "none" for 0, empty for a
// kind that has no name or names no event.
const char* server_to_client_event_logger_name(uint32_t kind);
