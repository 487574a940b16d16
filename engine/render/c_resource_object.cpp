/*
 * Hands each handle's resource back to the pool it came from; textures and atlases share one pool,
 * as do both kinds of target.
 */
#include "engine/render/c_resource_object.h"

#include "engine/render/mm_resource_manager.h"

namespace
{

// Clears the caller's own pointer, taken by reference, so a second release does nothing. A handle
// whose create event never ran holds null and is skipped.
template <class resource_t>
void release_from(mm_resource_pool& pool, resource_t*& resource)
{
    if (resource == nullptr)
        return;
    pool.release(resource);
    resource = nullptr;
}

} // namespace

void c_resource_object_texture::release(mm_resource_manager& resources)
{
    release_from(resources.textures, texture);
}

void c_resource_object_atlas::release(mm_resource_manager& resources)
{
    release_from(resources.textures, texture);
}

void c_resource_object_instance_buffer::release(mm_resource_manager& resources)
{
    release_from(resources.buffers, buffer);
}

void c_resource_object_geometry::release(mm_resource_manager& resources)
{
    release_from(resources.geometry, geometry);
}

void c_resource_object_target::release(mm_resource_manager& resources)
{
    release_from(resources.targets, target);
}

void c_resource_object_target_multisample::release(mm_resource_manager& resources)
{
    release_from(resources.targets, target);
}
