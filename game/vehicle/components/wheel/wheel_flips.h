#pragma once

#include <cstdint>

// Which way a mirrored wheel turns its drive and its steering, from the definition's mirror
// bits (x 1, y 2, z 4) and its axle ("constraint_axis" 0, 1 or 2). An axle outside 0 to 2
// leaves `drive_flip` as it was.
void wheel_flips_from_mirror(uint8_t mirror_flags, int32_t constraint_axis, bool& drive_flip, bool& steer_flip);
