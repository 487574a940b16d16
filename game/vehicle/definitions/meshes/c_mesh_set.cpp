/*
 * Reads a mesh file into CPU arrays and one GPU geometry, and bakes its triangles into a vehicle
 * body's vertex and index queues on request. Loading clears the set, checks the parsed file,
 * copies and recolours the vertices, uploads them and sorts the sub-meshes into three range lists
 * by material class. Baking walks those lists and relies on the index check made while loading.
 * The manager of the last load is remembered because clearing releases the geometry through it.
 */
#include "game/vehicle/definitions/meshes/c_mesh_set.h"

#include "engine/foundation/system/mm_log_output.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_mesh_file.h"
#include "game/vehicle/body/render/body_mesh_geometry.h"
#include "game/vehicle/definitions/meshes/mesh_upload.h"

#include <algorithm>
#include <cstring>

namespace
{

void log_mesh(const mm_string& path, const char* what)
{
    log_output_write(log_level_file,
                     mm_string("Mesh \"").concat(path).concat_c_string("\": ").concat_c_string(what).c_str());
}

// Whether a byte lies within 2 of a key value.
bool near(uint32_t byte, uint32_t key)
{
    // The 2 is added to the byte rather than taken from the key, so no key can wrap below zero. A
    // key of 125 accepts 123 to 127.
    return byte + 2 >= key && byte <= key + 2;
}

// The paint rule: a vertex modelled in one of the three key colours (red by brightness,
// green about 125, no blue) takes the matching paint colour; alpha is not compared.
uint32_t painted(uint32_t color, uint32_t color_1, uint32_t color_2, uint32_t color_3)
{
    // Red is the lowest byte: 0xFF007D9B has red 155, green 125 and blue 0, and takes color_2. The
    // accepted reds (53 to 57, 153 to 157, 253 to 255) do not overlap, so the order of the tests
    // does not matter.
    const uint32_t red = color & 0xFF;
    const uint32_t green = (color >> 8) & 0xFF;
    const uint32_t blue = (color >> 16) & 0xFF;
    if (!near(green, 125) || blue > 2)
        return color;
    if (near(red, 255))
        return color_1;
    if (near(red, 155))
        return color_2;
    if (near(red, 55))
        return color_3;
    return color;
}

} // namespace

void c_mesh_set::clear()
{
    index_data.resize(0);
    vertex_data.resize(0);
    opaque_ranges.clear();
    glass_ranges.clear();
    additive_ranges.clear();
    // The manager is null until the first load, when there is no geometry to release yet.
    if (resource_manager != nullptr)
        resource_manager->destroy_object(geometry);
    loaded = 0;
}

void c_mesh_set::load(mm_file_system& files, c_resource_manager_deferred& resources, const mm_string& path)
{
    // Must come before the new manager is stored, so that the old geometry is released through the
    // manager it was uploaded with.
    clear();
    resource_manager = &resources;

    mm_byte_buffer bytes;
    // A true result means the read failed.
    if (files.read_file(mm_file_path(mm_file_root_rom, path), bytes))
        return;
    mm_mesh_file file;
    file.read(bytes);
    bytes.free();

    // Only the first vertex list is drawn, and only in the one format meshes are made in.
    const mm_mesh_file::vertex_list* list = file.vertex_lists.empty() ? nullptr : &file.vertex_lists[0];
    if ((list != nullptr && list->cut) || file.indices_cut)
    {
        log_mesh(path, "the file is cut short; not loaded");
        return;
    }
    // A list in another format counts as having no vertices, so the check below refuses the file
    // if it has even one index. A file with neither vertices nor indices still counts as loaded
    // but gets no geometry.
    const bool has_vertices = list != nullptr && list->vertex_format == mm_mesh_file::vertex_format_pos_clr_normal;
    const uint32_t vertex_count = has_vertices ? uint32_t(list->vertices.size()) : 0;
    for (uint16_t index : file.indices)
    {
        if (index >= vertex_count)
        {
            log_mesh(path, "an index lies past the vertices; not loaded");
            return;
        }
    }

    loaded = 1;
    vertex_data.resize(vertex_count);
    if (vertex_count != 0)
        std::memcpy(vertex_data.data, list->vertices.data(), size_t(vertex_count) * sizeof(mm_vf_pos_clr_normal));
    // Recolouring precedes the upload, so the CPU and GPU copies agree.
    for (uint32_t i = 0; i < vertex_data.count; ++i)
    {
        uint32_t& color = vertex_data.data[i].color;
        for (const key_color& pair : key_colors)
        {
            if (color == pair.key)
            {
                color = pair.replacement;
                break;
            }
        }
    }
    index_data.resize(uint32_t(file.indices.size()));
    if (index_data.count != 0)
        std::memcpy(index_data.data, file.indices.data(), size_t(index_data.count) * sizeof(uint16_t));

    if (index_data.count > 0)
        mesh_upload(geometry, resources, vertex_data.data, vertex_data.count, index_data.data, index_data.count);

    mm_queue<mesh_range>* lists[3] = {&opaque_ranges, &glass_ranges, &additive_ranges};
    for (const mm_mesh_file::sub_mesh& s : file.sub_meshes)
    {
        // Definition meshes keep their material class where shared meshes keep a level of
        // detail; other classes are not drawn from mesh sets.
        const uint16_t material_class = s.level_of_detail;
        if (material_class > 2)
            continue;
        // Summed in 64 bits, so a huge first index cannot wrap round to a small end and pass.
        if (uint64_t(s.first_index) + s.index_count > index_data.count)
        {
            log_mesh(path, "a sub-mesh reaches past the indices; left out");
            continue;
        }
        // A range stores 16-bit values while the index array may be longer: a first index of 70000
        // would be cut to 4464.
        if (s.first_index > UINT16_MAX || s.index_count > UINT16_MAX)
        {
            log_mesh(path, "a sub-mesh lies beyond 16-bit reach; left out");
            continue;
        }
        mesh_range& range = *lists[material_class]->emplace_back();
        range.first_index = uint16_t(s.first_index);
        range.index_count = uint16_t(s.index_count);
        range.bounds = s.bounds;
    }
    // A queue grows to 32 ranges at least and a mesh has a few: the thousands of sets the
    // definitions keep would otherwise hold mostly empty slots.
    for (mm_queue<mesh_range>* ranges : lists)
        ranges->set_capacity(ranges->size());
}

namespace
{

// The indices of the range that lie inside the index array.
uint32_t range_index_count(const mesh_range& range, uint32_t index_count)
{
    // With 100 indices, a range of 30 starting at 90 yields 10. One starting at 100 yields 0,
    // before the subtraction could wrap.
    const uint32_t first = range.first_index;
    return first >= index_count ? 0 : std::min<uint32_t>(range.index_count, index_count - first);
}

} // namespace

void c_mesh_set::append_all_geometry(const mm_mat4& transform, bool reverse, uint32_t color_1, uint32_t color_2,
                                     uint32_t color_3, body_mesh_geometry& target) const
{
    append_geometry(opaque_ranges, transform, reverse, color_1, color_2, color_3, target.opaque_vertices,
                    target.opaque_indices);
    append_geometry(glass_ranges, transform, reverse, color_1, color_2, color_3, target.glass_vertices,
                    target.glass_indices);
    append_geometry(additive_ranges, transform, reverse, color_1, color_2, color_3, target.additive_vertices,
                    target.additive_indices);
}

uint32_t c_mesh_set::get_baked_vertex_count() const
{
    // Uses the same cut as append_geometry, so the total matches what baking appends.
    uint32_t count = 0;
    for (const mm_queue<mesh_range>* ranges : {&opaque_ranges, &glass_ranges, &additive_ranges})
        for (const mesh_range& range : *ranges)
            count += range_index_count(range, index_data.count);
    return count;
}

void c_mesh_set::append_geometry(const mm_queue<mesh_range>& ranges, const mm_mat4& transform, bool reverse,
                                 uint32_t color_1, uint32_t color_2, uint32_t color_3,
                                 mm_queue<mm_vf_pos_clr_normal>& vertices, mm_queue<uint16_t>& indices) const
{
    for (const mesh_range& range : ranges)
    {
        // Taken before the pushes, so the new indices continue after the vertices already in the
        // queue.
        const uint32_t base = vertices.size();
        const uint32_t first = range.first_index;
        // A range is cut at the end of the index array.
        const uint32_t n = range_index_count(range, index_data.count);
        for (uint32_t j = 0; j < n; ++j)
        {
            const mm_vf_pos_clr_normal& v = vertex_data.data[index_data.data[first + j]];
            const mm_vec3 position = math_mat4_transform_point(transform, {v.x, v.y, v.z});
            const mm_vec3 normal = math_mat4_rotate_vec3(transform, {v.nx, v.ny, v.nz});
            vertices.push_back({position.x, position.y, position.z, painted(v.color, color_1, color_2, color_3),
                                normal.x, normal.y, normal.z});
        }
        // With base 12 and n = 3 this gives 12, 13, 14, or reversed 14, 13, 12. Reversing the
        // whole run also reverses the order of the triangles, but each keeps its own vertices when
        // n is a multiple of 3. The caller has to keep the target within 65536 vertices for 16-bit
        // indices.
        for (uint32_t j = 0; j < n; ++j)
            indices.push_back(uint16_t(reverse ? base + n - 1 - j : base + j));
    }
}
