#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/memory/mm_relocatable.h"

#include <atomic>
#include <concepts>
#include <cstdint>

// A one-pointer handle to a shared object through a reference-counted block that owns the
// object. The handle that drops the count to zero deletes the object (T's own destructor
// does whatever the type needs) and then the block.
//
// The count is atomic: handles to one block may be copied and dropped on different threads
// (the audio system drops its voice and emitter references on the main thread while their
// creators drop theirs elsewhere). One handle object is still used by one thread at a time.
// The last drop is acquire-release, so it sees every write made through the other handles
// before they let go.
template <typename T>
class mm_shared_data
{
public:
    struct block_type
    {
        T* object;
        std::atomic<uint32_t> count;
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
        // A new reference is made from an existing one: no ordering needed.
        if (other != nullptr)
            other->count.fetch_add(1, std::memory_order_relaxed);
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
        if (old->count.fetch_sub(1, std::memory_order_acq_rel) == 1)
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
