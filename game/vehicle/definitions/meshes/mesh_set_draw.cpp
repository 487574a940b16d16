/*
 * Turns mesh sets and shared shape meshes into records appended to a render list, to be drawn
 * later. submit_all passes a set's three range lists through render_list_add_mesh_instances, which
 * adds colours, intensity and world bounds to the records that add_range starts.
 * render_list_add_mesh uses add_range alone and leaves those fields as the list made them, while
 * render_list_add_shape_mesh fills its record without the helper.
 */
#include "game/vehicle/definitions/meshes/mesh_set_draw.h"

#include "engine/foundation/geometry/mm_geometry_box.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"

namespace
{

// A record drawing the range of the set's geometry, with its flag bytes first, second,
// cull, 0, 1.
mesh_draw_record& add_range(c_mesh_render_list& list, const c_mesh_set& set, const mesh_range& range,
                            const mm_mat4_f64& world, const mm_mat4_f64& previous_world, uint32_t material_class,
                            uint8_t first, uint8_t second, uint8_t cull)
{
    // The record is already in the list at this point, so callers complete it through the returned
    // reference.
    mesh_draw_record& record = list.add_record();
    record.geometry = set.geometry;
    record.world = world;
    record.previous_world = previous_world;
    record.first_index = range.first_index;
    record.index_count = range.index_count;
    record.material_class = material_class;
    const uint8_t flags[5] = {first, second, cull, 0, 1};
    // Stops the build if the record's flag array changes size, because the loop below copies
    // exactly five bytes.
    static_assert(sizeof(flags) == sizeof(record.flags));
    for (uint32_t i = 0; i < 5; ++i)
        record.flags[i] = flags[i];
    return record;
}

} // namespace

void render_list_add_mesh_instances(const c_mesh_set& set, c_mesh_render_list& list, const mm_mat4_f64& world,
                                    const mm_mat4_f64& previous_world, uint8_t cull,
                                    const mm_queue<mesh_range>& ranges, uint32_t color_1, uint32_t color_2,
                                    uint32_t color_3, uint8_t flag_b, float intensity, uint8_t extra_pass)
{
    uint32_t material_class = mesh_draw_record::material_opaque;
    // The lists are told apart by address, not by content: a copy of glass_ranges passed in here
    // would get the opaque class.
    if (&ranges == &set.glass_ranges)
        material_class = mesh_draw_record::material_glass;
    else if (&ranges == &set.additive_ranges)
        material_class = mesh_draw_record::material_additive;

    for (const mesh_range& range : ranges)
    {
        mesh_draw_record& record = add_range(list, set, range, world, previous_world, material_class, 1, flag_b, cull);
        record.colors[0] = color_1;
        record.colors[1] = color_2;
        record.colors[2] = color_3;
        record.intensity = intensity;
        record.extra_pass = extra_pass;
        record.world_bounds = math_aabb_f64_transform(world, range.bounds);
    }
}

// Adds the opaque records first, then glass, then additive, one for each range. A set with two
// opaque ranges, one glass range and no additive ones adds three records, all with the same
// colours and intensity.
void c_mesh_set::submit_all(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
                            uint8_t cull, uint32_t color_1, uint32_t color_2, uint32_t color_3, uint8_t flag_b,
                            uint8_t extra_pass) const
{
    constexpr float intensity = 5.0f;
    render_list_add_mesh_instances(*this, list, world, previous_world, cull, opaque_ranges, color_1, color_2, color_3,
                                   flag_b, intensity, extra_pass);
    // Glass and additive ranges get an extra pass of 0 whatever the caller asked for; only the
    // opaque ranges above carry extra_pass.
    render_list_add_mesh_instances(*this, list, world, previous_world, cull, glass_ranges, color_1, color_2, color_3,
                                   flag_b, intensity, 0);
    render_list_add_mesh_instances(*this, list, world, previous_world, cull, additive_ranges, color_1, color_2,
                                   color_3, flag_b, intensity, 0);
}

void render_list_add_mesh(const c_mesh_set& set, c_mesh_render_list& list, const mm_mat4_f64& world, uint8_t cull)
{
    for (const mesh_range& range : set.opaque_ranges)
        add_range(list, set, range, world, world, mesh_draw_record::material_opaque, 0, 0, cull);
}

void render_list_add_shape_mesh(c_mesh_render_list& list, const c_resource_handle& geometry,
                                const mm_mat4_f64& world, uint32_t color_1, uint32_t color_2, uint32_t color_3,
                                uint8_t cull)
{
    mesh_draw_record& record = list.add_record();
    record.geometry = geometry;
    record.world = world;
    // An index count of 0 stands for the whole geometry here, not for an empty draw, so the caller
    // needs only the handle and no range.
    record.first_index = 0;
    record.index_count = 0;
    record.material_class = mesh_draw_record::material_opaque;
    record.colors[0] = color_1;
    record.colors[1] = color_2;
    record.colors[2] = color_3;
    // The first flag is not written: this relies on a new record starting with 0 there.
    record.flags[1] = 1;
    record.flags[2] = cull;
    record.flags[3] = 1;
    record.flags[4] = 1;
}
