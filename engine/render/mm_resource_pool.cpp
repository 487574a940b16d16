#include "engine/render/mm_resource_pool.h"

void mm_resource_pool::release(mm_resource* r)
{
    if (r->reference_count <= 0)
        return;
    if (--r->reference_count != 0)
        return;
    uint32_t index;
    if (update_list.find(r, index))
        update_list.queue.erase(index);
    if (live.contains(r))
        released.push_back(r);
    else if (pending.contains(r))
        pending.remove_and_delete(r);
}

void mm_resource_pool::watch(mm_resource* r)
{
    // A released resource is about to be deleted: updating it would touch freed memory.
    if (r->reference_count > 0)
        update_list.insert(r);
}

bool mm_resource_pool::create_one(mm_file_system& files)
{
    mm_resource* r = pending.head;
    if (r == nullptr)
        return false;
    r->create(files);
    live.push_back(r);
    return true;
}

bool mm_resource_pool::release_first()
{
    mm_resource* r = released.head;
    if (r == nullptr)
        return false;
    uint32_t index;
    if (update_list.find(r, index))
        update_list.queue.erase(index);
    r->release_gl();
    released.remove_and_delete(r);
    return true;
}

void mm_resource_pool::release_all_released()
{
    while (release_first())
    {
    }
}

void mm_resource_pool::update_watched()
{
    // Taken out first, so an update that watches again lands in the next flush.
    mm_queue<mm_resource*> members = std::move(update_list.queue);
    for (mm_resource* r : members)
        r->update();
}

void mm_resource_pool::collect_released()
{
    update_list.queue.clear();
    pending.delete_all();
    live.move_all_to(released);
}
