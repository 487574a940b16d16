#include "game/session/c_map_icon_set.h"

void c_map_icon_set::load(mm_platform_base& platform, mm_network_api* network)
{
    (void)platform;
    (void)network;
}
