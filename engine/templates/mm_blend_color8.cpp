/*
 * Drives four 16-bit blend values as one colour, either by forwarding a new target to each or by
 * forcing all of them into the idle state.
 */
#include "engine/templates/mm_blend_color8.h"

namespace
{

void snap(c_math_blend_value<short>& channel, uint8_t value)
{
    // With all three values equal and change 0, the next update has nothing to move; mode, curve
    // and duration are kept.
    channel.target = channel.current = channel.start = short(value);
    channel.change = 0;
    channel.step = 0.0f;
}

} // namespace

blend_color8::blend_color8(const mm_color8& colour, float duration)
    : red(short(colour.r), duration, blend_mode_none, blend_curve_polynomial),
      green(short(colour.g), duration, blend_mode_none, blend_curve_polynomial),
      blue(short(colour.b), duration, blend_mode_none, blend_curve_polynomial),
      alpha(short(colour.a), duration, blend_mode_none, blend_curve_polynomial)
{
}

void blend_color8::init(const mm_color8& colour)
{
    snap(red, colour.r);
    snap(green, colour.g);
    snap(blue, colour.b);
    snap(alpha, colour.a);
}

void blend_color8::set_target(const mm_color8& colour)
{
    red.set_target(short(colour.r));
    green.set_target(short(colour.g));
    blue.set_target(short(colour.b));
    alpha.set_target(short(colour.a));
}
