/*
 * Works on shares of the jacket's total; the negated comparisons send zero, negative and NaN
 * amounts to false before anything divides by them.
 */
#include "game/vehicle/components/engine/coolant_ignition.h"

#include "game/vehicle/framework/fluids/fluid_volume.h"

bool coolant_can_ignite(const fluid_volume& coolant)
{
    if (!(coolant.vol_total > 0.0f))
        return false;
    const float liquid = coolant.liquid_total() / coolant.vol_total;
    if (!(liquid > 0.0f))
        return false;
    const float water = (coolant.vol[0] + coolant.vol[6]) / coolant.vol_total;
    return (liquid - water) / liquid > 0.2f;
}
