#pragma once

#include <cstdint>

// The zero-based channel index (0 to 31) that a channel setting picks: a setting of 0 or
// more is the index itself; a negative one takes the channel number (counting from 1)
// from a wire, rounded to the nearest whole number, halves upward. A NaN or a number
// beyond the signed 32-bit range ends at channel 32. The index is then limited to 0..31.
uint32_t microprocessor_composite_channel(int32_t setting, float wired_number);

// A wired channel number rounded to the nearest whole number, halves upward; a NaN or a
// number beyond the signed 32-bit range gives the lowest one.
int32_t microprocessor_channel_number(float number);
