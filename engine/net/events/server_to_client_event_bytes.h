#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/net/events/c_server_to_client_event.h"

#include <cstdint>

// The bytes the event's entry takes in an event list's wire form, its kind included;
// written into `scratch` to be counted.
uint32_t server_to_client_event_entry_bytes(c_server_to_client_event& event, mm_byte_buffer& scratch);
