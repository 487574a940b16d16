/*
 * Counts how many lists hold a surface record: share adds a hold, delete drops one, and
 * component_surfaces_make_private trades shared records for copies.
 */
#include "game/vehicle/definitions/surfaces/component_surface_definition.h"

component_surface_definition* component_surface_definition::share()
{
    // Relaxed order is enough, since the caller already has a hold and the count cannot reach zero
    // meanwhile.
    m_holds.count.fetch_add(1, std::memory_order_relaxed);
    return this;
}

void* component_surface_definition::operator new(std::size_t size)
{
    return ::operator new(size);
}

void component_surface_definition::operator delete(void* block)
{
    ::operator delete(block);
}

void component_surface_definition::operator delete(component_surface_definition* record, std::destroying_delete_t)
{
    // The release must be seen before the last holder destroys the record.
    if (record->m_holds.count.fetch_sub(1, std::memory_order_acq_rel) > 1)
        return;
    // A destroying delete must run the destructor itself before it frees the block.
    record->~component_surface_definition();
    ::operator delete(record);
}

void component_surfaces_make_private(mm_queue_owned<component_surface_definition>& list)
{
    for (uint32_t i = 0; i < list.size(); ++i)
    {
        component_surface_definition*& slot = *list.at(i);
        if (slot == nullptr || !slot->is_shared())
            continue;
        auto* copy = new component_surface_definition(*slot);
        // Copied first, because this may turn out to drop the last hold and free the record.
        delete slot;
        slot = copy;
    }
}
