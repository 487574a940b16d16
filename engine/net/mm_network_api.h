#pragma once

#include <cstdint>

// The game's network layer. So far it holds where the player asked to connect: the 64-bit
// id of the host to join, 0 for none.
class mm_network_api
{
public:
    uint64_t connect_target = 0;
};
