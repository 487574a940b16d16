#pragma once

#include "engine/foundation/memory/mm_relocatable.h"

#include <cstdint>

// A plain owned block of bytes (file contents, packets, image and sound data). The block
// is 16-byte aligned, or null when the size is 0.
class mm_byte_buffer
{
public:
    uint8_t* data = nullptr;
    uint32_t size = 0;

    mm_byte_buffer() = default;
    mm_byte_buffer(const mm_byte_buffer&) = delete;
    mm_byte_buffer& operator=(const mm_byte_buffer&) = delete;
    mm_byte_buffer(mm_byte_buffer&& other) noexcept;
    mm_byte_buffer& operator=(mm_byte_buffer&& other) noexcept;
    ~mm_byte_buffer();

    // A new block of `new_size` bytes when the size differs; the old contents are not
    // kept. An equal size changes nothing.
    void resize(uint32_t new_size);
    // Resizes to the other's size and copies its bytes.
    void assign(const mm_byte_buffer& other);
    // Frees the block when there is one.
    void free();
    // Resizes keeping the first min(size, new_size) bytes. False, with the buffer as it
    // was, when the memory cannot be had.
    bool resize_keeping_contents(uint32_t new_size);
};

MM_DECLARE_TRIVIALLY_RELOCATABLE(mm_byte_buffer);
