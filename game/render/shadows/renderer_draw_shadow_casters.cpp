/*
 * Walks the frame's caster lists and draws them with three depth materials, each bound for its own
 * lists and unbound before the next one. A record goes through the same steps in most walks: its
 * mesh must be loaded, its box must meet the frustum, and its two transforms are blended to the
 * moment drawn. Rigid and instanced draws are then narrowed to the index or instance runs that can
 * reach the view, unless the pipeline asks for everything. The target, viewport, depth state and
 * back-face culling must already be set by the caller.
 */
#include "game/render/shadows/renderer_draw_shadow_casters.h"

#include "engine/foundation/math/mm_transform_slerp.h"
#include "engine/platform/mm_gl_state.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_gl.h"
#include "game/render/frame/clip_volume_culling.h"
#include "game/render/frame/renderer_frame_pass.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/environment/view_frustum.h"

#include <algorithm>
#include <vector>

namespace
{

// Null stands both for a record without a mesh and for a mesh that has no geometry yet, so callers
// need one test before they dereference.
const mm_resource_geometry* loaded_geometry(const c_resource_object_geometry* mesh)
{
    return mesh != nullptr ? mesh->geometry : nullptr;
}

const mm_resource_buffer_instance* loaded_instances(const c_resource_object_instance_buffer* instances)
{
    return instances != nullptr ? instances->buffer : nullptr;
}

// The factor belongs to the lists, not to the record, so all casters of a pass are blended to the
// same moment.
mm_mat4 blended_world(const c_render_draw_lists& lists, const mm_mat4& previous, const mm_mat4& latest)
{
    mm_mat4 world;
    return math_transform_slerp(previous, latest, lists.interpolation_factor, world);
}

// Elements 12 to 14 are the translation of a column-major matrix; rotation and scale are dropped.
mm_vec3 translation_of(const mm_mat4& m)
{
    return {m.m[12], m.m[13], m.m[14]};
}

// What every caster list shares: rain-only casters wait for the pass that asks for them, and
// a caster whose box lies outside the shadow camera's view is left out.
template <class Record>
bool casts_here(const Record& caster, const view_frustum& frustum, bool include_rain_only)
{
    return (caster.optional == 0 || include_rain_only) && frustum_overlaps_box(frustum, caster.bounds);
}

// Front faces culled for the draws in its scope when the record asks for it.
class cull_front_scope
{
public:
    explicit cull_front_scope(bool front) : m_front(front)
    {
        if (m_front)
            glCullFace(GL_FRONT);
    }
    ~cull_front_scope()
    {
        // Sets GL_BACK outright instead of restoring a saved mode, so code that opens this scope
        // must already be culling back faces.
        if (m_front)
            glCullFace(GL_BACK);
    }
    // A copy would run the destructor a second time and could end front-face culling while the
    // first scope is still drawing.
    cull_front_scope(const cull_front_scope&) = delete;
    cull_front_scope& operator=(const cull_front_scope&) = delete;

private:
    bool m_front;
};

void draw_rigid_casters(c_material_depth& depth, const mm_mat4& view_projection, const view_frustum& frustum,
                        const c_render_draw_lists& lists, bool include_rain_only, bool every)
{
    // Declared outside the loop so that its storage can be reused from one caster to the next.
    std::vector<mesh_index_run> runs;
    for (const c_render_shadow_caster& caster : lists.shadow_casters)
    {
        const mm_resource_geometry* geometry = loaded_geometry(caster.mesh);
        if (geometry == nullptr || !casts_here(caster, frustum, include_rain_only))
            continue;
        // The clip tests and the draw share this one matrix. Testing with the latest transform but
        // drawing the blended one could drop triangles that are still in view.
        const mm_mat4 world = blended_world(lists, caster.previous_transform, caster.transform);
        // The record's box may reach the view where its mesh, or most of it, does not.
        if (every)
            runs.assign(1, {caster.first_index, caster.index_count});
        else if (mesh_outside_clip_volume(*geometry, world, {0.0f, 0.0f, 0.0f}, view_projection, 0.0f))
            continue;
        else
            mesh_clip_ranges(runs, *geometry, caster.first_index, caster.index_count, world, view_projection);
        // Opened only after the skips above, so a culled caster costs no state change, and closed
        // after the last run of this caster.
        cull_front_scope cull(caster.front_face != 0);
        for (const mesh_index_run& run : runs)
            depth.draw(*geometry, run.first, run.count, world);
    }
}

// The pass's instances of one instanced draw: those that can reach its view, or all of them.
class instance_pass
{
public:
    instance_pass(c_material_depth_instanced& depth, const mm_mat4& view_projection, bool every)
        : m_depth(depth), m_view_projection(view_projection), m_every(every)
    {
    }

    void draw(const mm_resource_geometry& geometry, uint32_t first_index, uint32_t index_count,
              const mm_resource_buffer_instance& instances, uint32_t first_byte, uint32_t count, const mm_vec3& offset)
    {
        // Instances can be picked out only when the range starts on a whole record. A stride of 0
        // would also divide by zero, so the test for it comes first; in these cases the range is
        // drawn whole.
        if (m_every || instances.stride == 0 || first_byte % instances.stride != 0)
        {
            m_depth.draw(geometry, first_index, index_count, instances, first_byte, count, offset);
            return;
        }
        // Only records the GPU copy holds are drawn, as the material would bound them.
        const uint32_t first_record = first_byte / instances.stride;
        // The comparison keeps the unsigned subtraction from wrapping. With 100 uploaded records
        // and a first record of 40, 60 are held and a count of 80 is cut to 60; with a first
        // record of 120 none are held.
        const uint32_t held = instances.uploaded_count > first_record ? instances.uploaded_count - first_record : 0;
        instance_clip_runs(m_runs, geometry, instances, first_record, std::min(count, held), offset,
                           m_view_projection, 0.0f);
        // A run's start counts from the first record of this draw, not from the start of the
        // buffer. With a stride of 64 and a first byte of 2560, a run starting at 5 is drawn from
        // byte 2880.
        for (const instance_run& run : m_runs)
            m_depth.draw(geometry, first_index, index_count, instances, first_byte + run.first * instances.stride,
                         run.count, offset);
    }

private:
    c_material_depth_instanced& m_depth;
    // Kept as a reference, so the matrix must outlive this object, and it must be the one the
    // material was bound with or the culling would not match the draw.
    const mm_mat4& m_view_projection;
    bool m_every;
    std::vector<instance_run> m_runs;
};

void draw_instanced_casters(instance_pass& pass, const view_frustum& frustum, const c_render_draw_lists& lists,
                            bool include_rain_only)
{
    for (const c_render_instanced_shadow_caster& caster : lists.shadow_casters_instanced)
    {
        const mm_resource_geometry* geometry = loaded_geometry(caster.mesh);
        const mm_resource_buffer_instance* instances = loaded_instances(caster.instances);
        if (geometry == nullptr || instances == nullptr || !casts_here(caster, frustum, include_rain_only))
            continue;
        cull_front_scope cull(caster.front_face != 0);
        // Just the translation of the blended transform is passed on, as an offset common to all
        // instances of the draw.
        pass.draw(*geometry, caster.first_index, caster.index_count, *instances, caster.first_byte,
                  caster.instance_count,
                  translation_of(blended_world(lists, caster.previous_transform, caster.transform)));
    }
}

// Trees: the shared tree mesh of the record's kind at its level moved by the pass's bias.
void draw_tree_casters(instance_pass& pass, const c_render_shared_resources* shared,
                       const view_frustum& frustum, const c_render_draw_lists& lists, int32_t lod_bias)
{
    if (shared == nullptr)
        return;
    constexpr int32_t levels = 3;
    // The table holds three levels for each kind, one kind after another, so kind 2 at level 1 is
    // entry 7.
    constexpr int32_t kinds = int32_t(c_render_shared_resources::tree_mesh_count) / levels;
    for (const c_render_level_mesh_record& tree : lists.shadow_casters_trees)
    {
        // The kind is checked before it is used as an index. Trees have no rain-only test and are
        // drawn in either sort of pass.
        if (tree.kind < 0 || tree.kind >= kinds || !frustum_overlaps_box(frustum, tree.bounds))
            continue;
        // The clamp keeps the index inside the tree's own kind: level 1 with a bias of 2 gives 3,
        // which would be the finest entry of the next kind, and becomes 2.
        const int32_t level = std::clamp(lod_bias + tree.level, 0, levels - 1);
        const mm_resource_geometry* geometry = frame_shared_mesh(shared->tree_meshes[tree.kind * levels + level]);
        const mm_resource_buffer_instance* instances = loaded_instances(tree.instances);
        if (geometry == nullptr || instances == nullptr)
            continue;
        // The first word of a tree record is its instance count, and its instances start at byte 0
        // of the buffer.
        pass.draw(*geometry, 0, 0, *instances, 0, tree.words[0],
                  translation_of(blended_world(lists, tree.previous_transform, tree.transform)));
    }
}

// The box test is the only culling here; a skinned mesh that passes it is drawn with its whole
// index range, without the clip-volume step of the rigid walk.
void draw_skinned_casters(c_material_depth_anim& depth, const view_frustum& frustum,
                          const c_render_draw_lists& lists, bool include_rain_only)
{
    for (const c_render_skinned_shadow_instance& caster : lists.skinned_shadow_casters)
    {
        const mm_resource_geometry* geometry = loaded_geometry(caster.mesh);
        if (geometry == nullptr || !casts_here(caster, frustum, include_rain_only))
            continue;
        cull_front_scope cull(caster.front_face != 0);
        // Takes the smaller of the two counts so that the draw is never told of more bones than
        // the array says it has: 60 asked for with 48 present gives 48.
        const uint32_t bone_count = std::min(caster.bone_count, caster.bones.count);
        depth.draw(*geometry, caster.first_index, caster.index_count,
                   blended_world(lists, caster.previous_transform, caster.transform), caster.bones.data,
                   bone_count);
    }
}

} // namespace

void renderer_draw_shadow_casters(c_render_pipeline& pipeline, const c_render_shared_resources* shared_resources,
                                  const mm_mat4& view_projection, const view_frustum& frustum,
                                  const c_render_draw_lists& lists, const mm_vec2& offset_static,
                                  const mm_vec2& offset_skinned, int32_t lod_bias, bool include_rain_only)
{
    // This offset stays in force for the rigid, instanced and tree draws. It has an effect only
    // while the caller has GL_POLYGON_OFFSET_FILL enabled.
    gl_set_polygon_offset(offset_static.x, offset_static.y);
    pipeline.shadow_depth.bind(view_projection);
    draw_rigid_casters(pipeline.shadow_depth, view_projection, frustum, lists, include_rain_only,
                       pipeline.draw_out_of_view);
    pipeline.shadow_depth.unbind();

    pipeline.shadow_depth_instanced.bind(view_projection);
    // One pass object serves both the instanced casters and the trees, so both must be drawn
    // before the material is unbound.
    instance_pass instanced(pipeline.shadow_depth_instanced, view_projection, pipeline.draw_out_of_view);
    draw_instanced_casters(instanced, frustum, lists, include_rain_only);
    draw_tree_casters(instanced, shared_resources, frustum, lists, lod_bias);
    pipeline.shadow_depth_instanced.unbind();

    gl_set_polygon_offset(offset_skinned.x, offset_skinned.y);
    pipeline.shadow_depth_anim.bind(view_projection);
    draw_skinned_casters(pipeline.shadow_depth_anim, frustum, lists, include_rain_only);
    pipeline.shadow_depth_anim.unbind();
}
