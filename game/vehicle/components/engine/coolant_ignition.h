#pragma once

struct fluid_volume;

// Whether hot coolant of this make-up catches fire: the liquid share of the jacket less its
// water share (fresh and sea water), as a part of the liquid share, is above 0.2. Both are
// shares of the jacket's total, so fuel with a little water still burns and mostly water
// does not; an empty jacket or one without liquid never does.
bool coolant_can_ignite(const fluid_volume& coolant);
