// The storage of every body's voxel entries: slabs of entries, handed out and taken back
// through a free list. Bodies are built and destroyed on several threads, so the shared
// list is locked; each thread keeps a short list of its own in front of it, filled and
// drained a batch at a time, so that a block's cells do not take the lock once each. The
// slabs stay for the next vehicle.
#include "game/vehicle/body/c_vehicle_voxel_entry.h"

#include <mutex>
#include <new>

namespace
{

constexpr std::size_t entries_per_slab = 256;
// A thread takes this many entries at a time, and gives back as many once it holds twice.
constexpr std::size_t batch = 64;

union free_entry
{
    free_entry* next;
    alignas(c_vehicle_voxel_entry) unsigned char bytes[sizeof(c_vehicle_voxel_entry)];
};

struct slab
{
    slab* previous;
    free_entry entries[entries_per_slab];
};

std::mutex pool_lock;
// Reachable from here for the program's life, so the leak checker sees no leak.
slab* slabs = nullptr;
free_entry* free_list = nullptr;

// Moves up to `count` entries from the front of `from` to the front of `to`; returns how many.
std::size_t move_entries(free_entry*& from, free_entry*& to, std::size_t count)
{
    std::size_t moved = 0;
    while (moved < count && from != nullptr)
    {
        free_entry* entry = from;
        from = entry->next;
        entry->next = to;
        to = entry;
        ++moved;
    }
    return moved;
}

struct thread_entries
{
    free_entry* list = nullptr;
    std::size_t count = 0;

    // A thread that ends gives its entries back for the others.
    ~thread_entries()
    {
        std::lock_guard<std::mutex> guard(pool_lock);
        move_entries(list, free_list, count);
        list = nullptr;
        count = 0;
    }

    void refill()
    {
        std::lock_guard<std::mutex> guard(pool_lock);
        if (free_list == nullptr)
        {
            slab* made = new slab;
            made->previous = slabs;
            slabs = made;
            for (std::size_t i = entries_per_slab; i-- > 0;)
            {
                made->entries[i].next = free_list;
                free_list = &made->entries[i];
            }
        }
        count += move_entries(free_list, list, batch);
    }

    void drain()
    {
        std::lock_guard<std::mutex> guard(pool_lock);
        count -= move_entries(list, free_list, batch);
    }
};

thread_local thread_entries own_entries;

} // namespace

void* c_vehicle_voxel_entry::operator new(std::size_t size)
{
    // A derived type would not fit a slot.
    if (size != sizeof(c_vehicle_voxel_entry))
        return ::operator new(size);
    thread_entries& own = own_entries;
    if (own.list == nullptr)
        own.refill();
    free_entry* taken = own.list;
    own.list = taken->next;
    --own.count;
    return taken;
}

void c_vehicle_voxel_entry::operator delete(void* entry, std::size_t size) noexcept
{
    if (entry == nullptr)
        return;
    if (size != sizeof(c_vehicle_voxel_entry))
    {
        ::operator delete(entry);
        return;
    }
    thread_entries& own = own_entries;
    auto* given = static_cast<free_entry*>(entry);
    given->next = own.list;
    own.list = given;
    if (++own.count >= 2 * batch)
        own.drain();
}
