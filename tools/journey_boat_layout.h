#pragma once

#include "engine/foundation/math/mm_vec_int.h"

#include <cstdint>

// Where the test boat of tools/boat_writer.cpp has its parts, in voxels of 0.25 m of its one
// body, and how its seat drives it. Its bow points along the body's +z.
namespace journey_boat_layout
{

// The closed hull: x 0 to 8, y 0 to 6, z 0 to 19; its inside is the one dry cabin.
constexpr int32_t hull_width = 9;
constexpr int32_t hull_height = 7;
constexpr int32_t hull_length = 20;

// The drive line at the stern: the engine inside (its cells x 2 to 4, y 1 to 2, z 1), its
// shaft facing aft from (4, 1, 1) into a shaft block set in the stern wall, the propeller
// behind that; the battery set into the bottom wall beside the engine.
constexpr mm_vec3_s32 engine_at{4, 1, 1};
constexpr mm_vec3_s32 battery_at{5, 0, 1};
constexpr mm_vec3_s32 shaft_at{4, 1, 0};
constexpr mm_vec3_s32 propeller_at{4, 1, -1};
// The seat's solid cell; the space its occupant takes (x 4 to 6, y 2 to 5, z 13 to 17)
// rises over it.
constexpr mm_vec3_s32 seat_at{5, 1, 14};

// The seat's controls (`character_seat_controls`), wired straight to the engine: axis 2
// (index 1, forward +1) is the throttle, hotkey 1 (index 0, a toggle) switches the engine on
// and its starter turns it.
constexpr uint32_t throttle_axis = 1;
constexpr uint32_t start_hotkey = 0;

} // namespace journey_boat_layout
