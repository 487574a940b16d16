#pragma once

#include "engine/templates/mm_queue.h"

class c_body_network_state;

// The motion records of a body's separately replicated parts, gathered for replication.
struct vehicle_motion_head_list
{
    mm_queue<c_body_network_state*> heads;
};
