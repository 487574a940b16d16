#pragma once

#include <cstdint>

// The player's blood setting (`c_persistent_data_graphics::blood_level`): 0 full, then these.
constexpr int32_t blood_level_reduced = 1;
constexpr int32_t blood_level_off = 2;
