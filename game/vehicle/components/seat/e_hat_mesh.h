#pragma once

#include <cstdint>

// A hat-mesh number shared with the characters' outfits. A seat offers these to its
// occupant; the outfits add the rest of the numbers.
enum e_hat_mesh : uint32_t
{
    hat_mesh_none = 0,
    hat_mesh_headset = 11,
    hat_mesh_pilot_mask = 12,
    hat_mesh_heli_helmet = 58,
};
