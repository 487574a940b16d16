#pragma once

#include <cstdint>

// The light's and the sea's programs come in a variant built without the underwater view
// and the volcanic ash, which draws as the full program does (bit for bit) for a view above
// the water with no ash in the air: there the full program's underwater branch is never
// taken and its ash adds nothing.
inline bool clear_air_variant_draws_alike(uint8_t underwater, float ash_density)
{
    return underwater == 0 && ash_density == 0.0f;
}
