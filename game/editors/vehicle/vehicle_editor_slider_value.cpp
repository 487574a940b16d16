/*
 * Rounds to a step before clamping: 255 with step 10 becomes 260, then a highest of 255.
 */
#include "game/editors/vehicle/vehicle_editor_slider_value.h"

#include <algorithm>
#include <cmath>

float vehicle_editor_slider_value(float value, float step, float lowest, float highest)
{
    if (step > 0.0f)
        value = std::floor(value / step + 0.5f) * step;
    return std::min(std::max(value, lowest), highest);
}
