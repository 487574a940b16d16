/*
 * Requests and releases a fixed set of textures, with path and handle paired by index.
 */
#include "game/render/c_render_shared_resources.h"

#include "engine/render/c_resource_manager_deferred.h"

namespace
{

// The order fixes which handle holds which texture. A path added here needs a larger
// texture_count, and a count raised alone would leave a null path.
const char* const shared_texture_paths[c_render_shared_resources::texture_count] = {
    "graphics/texture_zero.txtr",
    "graphics/texture_one.txtr",
    "graphics/ies/ies_default.txtr",
    "graphics/effects/jet.txtr",
};

} // namespace

void c_render_shared_resources::load(c_resource_manager_deferred& resources, mm_file_system&)
{
    for (uint32_t i = 0; i < texture_count; ++i)
        resources.create_object_texture(mm_string(shared_texture_paths[i]), textures[i], 1);
}

void c_render_shared_resources::release(c_resource_manager_deferred& resources)
{
    for (c_resource_handle& texture : textures)
        resources.destroy_object(texture);
}
