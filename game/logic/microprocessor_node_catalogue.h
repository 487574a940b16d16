#pragma once

#include "engine/templates/mm_array.h"
#include "game/logic/microprocessor_node_description.h"

// The table of node types, one description per type id. Resizing to another count
// destroys every entry and builds that many new ones; resizing to 0 releases the table.
using microprocessor_node_catalogue = mm_array<microprocessor_node_description>;
