/*
 * Compares mirror bits in pairs, so that two mirrored axes cancel out: with axle 0, flags 2 flips
 * the drive but flags 6 does not.
 */
#include "game/vehicle/components/wheel/wheel_flips.h"

void wheel_flips_from_mirror(uint8_t mirror_flags, int32_t constraint_axis, bool& drive_flip, bool& steer_flip)
{
    const bool fx = (mirror_flags & 1u) != 0;
    const bool fy = (mirror_flags & 2u) != 0;
    const bool fz = (mirror_flags & 4u) != 0;
    switch (constraint_axis)
    {
    case 0:
        drive_flip = fy != fz;
        break;
    case 1:
        drive_flip = fz != fx;
        break;
    case 2:
        drive_flip = fy != fx;
        break;
    default:
        break;
    }
    steer_flip = fx != fy;
}
