#pragma once

#include "engine/foundation/memory/mm_memory.h"
#include "engine/foundation/memory/mm_relocatable.h"

#include <cstdint>
#include <new>
#include <type_traits>

// A fixed-size heap array without spare capacity: it is rebuilt, never grown. Whenever
// count is non-zero the 16-byte-aligned block holds exactly count constructed elements.
// Elements start in their type's default state (plain values zero); an array of
// std::unique_ptr owns its pointees and deletes them on rebuild.
template <typename T>
class mm_array
{
public:
    static_assert(alignof(T) <= mm_memory_alignment, "mm_array storage is 16-byte aligned");

    T* data = nullptr;
    uint32_t count = 0;

    mm_array() = default;
    ~mm_array() { resize(0); }
    mm_array(const mm_array&) = delete;
    mm_array& operator=(const mm_array&) = delete;
    // Moving hands the block over; the source is left empty.
    mm_array(mm_array&& other) noexcept : data(other.data), count(other.count)
    {
        other.data = nullptr;
        other.count = 0;
    }
    mm_array& operator=(mm_array&& other) noexcept
    {
        if (this != &other)
        {
            resize(0);
            data = other.data;
            count = other.count;
            other.data = nullptr;
            other.count = 0;
        }
        return *this;
    }

    // Rebuilds the array with exactly n default elements; the old contents are lost. With
    // n equal to the count nothing happens, so the elements keep their values.
    void resize(uint32_t n)
    {
        if (n == count)
            return;
        if constexpr (!std::is_trivially_destructible_v<T>)
        {
            for (uint32_t i = 0; i < count; ++i)
                data[i].~T();
        }
        mm_aligned_free(data);
        data = nullptr;
        count = 0;
        if (n == 0)
            return;

        T* block = static_cast<T*>(mm_aligned_alloc(std::size_t(n) * sizeof(T)));
        uint32_t built = 0;
        try
        {
            for (; built < n; ++built)
                ::new (static_cast<void*>(block + built)) T();
        }
        catch (...)
        {
            // Leave the array empty rather than half-built.
            for (uint32_t i = 0; i < built; ++i)
                block[i].~T();
            mm_aligned_free(block);
            throw;
        }
        data = block;
        count = n;
    }

    // No bounds check: the caller keeps i < count.
    T* at(uint32_t i) { return data + i; }
    const T* at(uint32_t i) const { return data + i; }
};

// The array holds no pointer into itself, so records holding one may move by byte copy.
template <typename T>
struct mm_is_trivially_relocatable<mm_array<T>> : std::true_type
{
};
