#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/templates/mm_blend_value.h"

// An animated 8-bit colour: one 16-bit blend value per channel. It has no update of its
// own: the owner updates each channel once per step and reads each channel's current value.
class blend_color8
{
public:
    c_math_blend_value<short> red;
    c_math_blend_value<short> green;
    c_math_blend_value<short> blue;
    c_math_blend_value<short> alpha;

    // Every channel starts at the colour, straight-line blends over duration steps.
    blend_color8(const mm_color8& colour, float duration);
    virtual ~blend_color8() = default;

    blend_color8(const blend_color8&) = default;
    blend_color8& operator=(const blend_color8&) = default;

    // Snaps every channel to the colour.
    void init(const mm_color8& colour);
    // Retargets each channel, in the order red, green, blue, alpha.
    void set_target(const mm_color8& colour);
};
