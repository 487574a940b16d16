// The storage of every body's voxel entries: slabs of entries, handed out and taken back
// through a free list. Bodies are built and destroyed on several threads, so the list is
// locked; the slabs stay for the next vehicle.
#include "game/vehicle/body/c_vehicle_voxel_entry.h"

#include <mutex>
#include <new>

namespace
{

constexpr std::size_t entries_per_slab = 256;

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

} // namespace

void* c_vehicle_voxel_entry::operator new(std::size_t size)
{
    // A derived type would not fit a slot.
    if (size != sizeof(c_vehicle_voxel_entry))
        return ::operator new(size);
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
    free_entry* taken = free_list;
    free_list = taken->next;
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
    std::lock_guard<std::mutex> guard(pool_lock);
    auto* given = static_cast<free_entry*>(entry);
    given->next = free_list;
    free_list = given;
}
