#include "engine/foundation/memory/mm_byte_buffer.h"

#include "engine/foundation/memory/mm_memory.h"

#include <cstring>
#include <new>

mm_byte_buffer::mm_byte_buffer(mm_byte_buffer&& other) noexcept : data(other.data), size(other.size)
{
    other.data = nullptr;
    other.size = 0;
}

mm_byte_buffer& mm_byte_buffer::operator=(mm_byte_buffer&& other) noexcept
{
    if (this != &other)
    {
        free();
        data = other.data;
        size = other.size;
        other.data = nullptr;
        other.size = 0;
    }
    return *this;
}

mm_byte_buffer::~mm_byte_buffer()
{
    free();
}

void mm_byte_buffer::resize(uint32_t new_size)
{
    if (new_size == size)
        return;
    free();
    if (new_size == 0)
        return;
    data = static_cast<uint8_t*>(mm_aligned_alloc(new_size));
    size = new_size;
}

void mm_byte_buffer::assign(const mm_byte_buffer& other)
{
    if (this == &other)
        return;
    resize(other.size);
    if (size != 0)
        std::memcpy(data, other.data, size);
}

void mm_byte_buffer::free()
{
    if (size == 0 || data == nullptr)
        return;
    mm_aligned_free(data);
    data = nullptr;
    size = 0;
}

bool mm_byte_buffer::resize_keeping_contents(uint32_t new_size)
{
    if (new_size == size)
        return true;
    try
    {
        data = static_cast<uint8_t*>(mm_aligned_realloc(data, size, new_size));
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    size = new_size;
    return true;
}
