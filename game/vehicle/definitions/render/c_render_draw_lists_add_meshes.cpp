/*
 * Appends mesh instances to the draw queues for sky, opaque, clipped, glass, additive, shadow and
 * other passes, then orders two of the transparent queues. The adds share append_mesh for the
 * common fields and then set what is particular to their queue. Some transparent adds also store a
 * squared camera distance as a sort key, which sort_transparent later uses for glass_meshes and
 * additive_meshes. Call it once those two queues are filled, because a record added afterwards
 * simply sits at the back.
 */
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

#include "engine/templates/mm_draw_list_sort.h"

#include <algorithm>

namespace
{

// The squared distance from the camera point to the latest translation, worked out in double.
float distance_key(const mm_vec3_f64& camera, const mm_mat4_f64& transform)
{
    // Measures to the origin of the mesh's transform, not to its bounding box. A large mesh whose
    // origin is far from its visible surface is therefore ranked by that origin.
    const mm_vec3_f64& t = math_mat4_f64_translation(transform);
    // Camera and transform must be in the same space, so callers pass the double matrix as it was
    // before to_render. Subtracting in double keeps small gaps at large coordinates: 10000000.25
    // minus 10000000 gives 0.25, whereas a float would already have rounded the first number to
    // 10000000.
    const double dx = t.x - camera.x, dy = t.y - camera.y, dz = t.z - camera.z;
    // The root is left out because squaring keeps the order of distances. Offsets of (3, 4, 0)
    // give 25 and (6, 8, 0) give 100, so the farther mesh still has the larger key. Narrowing to
    // float happens last.
    return float(dx * dx + dy * dy + dz * dz);
}

// Every mesh add starts here: a new record at the back in its initial state, holding the
// mesh, its range, both transforms and the box in render space.
template <class Record>
Record& append_mesh(const c_render_draw_lists& lists, mm_queue<Record>& list, const c_resource_object_geometry* mesh,
                    uint32_t first_index, uint32_t index_count, const mm_mat4_f64& transform,
                    const mm_mat4_f64& previous, const mm_aabb_f64* box)
{
    Record& r = *list.emplace_back();
    r.mesh = mesh;
    r.first_index = first_index;
    r.index_count = index_count;
    r.transform = lists.to_render(transform);
    r.previous_transform = lists.to_render(previous);
    // The box is optional. With a null pointer the bounds stay in their initial state, which is
    // the case for sky, additive skinned and animated vertex meshes, so do not rely on bounds in
    // those queues.
    if (box != nullptr)
        r.bounds = lists.to_render(*box);
    return r;
}

} // namespace

// Passes 0 for both first index and index count, and no box.
c_render_mesh_instance& c_render_draw_lists::add_sky_mesh(const c_resource_object_geometry* mesh,
                                                          const mm_mat4_f64& transform, const mm_mat4_f64& previous,
                                                          float parameter, uint32_t color)
{
    c_render_mesh_instance& r = append_mesh(*this, sky_meshes, mesh, 0, 0, transform, previous, nullptr);
    // Here sort_key carries the caller's parameter and not a distance. sort_transparent does not
    // touch sky_meshes, so the field is free for this use.
    r.sort_key = parameter;
    r.override_colors[0] = color;
    return r;
}

// Adds nothing beyond the common fields. Light factor, colours and front face keep their initial
// values unless the caller sets them on the returned record.
c_render_mesh_instance& c_render_draw_lists::add_opaque_mesh(const c_resource_object_geometry* mesh,
                                                             uint32_t first_index, uint32_t index_count,
                                                             const mm_mat4_f64& transform, const mm_mat4_f64& previous,
                                                             const mm_aabb_f64& box)
{
    return append_mesh(*this, opaque_meshes, mesh, first_index, index_count, transform, previous, &box);
}

// Goes into dither_meshes with an index range of 0, 0. The colour fills the first override slot
// and leaves the others as they were.
c_render_faded_mesh_instance& c_render_draw_lists::add_faded_mesh(const c_resource_object_geometry* mesh,
                                                                   const mm_mat4_f64& transform,
                                                                   const mm_mat4_f64& previous, const mm_aabb_f64& box,
                                                                   float light_factor, uint32_t color, float fade_alpha)
{
    c_render_faded_mesh_instance& r = append_mesh(*this, dither_meshes, mesh, 0, 0, transform, previous, &box);
    r.light_factor = light_factor;
    r.override_colors[0] = color;
    r.fade_alpha = fade_alpha;
    return r;
}

// Carries a clip plane and four flag bytes next to the usual mesh fields. Neither the plane nor
// the flags are converted here, so the plane must arrive in the space its reader expects.
c_render_clipped_mesh_instance& c_render_draw_lists::add_clipped_mesh(
    const c_resource_object_geometry* mesh, uint32_t first_index, uint32_t index_count, const mm_mat4_f64& transform,
    const mm_mat4_f64& previous, const mm_aabb_f64& box, float light_factor, const void* reference,
    const uint8_t (&flags)[4], const c_clip_plane& clip)
{
    c_render_clipped_mesh_instance& r =
        append_mesh(*this, clip_meshes, mesh, first_index, index_count, transform, previous, &box);
    r.light_factor = light_factor;
    r.reference = reference;
    std::copy(std::begin(flags), std::end(flags), r.flags);
    r.clip = clip;
    return r;
}

// Sets all three override colours, where most other adds set just the first. Its counterpart for
// the damaged_meshes queue is add_damaged_mesh.
c_render_mesh_instance& c_render_draw_lists::add_damageable_mesh(const c_resource_object_geometry* mesh,
                                                                 uint32_t first_index, uint32_t index_count,
                                                                 const mm_mat4_f64& transform,
                                                                 const mm_mat4_f64& previous, const mm_aabb_f64& box,
                                                                 float light_factor, const uint32_t (&colors)[3],
                                                                 uint8_t front_face)
{
    c_render_mesh_instance& r =
        append_mesh(*this, damageable_meshes, mesh, first_index, index_count, transform, previous, &box);
    r.light_factor = light_factor;
    std::copy(std::begin(colors), std::end(colors), r.override_colors);
    r.front_face = front_face;
    return r;
}

// Takes no light factor or colours, so those fields keep their initial values.
c_render_mesh_instance& c_render_draw_lists::add_damaged_mesh(const c_resource_object_geometry* mesh,
                                                              uint32_t first_index, uint32_t index_count,
                                                              const mm_mat4_f64& transform, const mm_mat4_f64& previous,
                                                              const mm_aabb_f64& box, uint8_t front_face)
{
    c_render_mesh_instance& r =
        append_mesh(*this, damaged_meshes, mesh, first_index, index_count, transform, previous, &box);
    r.front_face = front_face;
    // Set for every record added here and not offered as an argument; a caller that does not want
    // the offset has to clear it on the returned record.
    r.polygon_offset = 1;
    return r;
}

// Stores no box and no sort key: the bounds stay in their initial state and there is no camera
// argument to measure from. The colour goes into the record's own color field, not into
// override_colors.
c_render_skinned_mesh_instance& c_render_draw_lists::add_skinned_additive(
    const c_resource_object_geometry* mesh, const mm_mat4_f64& transform, const mm_mat4_f64& previous, float intensity,
    uint32_t color, uint8_t force_color, const mm_mat4* bones, const mm_mat4* previous_bones, uint32_t bone_count)
{
    c_render_skinned_mesh_instance& r =
        append_mesh(*this, additive_skinned_meshes, mesh, 0, 0, transform, previous, nullptr);
    r.intensity = intensity;
    r.color = color;
    r.force_color = force_color;
    // Needs the record to exist already, so it follows append_mesh. A single bone_count is passed
    // for the current and the previous palette, so both arrays have to match it in length.
    r.set_palettes(bones, previous_bones, bone_count);
    return r;
}

// Keeps the index range but passes no box, so the bounds are left in their initial state.
c_render_mesh_instance& c_render_draw_lists::add_animated_vertices_mesh(const c_resource_object_geometry* mesh,
                                                                        uint32_t first_index, uint32_t index_count,
                                                                        const mm_mat4_f64& transform,
                                                                        const mm_mat4_f64& previous, float parameter,
                                                                        uint32_t color, uint8_t front_face)
{
    c_render_mesh_instance& r =
        append_mesh(*this, animated_vertex_meshes, mesh, first_index, index_count, transform, previous, nullptr);
    // As with the sky meshes, sort_key holds a plain parameter here. Adding animated_vertex_meshes
    // to the loop in sort_transparent would order it by that parameter and not by distance.
    r.sort_key = parameter;
    r.override_colors[0] = color;
    r.front_face = front_face;
    return r;
}

// Feeds one of the two queues that sort_transparent reorders, so the key set here decides the
// record's place in the final order.
c_render_mesh_instance& c_render_draw_lists::add_glass_mesh(const mm_vec3_f64& camera,
                                                            const c_resource_object_geometry* mesh,
                                                            uint32_t first_index, uint32_t index_count,
                                                            const mm_mat4_f64& transform, const mm_mat4_f64& previous,
                                                            const mm_aabb_f64& box, float light_factor, uint32_t color,
                                                            uint8_t front_face)
{
    c_render_mesh_instance& r = append_mesh(*this, glass_meshes, mesh, first_index, index_count, transform, previous, &box);
    r.light_factor = light_factor;
    r.override_colors[0] = color;
    r.front_face = front_face;
    // Uses the original double matrix, not r.transform, because the camera point is in the same
    // unconverted space.
    r.sort_key = distance_key(camera, transform);
    return r;
}

// Stores the same kind of distance key as add_glass_mesh, but in a queue of skinned records with a
// different type. sort_transparent does not reorder it.
c_render_skinned_mesh_instance& c_render_draw_lists::add_skinned_glass(
    const mm_vec3_f64& camera, const c_resource_object_geometry* mesh, const mm_mat4_f64& transform,
    const mm_mat4_f64& previous, const mm_aabb_f64& box, float light_factor, uint32_t color, const mm_mat4* bones,
    const mm_mat4* previous_bones, uint32_t bone_count)
{
    c_render_skinned_mesh_instance& r = append_mesh(*this, glass_skinned_meshes, mesh, 0, 0, transform, previous, &box);
    r.light_factor = light_factor;
    r.color = color;
    r.sort_key = distance_key(camera, transform);
    r.set_palettes(bones, previous_bones, bone_count);
    return r;
}

// Feeds the other queue that sort_transparent reorders. intensity and force_color are set in
// addition to the fields that add_glass_mesh fills.
c_render_mesh_instance& c_render_draw_lists::add_additive_mesh(const mm_vec3_f64& camera,
                                                               const c_resource_object_geometry* mesh,
                                                               uint32_t first_index, uint32_t index_count,
                                                               const mm_mat4_f64& transform,
                                                               const mm_mat4_f64& previous, const mm_aabb_f64& box,
                                                               float light_factor, uint32_t color, float intensity,
                                                               uint8_t front_face, uint8_t force_color)
{
    c_render_mesh_instance& r =
        append_mesh(*this, additive_meshes, mesh, first_index, index_count, transform, previous, &box);
    r.light_factor = light_factor;
    r.override_colors[0] = color;
    r.intensity = intensity;
    r.front_face = front_face;
    r.force_color = force_color;
    r.sort_key = distance_key(camera, transform);
    return r;
}

// Fills the same fields as add_additive_mesh except front_face and force_color, which keep their
// initial values. It writes a distance key, but lava_meshes is not among the queues that
// sort_transparent handles.
c_render_mesh_instance& c_render_draw_lists::add_lava_mesh(const mm_vec3_f64& camera,
                                                           const c_resource_object_geometry* mesh, uint32_t first_index,
                                                           uint32_t index_count, const mm_mat4_f64& transform,
                                                           const mm_mat4_f64& previous, const mm_aabb_f64& box,
                                                           float light_factor, uint32_t color, float intensity)
{
    c_render_mesh_instance& r = append_mesh(*this, lava_meshes, mesh, first_index, index_count, transform, previous, &box);
    r.light_factor = light_factor;
    r.override_colors[0] = color;
    r.intensity = intensity;
    r.sort_key = distance_key(camera, transform);
    return r;
}

// Extends the field set of add_clipped_mesh with parameter and flag. It has no camera argument and
// writes no sort key, so the queue stays in the order of the calls.
c_render_clipped_mesh_instance& c_render_draw_lists::add_clipped_glass(
    const c_resource_object_geometry* mesh, uint32_t first_index, uint32_t index_count, const mm_mat4_f64& transform,
    const mm_mat4_f64& previous, const mm_aabb_f64& box, float light_factor, const void* reference,
    const uint8_t (&flags)[4], const c_clip_plane& clip, float parameter, uint8_t flag)
{
    c_render_clipped_mesh_instance& r =
        append_mesh(*this, glass_clip_meshes, mesh, first_index, index_count, transform, previous, &box);
    r.light_factor = light_factor;
    r.reference = reference;
    std::copy(std::begin(flags), std::end(flags), r.flags);
    r.clip = clip;
    r.parameter = parameter;
    // flag is a separate field from the four-byte flags array copied above; the two are easy to
    // mix up.
    r.flag = flag;
    return r;
}

// Identical to add_clipped_glass apart from the target queue, so a change to the fields of one
// usually has to be repeated in the other.
c_render_clipped_mesh_instance& c_render_draw_lists::add_clipped_additive(
    const c_resource_object_geometry* mesh, uint32_t first_index, uint32_t index_count, const mm_mat4_f64& transform,
    const mm_mat4_f64& previous, const mm_aabb_f64& box, float light_factor, const void* reference,
    const uint8_t (&flags)[4], const c_clip_plane& clip, float parameter, uint8_t flag)
{
    c_render_clipped_mesh_instance& r =
        append_mesh(*this, additive_clip_meshes, mesh, first_index, index_count, transform, previous, &box);
    r.light_factor = light_factor;
    r.reference = reference;
    std::copy(std::begin(flags), std::end(flags), r.flags);
    r.clip = clip;
    r.parameter = parameter;
    r.flag = flag;
    return r;
}

// Has no light factor or colour. front_face and optional are two adjacent uint8_t arguments, so
// swapping them at a call compiles without complaint.
c_render_shadow_caster& c_render_draw_lists::add_shadow_caster(const c_resource_object_geometry* mesh,
                                                               uint32_t first_index, uint32_t index_count,
                                                               const mm_mat4_f64& transform,
                                                               const mm_mat4_f64& previous, const mm_aabb_f64& box,
                                                               uint8_t front_face, uint8_t optional)
{
    c_render_shadow_caster& r =
        append_mesh(*this, shadow_casters, mesh, first_index, index_count, transform, previous, &box);
    r.front_face = front_face;
    r.optional = optional;
    return r;
}

// Reuses the shadow caster record for a different queue and leaves optional in its initial state.
c_render_shadow_caster& c_render_draw_lists::add_depth_mesh(const c_resource_object_geometry* mesh,
                                                            uint32_t first_index, uint32_t index_count,
                                                            const mm_mat4_f64& transform, const mm_mat4_f64& previous,
                                                            const mm_aabb_f64& box, uint8_t flag)
{
    c_render_shadow_caster& r = append_mesh(*this, depth_meshes, mesh, first_index, index_count, transform, previous, &box);
    // The argument is called flag, but it is stored as front_face, with the same field meaning as
    // in add_shadow_caster.
    r.front_face = flag;
    return r;
}

// Skinned counterpart of add_shadow_caster. It has no first index or count arguments and passes 0
// for both.
c_render_skinned_shadow_instance& c_render_draw_lists::add_skinned_shadow_caster(
    const c_resource_object_geometry* mesh, const mm_mat4_f64& transform, const mm_mat4_f64& previous,
    const mm_aabb_f64& box, const mm_mat4* bones, uint32_t bone_count, uint8_t front_face, uint8_t optional)
{
    c_render_skinned_shadow_instance& r =
        append_mesh(*this, skinned_shadow_casters, mesh, 0, 0, transform, previous, &box);
    // Just the current bones are handed over, although the record still gets a previous transform
    // from append_mesh. The array must hold bone_count matrices.
    r.set_palette(bones, bone_count);
    r.front_face = front_face;
    r.optional = optional;
    return r;
}

// Stores the common fields with a 0, 0 index range. front_face, optional and parameter stay in
// their initial state.
c_render_shadow_caster& c_render_draw_lists::add_interior_volume(const c_resource_object_geometry* mesh,
                                                                 const mm_mat4_f64& transform,
                                                                 const mm_mat4_f64& previous, const mm_aabb_f64& box)
{
    return append_mesh(*this, interior_volumes, mesh, 0, 0, transform, previous, &box);
}

// Same record and same fields as add_interior_volume, kept apart by its own queue so the two sets
// can be read separately.
c_render_shadow_caster& c_render_draw_lists::add_interior_volume_b(const c_resource_object_geometry* mesh,
                                                                   const mm_mat4_f64& transform,
                                                                   const mm_mat4_f64& previous, const mm_aabb_f64& box)
{
    return append_mesh(*this, interior_volumes_b, mesh, 0, 0, transform, previous, &box);
}

// Shares the record type of the shadow casters, which has no field named for a height.
c_render_shadow_caster& c_render_draw_lists::add_waterline_hull(const c_resource_object_geometry* mesh,
                                                                const mm_mat4_f64& transform,
                                                                const mm_mat4_f64& previous, const mm_aabb_f64& box,
                                                                float height)
{
    c_render_shadow_caster& r = append_mesh(*this, waterline_hulls, mesh, 0, 0, transform, previous, &box);
    // The height is stored as passed, without to_render, so it stays in the caller's space while
    // the transform and the box do not.
    r.parameter = height;
    return r;
}

// Stores three animation numbers with the mesh; nothing is animated or evaluated at this point.
c_render_fish_record& c_render_draw_lists::add_fish(const c_resource_object_geometry* mesh,
                                                    const mm_mat4_f64& transform, const mm_mat4_f64& previous,
                                                    const mm_aabb_f64& box, float light_factor, float animation_scale,
                                                    float animation_rate, float time_phase_offset)
{
    c_render_fish_record& r = append_mesh(*this, fish, mesh, 0, 0, transform, previous, &box);
    r.light_factor = light_factor;
    r.animation_scale = animation_scale;
    r.animation_rate = animation_rate;
    r.time_phase_offset = time_phase_offset;
    return r;
}

// Must fill the same fields as add_fish, since both queues use c_render_fish_record and differ
// only in which list receives the record.
c_render_fish_record& c_render_draw_lists::add_fish_b(const c_resource_object_geometry* mesh,
                                                      const mm_mat4_f64& transform, const mm_mat4_f64& previous,
                                                      const mm_aabb_f64& box, float light_factor, float animation_scale,
                                                      float animation_rate, float time_phase_offset)
{
    c_render_fish_record& r = append_mesh(*this, fish_b, mesh, 0, 0, transform, previous, &box);
    r.light_factor = light_factor;
    r.animation_scale = animation_scale;
    r.animation_rate = animation_rate;
    r.time_phase_offset = time_phase_offset;
    return r;
}

// Sorts the glass and additive queues separately, each by the distance key written in its add;
// records never move between them. A reference kept from an earlier add may name a different
// record once this has run, so finish editing records first. Changing a sort_key afterwards has no
// effect on the order.
void c_render_draw_lists::sort_transparent()
{
    const auto by_key = [](const c_render_mesh_instance& r) { return r.sort_key; };
    // Lets the sort reach queue elements through square brackets by forwarding to get. It holds a
    // reference to the queue, so what the sort writes goes into the real records and not into a
    // copy.
    struct indexed
    {
        mm_queue<c_render_mesh_instance>& list;
        c_render_mesh_instance& operator[](uint32_t i) { return list.get(i); }
    };
    // Both queues must hold c_render_mesh_instance for this loop to work. A queue of another
    // record type, such as glass_skinned_meshes, needs its own adapter and key function.
    for (mm_queue<c_render_mesh_instance>* list : {&glass_meshes, &additive_meshes})
    {
        // One record needs no sorting, and an empty queue has no last index: size() - 1 below
        // would not name a valid element.
        if (list->size() < 2)
            continue;
        indexed items{*list};
        // The bounds are the first and last index, not a start and a count, so a queue of three
        // records is sorted with 0 and 2.
        draw_list_sort_items(items, 0, list->size() - 1, by_key);
    }
}
