#pragma once

#include <cstdint>

// A colour byte as a slider of that step and range shows it: rounded to the nearest multiple
// of the step (a step of 0 or below leaves it), then held in the range.
float vehicle_editor_slider_value(float value, float step, float lowest, float highest);
