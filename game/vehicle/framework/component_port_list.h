#pragma once

#include "engine/templates/mm_queue.h"

// A list of a component's ports or couplings. A block has a handful of each and a vehicle
// thousands of blocks, so the list starts at 8 slots rather than the queue's usual 32 (4
// would save a little more, at one more allocation for each list of 5 to 8).
template <class port_t>
using component_port_list = mm_queue<port_t*, 8>;
