#pragma once

#include "game/vehicle/group/coupling/vehicle_drill_rod_string.h"

#include <cstdint>
#include <memory>

// The world's drill rod strings as the vehicles reach them; the world implements it.
class c_vehicle_world_drill_rods
{
public:
    virtual ~c_vehicle_world_drill_rods() = default;
    virtual uint32_t get_string_count() const = 0;
    // Null when the index is not below the count.
    virtual std::shared_ptr<vehicle_drill_rod_string> get_string(uint32_t index) const = 0;
};
