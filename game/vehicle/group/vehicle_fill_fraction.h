#pragma once

// A fill fraction of a store as a vehicle file or state gives it: outside 0 to 1 it would
// turn into an absurd or undefined amount, so it is held to that range, and a value that is
// not a number counts as 0.
inline float vehicle_fill_fraction(float fraction)
{
    if (!(fraction > 0.0f))
        return 0.0f;
    return fraction > 1.0f ? 1.0f : fraction;
}
