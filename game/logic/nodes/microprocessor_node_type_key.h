#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// The name of the node type's picture in the editor's icon atlas; several types share one.
// Ids above 59 give "mp_constant_bool".
mm_string microprocessor_node_type_key(uint32_t type);
