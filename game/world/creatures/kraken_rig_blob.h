#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"

#include <cstdint>
#include <span>

// The kraken's rig is compiled into the program: the size of the ".anim" image as a
// little-endian u32, then one zlib stream of it. The build writes the bytes into a
// generated source file of its own library.
std::span<const uint8_t> kraken_rig_embedded();

// No rig is anywhere near this; a larger stated size is refused before anything is allocated.
constexpr uint32_t kraken_rig_max_size = 16u << 20;

// Inflates such a blob into `out`. True only when the stated size is at most
// kraken_rig_max_size and the stream inflates whole to exactly that size; `out` is
// untouched on false.
bool kraken_rig_inflate(std::span<const uint8_t> blob, mm_byte_buffer& out);
