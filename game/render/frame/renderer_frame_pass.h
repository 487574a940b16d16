#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_transform_slerp.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/render/c_resource_handle.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_geometry.h"
#include "engine/render/mm_resource_target.h"
#include "engine/render/mm_resource_texture.h"
#include "game/render/frame/c_render_frame_cameras.h"
#include "game/render/frame/c_render_frame_inputs.h"

#include <cstdint>
#include <vector>

class c_render_draw_lists;
class c_render_pipeline;
class c_render_shared_resources;
class c_render_target_set;
class mm_platform_api;

// One frame's shared state between its stages.
struct c_render_frame_pass
{
    c_render_pipeline& p;
    mm_platform_api& platform;
    c_render_draw_lists& lists;
    const c_render_shared_resources* shared;
    c_render_target_set& t;
    c_render_frame_cameras cameras;
    c_render_frame_inputs in;
    // The render camera's place in render space.
    mm_vec3 eye;
    // The sea's tiles in the order the render camera's depth and surface passes draw them:
    // nearest the eye first, or the lists' own with the pipeline's `sea_in_list_order`.
    std::vector<uint32_t> sea_order;

    // The blend of a record's previous and latest matrices by the lists' factor.
    mm_mat4 blended(const mm_mat4& previous, const mm_mat4& latest) const;
    mm_vec3 blended(const mm_vec3& previous, const mm_vec3& latest) const;
};

// A geometry that can be drawn: made and uploaded, else null.
const mm_resource_geometry* frame_geometry(const c_resource_object_geometry* mesh);
const mm_resource_geometry* frame_geometry(const c_resource_handle& handle);
// A texture that can be sampled: made and uploaded, else null.
inline const mm_resource_texture* frame_texture(const c_resource_object_texture* texture)
{
    const mm_resource_texture* t = texture != nullptr ? texture->texture : nullptr;
    return t != nullptr && t->gl_name != 0 ? t : nullptr;
}
// A target that can be sampled: made, with its colour texture, else null.
inline mm_resource_target* frame_target(const c_resource_handle& handle)
{
    const auto* object = dynamic_cast<const c_resource_object_target*>(handle.object);
    mm_resource_target* t = object != nullptr ? object->target : nullptr;
    return t != nullptr && t->color.gl_name != 0 ? t : nullptr;
}
// The first part of a shared mesh, once loaded.
template <class Handle>
const mm_resource_geometry* frame_shared_mesh(const Handle& mesh)
{
    const auto* m = mesh.get();
    if (m == nullptr || !m->is_loaded() || m->parts.count == 0)
        return nullptr;
    return frame_geometry(m->parts.at(0)->geometry);
}

// The ocean foam and the foam particles, as the settings have them, over the bound target.
void renderer_frame_foam(c_render_frame_pass& f);
// The stages after the shadow maps; each sets every GL state it relies on.
void renderer_frame_gbuffer(c_render_frame_pass& f);
void renderer_frame_heatmap(c_render_frame_pass& f);
void renderer_frame_lights(c_render_frame_pass& f);
void renderer_frame_blended(c_render_frame_pass& f);
void renderer_frame_light_volumes(c_render_frame_pass& f);
