#pragma once

#include <cstdint>

// What each bit of a character's held actions means to the character's own input step.
constexpr uint32_t character_bit_left = 0;
constexpr uint32_t character_bit_right = 1;
constexpr uint32_t character_bit_forward = 2;
constexpr uint32_t character_bit_back = 3;
constexpr uint32_t character_bit_jump = 4;
constexpr uint32_t character_bit_crouch = 5;
constexpr uint32_t character_bit_modifier = 6;
constexpr uint32_t character_bit_sprint = 7;
constexpr uint32_t character_bit_walk = 8;
// The one action bit the movement table leaves free: the hold (use and carry) action.
constexpr uint32_t character_bit_hold = 9;
constexpr uint32_t character_bit_trigger = 10;
constexpr uint32_t character_bit_yaw_minus = 11;
constexpr uint32_t character_bit_yaw_plus = 12;
constexpr uint32_t character_bit_pitch_plus = 13;
constexpr uint32_t character_bit_pitch_minus = 14;
// Seat button n (from 0) is bit 15 + n.
constexpr uint32_t character_bit_first_button = 15;
