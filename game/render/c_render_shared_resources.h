#pragma once

#include "engine/render/c_resource_handle.h"

#include <cstdint>

class c_resource_manager_deferred;
class mm_file_system;

// The textures and meshes the renderer draws for many objects at once and no world object
// owns. Each application state that draws a world holds one: requested on its loading
// worker (the GPU work runs later on the main thread), released when it unloads.
class c_render_shared_resources
{
public:
    static constexpr uint32_t texture_count = 4;

    c_render_shared_resources() = default;
    c_render_shared_resources(const c_render_shared_resources&) = delete;
    c_render_shared_resources& operator=(const c_render_shared_resources&) = delete;

    // Requests every resource; a file that is missing leaves its handle empty.
    void load(c_resource_manager_deferred& resources, mm_file_system& files);
    // Queues the release of every resource, which leaves the holder empty.
    void release(c_resource_manager_deferred& resources);

    // The zero texture, the one texture, the default light profile and the jet flame.
    c_resource_handle textures[texture_count];
};
