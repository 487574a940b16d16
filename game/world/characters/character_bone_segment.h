#pragma once

#include "engine/foundation/math/mm_vec.h"

// A bone and one of its children as two points in the character's frame; flames are drawn
// along these.
struct character_bone_segment
{
    mm_vec3 start{};
    mm_vec3 end{};
};
