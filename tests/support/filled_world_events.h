#pragma once

#include <cstdint>

class c_server_to_client_event;

// Gives the byte buffers and lists of a map, world, environment, creature or motion-state
// event small contents of non-default values; other events are left as they are.
void fill_world_event_collections(c_server_to_client_event& event);

// An event of the kind whose fields differ from their defaults: read from bytes of 1 (true
// for a bool, 257 bytes for a text), then given collections as above, since a count read
// from those bytes would not fit.
c_server_to_client_event* make_filled_event(uint32_t kind);
