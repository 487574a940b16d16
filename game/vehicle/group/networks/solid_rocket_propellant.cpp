/*
 * Multiplies a segment's sizes by a per-type rate in doubles, so the product can be held at the
 * 32-bit maximum before the cast: side 3, up 4 and type 0 give 9 × 4 × 5000 = 180000.
 */
#include "game/vehicle/group/networks/solid_rocket_propellant.h"

#include "game/vehicle/definitions/component_definition.h"

#include <limits>

uint32_t solid_rocket_propellant(const component_definition* definition)
{
    if (definition == nullptr)
        return 0;
    double rate = 0.0;
    if (definition->rocket_type == 0)
        rate = 5000.0;
    else if (definition->rocket_type == 1)
        rate = 20000.0;
    const double side = double(definition->door_side_dist);
    const double amount = side * side * double(definition->door_up_dist) * rate;
    constexpr uint32_t most = std::numeric_limits<uint32_t>::max();
    return amount >= double(most) ? most : uint32_t(amount);
}
