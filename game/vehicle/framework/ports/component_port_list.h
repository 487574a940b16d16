#pragma once

#include "engine/templates/mm_pointer_list.h"

// A list of a component's ports or couplings. A block has a handful of each and a vehicle
// thousands of blocks, so the list is one pointer inline and starts at 8 slots rather than
// the usual 32; once a block's ports are all listed the lists are trimmed to their count.
template <class port_t>
using component_port_list = mm_pointer_list<port_t, 8>;
