/*
 * Writes the edited vehicle as an ASCII PLY file by reading its meshes back from GL buffers. The
 * export rebuilds the meshes without grid lines, gathers them into a list of ply_piece, then
 * writes the header, all vertex lines and all face lines from that same list. Its order is what
 * ties face indices to vertices, so both passes must walk it alike. The text is built whole in
 * memory and reaches the disk after every buffer was read. At the end the grid-line meshes are
 * rebuilt if the player has them on.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_gl.h"
#include "engine/render/mm_resource_geometry.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/templates/mm_vertex_formats.h"
#include "game/editors/vehicle/export/ply_export_name.h"
#include "game/editors/vehicle/export/ply_vertex_color.h"
#include "game/vehicle/body/assemblies/track_links.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace
{

// One geometry in file order: a voxel chunk's as stored, or a component record's placed by
// its matrix and painted by its colours.
struct ply_piece
{
    // Both pointers are borrowed: the geometry belongs to its resource object and the record to a
    // render list that must outlive the piece. A null record marks a voxel chunk.
    const mm_resource_geometry* geometry = nullptr;
    const mesh_draw_record* record = nullptr;
    // The triangles written: all of a voxel geometry's, the drawn range of a record's.
    uint32_t first_triangle = 0;
    uint32_t triangle_count = 0;
};

const mm_resource_geometry* resident_geometry(const c_resource_handle& handle)
{
    // The dynamic_cast gives null for an empty handle as well as for an object of another kind, so
    // both are skipped by the test below.
    const auto* object = dynamic_cast<const c_resource_object_geometry*>(handle.object);
    const mm_resource_geometry* g = object != nullptr ? object->geometry : nullptr;
    // Only the vertex layout the file describes can be read back.
    if (g == nullptr || g->gl_vertex_buffer == 0 || g->gl_index_buffer == 0 ||
        g->vertex_stride != sizeof(mm_vf_pos_clr_normal))
        return nullptr;
    return g;
}

// A read-only mapping of one GL buffer, unmapped and unbound when it goes.
class mapped_buffer
{
public:
    // Index buffers are bound to GL_ARRAY_BUFFER too, which leaves the element binding of the
    // current vertex array object alone. A length of zero is not mapped, since GL treats that as
    // an error; data then stays null.
    mapped_buffer(uint32_t name, uint32_t bytes)
    {
        glBindBuffer(GL_ARRAY_BUFFER, name);
        if (bytes > 0)
            data = glMapBufferRange(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), GL_MAP_READ_BIT);
    }
    ~mapped_buffer()
    {
        // Unmapping acts on whatever is bound to the target, so no other buffer may be bound there
        // while this object lives. The append functions therefore hold one mapping at a time.
        if (data != nullptr)
            glUnmapBuffer(GL_ARRAY_BUFFER);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    // A copy would unmap the same buffer a second time.
    mapped_buffer(const mapped_buffer&) = delete;
    mapped_buffer& operator=(const mapped_buffer&) = delete;

    const void* data = nullptr;
};

// "%f" of the C locale, whatever the process locale is.
void append_fixed(std::string& out, double value)
{
    // The longest finite double in this form takes 317 characters: a sign, 309 digits, the point
    // and 6 decimals.
    char text[400];
    const std::to_chars_result end = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, 6);
    out.append(text, end.ptr);
}

void append_unsigned(std::string& out, uint32_t value)
{
    // A 32-bit value has at most 10 digits, so the conversion cannot run out of room.
    char text[16];
    const std::to_chars_result end = std::to_chars(text, text + sizeof(text), value);
    out.append(text, end.ptr);
}

void append_vertex(std::string& out, const double (&position)[3], const double (&normal)[3], mm_color8 color)
{
    // The order position, normal, red, green, blue must match the property lines of the header,
    // because an ASCII PLY row carries no names.
    for (const double v : position)
    {
        append_fixed(out, v);
        out += ' ';
    }
    for (const double v : normal)
    {
        append_fixed(out, v);
        out += ' ';
    }
    append_unsigned(out, color.r);
    out += ' ';
    append_unsigned(out, color.g);
    out += ' ';
    append_unsigned(out, color.b);
    out += '\n';
}

// The vertex lines of one piece; false when its buffer cannot be read.
bool append_vertices(std::string& out, const ply_piece& piece)
{
    const mm_resource_geometry& g = *piece.geometry;
    // All vertices of the geometry are read, even when a record draws just a part of its
    // triangles; this keeps the stored indices usable after adding one offset per piece.
    const mapped_buffer mapped(g.gl_vertex_buffer, g.vertex_count * uint32_t(sizeof(mm_vf_pos_clr_normal)));
    if (g.vertex_count > 0 && mapped.data == nullptr)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(mapped.data);
    for (uint32_t i = 0; i < g.vertex_count; ++i)
    {
        mm_vf_pos_clr_normal v;
        // Copying into a local avoids assumptions about the alignment of the mapped memory.
        std::memcpy(&v, bytes + size_t(i) * sizeof(v), sizeof(v));
        mm_color8 color = math_color8_from_u32(v.color);
        double position[3] = {v.x, v.y, v.z};
        double normal[3] = {v.nx, v.ny, v.nz};
        // Without a record the position, normal and colour go out as they are stored.
        if (piece.record != nullptr)
        {
            const mm_mat4_f64& m = piece.record->world;
            const mm_vec3_f64 placed =
                math_mat4_f64_transform_point(m, {double(v.x), double(v.y), double(v.z)});
            position[0] = placed.x;
            position[1] = placed.y;
            position[2] = placed.z;
            double turned[3];
            // The matrix is column-major, so elements 0, 4 and 8 form the first row. The
            // translation in 12 to 14 is left out because a normal is a direction.
            for (int r = 0; r < 3; ++r)
                turned[r] = m.m[r] * double(v.nx) + m.m[4 + r] * double(v.ny) + m.m[8 + r] * double(v.nz);
            const double length = std::sqrt(turned[0] * turned[0] + turned[1] * turned[1] + turned[2] * turned[2]);
            // Dividing by the length removes any scale the matrix brought in; a zero normal
            // becomes (1, 0, 0) instead of dividing by zero.
            for (int r = 0; r < 3; ++r)
                normal[r] = length > 0.0 ? turned[r] / length : (r == 0 ? 1.0 : 0.0);
            color = ply_vertex_color(piece.record->colors, color);
        }
        append_vertex(out, position, normal, color);
    }
    return true;
}

// The face lines of one piece, its vertex numbers offset by `base`.
bool append_faces(std::string& out, const ply_piece& piece, uint32_t base)
{
    // Indices in the buffer count from the geometry's own first vertex, while the file numbers all
    // vertices in one run. If the pieces before hold 24 vertices, index 5 is written as 29.
    const mm_resource_geometry& g = *piece.geometry;
    const mapped_buffer mapped(g.gl_index_buffer, g.index_count * uint32_t(sizeof(uint16_t)));
    if (piece.triangle_count > 0 && mapped.data == nullptr)
        return false;
    const auto* indices = static_cast<const uint8_t*>(mapped.data);
    for (uint32_t t = piece.first_triangle; t < piece.first_triangle + piece.triangle_count; ++t)
    {
        // Each face row starts with its number of corners, the uchar count of the header's list
        // property.
        out += '3';
        for (uint32_t k = 0; k < 3; ++k)
        {
            uint16_t index = 0;
            // Three 16-bit indices make a triangle: triangle 4 starts at index 12, which is byte
            // 24.
            std::memcpy(&index, indices + (size_t(t) * 3 + k) * sizeof(uint16_t), sizeof(index));
            out += ' ';
            append_unsigned(out, base + index);
        }
        out += '\n';
    }
    return true;
}

} // namespace

bool c_game_state_vehicle_editor::export_vehicle_ply(mm_platform& platform, const mm_string& name)
{
    // The name comes unfiltered from a text box: it must not lead out of "export/".
    if (vehicle == nullptr || resource_manager == nullptr || gpu_resources == nullptr ||
        !ply_export_name_allowed(name))
        return false;

    // The meshes without grid lines, made resident at once.
    vehicle->rebuild_render_meshes(*resource_manager, 0);
    // The loading steps must be finished before the pieces are gathered, because resident_geometry
    // leaves out any geometry whose GL buffers do not exist yet.
    resource_manager->execute_all(*gpu_resources);
    gpu_resources->create_pending(platform.file_system);
    gpu_resources->flush_and_release(platform.file_system);

    // Every geometry in file order: per body its chunks' slots first, third, second, then the
    // records its components draw. A record's range is kept inside its geometry.
    mm_queue_owned<c_mesh_render_list> lists;
    // Pieces point at records inside `lists`, so the lists are kept until the text is complete.
    mm_queue<ply_piece> pieces;
    // Summed in 64 bits so that an overflow of the file's 32-bit numbers can be detected instead
    // of wrapping.
    uint64_t vertex_total = 0;
    uint64_t triangle_total = 0;
    // The totals come from the same fields that later bound the writing loops, so the header's
    // counts agree with the rows.
    const auto add_piece = [&](const ply_piece& piece) {
        pieces.push_back(piece);
        vertex_total += piece.geometry->vertex_count;
        triangle_total += piece.triangle_count;
    };
    for (c_scene_vehicle_body* body : vehicle->bodies)
    {
        for (const body_mesh_chunk* chunk : body->surface_chunks.chunks)
            for (const body_mesh_part* part : chunk->parts)
                for (const uint32_t slot : {0u, 2u, 1u})
                    if (const mm_resource_geometry* g = resident_geometry(part->geometry[slot]))
                        add_piece({g, nullptr, 0, g->index_count / 3});
        // Each body gets a list of its own, handed to the owning queue at once; adding records for
        // a later body thus cannot move records that pieces already point to.
        auto* list = new c_mesh_render_list();
        lists.push_back_owned(list);
        // The body's local placement is applied first, then the vehicle's.
        const mm_mat4_f64 world =
            math_mat4_f64_mul(vehicle->transform, math_mat4_f64_from_mat4(body->local_transform));
        vehicle_component_draw_args args;
        args.draw_moving_parts = true;
        mm_queue<track_link_instance> track_links;
        body->draw(*list, track_links, world, world, args, nullptr, true);
        for (const mesh_draw_record& record : list->meshes)
            if (const mm_resource_geometry* g = resident_geometry(record.geometry))
            {
                // Index ranges become whole triangles clamped to the buffer. With first_index 30,
                // index_count 60 and 72 indices in the geometry, end is 72 / 3 = 24 and first is
                // 10, so 14 triangles are written.
                const uint32_t end = std::min<uint32_t>(uint32_t(record.first_index) + record.index_count,
                                                        g->index_count) / 3;
                // Limiting first to end makes a range that starts past the buffer an empty piece
                // instead of letting the subtraction wrap.
                const uint32_t first = std::min<uint32_t>(record.first_index / 3u, end);
                add_piece({g, &record, first, end - first});
            }
    }

    bool written = false;
    // Vertex numbers are written as 32-bit values, so a larger total writes no file and the result
    // stays false.
    if (vertex_total <= UINT32_MAX && triangle_total <= UINT32_MAX)
    {
        std::string text = "ply\nformat ascii 1.0\nelement vertex ";
        append_unsigned(text, uint32_t(vertex_total));
        text += "\nproperty float x\nproperty float y\nproperty float z\nproperty float nx\nproperty float ny\n"
                "property float nz\nproperty uchar red\nproperty uchar green\nproperty uchar blue\nelement face ";
        append_unsigned(text, uint32_t(triangle_total));
        text += "\nproperty list uchar uint vertex_indices\nend_header\n";
        bool complete = true;
        // After one failure the short circuit skips the remaining pieces.
        for (const ply_piece& piece : pieces)
            complete = complete && append_vertices(text, piece);
        uint32_t base = 0;
        for (const ply_piece& piece : pieces)
        {
            complete = complete && append_faces(text, piece, base);
            // Advances by the full vertex count, matching what append_vertices wrote, not by the
            // vertices the faces used.
            base += piece.geometry->vertex_count;
        }
        // A buffer that could not be read would leave the header wrong: nothing is written.
        if (complete)
        {
            mm_byte_buffer bytes;
            bytes.resize(uint32_t(text.size()));
            if (!text.empty())
                std::memcpy(bytes.data, text.data(), text.size());
            written = user_file_write_raw(platform.file_system, mm_string("export/").concat(name).concat(mm_string(".ply")),
                                          bytes);
        }
    }

    // The grid lines back where the player has them.
    if (render_grid_lines != nullptr && *render_grid_lines)
    {
        // Runs after a failed export as well, since the meshes were already replaced above. With
        // grid lines off, the meshes built for the export are what the editor shows anyway.
        vehicle->rebuild_render_meshes(*resource_manager, 1);
        resource_manager->execute_all(*gpu_resources);
        gpu_resources->create_pending(platform.file_system);
    }
    return written;
}
