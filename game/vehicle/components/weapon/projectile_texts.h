#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// A kind of round shown by its calibre's name; a kind that is no ammunition shows
// "Unloaded".
mm_string projectile_type_text(int32_t kind);
// A damage type's name ("Kinetic" … "Incendiary"; "Unloaded" for 5 and anything else).
mm_string projectile_damage_text(int32_t damage);
// A damage type's short form ("K" … "I"); empty for anything outside 0 to 4.
mm_string projectile_damage_short_text(int32_t damage);
