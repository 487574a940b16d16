#pragma once

#include "engine/foundation/mm_relocatable.h"
#include "engine/foundation/mm_vec.h"

#include <concepts>
#include <cstdint>

// A one-pointer handle to a shared object through a reference-counted block that owns the
// object. The handle that drops the count to zero deletes the object (T's own destructor
// does whatever the type needs) and then the block.
//
// Counts are plain integers: handles to one block are made, copied and dropped on one
// thread at a time.
template <typename T>
class mm_shared_data
{
public:
    struct block_type
    {
        T* object;
        uint32_t count;
    };

    mm_shared_data() = default;
    ~mm_shared_data() { release(); }
    mm_shared_data(const mm_shared_data& other) { assign(other); }
    mm_shared_data& operator=(const mm_shared_data& other)
    {
        assign(other);
        return *this;
    }
    mm_shared_data(mm_shared_data&& other) noexcept : block(other.block) { other.block = nullptr; }
    mm_shared_data& operator=(mm_shared_data&& other) noexcept
    {
        if (this != &other)
        {
            release();
            block = other.block;
            other.block = nullptr;
        }
        return *this;
    }

    // The object, or null for an empty handle.
    T* get() const { return block != nullptr ? block->object : nullptr; }
    // The object of a handle known to be non-empty.
    T* get_unchecked() const { return block->object; }
    block_type* get_block() const { return block; }

    // Shares the given block; the current one is released first.
    void assign(block_type* other)
    {
        if (other == block)
            return;
        // Counted before the old block goes: the old object may hold the last other handle.
        if (other != nullptr)
            ++other->count;
        release();
        block = other;
    }

    void assign(const mm_shared_data& other) { assign(other.block); }

    // Adopts a freshly made object in a new block of count 1; null only releases.
    void reset(T* object)
    {
        if (object == get())
            return;
        if (object == nullptr)
        {
            release();
            return;
        }
        block_type* fresh;
        try
        {
            fresh = new block_type{object, 0};
        }
        catch (...)
        {
            delete object;
            throw;
        }
        assign(fresh);
    }

    // Drops this handle's reference; the last one deletes the object and the block.
    void release()
    {
        block_type* old = block;
        if (old == nullptr)
            return;
        // Emptied first, so the object's destructor never sees this handle half-released.
        block = nullptr;
        if (--old->count == 0)
        {
            delete old->object;
            delete old;
        }
    }

    // A new zeroed value in a new block of count 1.
    void construct_vec3()
        requires std::same_as<T, mm_vec3>
    {
        reset(new mm_vec3());
    }

    void construct_f32()
        requires std::same_as<T, float>
    {
        reset(new float(0.0f));
    }

private:
    block_type* block = nullptr;
};

template <typename T>
struct mm_is_trivially_relocatable<mm_shared_data<T>> : std::true_type
{
};
