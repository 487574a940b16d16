#pragma once

#include "engine/foundation/memory/mm_relocatable.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

// A list of pointers (not owned) that costs one pointer where it is kept: the count, the
// capacity and the items share one heap block, and an empty list has no block. Objects
// that carry many short lists, mostly empty (a vehicle block's ports, an output's inputs),
// keep these instead of queues. It grows and shrinks as mm_queue does: a full list grows
// to max(first_capacity, 2 x capacity); a removal frees the block at count 0 and otherwise
// halves a capacity above first_capacity once the count falls below half of it.
// shrink_to_fit trims a list that is built once and then only read. Accessors do not
// check bounds. The block needs only pointer alignment, so it comes from malloc and
// resizes with realloc, which trims a block in place.
template <typename T, uint32_t first_capacity = 32>
class mm_pointer_list
{
public:
    using iterator = T**;
    using const_iterator = T* const*;

    mm_pointer_list() = default;
    ~mm_pointer_list() { std::free(block); }

    // A copy holds the same pointers in a block of the same capacity.
    mm_pointer_list(const mm_pointer_list& other)
    {
        if (other.block == nullptr)
            return;
        block = static_cast<header*>(allocate(bytes_for(other.block->capacity)));
        std::memcpy(static_cast<void*>(block), other.block, bytes_for(other.block->capacity));
    }

    mm_pointer_list(mm_pointer_list&& other) noexcept : block(other.block) { other.block = nullptr; }

    mm_pointer_list& operator=(const mm_pointer_list& other)
    {
        if (this != &other)
            *this = mm_pointer_list(other);
        return *this;
    }

    mm_pointer_list& operator=(mm_pointer_list&& other) noexcept
    {
        if (this != &other)
        {
            std::free(block);
            block = other.block;
            other.block = nullptr;
        }
        return *this;
    }

    // Storage.

    // Reallocates to exactly n slots (none frees the block). The caller keeps n >= the count.
    void set_capacity(uint32_t n)
    {
        assert(n >= size());
        if (n == get_capacity())
            return;
        if (n == 0)
        {
            clear();
            return;
        }
        const uint32_t count = size();
        void* resized = block != nullptr ? std::realloc(block, bytes_for(n)) : allocate(bytes_for(n));
        if (resized == nullptr)
            throw std::bad_alloc();
        block = static_cast<header*>(resized);
        block->count = count;
        block->capacity = n;
    }

    // Drops the spare slots, for lists that are filled once and then only read.
    void shrink_to_fit() { set_capacity(size()); }

    void clear()
    {
        std::free(block);
        block = nullptr;
    }

    // Adding and removing.

    T*& push_back(T* value)
    {
        if (size() == get_capacity())
            set_capacity(std::max(first_capacity, 2 * get_capacity()));
        T*& slot = block->items()[block->count++];
        slot = value;
        return slot;
    }

    void pop_back()
    {
        --block->count;
        shrink_after_removal();
    }

    // Constant-time removal: the last item takes the place of item i.
    void erase_swap_last(uint32_t i)
    {
        block->items()[i] = block->items()[block->count - 1];
        --block->count;
        shrink_after_removal();
    }

    // Removes item i and closes the gap, keeping the order of the rest.
    void erase(uint32_t i)
    {
        std::memmove(static_cast<void*>(block->items() + i), block->items() + i + 1,
                     std::size_t(block->count - i - 1) * sizeof(T*));
        --block->count;
        shrink_after_removal();
    }

    // Access.

    T** at(uint32_t i) { return block->items() + i; }
    T* const* at(uint32_t i) const { return block->items() + i; }
    T*& get(uint32_t i) { return block->items()[i]; }
    T* get(uint32_t i) const { return block->items()[i]; }
    T*& back() { return block->items()[block->count - 1]; }
    T* back() const { return block->items()[block->count - 1]; }
    bool empty() const { return size() == 0; }
    uint32_t size() const { return block != nullptr ? block->count : 0; }
    uint32_t get_capacity() const { return block != nullptr ? block->capacity : 0; }
    T* const* get_data() const { return block != nullptr ? block->items() : nullptr; }

    iterator begin() { return block != nullptr ? block->items() : nullptr; }
    iterator end() { return block != nullptr ? block->items() + block->count : nullptr; }
    const_iterator begin() const { return block != nullptr ? block->items() : nullptr; }
    const_iterator end() const { return block != nullptr ? block->items() + block->count : nullptr; }

private:
    // The items follow the header in the same block.
    struct header
    {
        uint32_t count;
        uint32_t capacity;

        T** items() { return reinterpret_cast<T**>(this + 1); }
    };
    static_assert(sizeof(header) % alignof(T*) == 0, "the items follow the header aligned");

    static std::size_t bytes_for(uint32_t n) { return sizeof(header) + std::size_t(n) * sizeof(T*); }

    static void* allocate(std::size_t bytes)
    {
        void* fresh = std::malloc(bytes);
        if (fresh == nullptr)
            throw std::bad_alloc();
        return fresh;
    }

    void shrink_after_removal()
    {
        if (block->count == 0)
            clear();
        else if (block->count < block->capacity / 2 && block->capacity > first_capacity)
            set_capacity(block->capacity / 2);
    }

    header* block = nullptr;
};

// A list holds no pointer into itself, so lists of lists move by byte copy.
template <typename T, uint32_t first_capacity>
struct mm_is_trivially_relocatable<mm_pointer_list<T, first_capacity>> : std::true_type
{
};
