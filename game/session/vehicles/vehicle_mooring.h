#pragma once

#include <cstdint>

class c_scene;

// Lets a moored vehicle (game/world/addons/addon_vehicle_spawn.h) go, on the host: the tag and the static flag leave its spawn record,
// so that it wakes free after a save, and the vehicle in the world becomes a free one. A
// vehicle without the tag, or without a record here, is left as it is.
void vehicle_release_mooring(c_scene& world, uint32_t vehicle_id);
