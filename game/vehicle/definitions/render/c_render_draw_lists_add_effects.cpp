/*
 * Appends effect, foliage, light and monitor records to the separate queues owned by
 * c_render_draw_lists. A typical add takes a new record from the back of its queue, fills it, and
 * returns a reference so the caller can set more fields. Three local helpers carry the fill code
 * for the record types that several queues share. Double-precision matrices, boxes and points
 * normally pass through to_render on the way in; the exceptions are noted where they occur. A
 * field that an add does not write keeps whatever value emplace_back gave it.
 */
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

#include <algorithm>

namespace
{

// Shared body for the adds whose queue holds c_render_transform_record. The caller picks the
// queue, so two effects differ only in the list they land in and in the fields set after this
// returns. parameter and flag are not written here; an add that needs them sets them on the
// returned record.
c_render_transform_record& append_particles(const c_render_draw_lists& lists,
                                            mm_queue<c_render_transform_record>& list,
                                            const c_resource_object_geometry* mesh, uint32_t index_count,
                                            const mm_mat4_f64& transform)
{
    c_render_transform_record& r = *list.emplace_back();
    r.mesh = mesh;
    r.index_count = index_count;
    // to_render is a member of the draw lists, which is why this free function has to be handed
    // the lists as well as the target queue.
    r.transform = lists.to_render(transform);
    return r;
}

// Shared body for the tree, foliage and tree shadow queues. It takes both the current and the
// previous transform, and leaves parameter and reference for the caller to fill.
c_render_level_mesh_record& append_level_mesh(const c_render_draw_lists& lists,
                                              mm_queue<c_render_level_mesh_record>& list, int32_t kind,
                                              int32_t level, uint32_t word_a, uint32_t word_b,
                                              const mm_mat4_f64& transform, const mm_mat4_f64& previous,
                                              const mm_aabb_f64& box)
{
    c_render_level_mesh_record& r = *list.emplace_back();
    r.kind = kind;
    // Caps the level at 2, so 1 stays 1 and 5 is stored as 2. There is no lower limit, so callers
    // must pass a level that is already zero or more if they need that.
    r.level = std::min(level, 2);
    r.words[0] = word_a;
    r.words[1] = word_b;
    r.transform = lists.to_render(transform);
    r.previous_transform = lists.to_render(previous);
    r.bounds = lists.to_render(box);
    return r;
}

// Shared body for the two textured queues. It has no previous transform or scale argument, so it
// supplies both itself; a caller with other values must overwrite them through the returned
// reference.
c_render_transform_pair_record& append_quad(const c_render_draw_lists& lists,
                                            mm_queue<c_render_transform_pair_record>& list,
                                            const c_resource_object_texture* texture,
                                            const c_resource_object_geometry* mesh, uint32_t kind,
                                            const mm_mat4_f64& transform, const uint32_t (&words)[3])
{
    c_render_transform_pair_record& r = *list.emplace_back();
    r.texture = texture;
    r.mesh = mesh;
    r.kind = kind;
    r.transform = lists.to_render(transform);
    // Copies the converted matrix instead of converting again, so the current and previous
    // transforms are identical and the record describes no movement between them.
    r.previous_transform = r.transform;
    r.scale = 1.0f;
    // The parameter is a reference to an array of exactly three words, so the compiler rejects any
    // other length and the copy has a fixed size.
    std::copy(std::begin(words), std::end(words), r.words);
    return r;
}

} // namespace

c_render_transform_record& c_render_draw_lists::add_foam_particles(const c_resource_object_geometry* mesh,
                                                                   uint32_t index_count, const mm_mat4_f64& transform)
{
    return append_particles(*this, foam_particles, mesh, index_count, transform);
}

// Fills smoke_dissolve_particles. Three adds deal with smoke and their queue names do not follow
// the method names, so check the target list before changing any of them.
c_render_transform_record& c_render_draw_lists::add_smoke_particles_masked(const c_resource_object_geometry* mesh,
                                                                           uint32_t index_count,
                                                                           const mm_mat4_f64& transform)
{
    return append_particles(*this, smoke_dissolve_particles, mesh, index_count, transform);
}

// Fills smoke_dissolve_particles_b, not smoke_particles; the latter belongs to add_smoke_mesh and
// holds a different record type.
c_render_transform_record& c_render_draw_lists::add_smoke_particles(const c_resource_object_geometry* mesh,
                                                                    uint32_t index_count, const mm_mat4_f64& transform)
{
    return append_particles(*this, smoke_dissolve_particles_b, mesh, index_count, transform);
}

// Written out in full because bubbles holds c_render_flagged_transform_record, which
// append_particles cannot take. The extra field here is the colour, stored as passed.
c_render_flagged_transform_record& c_render_draw_lists::add_bubbles(const c_resource_object_geometry* mesh,
                                                                    uint32_t index_count,
                                                                    const mm_mat4_f64& transform, uint32_t color)
{
    c_render_flagged_transform_record& r = *bubbles.emplace_back();
    r.mesh = mesh;
    r.index_count = index_count;
    r.transform = to_render(transform);
    r.color = color;
    return r;
}

c_render_transform_record& c_render_draw_lists::add_water_jets(const c_resource_object_geometry* mesh,
                                                               uint32_t index_count, const mm_mat4_f64& transform)
{
    return append_particles(*this, water_jets, mesh, index_count, transform);
}

c_render_transform_record& c_render_draw_lists::add_fire(const c_resource_object_geometry* mesh, uint32_t index_count,
                                                         const mm_mat4_f64& transform)
{
    return append_particles(*this, fire_particles, mesh, index_count, transform);
}

c_render_transform_record& c_render_draw_lists::add_flare(const c_resource_object_geometry* mesh, uint32_t index_count,
                                                          const mm_mat4_f64& transform)
{
    return append_particles(*this, flare_particles, mesh, index_count, transform);
}

// Shares the weather_particles queue with add_weather_particles_flagged. Records from this method
// carry a blend in parameter and leave flag alone, so code reading the queue has to expect both
// forms, in the order they were added.
c_render_transform_record& c_render_draw_lists::add_weather_particles(const c_resource_object_geometry* mesh,
                                                                      uint32_t index_count,
                                                                      const mm_mat4_f64& transform, float blend)
{
    c_render_transform_record& r = append_particles(*this, weather_particles, mesh, index_count, transform);
    r.parameter = blend;
    return r;
}

// Marks its record with flag 1 and leaves parameter untouched, the reverse of
// add_weather_particles, which feeds the same queue.
c_render_transform_record& c_render_draw_lists::add_weather_particles_flagged(const c_resource_object_geometry* mesh,
                                                                              uint32_t index_count,
                                                                              const mm_mat4_f64& transform)
{
    c_render_transform_record& r = append_particles(*this, weather_particles, mesh, index_count, transform);
    r.flag = 1;
    return r;
}

c_render_transform_record& c_render_draw_lists::add_rain_splashes(const c_resource_object_geometry* mesh,
                                                                  uint32_t index_count, const mm_mat4_f64& transform)
{
    return append_particles(*this, rain_splashes, mesh, index_count, transform);
}

// Serves two queues with one record layout. The level passes through the cap in append_level_mesh,
// so the stored value can be lower than the argument.
c_render_level_mesh_record& c_render_draw_lists::add_foliage(uint8_t list, int32_t kind, int32_t level,
                                                             uint32_t word_a, uint32_t word_b,
                                                             const mm_mat4_f64& transform, const mm_mat4_f64& previous,
                                                             const mm_aabb_f64& box, float parameter,
                                                             const void* reference)
{
    // Zero selects trees and any other value selects foliage, so 1 and 7 end up in the same queue.
    c_render_level_mesh_record& r = append_level_mesh(*this, list == 0 ? trees : foliage, kind, level, word_a, word_b,
                                                      transform, previous, box);
    r.parameter = parameter;
    r.reference = reference;
    return r;
}

// Uses the same layout and level cap as add_foliage but a queue of its own. parameter and
// reference are not set, since the method takes no values for them.
c_render_level_mesh_record& c_render_draw_lists::add_tree_shadow_caster(int32_t kind, int32_t level, uint32_t word_a,
                                                                        uint32_t word_b, const mm_mat4_f64& transform,
                                                                        const mm_mat4_f64& previous,
                                                                        const mm_aabb_f64& box)
{
    return append_level_mesh(*this, shadow_casters_trees, kind, level, word_a, word_b, transform, previous, box);
}

// Differs from add_textured_quad only in the target queue; both get a previous transform equal to
// the current one and a scale of 1.
c_render_transform_pair_record& c_render_draw_lists::add_additive_textured(const c_resource_object_texture* texture,
                                                                           const c_resource_object_geometry* mesh,
                                                                           uint32_t kind, const mm_mat4_f64& transform,
                                                                           const uint32_t (&words)[3])
{
    return append_quad(*this, additive_textured_meshes, texture, mesh, kind, transform, words);
}

c_render_transform_pair_record& c_render_draw_lists::add_textured_quad(const c_resource_object_texture* texture,
                                                                       const c_resource_object_geometry* mesh,
                                                                       uint32_t kind, const mm_mat4_f64& transform,
                                                                       const uint32_t (&words)[3])
{
    return append_quad(*this, textured_quads, texture, mesh, kind, transform, words);
}

// Takes a single transform and no previous one, so the record has no motion data from this call.
// Transform and bounds are both converted, which keeps them in the same space.
c_render_single_transform_mesh_record& c_render_draw_lists::add_ocean_tile(const c_resource_object_geometry* mesh,
                                                                           const mm_mat4_f64& transform,
                                                                           const mm_aabb_f64& box, uint32_t word)
{
    c_render_single_transform_mesh_record& r = *ocean_tiles.emplace_back();
    r.mesh = mesh;
    r.transform = to_render(transform);
    r.bounds = to_render(box);
    r.word = word;
    return r;
}

// Records no geometry or position, just the owner's address, a kind and a count. The owner is not
// read here, and storing its address does nothing to keep it alive.
c_render_owner_record& c_render_draw_lists::add_wind_particles(const void* owner, uint32_t kind, uint32_t count)
{
    c_render_owner_record& r = *wind_particles.emplace_back();
    r.owner = owner;
    r.kind = kind;
    r.count = count;
    return r;
}

// Has no index count argument and stores 0 in that field. The factor goes into parameter, the same
// field that add_weather_particles uses for its blend.
c_render_transform_record& c_render_draw_lists::add_stars(const c_resource_object_geometry* mesh,
                                                          const mm_mat4_f64& transform, float factor)
{
    c_render_transform_record& r = append_particles(*this, stars, mesh, 0, transform);
    r.parameter = factor;
    return r;
}

// Stores two render targets and three matrices. The matrices do not all take the same conversion,
// so keep their order straight when calling: current, previous, then screen.
c_render_triple_transform_record& c_render_draw_lists::add_monitor(const c_resource_handle& video_target,
                                                                   const c_resource_handle& overlay_target,
                                                                   const mm_mat4_f64& transform,
                                                                   const mm_mat4_f64& previous,
                                                                   const mm_mat4_f64& screen, uint8_t video_flag,
                                                                   uint8_t cull_front, float alpha)
{
    c_render_triple_transform_record& r = *monitors.emplace_back();
    r.video_target = video_target;
    r.overlay_target = overlay_target;
    r.transform = to_render(transform);
    r.previous_transform = to_render(previous);
    // Goes through math_mat4_from_mat4_f64 rather than to_render, so this matrix does not get the
    // render-space conversion applied to the two above. Swapping the call would change the space
    // the screen matrix is in.
    r.third_transform = math_mat4_from_mat4_f64(screen);
    r.video_flag = video_flag;
    r.cull_front = cull_front;
    r.alpha = alpha;
    return r;
}

c_render_segment_record& c_render_draw_lists::add_shockwave(const mm_vec3_f64& start, const mm_vec3_f64& end,
                                                            float radius, const void* reference)
{
    c_render_segment_record& r = *shockwaves.emplace_back();
    r.start = to_render(start);
    r.end = to_render(end);
    r.radius = radius;
    r.reference = reference;
    return r;
}

// Combines a segment, a box and six loose values in one record. Both end points and the box are
// converted, while the six values are copied as they are, so any position among them would stay
// unconverted.
c_render_parameter_segment_record& c_render_draw_lists::add_tornado(uint32_t word, const mm_vec3_f64& start,
                                                                    const mm_vec3_f64& end, uint32_t kind,
                                                                    const void* reference, uint32_t color,
                                                                    const double (&values)[6], const mm_aabb_f64& box)
{
    c_render_parameter_segment_record& r = *tornadoes.emplace_back();
    r.word = word;
    r.start = to_render(start);
    r.end = to_render(end);
    r.kind = kind;
    r.reference = reference;
    r.color = color;
    std::copy(std::begin(values), std::end(values), r.values);
    r.bounds = to_render(box);
    return r;
}

// The longest argument list in this group, with neighbours of the same type that the compiler
// cannot tell apart if swapped: base and top, and the two references.
c_render_bounded_transform_record& c_render_draw_lists::add_volcanic_ash(
    const c_resource_object_geometry* mesh, uint32_t word, const mm_mat4_f64& transform, const mm_aabb_f64& box,
    float parameter, uint32_t value, const mm_vec3_f64& base, const mm_vec3_f64& top, const void* reference_a,
    const void* reference_b)
{
    c_render_bounded_transform_record& r = *ash_clouds.emplace_back();
    r.mesh = mesh;
    r.word = word;
    r.transform = to_render(transform);
    r.bounds = to_render(box);
    r.parameter = parameter;
    r.value = value;
    // Index 0 is the base and index 1 is the top; readers of points depend on this order.
    r.points[0] = to_render(base);
    r.points[1] = to_render(top);
    r.references[0] = reference_a;
    r.references[1] = reference_b;
    return r;
}

// Fills smoke_particles, with a previous transform supplied by the caller. The particle-style
// smoke adds go to the dissolve queues instead.
c_render_coloured_mesh_record& c_render_draw_lists::add_smoke_mesh(const c_resource_object_geometry* mesh,
                                                                   const mm_mat4_f64& transform,
                                                                   const mm_mat4_f64& previous, uint32_t color)
{
    c_render_coloured_mesh_record& r = *smoke_particles.emplace_back();
    r.mesh = mesh;
    r.transform = to_render(transform);
    r.previous_transform = to_render(previous);
    r.color = color;
    return r;
}

// The two ends are converted to render space, but colour, range and the fog densities are stored
// unchanged. Note the shorter field names: fog_density_light lands in fog_density, and the
// underwater value in fog_density_underwater.
c_render_light_record& c_render_draw_lists::add_light(const mm_vec3_f64& start, const mm_vec3_f64& end,
                                                      const mm_vec3& color, float range, float fog_density_light,
                                                      float fog_density_light_underwater, uint8_t halo, uint8_t flare)
{
    c_render_light_record& r = *lights.emplace_back();
    r.start = to_render(start);
    r.end = to_render(end);
    r.color = color;
    r.range = range;
    r.fog_density = fog_density_light;
    r.fog_density_underwater = fog_density_light_underwater;
    r.halo = halo;
    r.flare = flare;
    return r;
}

// Can decline to add anything, which is why it returns a pointer where its neighbours return a
// reference. Callers must test the result before writing further fields.
c_render_spot_light_record* c_render_draw_lists::add_spot_light(const mm_camera_perspective& camera,
                                                                const mm_aabb_f64& box, const mm_vec3_f64& position,
                                                                const void* reference, float value,
                                                                const uint32_t (&words)[3], const float (&floats)[3],
                                                                const void* const (&references)[3])
{
    // The third reference is required. The test comes before emplace_back, so a refused light
    // leaves no unfilled record in the queue. The first two references are not tested and may be
    // stored as null.
    if (references[2] == nullptr)
        return nullptr;
    c_render_spot_light_record& r = *spot_lights.emplace_back();
    r.camera = camera;
    r.bounds = to_render(box);
    r.position = to_render(position);
    r.reference = reference;
    r.value = value;
    std::copy(std::begin(words), std::end(words), r.words);
    std::copy(std::begin(floats), std::end(floats), r.floats);
    std::copy(std::begin(references), std::end(references), r.references);
    return &r;
}

// Works out the two end points of the tube from a matrix, with the tube centred on the matrix
// translation and running along its local z axis.
c_render_tube_light_record& c_render_draw_lists::add_tube_light(const mm_mat4_f64& transform, float length,
                                                                float range, const mm_vec3& color)
{
    c_render_tube_light_record& r = *tube_lights.emplace_back();
    // Half the length along local z, turned into the matrix's orientation. With length 4 and no
    // rotation this is (0, 0, 2). The centre is added separately below, so this has to be a pure
    // offset.
    const mm_vec3_f64 half = math_mat4_f64_rotate_vec3(transform, {0.0, 0.0, double(length) * 0.5});
    const mm_vec3_f64& centre = math_mat4_f64_translation(transform);
    // For a centre of (10, 0, 0) and the offset (0, 0, 2), start is (10, 0, -2) and end is (10, 0,
    // 2). The sums are done in double, and to_render is applied to the finished points.
    r.start = to_render(mm_vec3_f64{centre.x - half.x, centre.y - half.y, centre.z - half.z});
    r.end = to_render(mm_vec3_f64{centre.x + half.x, centre.y + half.y, centre.z + half.z});
    r.transform = to_render(transform);
    r.length = length;
    r.range = range;
    r.color = color;
    return r;
}

// The range is kept in the general-purpose field value.
c_render_point_record& c_render_draw_lists::add_heatmap_light(const mm_vec3_f64& position, float range)
{
    c_render_point_record& r = *heatmap_lights.emplace_back();
    r.position = to_render(position);
    r.value = range;
    return r;
}

// Appends a record that the caller has already filled. No to_render step happens here, so anything
// in it that needs converting must be converted before the call.
monitor_screen_record& c_render_draw_lists::add_copied_record(const monitor_screen_record& record)
{
    return monitor_screens.push_back(record);
}

// Keeps both positions exactly as passed, without to_render, so code that reads this queue gets
// them in the caller's space and not in render space.
c_render_character_marker_record& c_render_draw_lists::add_character_marker(uint16_t id, const mm_vec3_f64& position,
                                                                            const mm_vec3_f64& previous_position,
                                                                            uint8_t byte)
{
    c_render_character_marker_record& r = *character_markers.emplace_back();
    r.id = id;
    r.position = position;
    r.previous_position = previous_position;
    r.byte = byte;
    return r;
}
