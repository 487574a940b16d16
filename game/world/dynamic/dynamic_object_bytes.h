#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"

class dynamic_object_data;

// A record as the binary document that the add-object event carries to the peers.
mm_byte_buffer dynamic_object_write_bytes(dynamic_object_data& record);
// Reads a record from a peer's bytes; false when they do not read whole.
bool dynamic_object_read_bytes(dynamic_object_data& record, const mm_byte_buffer& data);
