/*
 * Turns requests into CPU-side resources held in pools, then creates and releases their GL objects
 * in batches. A request adds a new object to the pool of its kind, or shares a matching texture.
 * Tasks go from the queued to the executed queue when run, and at teardown to the delete queue,
 * where they are finished. collect_released sets up the teardown, and release_one then works it
 * off one unit per call.
 */
#include "engine/render/mm_resource_manager.h"

mm_resource_texture* mm_resource_manager::get_texture(const mm_texture_description& description)
{
    mm_texture_description copy = description;
    return find_or_create_texture(copy);
}

mm_resource_texture* mm_resource_manager::find_or_create_texture(const mm_texture_description& description)
{
    if (!description.file.path.empty())
    {
        // Resources already handed to the release list are not searched, so a request for a
        // texture on its way out makes a new object.
        for (mm_resource_list* list : {&textures.pending, &textures.live})
        {
            for (mm_resource* r = list->head; r != nullptr; r = r->next)
            {
                auto* t = static_cast<mm_resource_texture*>(r);
                if (t->source.root == description.file.root && t->source.path.equals(description.file.path) &&
                    t->mag_filter == description.mag_filter && t->min_filter == description.min_filter &&
                    t->wrap == description.wrap)
                {
                    ++t->reference_count;
                    return t;
                }
            }
        }
    }
    return textures.add(new mm_resource_texture(description));
}

mm_resource_target* mm_resource_manager::create_target(uint32_t width, uint32_t height, uint32_t color_format,
                                                       uint32_t depth_format, const char* name)
{
    return targets.add(new mm_resource_target(width, height, color_format, depth_format, name));
}

mm_resource_target_mipmapped* mm_resource_manager::create_target_mipmapped(uint32_t width, uint32_t height,
                                                                           uint32_t levels, const char* name)
{
    return targets.add(new mm_resource_target_mipmapped(width, height, levels, name));
}

mm_resource_target_multiple* mm_resource_manager::create_target_multiple(uint32_t width, uint32_t height,
                                                                         uint32_t depth_format, const char* name)
{
    return targets.add(new mm_resource_target_multiple(width, height, depth_format, name));
}

mm_resource_target_multisample* mm_resource_manager::create_target_multisample(uint32_t width, uint32_t height,
                                                                               uint32_t color_format,
                                                                               uint32_t depth_format,
                                                                               uint32_t samples, const char* name)
{
    return targets.add(new mm_resource_target_multisample(width, height, color_format, depth_format, samples, name));
}

mm_resource_buffer_index* mm_resource_manager::create_index_buffer(uint32_t count)
{
    return buffers.add(new mm_resource_buffer_index(count));
}

mm_resource_geometry* mm_resource_manager::create_geometry()
{
    return geometry.add(new mm_resource_geometry());
}

mm_resource_program* mm_resource_manager::create_program(const mm_file_path& source)
{
    return programs.add(new mm_resource_program(source));
}

bool mm_resource_manager::run_next_task(mm_file_system& files)
{
    if (queued_tasks.empty())
        return false;
    mm_resource_task* task = queued_tasks.get(0);
    task->execute(*this, files);
    // The task may have queued others: it is taken from the front only now.
    queued_tasks.erase(0);
    executed_tasks.push_back(task);
    return true;
}

void mm_resource_manager::create_pending(mm_file_system& files)
{
    // Tasks receive the manager and can request resources, so the queue is emptied before the
    // pools are walked; those resources are then created in the same call.
    while (run_next_task(files))
    {
    }
    for (mm_resource_pool* pool : m_pool_order)
        while (pool->create_one(files))
        {
        }
}

bool mm_resource_manager::create_next(mm_file_system& files)
{
    if (run_next_task(files))
        return true;
    // Each call starts again at the first pool, so a resource requested between two calls can go
    // ahead of pending ones in later pools.
    for (mm_resource_pool* pool : m_pool_order)
        if (pool->create_one(files))
            return true;
    return false;
}

uint32_t mm_resource_manager::count_pending() const
{
    uint32_t n = queued_tasks.size();
    for (const mm_resource_pool* pool : m_pool_order)
        n += pool->pending.count;
    return n;
}

uint32_t mm_resource_manager::count_total() const
{
    // A finished unit moves from the pending part to the done part, so the total holds until
    // something new is requested: 9 pending and 6 done make 15, and one step later 8 and 7 still
    // do.
    uint32_t n = count_pending() + executed_tasks.size();
    for (const mm_resource_pool* pool : m_pool_order)
        n += pool->live.count;
    return n;
}

void mm_resource_manager::flush_and_release(mm_file_system& files)
{
    for (mm_resource_pool* pool : {&targets, &buffers, &geometry, &programs})
    {
        // Releasing comes before creating, so returned resources of this pool give up their GL
        // storage before new storage is made.
        pool->release_all_released();
        while (pool->create_one(files))
        {
        }
    }
    // The update lists run after the loop, so a watched resource that was still pending has its GL
    // objects before its data is uploaded.
    programs.update_watched();
    buffers.update_watched();
    geometry.update_watched();
    // At most one task or resource goes per call, which spreads a long teardown over many frames.
    release_one();
}

bool mm_resource_manager::release_one()
{
    // Tasks go first, so after collect_released each finish call runs before this method releases
    // any collected resource.
    if (!tasks_to_delete.empty())
    {
        // finish runs while the queue still owns the task; pop_front then deletes it.
        tasks_to_delete.get(0)->finish(*this);
        tasks_to_delete.pop_front();
        return true;
    }
    for (mm_resource_pool* pool : m_pool_order)
        if (pool->release_first())
            return true;
    return false;
}

void mm_resource_manager::release_all()
{
    while (release_one())
    {
    }
}

void mm_resource_manager::collect_released()
{
    queued_tasks.clear();
    // Taken from the front, so tasks are finished in the order they were executed.
    while (!executed_tasks.empty())
        tasks_to_delete.push_back(executed_tasks.take_at(0));
    for (mm_resource_pool* pool : m_pool_order)
        pool->collect_released();
}
